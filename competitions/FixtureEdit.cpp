/*
 * Editing helpers and the confirmation check for a league's fixture list, all working through the
 * list's Get and Set with 1-based team numbers and 0 for an unset slot. The add and clear
 * functions change single pairs, whole rows or every row, and CopyFirstHalfAsReturn mirrors the
 * first half of the rows into the second. CheckFixture then reads the whole list, reporting
 * matchdays with an unset or out-of-range team and ordered pairs repeated beyond what the league's
 * rounds permit.
 */
#include "competitions/FixtureEdit.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/DBLeague.h"

#include <map>
#include <utility>

std::vector<int> TeamsNotInMatchday(const CDBFixturelist& fixture, int row, int size)
{
    // Index 0 is kept so that the unset number 0 can be marked without a check; a size of 0 or
    // less still gets that one slot.
    std::vector<bool> present(static_cast<size_t>(size > 0 ? size + 1 : 1), false);
    for (int c = 0; c < fixture.Columns(); ++c) {
        uint8_t home = 0, away = 0;
        // A column that Get refuses ends the scan, so teams in later columns are not counted.
        if (!fixture.Get(row, c, home, away))
            break;
        // Numbers above size are ignored rather than indexed past the vector.
        if (home <= size)
            present[home] = true;
        if (away <= size)
            present[away] = true;
    }
    std::vector<int> out;
    // Only 1..size is listed, so 0 never appears; e.g. size 4 with teams 1 and 3 in the row gives
    // {2, 4}.
    for (int team = 1; team <= size; ++team) {
        if (!present[static_cast<size_t>(team)])
            out.push_back(team);
    }
    return out;
}

bool AddTeamToMatchday(CDBFixturelist& fixture, int row, uint8_t team)
{
    if (team == 0)
        return false;
    // Pass 0 looks for a free home slot across the whole row before pass 1 looks at away slots, so
    // with pairs (0, 2) and (3, 0) team 5 becomes the home of the first pair.
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < fixture.Columns(); ++c) {
            uint8_t home = 0, away = 0;
            // A failed Get means the row or column lies outside the list.
            if (!fixture.Get(row, c, home, away))
                return false;
            if (pass == 0 && home == 0) {
                fixture.Set(row, c, team, away);
                return true;
            }
            if (pass == 1 && away == 0) {
                fixture.Set(row, c, home, team);
                return true;
            }
        }
    }
    return false;
}

void ClearPairSide(CDBFixturelist& fixture, int row, int column, bool home)
{
    uint8_t h = 0, a = 0;
    if (!fixture.Get(row, column, h, a))
        return;
    // The chosen side becomes 0 and the other side is written back unchanged.
    fixture.Set(row, column, home ? 0 : h, home ? a : 0);
}

void ClearMatchday(CDBFixturelist& fixture, int row)
{
    for (int c = 0; c < fixture.Columns(); ++c)
        fixture.Set(row, c, 0, 0);
}

void ClearAllMatchdays(CDBFixturelist& fixture)
{
    for (int r = 0; r < fixture.Rows(); ++r)
        ClearMatchday(fixture, r);
}

void CopyFirstHalfAsReturn(CDBFixturelist& fixture)
{
    // With an odd row count the last row is not written; e.g. 7 rows give h = 3, so rows 3..5
    // mirror rows 0..2 and row 6 stays.
    const int h = fixture.Rows() / 2;
    for (int k = 0; k < h; ++k) {
        for (int c = 0; c < fixture.Columns(); ++c) {
            uint8_t home = 0, away = 0;
            fixture.Get(k, c, home, away);
            // Home and away swap, so (2, 5) on row 0 becomes (5, 2) on row h.
            fixture.Set(h + k, c, away, home);
        }
    }
}

TErrorList CheckFixture(const CDBLeague& league, const TeamNameOf& teamName)
{
    const auto name = [&](int team) { return teamName ? teamName(team) : std::to_string(team); };
    const CDBFixturelist& fixture = league.Fixture();
    const int size = league.GetSize();
    // Each ordered pair may come up once per two rounds (twice in 3 or 4 rounds).
    const int allowed = (league.GetRounds() + 1) / 2;
    // seen keeps only the first allowed matchdays of each pair, the ones listed as earlier in a
    // repeat message; count keeps the total.
    std::map<std::pair<int, int>, std::vector<int>> seen;
    std::map<std::pair<int, int>, int> count;

    TErrorList out;
    for (int r = 0; r < fixture.Rows(); ++r) {
        const int matchday = r + 1;
        for (int c = 0; c < fixture.Columns(); ++c) {
            uint8_t home = 0, away = 0;
            fixture.Get(r, c, home, away);
            // Any slot outside 1..size, the unset 0 included, marks the matchday incomplete; the
            // break skips its other pairs, so it is reported once.
            if (home < 1 || home > size || away < 1 || away > size) {
                out.Add(IDS_MATCHDAY_INCOMPLETE, FormatMessage(IDS_MATCHDAY_INCOMPLETE, matchday));
                break;
            }
            const std::pair<int, int> key{home, away};
            // With 2 rounds allowed is 1, so a second (3, 7) is reported with the matchday of the
            // first; (7, 3) is a separate key.
            const int n = ++count[key];
            if (n <= allowed) {
                seen[key].push_back(matchday);
                continue;
            }
            std::string earlier;
            for (int day : seen[key]) {
                if (!earlier.empty())
                    earlier += ", ";
                earlier += std::to_string(day);
            }
            out.Add(IDS_PAIR_REPEATED, FormatMessage(IDS_PAIR_REPEATED, matchday, name(home).c_str(),
                                                     name(away).c_str(), earlier.c_str()));
        }
    }
    // The header is set only when there is at least one finding.
    if (!out.Empty())
        out.m_iHeaderId = IDS_ERRORS_HEADER;
    return out;
}
