#pragma once

#include <cstdint>

class CKLFile;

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
