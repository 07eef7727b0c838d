#pragma once

#include "competitions/DBCompetition.h"

#include <vector>

class CDBLeagueBase;
class CDBLeague;

constexpr int POOL_MAX_TEAMS = 120;
constexpr int POOL_MAX_CHECKS = 3;

// Collects the teams of one level (staying, promoted, relegated) so that the
// leagues of the level can draw from it.
class CDBPool : public CDBCompetition {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBPool>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBPool&) const = default;
    CDBPool(CompetitionId id, CompetitionId parent);

    int GetMatchdayCount() const override { return 0; }
    int FindTeam(uint32_t teamId) const override;
    const char* RecordKeyword() const override { return "DB_POOL"; }
    bool Load(CKLFile& file, const TCompReadContext& ctx) override;
    bool Save(CKLFile& file, const TCompWriteContext& ctx) const override;
    void ExportBinary(const TCompExportContext& ctx) const override;

    int GetTeamCount() const { return m_s16TeamCount; }
    uint32_t GetTeam(int position) const;
    bool AddPoolTeam(uint32_t teamId);  // false when full

    int16_t GetTotal() const { return m_s16Total; }
    void SetTotal(int total) { m_s16Total = static_cast<int16_t>(total); }
    void AddToTotal(int n) { m_s16Total = static_cast<int16_t>(m_s16Total + n); }
    uint16_t GetSortMode() const { return m_u16SortMode; }
    void SetSortMode(uint16_t mode) { m_u16SortMode = mode; }
    void SetReserveTeams(bool on);

    int GetCheckCount() const { return m_s16CheckCount; }
    CompetitionId GetCheck(int i) const { return i >= 0 && i < m_s16CheckCount ? m_au32Check[i] : 0; }
    // Ignored once three are held.
    bool AddCheck(CompetitionId id);

    // Builders of the pending list (GET_TAB_X_TO_Y from a league of size s):
    void AddMiddle(int a, int b, const CDBLeagueBase& league);  // X = a + 1, Y = s - a - b
    void AddTop(int a, const CDBLeagueBase& league);            // X = 1, Y = a
    void AddBottom(int a, const CDBLeagueBase& league);         // X = s - a + 1, Y = a
    void AddChampion(int leagueIndex);                          // champion of league i of the country
    void AddSpare();                                            // GET_TAB_SPARE
    const std::vector<CompInstruction>& Pending() const { return m_Pending; }

private:
    friend bool CommitPool(CDBPool& pool);
    void AddTable(CompetitionId league, int x, int y);

    int16_t m_s16TeamCount = 0;
    uint32_t m_au32Team[POOL_MAX_TEAMS] = {};
    int16_t m_s16Total = 0;
    uint16_t m_u16SortMode = 0;
    int16_t m_s16CheckCount = 0;
    CompetitionId m_au32Check[POOL_MAX_CHECKS] = {};
    std::vector<CompInstruction> m_Pending;
};

// Moves the pool's pending entries into the instruction pool as its new list.
bool CommitPool(CDBPool& pool);
// Gives the league a new list that draws its size in teams from the pool,
// starting at offset.
bool DrawFromPool(CDBLeagueBase& league, const CDBPool& pool, int offset);
