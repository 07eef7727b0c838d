#include "common/Collate.h"

#include <array>
#include <cstdint>

namespace {

// Base letters (lower case) of the Windows-1252 letters above 0x7F; empty for
// the rest, which keep their own byte.
const char* BaseLetters(unsigned char b)
{
    switch (b) {
    case 0x83: return "f";
    case 0x8A: case 0x9A: return "s";
    case 0x8C: case 0x9C: return "oe";
    case 0x8E: case 0x9E: return "z";
    case 0x9F: case 0xDD: case 0xFD: case 0xFF: return "y";
    case 0xC6: case 0xE6: return "ae";
    case 0xC7: case 0xE7: return "c";
    case 0xD0: case 0xF0: return "d";
    case 0xD1: case 0xF1: return "n";
    case 0xDE: case 0xFE: return "th";
    case 0xDF: return "ss";
    default: break;
    }
    if ((b >= 0xC0 && b <= 0xC5) || (b >= 0xE0 && b <= 0xE5))
        return "a";
    if ((b >= 0xC8 && b <= 0xCB) || (b >= 0xE8 && b <= 0xEB))
        return "e";
    if ((b >= 0xCC && b <= 0xCF) || (b >= 0xEC && b <= 0xEF))
        return "i";
    if ((b >= 0xD2 && b <= 0xD6) || b == 0xD8 || (b >= 0xF2 && b <= 0xF6) || b == 0xF8)
        return "o";
    if ((b >= 0xD9 && b <= 0xDC) || (b >= 0xF9 && b <= 0xFC))
        return "u";
    return "";
}

unsigned char FoldCase(unsigned char b)
{
    if (b >= 'A' && b <= 'Z')
        return static_cast<unsigned char>(b + 32);
    if (b >= 0xC0 && b <= 0xDE && b != 0xD7)
        return static_cast<unsigned char>(b + 32);
    switch (b) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return b;
    }
}

}  // namespace

std::string CollationKey(std::string_view text)
{
    // Primary level (base letters), a separator below every character, then the
    // secondary level (case-folded bytes, which keeps the accents apart).
    std::string key;
    key.reserve(text.size() * 2 + 1);
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        const char* base = b >= 0x80 ? BaseLetters(b) : "";
        if (*base) {
            key += base;
        } else {
            const unsigned char folded = FoldCase(b);
            // Byte 0 is the level separator; a text cannot hold it anyway.
            key += static_cast<char>(folded == 0 ? 1 : folded);
        }
    }
    key += '\0';
    for (const char ch : text)
        key += static_cast<char>(FoldCase(static_cast<unsigned char>(ch)));
    return key;
}

int CompareCollated(std::string_view a, std::string_view b)
{
    const std::string ka = CollationKey(a);
    const std::string kb = CollationKey(b);
    // std::string compares as unsigned char through char_traits<char>::compare.
    const int c = ka.compare(kb);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}
