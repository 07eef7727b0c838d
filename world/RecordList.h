#pragma once

#include "common/Text.h"
#include "persistence/KLFile.h"

#include <cstdint>
#include <string>
#include <string_view>

// True when line is the start line of a section tagged tag.
inline bool IsSectionStart(std::string_view line, std::string_view tag)
{
    constexpr std::string_view kIndex = "%INDEX%";
    return line.size() == kIndex.size() + tag.size() && line.substr(0, kIndex.size()) == kIndex &&
           line.substr(kIndex.size()) == tag;
}

// Reads a counted list: the count line, then every record section tagged
// recordTag that follows, whatever the count says (a damaged count must not cost
// the records that are there). readOne reads one record and returns false to stop.
// A count that disagrees with the records read is noted in the file's report.
// Returns the number of records read.
template <typename F>
int ReadCountedRecords(CKLFile& file, std::string_view listTag, std::string_view recordTag, F&& readOne)
{
    int32_t count = 0;
    const bool hasCount = file.ReadInt(count);
    const size_t countMark = hasCount ? file.LastLineMark() : file.NextLineMark();
    int read = 0;
    while (IsSectionStart(file.PeekSectionLine(), recordTag)) {
        if (!readOne())
            break;
        ++read;
    }
    if (!hasCount || count != read) {
        const std::string what =
            hasCount ? StrFormat("the count line says %d, but %d %.*s sections are there; all %d were read", count, read,
                                 static_cast<int>(recordTag.size()), recordTag.data(), read)
                     : StrFormat("no count line; the %d %.*s sections there were read", read,
                                 static_cast<int>(recordTag.size()), recordTag.data());
        file.NoteDamage(std::string(listTag), what, file.LineNumberOf(countMark));
    }
    return read;
}
