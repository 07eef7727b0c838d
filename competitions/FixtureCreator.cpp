/*
 * Builds a round-robin fixture grid of home/away team indices with the circle method. The first
 * round is built, rotated and checked; later rounds mirror it. A cell pair holds two ints, and -1
 * marks the missing opponent when the team count is odd. Any failure goes through Fail, which
 * records the reason and empties the grid. Get reads the grid back.
 */
#include "competitions/FixtureCreator.h"

#include <utility>

bool CFixtureCreator::Fail(EFailure why)
{
    m_eFailure = why;
    // Clearing the shape means a failed creator never exposes a half-built grid.
    m_iRows = 0;
    m_iColumns = 0;
    m_aiCells.clear();
    return false;
}

bool CFixtureCreator::Create(int teams, int rounds)
{
    m_iTeams = teams;
    m_iRounds = rounds;
    if (teams < 3)
        return Fail(EFailure::TooFewTeams);
    if (rounds < 1)
        return Fail(EFailure::NoRounds);
    // The team numbers are bytes in a fixture list; keep the array bounded.
    if (teams > 254 || rounds > 64)
        return Fail(EFailure::TooLarge);

    // An odd count is rounded up to even, and the extra slot becomes a rest. For example, 5 teams
    // give 6 slots, 3 columns and 5 matchdays per round.
    const int even = teams + (teams & 1);
    const int w = even / 2;
    const int m = even - 1;
    m_iColumns = w;
    m_iRows = rounds * m;
    m_aiCells.assign(static_cast<size_t>(m_iRows) * static_cast<size_t>(w) * 2, 0);
    m_eFailure = EFailure::None;

    for (int i = 0; i < w; ++i) {
        Home(0, i) = 2 * i;
        // The slot past the last real team is stored as -1, so the pair holding it is a rest, not
        // a match.
        Away(0, i) = 2 * i + 1 >= teams ? -1 : 2 * i + 1;
    }
    // Team 0 stays in column 0; everybody else turns one place round the circle.
    for (int r = 1; r < m; ++r) {
        const int p = r - 1;
        Away(r, 0) = w == 1 ? -1 : Home(p, 1);
        for (int j = 1; j <= w - 2; ++j)
            Home(r, j) = Home(p, j + 1);
        Home(r, w - 1) = Away(p, w - 1);
        for (int j = 1; j < w; ++j)
            Away(r, j) = Away(p, j - 1);
    }
    // The resting team's pair goes last.
    if (teams & 1) {
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < w; ++c) {
                // Only one pair per matchday can hold -1, so the loop stops after the first pair
                // it moves.
                if (Home(r, c) == -1 || Away(r, c) == -1) {
                    std::swap(Home(r, c), Home(r, w - 1));
                    std::swap(Away(r, c), Away(r, w - 1));
                    break;
                }
            }
        }
    }
    // Swapping every other matchday makes team 0 alternate venues. In the 4-team example, team 0
    // plays away, then home, then away.
    for (int r = 0; r < m; r += 2) {
        for (int c = 0; c < w; ++c)
            std::swap(Home(r, c), Away(r, c));
    }
    const std::vector<Row> first = FirstRound();
    // Both checks look only at the first round, because the later rounds are mirrors of it.
    if (!PairingHolds(first, teams))
        return Fail(EFailure::Pairing);
    if (!StreaksHold(first, teams))
        return Fail(EFailure::Streak);
    for (int k = 1; k < rounds; ++k) {
        for (int r = 0; r < m; ++r) {
            for (int c = 0; c < w; ++c) {
                // Each round repeats the one before with home and away swapped, in the same
                // matchday order.
                Home(k * m + r, c) = Away((k - 1) * m + r, c);
                Away(k * m + r, c) = Home((k - 1) * m + r, c);
            }
        }
    }
    return true;
}

std::vector<CFixtureCreator::Row> CFixtureCreator::FirstRound() const
{
    std::vector<Row> rows(static_cast<size_t>(MatchdaysPerRound()));
    for (int r = 0; r < MatchdaysPerRound(); ++r) {
        for (int c = 0; c < m_iColumns; ++c) {
            int32_t home = 0, away = 0;
            Get(r, c, home, away);
            rows[static_cast<size_t>(r)].emplace_back(home, away);
        }
    }
    return rows;
}

bool CFixtureCreator::PairingHolds(const std::vector<Row>& rows, int teams)
{
    const int n = teams;
    if (n < 1)
        return true;
    std::vector<int> meets(static_cast<size_t>(n) * static_cast<size_t>(n), 0);
    for (const Row& row : rows) {
        for (const auto& [home, away] : row) {
            // Rest pairs and out-of-range indices are skipped, so an odd-sized round can still
            // pass.
            if (home < 0 || away < 0 || home >= n || away >= n)
                continue;
            ++meets[static_cast<size_t>(home) * static_cast<size_t>(n) + static_cast<size_t>(away)];
            ++meets[static_cast<size_t>(away) * static_cast<size_t>(n) + static_cast<size_t>(home)];
        }
    }
    for (int a = 0; a < n; ++a) {
        for (int b = 0; b < n; ++b) {
            // Every two different teams must meet exactly once, counted in either direction, and
            // no team may meet itself.
            const int want = a == b ? 0 : 1;
            if (meets[static_cast<size_t>(a) * static_cast<size_t>(n) + static_cast<size_t>(b)] != want)
                return false;
        }
    }
    return true;
}

bool CFixtureCreator::StreaksHold(const std::vector<Row>& rows, int teams)
{
    for (int team = 0; team < teams; ++team) {
        int homeRun = 0, awayRun = 0;
        for (const Row& row : rows) {
            for (const auto& [home, away] : row) {
                // A resting team's pair does not count as a match.
                if (home < 0 || away < 0)
                    continue;
                if (home == team) {
                    ++homeRun;
                    awayRun = 0;
                } else if (away == team) {
                    ++awayRun;
                    homeRun = 0;
                } else {
                    continue;
                }
                if (homeRun > kMaxStreak || awayRun > kMaxStreak)
                    return false;
            }
        }
    }
    return true;
}

void CFixtureCreator::Get(int row, int column, int32_t& home, int32_t& away) const
{
    // Out-of-range cells read as -1, -1, the same value as a rest.
    if (row < 0 || row >= m_iRows || column < 0 || column >= m_iColumns) {
        home = away = -1;
        return;
    }
    const size_t at = Index(row, column);
    home = m_aiCells[at];
    away = m_aiCells[at + 1];
}
