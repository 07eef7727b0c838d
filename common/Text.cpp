/*
 * Provides the shared text helpers: printf-style formatting into std::string and formatting of
 * string-table texts. It also converts between Windows-1252 and UTF-8 through the kHigh table for
 * bytes 0x80 to 0x9F. The rest are ASCII case-insensitive comparison, tab splitting and atol-like
 * number parsing. FormatMessage feeds LoadString's text to StrFormatV, which StrFormat also uses.
 */
#include "common/Text.h"

#include "common/StringTable.h"

#include <algorithm>
#include <array>
#include <cstdio>

// vsnprintf consumes a va_list, so the first pass works on a copy and the original stays usable
// for the second pass. For a 600-character result, the first pass returns 600, which does not fit
// in 512, so a 601-byte string is filled and then cut to 600.
std::string StrFormatV(const char* fmt, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    char small[512];
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    // A negative count means vsnprintf reported an error, and the result is then empty.
    if (n < 0)
        return {};
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return out;
}

std::string StrFormat(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    std::string out = StrFormatV(fmt, args);
    va_end(args);
    return out;
}

std::string FormatMessage(int stringId, ...)
{
    va_list args;
    va_start(args, stringId);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    // An unknown id gives an empty format and so an empty result. The arguments must match the
    // conversions of that table text.
    std::string out = StrFormatV(LoadString(stringId), args);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    va_end(args);
    return out;
}

namespace {

// Code points of 0x80..0x9F in Windows-1252; 0 where the code page has none.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// This covers code points up to U+FFFF only, which is enough because Win1252ToUtf8 never passes
// anything higher.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string Win1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        char32_t cp = b;
        // Bytes below 0x80 and from 0xA0 up are their own code points, so 0xE9 becomes U+00E9 and
        // then C3 A9. Only the 32 bytes in between go through kHigh.
        if (b >= 0x80 && b < 0xA0)
            cp = kHigh[b - 0x80] ? kHigh[b - 0x80] : 0xFFFD;
        AppendUtf8(out, cp);
    }
    return out;
}

bool Utf8ToWin1252(std::string_view text, std::string& out)
{
    out.clear();
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        size_t len = 0;
        if (b < 0x80) {
            cp = b;
            len = 1;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            len = 4;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text fails, and out then keeps what was converted
        // so far.
        if (i + len > text.size())
            return false;
        for (size_t k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        i += len;
        // These code points have the same single byte in Windows-1252.
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
            out += static_cast<char>(cp);
            continue;
        }
        bool found = false;
        for (size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] != 0 && kHigh[k] == cp) {
                out += static_cast<char>(0x80 + k);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        // Only A to Z are folded, so bytes above 0x7F must be identical to match.
        if (x >= 'A' && x <= 'Z')
            x = static_cast<unsigned char>(x + 32);
        if (y >= 'A' && y <= 'Z')
            y = static_cast<unsigned char>(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitTabs(std::string_view line)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const size_t tab = line.find('\t');
        // The fields are views into the caller's text and last only as long as it does. "a\t\tb"
        // gives three fields with an empty middle one, and an empty line gives one empty field.
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            break;
        line.remove_prefix(tab + 1);
    }
    return fields;
}

int32_t ParseDecimalAt(const char*& p, const char* end)
{
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    int64_t value = 0;
    while (p < end && *p >= '0' && *p <= '9') {
        // Past 2^32 the value is clamped anyway; stop growing before 64 bits overflow.
        if (value <= INT64_C(0x100000000))
            value = value * 10 + (*p - '0');
        ++p;
    }
    if (negative)
        value = -value;
    // For "3000000000" the value exceeds INT32_MAX and saturates to 2147483647. "-99999999999"
    // stops growing once past 2^32 and saturates to INT32_MIN.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t ParseDecimal(std::string_view text)
{
    const char* p = text.data();
    // The view's own end bounds the scan, so text need not be null-terminated.
    return ParseDecimalAt(p, text.data() + text.size());
}
