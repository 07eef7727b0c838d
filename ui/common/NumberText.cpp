/*
 * Reads and writes numbers in edit text. Parsing, both integer and scaled decimal, stops at the
 * first character that is not part of a number and holds results at the 32-bit ends. The file also
 * formats fixed-point values and clamps between two bounds given in either order.
 */
#include "ui/common/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr int kMaxEditText = 63;

std::string EditBytes(const QString& text)
{
    // Keeps the first 63 UTF-16 units and hands the parsers their UTF-8 bytes.
    return text.left(kMaxEditText).toStdString();
}

int Saturate(long double value)
{
    if (!(value == value))  // NaN
        return 0;
    if (value >= static_cast<long double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<long double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

int ParseEditInt(const QString& text)
{
    const std::string bytes = EditBytes(text);
    errno = 0;
    const long long value = std::strtoll(bytes.c_str(), nullptr, 10);
    // strtoll already saturates at the long long ends, and the clamp then holds the value to int:
    // "99999999999" reads as INT_MAX and "abc" as 0.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int ParseEditScaled(const QString& text, int64_t scale)
{
    std::string bytes = EditBytes(text);
    // Commas become points, so "12,5" and "12.5" read alike.
    std::replace(bytes.begin(), bytes.end(), ',', '.');
    // Only plain decimal notation: no hexadecimal floats, infinities or NaN.
    const size_t start = bytes.find_first_not_of(" \t\r\n\f\v");
    if (start == std::string::npos)
        return 0;
    size_t end = start;
    if (end < bytes.size() && (bytes[end] == '+' || bytes[end] == '-'))
        ++end;
    // After an optional sign, only digits and points are kept; in "1.2.3" both points are kept,
    // and strtold stops at the second.
    while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == '.'))
        ++end;
    const std::string number = bytes.substr(start, end - start);
    const long double value = std::strtold(number.c_str(), nullptr) * static_cast<long double>(scale);
    // 12.05 is not exactly representable; a tiny nudge keeps it from reading as 1204.
    const long double nudged = value + (value < 0 ? -1e-6L : 1e-6L);
    // Example: "12,05" with scale 100 gives about 1204.9999, which the nudge lifts above 1205 and
    // trunc cuts to 1205. trunc cuts toward zero for negative values as well.
    return Saturate(std::trunc(nudged));
}

QString FormatScaled(int value, int decimals)
{
    if (decimals <= 0)
        return QString::number(value);
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    // Works on the magnitude widened to 64 bits, so INT_MIN has a positive counterpart. Example:
    // -5 with 2 decimals gives "-0.05".
    const int64_t magnitude = std::llabs(static_cast<long long>(value));
    QString text = value < 0 ? QStringLiteral("-") : QString();
    text += QString::number(magnitude / scale);
    text += QLatin1Char('.');
    text += QStringLiteral("%1").arg(magnitude % scale, decimals, 10, QLatin1Char('0'));
    return text;
}

int ClampToRange(int value, int low, int high)
{
    if (low > high)
        std::swap(low, high);
    return std::clamp(value, low, high);
}
