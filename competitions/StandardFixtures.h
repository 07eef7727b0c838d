#pragma once

#include <cstdint>
#include <vector>

class CDBFixturelist;
class CDBLeague;

constexpr int STANDARD_FIXTURE_MIN_SIZE = 8;
constexpr int STANDARD_FIXTURE_MAX_SIZE = 24;

// The standard schedule of a league size 8..24: 2 x (size rounded up to even - 1)
// rows, each a double round robin matchday of size bytes: size/2 pairs of 1-based
// team numbers (home, away), then for odd sizes one byte that names the resting
// team for 9 teams and is 0 otherwise. The first half is the first round, the
// second half the return round. Sizes 8 and 9 come from CFixtureCreator (all zeros
// should it refuse); the others are fixed data. Empty for any other size.
std::vector<uint8_t> StandardFixtureTable(int size);

// Copies the standard schedule into the fixture list: round k takes the table's
// first half for even k and its second half for odd k, row after row, as many pairs
// per row as the list has columns. False, and nothing changed, for a size without
// a table or rounds below 1.
bool FillStandardFixture(CDBFixturelist& fixture, int size, int rounds);
// The same with the league's own size and rounds.
bool FillStandardFixture(CDBLeague& league);
