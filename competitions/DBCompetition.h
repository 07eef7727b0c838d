#pragma once

#include "competitions/CompetitionId.h"
#include "competitions/Instructions.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

class CKLFile;
class CCompetitionRegistry;
class CMasterWriter;

constexpr int MATCHDAY_DAYS = 735;      // day 0 is never used
constexpr int MATCHDAY_LAST_LIST_DAY = 364;
constexpr int MATCHDAY_LAST_DAY = 734;
constexpr int COMP_LINKS = 10;          // feeders and following stages
constexpr int COMP_NAME_WIDTH = 128;
constexpr int COMP_MONEY_VALUES = 4;

// Validation flags.
constexpr uint32_t FixtureIncomplete = 0x10000;
constexpr uint32_t CalendarIncomplete = 0x20000;
constexpr uint32_t TeamsMissing = 0x40000;
constexpr uint32_t ReserveTeamsBarred = 0x80000;

// Matchday per day of one season: 1-based matchday number, 0 for none.
struct MatchdayCalendar {
    int32_t m_aiDay[MATCHDAY_DAYS] = {};

    void Clear();
    int32_t Get(int day) const { return day >= 0 && day < MATCHDAY_DAYS ? m_aiDay[day] : 0; }
    void Set(int day, int32_t matchday)
    {
        if (day >= 0 && day < MATCHDAY_DAYS)
            m_aiDay[day] = matchday;
    }
    bool operator==(const MatchdayCalendar&) const = default;
};

// Turns a club id into its form in the file (the owning country's renumbering).
using TeamIdTranslator = std::function<uint32_t(uint32_t)>;

// What a node record is written with.
struct TCompWriteContext {
    int m_iCountry = -1;          // 0 or more: replaces the country byte of every id written
    TeamIdTranslator m_translate;  // empty: team ids are written as they are
    uint32_t Team(uint32_t id) const { return m_translate ? m_translate(id) : id; }
};

// What a node's game record is written with.
struct TCompExportContext {
    CMasterWriter& m_writer;
    TeamIdTranslator m_team;  // the game's club numbering; empty: team ids as they are
    int m_iCountry = -1;      // 0 or more: replaces the country byte of the following ids
    uint32_t Team(uint32_t id) const { return m_team ? m_team(id) : id; }
};

// What a node record is read with; the version comes from the file.
struct TCompReadContext {
    int m_iDefaultCountry = 0;  // meaning of a negative country in an id
};

// Base of every competition node. Nodes refer to each other by id only; the
// registry that owns a node resolves those ids.
class CDBCompetition {
public:
    CDBCompetition(CompetitionId id, CompetitionId parent, int kind);
    virtual ~CDBCompetition() = default;
    CDBCompetition& operator=(const CDBCompetition&) = delete;

    // A copy of the node with every field, and whether another node is the same
    // kind with the same fields: an edit is undone by putting such a copy back.
    virtual std::unique_ptr<CDBCompetition> Clone() const = 0;
    virtual bool SameAs(const CDBCompetition& other) const = 0;
    bool operator==(const CDBCompetition&) const = default;

    // ---- identity and links -------------------------------------------------------
    CompetitionId GetId() const { return m_u32Id; }
    int GetKind() const { return m_iKind; }
    int GetCountry() const { return CompCountry(m_u32Id); }
    int GetType() const { return CompTypeOf(m_u32Id); }
    int GetIndex() const { return CompIndex(m_u32Id); }
    CompetitionId GetParent() const { return m_u32Parent; }
    void SetParent(CompetitionId id) { m_u32Parent = id; }
    CompetitionId GetPrevious() const { return m_u32Previous; }
    CompetitionId GetNext() const { return m_u32Next; }
    void SetPrevious(CompetitionId id) { m_u32Previous = id; }
    void SetNext(CompetitionId id) { m_u32Next = id; }

    // The registry that owns the node; null while it is owned by nobody.
    CCompetitionRegistry* Registry() const { return m_Owner.m_p; }

    // Feeders and following stages: lists of up to 10 ids ending at the first 0.
    std::span<const CompetitionId> Feeders() const;
    std::span<const CompetitionId> Following() const;
    bool AddFeeder(CompetitionId id);      // false when full or id is 0
    bool AddFollowing(CompetitionId id);
    bool RemoveFeeder(CompetitionId id);   // first occurrence
    bool RemoveFollowing(CompetitionId id);
    void ClearFeeders();
    void ClearFollowing();

    // ---- names ------------------------------------------------------------------------
    const char* GetName(int language) const;
    void SetName(int language, std::string_view name);  // at most 127 characters
    // The name in the database's current language.
    const char* GetDisplayName() const;
    const char* NameBlock() const { return &m_aszName[0][0]; }

    // ---- simple fields ------------------------------------------------------------------
    int8_t GetRoundCode() const { return m_s8RoundCode; }
    void SetRoundCode(int code) { m_s8RoundCode = static_cast<int8_t>(code); }
    uint8_t GetSubstitutions() const { return m_u8Substitutions; }
    void SetSubstitutions(int n) { m_u8Substitutions = static_cast<uint8_t>(n); }
    uint8_t GetLevel() const { return m_u8Level; }
    void SetLevel(int level) { m_u8Level = static_cast<uint8_t>(level); }

    // ---- instructions ------------------------------------------------------------------
    // -1 while the node has no list.
    int32_t GetFirstInstruction() const { return m_iFirstInstruction; }
    void SetFirstInstruction(int32_t first) { m_iFirstInstruction = first; }
    // The node's list, terminator included; empty without a list or registry.
    std::span<const CompInstruction> Instructions() const;
    // Appends a new list to the registry's pool and makes it the node's.
    bool SetInstructions(std::span<const CompInstruction> entries);

