#pragma once

#include <QString>

#include <cstdint>

// Reading numbers typed into edits the way the editor always has: leading blanks,
// an optional sign, then digits; whatever follows is ignored, and a text that does
// not start with a number reads as 0. Only the first 63 characters count.
// Values beyond the 32-bit range are held at its ends instead of wrapping.
int ParseEditInt(const QString& text);

// A real number with a comma or a point as decimal mark, times scale, with its
// further decimals cut off (not rounded up); held inside the 32-bit range.
int ParseEditScaled(const QString& text, int64_t scale);

// value / scale with `decimals` digits after the point: 1205 with 2 gives "12.05".
QString FormatScaled(int value, int decimals);

// Clamps into the range between low and high, in whichever order they come.
int ClampToRange(int value, int low, int high);
