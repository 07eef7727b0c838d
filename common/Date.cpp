/*
 * Converts Gregorian dates to day numbers and back; AgeAt splits both day numbers and compares
 * year, month and day, and CurrentDate computes its fixed date once.
 */
#include "common/Date.h"

int32_t DayNumber(int year, int month, int day)
{
    // 64-bit intermediates: file values are unchecked in career entries.
    const int64_t y = month < 3 ? int64_t(year) - 1 : year;
    const int64_t v = (y % 100) * 1461 / 4 + (y / 100) * 146097 / 4 +
                      (153 * int64_t(month) - 457 + (month < 3 ? 1836 : 0)) / 5 + day + 1721119;
    return static_cast<int32_t>(v);
}

void SplitDayNumber(int32_t dayNumber, int& year, int& month, int& day)
{
    // Richards' inverse of the Gregorian day number, floor divisions throughout.
    auto floorDiv = [](int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); };
    const int64_t a = int64_t(dayNumber) + 32044;
    const int64_t b = floorDiv(4 * a + 3, 146097);
    const int64_t c = a - floorDiv(146097 * b, 4);
    const int64_t d = floorDiv(4 * c + 3, 1461);
    const int64_t e = c - floorDiv(1461 * d, 4);
    const int64_t m = floorDiv(5 * e + 2, 153);
    day = static_cast<int>(e - floorDiv(153 * m + 2, 5) + 1);
    month = static_cast<int>(m + 3 - 12 * floorDiv(m, 10));
    year = static_cast<int>(100 * b + d - 4800 + floorDiv(m, 10));
}

int Weekday(int32_t dayNumber)
{
    // Negative day numbers give a negative remainder, moved back into 0..6; 2451545 % 7 = 5, a
    // Saturday.
    const int r = dayNumber % 7;
    return r < 0 ? r + 7 : r;
}

int32_t CurrentDate()
{
    static const int32_t date = DayNumber(2006, 7, 3);
    return date;
}

int AgeAt(int32_t birth, int32_t date)
{
    if (birth == 0)
        return 0;
    int by, bm, bd, y, m, d;
    SplitDayNumber(birth, by, bm, bd);
    SplitDayNumber(date, y, m, d);
    int age = y - by;
    // Birth 10 August 1990, date 3 July 2006: 16, then 15.
    if (m < bm || (m == bm && d < bd))
        --age;
    return age;
}
