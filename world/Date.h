#pragma once

#include <cstdint>

class CKLFile;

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

// A DATE section: day, month, year. A missing date is written as 0, 0, 0 so that it
// reads back as no date instead of turning into a real one.
bool WriteDate(CKLFile& file, int32_t dayNumber);
// Reads a DATE section at the current place. Without one the date keeps its value and
// the result is false. Out-of-range parts are corrected: years below 100 get 1900
// added, years outside 1700..2100 become 2000, months and days out of range become 1.
bool ReadDate(CKLFile& file, int32_t& dayNumber);
// The plain form used by career entries: no corrections; without a section the date
// becomes 0.
bool ReadDateUnchecked(CKLFile& file, int32_t& dayNumber);
