// Reads arbitrary bytes as a tagged record file with every reader kind and both
// section searches, in an order the input chooses. Then the top-level sections are
// read as a section-by-section reader does and written back: reading what was
// written never gives fewer sections, whatever the damage in the input.
#include "persistence/KLFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using TSections = std::vector<std::pair<std::string, std::string>>;

// Every top-level section: its tag and its lines up to its end line (or to where
// the reader took it to end).
TSections ReadSections(CKLFile& f)
{
    TSections sections;
    for (;;) {
        const std::string_view next = f.PeekSectionLine();
        constexpr std::string_view kIndex = "%INDEX%";
        if (next.substr(0, kIndex.size()) != kIndex)
            break;
        std::string tag(next.substr(kIndex.size()));
        if (!f.FindIndex(tag))
            break;
        std::string lines;
        f.CaptureToIndexEnd(tag, lines);
        sections.emplace_back(std::move(tag), std::move(lines));
    }
    return sections;
}

const std::string& ScratchFile()
{
    static const std::string path = [] {
        char templ[] = "/tmp/kora-fuzz-klfile-XXXXXX";
        const char* made = mkdtemp(templ);
        return std::string(made ? made : "/tmp") + "/s.sav";
    }();
    return path;
}

void CheckSectionRoundTrip(std::string_view file)
{
    CKLFile in;
    if (!in.OpenReadMemory(file, "fuzz"))
        return;
    const TSections read = ReadSections(in);
    CKLFile out;
    if (!out.OpenWrite(ScratchFile()))
        return;
    for (const auto& [tag, lines] : read) {
        // A tag with a line end in it cannot be written as one line; the writer
        // would make two of it.
        if (tag.find_first_of("\r\n") != std::string::npos)
            return;
        out.WriteIndex(tag);
        out.WriteRawLines(lines);
        out.WriteIndexEnd(tag);
    }
    if (!out.Close())
        return;
    CKLFile back;
    if (!back.OpenRead(ScratchFile()))
        std::abort();
    if (ReadSections(back).size() < read.size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first 32 bytes are the operations, the rest is the file.
    const size_t opCount = size < 32 ? size : 32;
    const std::string_view ops(reinterpret_cast<const char*>(data), opCount);
    const std::string_view file(reinterpret_cast<const char*>(data) + opCount, size - opCount);

    CKLFile f;
    if (!f.OpenReadMemory(file, "fuzz"))
        return 0;
    static const char* const kTags[] = {"VERSION", "COUNTRY", "CLUBS", "A", "", "%INDEX%"};
    char text[29];
    std::string str;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int16_t s16 = 0;
    uint8_t u8 = 0;
    bool flag = false;
    int32_t ints[7];
    uint8_t bytes[9];
    char quoted[5][17];
    for (const char c : ops) {
        const auto op = static_cast<uint8_t>(c);
        const char* tag = kTags[(op >> 4) % 6];
        switch (op % 16) {
        case 0: f.ReadText(text, sizeof text); break;
        case 1: f.ReadText(str); break;
        case 2: f.ReadInt(i32); break;
        case 3: f.ReadInt(u32); break;
        case 4: f.ReadS16(s16); break;
        case 5: f.ReadU8(u8); break;
        case 6: f.ReadBool(flag); break;
        case 7: f.ReadIntArray(ints, (op >> 4) % 8); break;
        case 8: f.ReadByteList(bytes, (op >> 4) % 10); break;
        case 9: f.ReadByteLines(bytes, (op >> 4) % 10); break;
        case 10: f.ReadQuotedList(&quoted[0][0], 5, 17); break;
        case 11: f.FindIndex(tag); break;
        case 12: f.FindIndexEnd(tag); break;
        case 13: f.PeekRestOfLine(text, 1 + (op >> 4)); break;
        case 14: f.ReadVersion(); break;
        default: (void)f.VersionAtLeast(0x2007, op >> 4); break;
        }
    }
    CheckSectionRoundTrip(file);
    return 0;
}
