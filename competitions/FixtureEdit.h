#pragma once

#include "competitions/ErrorList.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CDBFixturelist;
class CDBLeague;

// The rules behind the fixture list editor. Rows are matchdays (0-based here),
// team numbers are 1-based positions in the league's team list, 0 is unset.

// Team numbers 1..size that do not appear in the row, in order.
std::vector<int> TeamsNotInMatchday(const CDBFixturelist& fixture, int row, int size);
// Puts the team into the first pair of the row whose home is unset (as home), else
// into the first whose away is unset (as away). False when the row is full, the
// row does not exist or the team number is 0.
bool AddTeamToMatchday(CDBFixturelist& fixture, int row, uint8_t team);
// Clears the home or the away team of one pair.
void ClearPairSide(CDBFixturelist& fixture, int row, int column, bool home);
void ClearMatchday(CDBFixturelist& fixture, int row);
void ClearAllMatchdays(CDBFixturelist& fixture);
// The return round as the first with home and away swapped: row h + k becomes the
// swapped row k for k < h, h = rows / 2.
void CopyFirstHalfAsReturn(CDBFixturelist& fixture);

// Name of a team number (1-based position in the league's team list).
using TeamNameOf = std::function<std::string(int teamNumber)>;

// The check made when the fixture editor is confirmed: matchdays with a team number
// outside 1..size (519, once per matchday), and ordered pairs played more often
// than the rounds allow (520 with the matchdays already holding the pair). The
// header 641 stands above any finding. Without teamName the numbers are shown.
TErrorList CheckFixture(const CDBLeague& league, const TeamNameOf& teamName = {});
