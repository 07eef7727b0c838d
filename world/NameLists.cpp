/*
 * Loads the three name files from a folder into lists kept by language, and hands out names from
 * them. Load empties each list, reads its file whole and passes the bytes to Parse. Parse splits
 * the bytes into lines, cleans each line as a person name and files it under the language set by
 * the latest "%" line, or under language 0 before the first one. Names looks up one list and
 * language, giving a shared empty vector when there is nothing. Pick draws a random entry from
 * that vector, falling back to language 0.
 */
#include "world/NameLists.h"

#include "common/FileUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "world/Player.h"
#include "world/Random.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {
// Lines longer than this are cut, as the fixed line buffer of the format did.
constexpr size_t kMaxLine = 254;
// Name files are small; anything this large is not one.
constexpr size_t kMaxFile = 64u << 20;
}  // namespace

const char* CNameLists::FileName(List list)
{
    switch (list) {
    case MALE: return "MaleNames.txt";
    case FEMALE: return "FemaleNames.txt";
    case SURNAME: return "Surnames.txt";
    }
    return "";
}

bool CNameLists::Load(const std::string& folder, IUserPrompt* prompt)
{
    bool all = true;
    for (int i = 0; i < LIST_COUNT; ++i) {
        const List list = static_cast<List>(i);
        // Emptying the list before the read means a file that fails leaves its list empty rather
        // than keeping the names of an earlier load.
        m_lists[i].clear();
        const std::string path = ResolvePathNoCase(folder + "/" + FileName(list));
        std::string bytes;
        if (ReadWholeFile(path, bytes, kMaxFile) != ReadResult::Ok) {
            all = false;
            if (prompt)
                prompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, path.c_str()));
            continue;
        }
        Parse(list, bytes);
    }
    // Set even when some file failed, so IsLoaded tells that a load was tried, not that every list
    // has names.
    m_loaded = true;
    return all;
}

void CNameLists::Parse(List list, const std::string& bytes)
{
    auto& lists = m_lists[list];
    int language = 0;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        // A longer line keeps only its first 254 bytes; the rest is dropped rather than read as a
        // new line, since start jumps to just past the newline.
        std::string line = bytes.substr(start, std::min(end - start, kMaxLine));
        start = end + 1;
        // The terminator lets CleanPersonName work on the text as a C string in place; the resize
        // below cuts the string at its first nul, so its length matches the cleaned text.
        line.push_back('\0');
        CleanPersonName(line.data());
        line.resize(std::char_traits<char>::length(line.c_str()));
        // A line such as "%3" files the names after it under language 3; the marker line itself is
        // not stored.
        if (!line.empty() && line[0] == '%') {
            // atol rules, kept within int.
            const long value = std::strtol(line.c_str() + 1, nullptr, 10);
            language = static_cast<int>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
            continue;
        }
        // A line that cleaning leaves empty is stored as a name too.
        lists[language].push_back(std::move(line));
    }
}

const std::vector<std::string>& CNameLists::Names(List list, int language) const
{
    static const std::vector<std::string> none;
    // A list number outside 0..2 gets the empty list instead of indexing past m_lists.
    if (list < 0 || list >= LIST_COUNT)
        return none;
    auto it = m_lists[list].find(language);
    return it == m_lists[list].end() ? none : it->second;
}

std::string CNameLists::Pick(List list, int language) const
{
    const std::vector<std::string>* names = &Names(list, language);
    if (names->empty())
        names = &Names(list, 0);
    if (names->empty())
        return std::string();
    const int n = static_cast<int>(names->size());
    // The min caps the index at n - 1, so the last name is the highest one ever taken.
    return (*names)[static_cast<size_t>(std::min(RandScaled(n), n - 1))];
}
