#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Round-robin schedules by the circle method. A cell holds the 0-based home and
// away team numbers of one match; -1 stands for the missing opponent of an odd
// team count. Row k is matchday k + 1; round j covers rows j*m .. j*m + m - 1
// with m = (teams rounded up to even) - 1.
class CFixtureCreator {
public:
    // Why the last Create failed.
    enum class EFailure {
        None,
        TooFewTeams,   // fewer than 3 teams
        NoRounds,      // fewer than 1 round
        Pairing,       // two teams do not meet exactly once in the first round
        Streak,        // a team plays more than 3 home or away matches in a row
        TooLarge,      // more teams than a fixture list can number, or over 64 rounds
    };

    static constexpr int kMaxStreak = 3;

    // Builds the schedule. On failure the creator holds no schedule (every cell
    // reads as -1) and LastFailure says why.
    bool Create(int teams, int rounds);

    EFailure LastFailure() const { return m_eFailure; }
    int Teams() const { return m_iTeams; }
    int Rounds() const { return m_iRounds; }
    int Rows() const { return m_iRows; }
    int Columns() const { return m_iColumns; }
    int MatchdaysPerRound() const { return m_iColumns > 0 ? 2 * m_iColumns - 1 : 0; }

    // (home, away) of a cell; (-1, -1) outside the schedule.
    void Get(int row, int column, int32_t& home, int32_t& away) const;

    // The two checks Create makes of a first round, given as rows of (home, away)
    // pairs with -1 for a missing opponent. Pairing: every two of the teams
    // 0..teams-1 meet exactly once and nobody meets himself. Streaks: nobody plays
    // more than kMaxStreak home or away matches in a row; a rest does not end a run.
    using Row = std::vector<std::pair<int32_t, int32_t>>;
    static bool PairingHolds(const std::vector<Row>& rows, int teams);
    static bool StreaksHold(const std::vector<Row>& rows, int teams);

private:
    int32_t& Home(int row, int column) { return m_aiCells[Index(row, column)]; }
    int32_t& Away(int row, int column) { return m_aiCells[Index(row, column) + 1]; }
    size_t Index(int row, int column) const
    {
        return (static_cast<size_t>(row) * static_cast<size_t>(m_iColumns) + static_cast<size_t>(column)) * 2;
    }
    std::vector<Row> FirstRound() const;
    bool Fail(EFailure why);

    int m_iTeams = 0;
    int m_iRounds = 0;
    int m_iRows = 0;
    int m_iColumns = 0;
    std::vector<int32_t> m_aiCells;
    EFailure m_eFailure = EFailure::None;
};
