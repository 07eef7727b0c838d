/*
 * Converts between Gregorian dates and day numbers and derives weekday and age from them. It also
 * moves dates in and out of DATE sections of a CKLFile. ReadDate corrects what it reads, while
 * ReadDateUnchecked reads day and month as single bytes and passes them on uncorrected.
 */
#include "world/Date.h"

#include "persistence/KLFile.h"

int32_t DayNumber(int year, int month, int day)
{
    // 64-bit intermediates: file values are unchecked in career entries.
    const int64_t y = month < 3 ? int64_t(year) - 1 : year;
    // January and February count in the previous year. For 1 January 2000: y = 1999, 99 * 1461 / 4
    // = 36159, 19 * 146097 / 4 = 693960 and (153 - 457 + 1836) / 5 = 306. The sum 36159 + 693960 +
    // 306 + 1 + 1721119 = 2451545.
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
    // The adjustment keeps negative day numbers in 0..6; 2451545 % 7 = 5, a Saturday.
    const int r = dayNumber % 7;
    return r < 0 ? r + 7 : r;
}

int32_t CurrentDate()
{
    // Computed once, on the first call.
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
    // Born 15 August 1990, on 3 July 2006: 2006 - 1990 = 16, and July comes before August, so 15.
    if (m < bm || (m == bm && d < bd))
        --age;
    return age;
}

bool WriteDate(CKLFile& file, int32_t dayNumber)
{
    int year = 0, month = 0, day = 0;
    if (dayNumber != 0)
        SplitDayNumber(dayNumber, year, month, day);
    bool ok = file.WriteIndex("DATE");
    // Each write is called before the &&, so every part is still attempted after a failure, and
    // the result still reports that failure.
    ok = file.WriteInt(day) && ok;
    ok = file.WriteInt(month) && ok;
    ok = file.WriteS16(year) && ok;
    return file.WriteIndexEnd("DATE") && ok;
}

bool ReadDate(CKLFile& file, int32_t& dayNumber)
{
    if (!file.FindIndex("DATE"))
        return false;
    int32_t day = 0, month = 0, year = 0;
    file.ReadInt(day);
    file.ReadInt(month);
    file.ReadInt(year);
    file.FindIndexEnd("DATE");
    if (day == 0 && month == 0 && year == 0) {
        dayNumber = 0;
        return true;
    }
    // The read values are not checked for success, so a short section leaves its parts at 0. A
    // year of 85 becomes 1985, and 12 March 85 reads as 12 March 1985.
    if (year < 100)
        year += 1900;
    if (year < 1700 || year > 2100)
        year = 2000;
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    dayNumber = DayNumber(year, month, day);
    return true;
}

bool ReadDateUnchecked(CKLFile& file, int32_t& dayNumber)
{
    if (!file.FindIndex("DATE")) {
        dayNumber = 0;
        return false;
    }
    uint8_t day = 0, month = 0;
    int32_t year = 0;
    file.ReadU8(day);
    file.ReadU8(month);
    file.ReadInt(year);
    file.FindIndexEnd("DATE");
    dayNumber = (day == 0 && month == 0 && year == 0) ? 0 : DayNumber(year, month, day);
    return true;
}
