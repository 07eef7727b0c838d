/*
 * Converts day numbers to and from DATE sections holding day, month and year lines, with all three
 * zero for no date; the two readers differ only in correcting out-of-range parts.
 */
#include "persistence/DateSection.h"

#include "common/Date.h"
#include "persistence/KLFile.h"

bool WriteDate(CKLFile& file, int32_t dayNumber)
{
    int year = 0, month = 0, day = 0;
    if (dayNumber != 0)
        SplitDayNumber(dayNumber, year, month, day);
    // Each write runs before being combined with ok, so a failed line never skips the lines after
    // it.
    bool ok = file.WriteIndex("DATE");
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
    // Two-digit years count as 1900s: 95 becomes 1995.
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
