#pragma once

#include <cstdint>

// Dates are held as day numbers: the Julian day number of the Gregorian date
// (1 January 2000 is 2451545); 0 means no date.
int32_t DayNumber(int year, int month, int day);
// Splits a day number into its Gregorian year, month (1..12) and day (1..31).
void SplitDayNumber(int32_t dayNumber, int& year, int& month, int& day);
// 0 = Monday.
int Weekday(int32_t dayNumber);

// The world's current date: 3 July 2006.
constexpr int CURRENT_YEAR = 2006;
int32_t CurrentDate();

// Whole years from birth to the given date (one less while the birthday of that year
// is still to come). 0 for no birth date.
int AgeAt(int32_t birth, int32_t date);
inline int CurrentAge(int32_t birth) { return AgeAt(birth, CurrentDate()); }