    // ---- calendar ----------------------------------------------------------------------
    MatchdayCalendar& Calendar(int season) { return m_aCalendar[season & 1]; }
    const MatchdayCalendar& Calendar(int season) const { return m_aCalendar[season & 1]; }
    // This node or any stage reachable through the following lists plays on the day.
    bool IsMatchDay(int season, int day) const;
    int32_t GetMatchday(int season, int day) const;
    // Matchday on the nearest day before day that has one; -1 if none.
    int GetPreviousMatchday(int season, int day) const;
    // Places the next matchday on the day, or hands it to the following stages of the
    // same level once this node's matchdays are all placed.
    void SetMatchday(int season, int day);
    // Clears the matchday on the day and renumbers the later ones; without one here
    // the first same-level following stage is asked.
    void RemoveMatchday(int season, int day);
    // Day of matchday entry n (0-based, in day order); 0 if there are fewer.
    int FindMatchdayDay(int season, int n) const;
    // Own entry, else the first same-level following stage's; 0 without one.
    int32_t GetMatchdayAnyStage(int season, int day) const;
    virtual int GetMatchdayCount() const = 0;
    // Name of matchday n (1-based).
    virtual std::string GetMatchdayName(int n) const;

    // ---- checks and teams --------------------------------------------------------------------
    // Flags of this node and of the chain of first following stages.
    uint32_t Validate(int season, int reserveLevel) const;
    virtual int FindTeam(uint32_t teamId) const;

    // ---- money -------------------------------------------------------------------------
    // Number of values SetMoney/GetMoney move: 4, or 4 x 8 for a cup.
    virtual int MoneyCount() const { return COMP_MONEY_VALUES; }
    virtual void SetMoney(std::span<const int32_t> values);
    virtual void GetMoney(std::span<int32_t> values) const;
    void SetMoneyValue(int i, int32_t v);
    int32_t GetMoneyValue(int i) const;

    // ---- text form ---------------------------------------------------------------------
    // The kind's fields and the base record (after the type and id lines).
    virtual bool Load(CKLFile& file, const TCompReadContext& ctx);
    virtual bool Save(CKLFile& file, const TCompWriteContext& ctx) const;
    // Type keyword written before the id line.
    virtual const char* RecordKeyword() const { return ""; }

    // ---- game record -------------------------------------------------------------------
    // The node's record in the master file; both passes of the writer run it alike.
    virtual void ExportBinary(const TCompExportContext& ctx) const;

protected:
    CDBCompetition(const CDBCompetition&) = default;
    template <class T>
    static bool SameNode(const T& node, const CDBCompetition& other)
    {
        return typeid(node) == typeid(other) && node == static_cast<const T&>(other);
    }

    // This node's own validation flags; askFollowing false stops the walk here.
    virtual uint32_t ValidateOwn(int /*season*/, int /*reserveLevel*/, bool& /*askFollowing*/) const { return 0; }
    bool LoadBase(CKLFile& file, const TCompReadContext& ctx);
    bool SaveBase(CKLFile& file, const TCompWriteContext& ctx) const;
    // Id and kind that open every game record.
    void ExportHead(const TCompExportContext& ctx) const;
    void ExportNames(const TCompExportContext& ctx) const;
    // Substitutions, level, feeders, following stages and the instruction list.
    void ExportBase(const TCompExportContext& ctx) const;
    // The matchday days of a season in day order (days 0..lastDay), at most count of
    // them, then 16-bit zeros up to count.
    void ExportMatchdayDays(const TCompExportContext& ctx, int season, int lastDay, int count) const;
    // The first following stage that is registered, and the first whose level
    // matches this node's (equal, or bit 7 set in the stage's level).
    const CDBCompetition* FirstFollowing() const;
    CDBCompetition* FirstSameLevelFollowing() const;
    bool LevelMatches(const CDBCompetition& stage) const;

    char m_aszName[5][COMP_NAME_WIDTH] = {};
    int32_t m_iFirstInstruction = -1;
    CompetitionId m_u32Id = 0;
    MatchdayCalendar m_aCalendar[2];
    int8_t m_s8RoundCode = 0;
    int32_t m_iKind = 0;
    uint8_t m_u8Substitutions = 3;
    CompetitionId m_u32Parent = 0;
    CompetitionId m_u32Previous = 0;
    CompetitionId m_u32Next = 0;
    CompetitionId m_au32Feeder[COMP_LINKS] = {};
    CompetitionId m_au32Following[COMP_LINKS] = {};
    int32_t m_aiMoney[COMP_MONEY_VALUES] = {};
    uint8_t m_u8Level = 255;

private:
    friend class CCompetitionRegistry;
    void SetMatchdayWalk(int season, int day, std::vector<CompetitionId>& visited);

    // Where the node is registered is not part of what it holds: a copy kept in
    // another registry compares equal to the node it was taken from.
    struct TOwner {
        CCompetitionRegistry* m_p = nullptr;
        bool operator==(const TOwner&) const { return true; }
    };
    TOwner m_Owner;
};

// Root of a country's or of the international tree.
class CDBRoot : public CDBCompetition {
public:
    std::unique_ptr<CDBCompetition> Clone() const override { return std::make_unique<CDBRoot>(*this); }
    bool SameAs(const CDBCompetition& other) const override { return SameNode(*this, other); }
    bool operator==(const CDBRoot&) const = default;
    explicit CDBRoot(int country, CompetitionId parent = 0);
    int GetMatchdayCount() const override { return 0; }
    int32_t GetCountryCode() const { return m_iCountry; }

private:
    int32_t m_iCountry = 0;
};

// Removes the first occurrence of id from a 0-terminated list of n ids.
bool RemoveFromIdList(CompetitionId* list, int n, CompetitionId id);
