#pragma once

#include "competitions/DBCompetition.h"

#include <cstdint>
#include <vector>

constexpr int LEAGUE_MAX_TEAMS = 100;
constexpr uint32_t RESERVE_TEAM_BIT = 0x01000000u;

// Pairings of a league: one row per matchday, one column per match of the day;
// each cell holds the home and away team number (1-based positions in the league's
// team list; 0 is unset).
class CDBFixturelist {
public:
    void Reallocate(int rows, int columns);  // zeroed
    void CopyFrom(const CDBFixturelist& other);
    int Rows() const { return m_iRows; }
    int Columns() const { return m_iColumns; }
    // False (and 0, 0) outside the array.
    bool Get(int row, int column, uint8_t& home, uint8_t& away) const;
    // Does nothing outside the array.
    void Set(int row, int column, uint8_t home, uint8_t away);
    // No cell holds a 0 byte.
    bool IsComplete() const;

    bool operator==(const CDBFixturelist&) const = default;

private:
    int32_t m_iRows = 0;
    int32_t m_iColumns = 0;
    std::vector<uint8_t> m_au8Cells;
};

// Team list, size and transfer rules shared by leagues.
class CDBLeagueBase : public CDBCompetition {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBLeagueBase>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBLeagueBase&) const = default;
    CDBLeagueBase(CompetitionId id, CompetitionId parent, int kind);

    int GetMatchdayCount() const override { return 0; }
    int FindTeam(uint32_t teamId) const override;

    // 1 when added or already present; 0 when refused (club number 0, or the list
    // holds size or 100 teams).
    virtual int AddTeam(uint32_t teamId);
    // A negative position appends.
    int InsertTeam(int position, uint32_t teamId);
    virtual bool RemoveTeam(uint32_t teamId);
    void ClearTeams() { m_iTeamCount = 0; }
    int GetTeamCount() const { return m_iTeamCount; }
    uint32_t GetTeam(int position) const;
    int GetReserveTeamCount() const;

    int GetSize() const { return m_iSize; }
    // Kept within 0..100, the most teams a list holds.
    virtual void SetSize(int size);

    uint8_t GetFlags() const { return m_u8Flags; }
    void SetFlags(uint8_t flags) { m_u8Flags = flags & 7; }
    bool GetFlag(int bit) const { return bit >= 0 && bit < 3 && (m_u8Flags >> bit) & 1; }
    void SetFlag(int bit, bool on);

    uint32_t GetLoanRulesA() const { return m_u32LoanRulesA; }
    uint32_t GetLoanRulesB() const { return m_u32LoanRulesB; }
    void SetLoanRulesA(uint32_t v) { m_u32LoanRulesA = v; }
    void SetLoanRulesB(uint32_t v) { m_u32LoanRulesB = v; }
    // Field i (0..7) of rules A: four bits each.
    int GetLoanRuleA(int field) const;
    void SetLoanRuleA(int field, int value);
    // Fields of rules B.
    enum LoanRuleB { LOAN_B_SAME_LEAGUE, LOAN_B_OTHER_LEAGUES, LOAN_B_SIMULTANEOUS_SAME_LEAGUE,
                     LOAN_B_MIN_NATIONAL, LOAN_B_MIN_UNDER_21, LOAN_B_MIN_UNDER_24, LOAN_B_FIELDS };
    int GetLoanRuleB(int field) const;
    void SetLoanRuleB(int field, int value);

protected:
    uint32_t ValidateOwn(int season, int reserveLevel, bool& askFollowing) const override;

    int32_t m_iTeamCount = 0;
    uint32_t m_au32Team[LEAGUE_MAX_TEAMS] = {};
    int32_t m_iSize = 18;
    uint8_t m_u8Flags = 3;
    uint32_t m_u32LoanRulesA = 0xFFFFFFFFu;
    uint32_t m_u32LoanRulesB = 0xFFFFu;
};

class CDBLeague : public CDBLeagueBase {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBLeague>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBLeague&) const = default;
    CDBLeague(CompetitionId id, CompetitionId parent);

    // rounds x (size rounded up to even - 1)
    int GetMatchdayCount() const override;
    const char* RecordKeyword() const override { return "DB_LEAGUE"; }
    bool Load(CKLFile& file, const TCompReadContext& ctx) override;
    bool Save(CKLFile& file, const TCompWriteContext& ctx) const override;
    void ExportBinary(const TCompExportContext& ctx) const override;

    // Reallocates the fixture list (zeroed) when the size changes.
    void SetSize(int size) override;
    // Reallocates the fixture list zeroed for the current size and rounds.
    void ResetFixture();

    int8_t GetRounds() const { return m_s8Rounds; }
    // The caller resets the fixture list afterwards.
    void SetRounds(int rounds) { m_s8Rounds = static_cast<int8_t>(rounds); }
    uint8_t GetRelegationRule() const { return m_u8RelegationRule; }
    void SetRelegationRule(uint8_t rule) { m_u8RelegationRule = rule; }
    uint8_t GetLeagueByte() const { return m_u8LeagueByte; }
    void SetLeagueByte(uint8_t v) { m_u8LeagueByte = v; }
    uint8_t GetAttendanceMultiplier() const { return m_u8AttendanceMultiplier; }
    void SetAttendanceMultiplier(uint8_t v) { m_u8AttendanceMultiplier = v; }
    uint8_t GetTransferMultiplier() const { return m_u8TransferMultiplier; }
    void SetTransferMultiplier(uint8_t v) { m_u8TransferMultiplier = v; }

    CDBFixturelist& Fixture() { return m_Fixture; }
    const CDBFixturelist& Fixture() const { return m_Fixture; }
    bool GetFixture(int row, int column, uint8_t& home, uint8_t& away) const
    {
        return m_Fixture.Get(row, column, home, away);
    }
    void SetFixture(int row, int column, uint8_t home, uint8_t away) { m_Fixture.Set(row, column, home, away); }

    // Names, size, level, rules, rounds, multipliers, money, loan rules, flags,
    // feeders, following stages and instruction list of the other league.
    void CopySettings(const CDBLeague& other);
    // CopySettings, then teams, calendars and fixture list.
    void CopyFrom(const CDBLeague& other);

protected:
    uint32_t ValidateOwn(int season, int reserveLevel, bool& askFollowing) const override;

private:
    bool FixtureMatchesShape() const;

    CDBFixturelist m_Fixture;
    int8_t m_s8Rounds = 2;
    uint8_t m_u8RelegationRule = 0;
    uint8_t m_u8LeagueByte = 0;
    uint8_t m_u8AttendanceMultiplier = 10;
    uint8_t m_u8TransferMultiplier = 100;
};
