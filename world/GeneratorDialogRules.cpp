#include "world/GeneratorDialogRules.h"

#include "common/Text.h"
#include "world/Date.h"
#include "world/Random.h"

#include <algorithm>

namespace {

constexpr std::string_view kHiddenPhrase = "Tide and Rain";

bool DateExists(int day, int month, int year)
{
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1 || year > 9999)
        return false;
    int y = 0, m = 0, d = 0;
    SplitDayNumber(DayNumber(year, month, day), y, m, d);
    return y == year && m == month && d == day;
}

}  // namespace

int StepShirtNumber(const TShirtNumberTable& taken, int previous, int value)
{
    value = std::clamp(value, 1, 99);
    if (taken[static_cast<size_t>(value)] == 0)
        return value;
    const int step = value < previous ? -1 : 1;
    for (int n = value + step; n >= 1 && n <= 99; n += step)
        if (taken[static_cast<size_t>(n)] == 0)
            return n;
    return previous;
}

bool IsHiddenPhrase(std::string_view lastName) { return lastName == kHiddenPhrase; }

int BirthYearLimit(std::string_view lastName)
{
    return IsHiddenPhrase(lastName) ? GENERATOR_YEAR_MAX_UNLOCKED : GENERATOR_YEAR_MAX;
}

int AgeOfBirthDate(int day, int month, int year)
{
    if (!DateExists(day, month, year))
        return 0;
    return CurrentAge(DayNumber(year, month, day));
}

TDialogDate DrawDialogBirthDate()
{
    TDialogDate date;
    // r(n) reaches n for the highest raw value; a 31st or a 13th month would not exist.
    date.m_iDay = std::min(RandScaled(30) + 1, 30);
    date.m_iMonth = std::min(RandScaled(12) + 1, 12);
    if (date.m_iMonth == 2 && date.m_iDay > 28)
        date.m_iDay = 28;
    date.m_iYear = 1977 + RandScaled(10);
    return date;
}

std::string DateCheckTitle(int day, int month, int year)
{
    static const char* const kWeekdays[7] = {"Monday", "Tuesday", "Wednesday", "Thursday",
                                             "Friday", "Saturday", "Sunday"};
    if (!DateExists(day, month, year))
        return std::string();
    const int32_t entered = DayNumber(year, month, day);
    return StrFormat("Days: %d / Weekday: %s / Abs: %d", entered - DayNumber(2006, 7, 2), kWeekdays[Weekday(entered)],
                     entered);
}
