#pragma once

#include "competitions/CupAllocation.h"
#include "competitions/DBCompetition.h"

// A knock-out cup played by the rounds of its cup allocation.
class CDBCup : public CDBCompetition {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBCup>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBCup&) const = default;
    CDBCup(CompetitionId id, CompetitionId parent);

    // Sum of the legs of the allocation's rounds; 0 without an allocation.
    int GetMatchdayCount() const override;
    // Name of the round that matchday n (1-based) belongs to.
    std::string GetMatchdayName(int n) const override;
    const char* RecordKeyword() const override { return "DB_CUP"; }
    bool Load(CKLFile& file, const TCompReadContext& ctx) override;
    bool Save(CKLFile& file, const TCompWriteContext& ctx) const override;
    void ExportBinary(const TCompExportContext& ctx) const override;

    int MoneyCount() const override { return CUP_MONEY_CATEGORIES * CUP_MONEY_SLOTS; }
    void SetMoney(std::span<const int32_t> values) override;
    void GetMoney(std::span<int32_t> values) const override;
    void SetRoundMoney(int category, int slot, int32_t value);
    int32_t GetRoundMoney(int category, int slot) const;

    uint16_t GetCupAllocation() const { return m_u16CupAlloc; }
    void SetCupAllocation(uint16_t index) { m_u16CupAlloc = index; }
    // The allocation entry, or null (index 0, missing entry, table not loaded).
    const CupAllocation* Allocation() const;
    uint16_t GetSecondValue() const { return m_u16Second; }
    void SetSecondValue(uint16_t v) { m_u16Second = v; }
    int32_t GetIntValue() const { return m_iIntValue; }
    void SetIntValue(int32_t v) { m_iIntValue = v; }

    // Level of the first feeder when it is a league, else 0.
    virtual int GetLeagueLevel() const;
    // Takes a copy of the allocation's instruction list with this cup's country
    // and levels filled in; without an allocation the cup has no list.
    void ApplyAllocationInstructions();

protected:
    uint32_t ValidateOwn(int season, int reserveLevel, bool& askFollowing) const override;
    virtual bool SaveExtra(CKLFile& /*file*/) const { return true; }
    virtual void LoadExtra(CKLFile& /*file*/) {}

    uint16_t m_u16CupAlloc = 0;
    uint16_t m_u16Second = 0;
    int32_t m_iIntValue = 0;
    int32_t m_aaiRoundMoney[CUP_MONEY_CATEGORIES][CUP_MONEY_SLOTS] = {};
};

// Relegation round of the Swiss kind: a cup that also keeps its level in its record.
class CDBRelSwitzerland : public CDBCup {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBRelSwitzerland>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBRelSwitzerland&) const = default;
    using CDBCup::CDBCup;
    const char* RecordKeyword() const override { return "DB_SWITZERLAND"; }

protected:
    bool SaveExtra(CKLFile& file) const override;
    void LoadExtra(CKLFile& file) override;
};

// One stage of an international competition, played over one or two legs.
class CDBRound : public CDBCompetition {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBRound>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBRound&) const = default;
    CDBRound(CompetitionId id, CompetitionId parent);

    int GetMatchdayCount() const override { return (m_u32Flags1 & (BEG_WITH_2_LEG | BEG_WITH_REPLAY)) ? 2 : 1; }
    const char* RecordKeyword() const override { return "DB_ROUND"; }
    bool Load(CKLFile& file, const TCompReadContext& ctx) override;
    bool Save(CKLFile& file, const TCompWriteContext& ctx) const override;
    void ExportBinary(const TCompExportContext& ctx) const override;

    int32_t GetValue() const { return m_iValue; }
    void SetValue(int32_t v) { m_iValue = v; }
    uint32_t GetFlags1() const { return m_u32Flags1; }
    uint32_t GetFlags2() const { return m_u32Flags2; }
    void SetFlags1(uint32_t v) { m_u32Flags1 = v; }
    void SetFlags2(uint32_t v) { m_u32Flags2 = v; }

protected:
    uint32_t ValidateOwn(int season, int reserveLevel, bool& askFollowing) const override;

private:
    int32_t m_iValue = 0;
    uint32_t m_u32Flags1 = 0;
    uint32_t m_u32Flags2 = 0;
};
