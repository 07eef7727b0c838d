// Reads arbitrary bytes as a tagged record file with every reader kind and both
// section searches, in an order the input chooses.
#include "persistence/KLFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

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
    return 0;
}
