#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if defined(__GNUC__)
#define KORA_PRINTF(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KORA_PRINTF(fmt, args)
#endif

// printf-style formatting into a std::string.
std::string StrFormat(const char* fmt, ...) KORA_PRINTF(1, 2);
std::string StrFormatV(const char* fmt, va_list args) KORA_PRINTF(1, 0);

// Formats the string-table text with the given number.
std::string FormatMessage(int stringId, ...);

// Windows-1252 bytes to UTF-8 (for terminals) and back. Bytes that Windows-1252
// leaves undefined map to U+FFFD; characters it cannot encode make the reverse
// conversion fail.
std::string Win1252ToUtf8(std::string_view text);
bool Utf8ToWin1252(std::string_view text, std::string& out);

// Case-insensitive comparison of ASCII letters, the rest compared as bytes.
bool EqualsNoCase(std::string_view a, std::string_view b);

// The fields of a line between its tabs (one field for a line without a tab).
std::vector<std::string_view> SplitTabs(std::string_view line);

// A decimal number read the way atol reads it: leading white space, an optional
// sign, then digits up to the first other character; no digits give 0. Values beyond
// 32 bits saturate. The pointer form leaves p just after what it read.
int32_t ParseDecimalAt(const char*& p, const char* end);
int32_t ParseDecimal(std::string_view text);

// Copies a text into a fixed record buffer, cut to fit and always terminated.
template <size_t N>
void CopyFixedText(char (&target)[N], std::string_view text)
{
    const size_t n = text.size() < N - 1 ? text.size() : N - 1;
    if (n > 0)
        std::memcpy(target, text.data(), n);
    target[n] = '\0';
}
