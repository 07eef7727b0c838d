/*
 * Implements the competition node: its feeder and following link lists, five language names, money
 * values and per-season matchday calendars, and how its base record is read, written and exported
 * to the game. A node reaches other nodes and the shared instruction pool only through
 * m_Owner.m_p, the registry that owns it; without that link, look-ups, instruction reads and walks
 * over following stages stop early. The calendar methods walk from a node along its following
 * list, mostly restricted to stages of a matching level, and keep a list of visited nodes so that
 * cycles end. LoadBase, SaveBase and ExportBase handle the text and binary forms of the base
 * fields.
 */
#include "competitions/DBCompetition.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"

#include <algorithm>
#include <cstring>

namespace {

// Days after a new matchday that SetMatchday renumbers.
constexpr int kRenumberLastDay = 359;

// Link lists are packed from the front and end at the first 0, so a span over the leading non-zero
// ids covers every active link.
std::span<const CompetitionId> ActiveIds(const CompetitionId (&list)[COMP_LINKS])
{
    size_t n = 0;
    while (n < COMP_LINKS && list[n] != 0)
        ++n;
    return std::span<const CompetitionId>(list, n);
}

// Fills the first free slot. An id of 0 is refused, a full list returns false unchanged, and
// duplicates are not checked.
bool AppendToIdList(CompetitionId (&list)[COMP_LINKS], CompetitionId id)
{
    if (id == 0)
        return false;
    for (auto& slot : list) {
        if (slot == 0) {
            slot = id;
            return true;
        }
    }
    return false;
}

// Calendars exist only for seasons 0 and 1, and every calendar method rejects any other value.
bool ValidSeason(int season)
{
    return season == 0 || season == 1;
}

}  // namespace

void MatchdayCalendar::Clear()
{
    std::fill(std::begin(m_aiDay), std::end(m_aiDay), 0);
}

// Removes the first match and moves the rest down by one, zeroing the last slot so the list stays
// packed; for example {5,7,9,0} without 7 becomes {5,9,0,0}.
bool RemoveFromIdList(CompetitionId* list, int n, CompetitionId id)
{
    for (int i = 0; i < n; ++i) {
        if (list[i] == id) {
            std::copy(list + i + 1, list + n, list + i);
            list[n - 1] = 0;
            return true;
        }
    }
    return false;
}

CDBCompetition::CDBCompetition(CompetitionId id, CompetitionId parent, int kind)
    : m_u32Id(id), m_iKind(kind), m_u32Parent(parent)
{
    for (int l = 0; l < 5; ++l)
        SetName(l, LoadString(IDS_NEW_COMPETITION));
}

// ---- links ---------------------------------------------------------------------------

std::span<const CompetitionId> CDBCompetition::Feeders() const
{
    return ActiveIds(m_au32Feeder);
}

std::span<const CompetitionId> CDBCompetition::Following() const
{
    return ActiveIds(m_au32Following);
}

bool CDBCompetition::AddFeeder(CompetitionId id)
{
    return AppendToIdList(m_au32Feeder, id);
}

bool CDBCompetition::AddFollowing(CompetitionId id)
{
    return AppendToIdList(m_au32Following, id);
}

bool CDBCompetition::RemoveFeeder(CompetitionId id)
{
    // Id 0 is refused because it marks empty slots and would otherwise match the first free one.
    return id != 0 && RemoveFromIdList(m_au32Feeder, COMP_LINKS, id);
}

bool CDBCompetition::RemoveFollowing(CompetitionId id)
{
    return id != 0 && RemoveFromIdList(m_au32Following, COMP_LINKS, id);
}

void CDBCompetition::ClearFeeders()
{
    std::fill(std::begin(m_au32Feeder), std::end(m_au32Feeder), 0u);
}

void CDBCompetition::ClearFollowing()
{
    std::fill(std::begin(m_au32Following), std::end(m_au32Following), 0u);
}

const CDBCompetition* CDBCompetition::FirstFollowing() const
{
    if (!m_Owner.m_p)
        return nullptr;
    for (CompetitionId id : Following()) {
        if (const CDBCompetition* stage = m_Owner.m_p->Find(id))
            return stage;
    }
    return nullptr;
}

// A stage matches when its level equals this node's level, or whenever its own level has bit 0x80
// set.
bool CDBCompetition::LevelMatches(const CDBCompetition& stage) const
{
    return stage.m_u8Level == m_u8Level || (stage.m_u8Level & 0x80) != 0;
}

CDBCompetition* CDBCompetition::FirstSameLevelFollowing() const
{
    if (!m_Owner.m_p)
        return nullptr;
    for (CompetitionId id : Following()) {
        CDBCompetition* stage = m_Owner.m_p->Find(id);
        if (stage && LevelMatches(*stage))
            return stage;
    }
    return nullptr;
}

// ---- names -----------------------------------------------------------------------------

const char* CDBCompetition::GetName(int language) const
{
    // A language outside 0 to 4 gives an empty string instead of reading past the five names.
    if (language < 0 || language >= 5)
        return "";
    return m_aszName[language];
}

void CDBCompetition::SetName(int language, std::string_view name)
{
    if (language < 0 || language >= 5)
        return;
    // The name is cut to COMP_NAME_WIDTH - 1 bytes and the rest of the slot is zeroed, so the
    // stored name always has a terminator.
    const size_t n = std::min(name.size(), static_cast<size_t>(COMP_NAME_WIDTH - 1));
    std::memcpy(m_aszName[language], name.data(), n);
    std::memset(m_aszName[language] + n, 0, COMP_NAME_WIDTH - n);
}

const char* CDBCompetition::GetDisplayName() const
{
    return GetName(GetDatabaseLanguage());
}

// ---- instructions ----------------------------------------------------------------------

std::span<const CompInstruction> CDBCompetition::Instructions() const
{
    if (!m_Owner.m_p)
        return {};
    return m_Owner.m_p->Instructions().List(m_iFirstInstruction);
}

bool CDBCompetition::SetInstructions(std::span<const CompInstruction> entries)
{
    if (!m_Owner.m_p)
        return false;
    // The node points at the start of the appended copy; without an owner nothing is stored and
    // the result is false.
    m_iFirstInstruction = m_Owner.m_p->Instructions().Append(entries);
    return true;
}

// ---- calendar --------------------------------------------------------------------------

bool CDBCompetition::IsMatchDay(int season, int day) const
{
    if (!ValidSeason(season))
        return false;
    // Breadth-first over the following lists; each stage is asked once, which also
    // keeps cycles in bad data from running forever.
    std::vector<const CDBCompetition*> queue{this};
    std::vector<CompetitionId> seen{m_u32Id};
    for (size_t i = 0; i < queue.size(); ++i) {
        const CDBCompetition* node = queue[i];
        // A day counts when this node, or any stage reachable over following links, has a non-zero
        // entry for it; levels are not checked in this walk.
        if (node->Calendar(season).Get(day) != 0)
            return true;
        // Without an owner only this node's own calendar is asked.
        if (!m_Owner.m_p)
            break;
        for (CompetitionId id : node->Following()) {
            if (std::find(seen.begin(), seen.end(), id) != seen.end())
                continue;
            seen.push_back(id);
            if (const CDBCompetition* stage = m_Owner.m_p->Find(id))
                queue.push_back(stage);
        }
    }
    return false;
}

int32_t CDBCompetition::GetMatchday(int season, int day) const
{
    return ValidSeason(season) ? Calendar(season).Get(day) : 0;
}

int CDBCompetition::GetPreviousMatchday(int season, int day) const
{
    if (!ValidSeason(season))
        return -1;
    const MatchdayCalendar& cal = Calendar(season);
    // The search starts just before day, capped at the calendar size, and returns the nearest
    // earlier entry; for example, with 1 on day 10 and 2 on day 20, day 25 gives 2 and day 5 gives
    // -1.
    for (int d = std::min(day, MATCHDAY_DAYS) - 1; d >= 0; --d) {
        if (cal.m_aiDay[d] != 0)
            return cal.m_aiDay[d];
    }
    return -1;
}

void CDBCompetition::SetMatchday(int season, int day)
{
    std::vector<CompetitionId> visited;
    SetMatchdayWalk(season, day, visited);
}

void CDBCompetition::SetMatchdayWalk(int season, int day, std::vector<CompetitionId>& visited)
{
    if (!ValidSeason(season) || day < 1 || day > MATCHDAY_LAST_DAY)
        return;
    // A stage reached twice (or through a cycle) takes the matchday once only.
    if (std::find(visited.begin(), visited.end(), m_u32Id) != visited.end())
        return;
    visited.push_back(m_u32Id);

    const int previous = GetPreviousMatchday(season, day);
    const int count = GetMatchdayCount();
    // When the earlier matchdays already use up this node's count, the day is passed to the
    // same-level following stages instead; for example, with a count of 2, entries 1 and 2 before
    // the day pass it on.
    if (previous >= count) {
        if (!m_Owner.m_p)
            return;
        for (CompetitionId id : Following()) {
            CDBCompetition* stage = m_Owner.m_p->Find(id);
            if (stage && LevelMatches(*stage))
                stage->SetMatchdayWalk(season, day, visited);
        }
        return;
    }
    MatchdayCalendar& cal = Calendar(season);
    // The new entry follows the previous one. Later entries below count move up by one, and
    // entries at count are cleared; for example, with count 3 and previous 1, the day gets 2, a
    // later 2 becomes 3 and a later 3 becomes 0.
    cal.m_aiDay[day] = previous < 0 ? 1 : previous + 1;
    for (int d = day + 1; d <= kRenumberLastDay; ++d) {
        const int32_t e = cal.m_aiDay[d];
        cal.m_aiDay[d] = (e > 0 && e < count) ? e + 1 : 0;
    }
}

void CDBCompetition::RemoveMatchday(int season, int day)
{
    if (!ValidSeason(season) || day < 0 || day >= MATCHDAY_DAYS)
        return;
    // Walks the same-level stages until one plays on the day; each is visited once,
    // so a cycle in bad data ends the walk.
    std::vector<const CDBCompetition*> visited;
    CDBCompetition* node = this;
    while (node && std::find(visited.begin(), visited.end(), node) == visited.end()) {
        visited.push_back(node);
        MatchdayCalendar& cal = node->Calendar(season);
        // Only the first stage that plays on the day loses it, and its later entries move down by
        // one so the numbering has no gap.
        if (cal.m_aiDay[day] != 0) {
            cal.m_aiDay[day] = 0;
            for (int d = day + 1; d <= MATCHDAY_LAST_DAY; ++d) {
                if (cal.m_aiDay[d] > 0)
                    --cal.m_aiDay[d];
            }
            return;
        }
        node = node->FirstSameLevelFollowing();
    }
}

int CDBCompetition::FindMatchdayDay(int season, int n) const
{
    if (!ValidSeason(season) || n < 0)
        return 0;
    const MatchdayCalendar& cal = Calendar(season);
    int seen = 0;
    for (int d = 0; d < MATCHDAY_DAYS; ++d) {
        // n counts from 0 over the set days in day order; 0 is returned both when there is no such
        // matchday and when it falls on day 0.
        if (cal.m_aiDay[d] != 0 && seen++ == n)
            return d;
    }
    return 0;
}

int32_t CDBCompetition::GetMatchdayAnyStage(int season, int day) const
{
    std::vector<const CDBCompetition*> visited;
    const CDBCompetition* node = this;
    while (node && std::find(visited.begin(), visited.end(), node) == visited.end()) {
        visited.push_back(node);
        // Returns the first non-zero entry along the same-level chain, this node first.
        if (const int32_t entry = node->GetMatchday(season, day))
            return entry;
        node = node->FirstSameLevelFollowing();
    }
    return 0;
}

std::string CDBCompetition::GetMatchdayName(int n) const
{
    return std::to_string(n);
}

// ---- checks ------------------------------------------------------------------------------

uint32_t CDBCompetition::Validate(int season, int reserveLevel) const
{
    // Each node adds the flags of its first following stage; walked as a loop so
    // that a cycle in bad data ends once every stage was asked.
    uint32_t flags = 0;
    std::vector<const CDBCompetition*> visited;
    const CDBCompetition* node = this;
    while (node && std::find(visited.begin(), visited.end(), node) == visited.end()) {
        visited.push_back(node);
        bool askFollowing = true;
        // ValidateOwn can clear askFollowing to end the walk at this node, keeping the flags
        // gathered so far.
        flags |= node->ValidateOwn(season, reserveLevel, askFollowing);
        if (!askFollowing)
            break;
        node = node->FirstFollowing();
    }
    return flags;
}

int CDBCompetition::FindTeam(uint32_t /*teamId*/) const
{
    // The base node holds no teams, so the result is always -1.
    return -1;
}

// ---- money -----------------------------------------------------------------------------

void CDBCompetition::SetMoney(std::span<const int32_t> values)
{
    // At most COMP_MONEY_VALUES values are copied; a shorter span leaves the remaining money
    // values unchanged.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), COMP_MONEY_VALUES), m_aiMoney);
}

void CDBCompetition::GetMoney(std::span<int32_t> values) const
{
    // Only as many values as both sides hold are copied; extra output slots are left untouched.
    std::copy_n(m_aiMoney, std::min<size_t>(values.size(), COMP_MONEY_VALUES), values.begin());
}

void CDBCompetition::SetMoneyValue(int i, int32_t v)
{
    if (i >= 0 && i < COMP_MONEY_VALUES)
        m_aiMoney[i] = v;
}

int32_t CDBCompetition::GetMoneyValue(int i) const
{
    return i >= 0 && i < COMP_MONEY_VALUES ? m_aiMoney[i] : 0;
}

// ---- base record -------------------------------------------------------------------------

bool CDBCompetition::Load(CKLFile& file, const TCompReadContext& ctx)
{
    return LoadBase(file, ctx);
}

bool CDBCompetition::Save(CKLFile& file, const TCompWriteContext& ctx) const
{
    return SaveBase(file, ctx);
}

bool CDBCompetition::LoadBase(CKLFile& file, const TCompReadContext& ctx)
{
    file.ReadU8(m_u8Substitutions);
    // The upper 16 bits of the version value decide whether a level byte is present; for values
    // from 0x2003 to 0x2005 it is not read and m_u8Level keeps its value.
    const uint32_t major = file.ReadVersionValue() >> 16;
    if (major < 0x2003 || major > 0x2005)
        file.ReadU8(m_u8Level);

    std::string line;
    // Each list is cleared before it is read, so a missing line leaves no old links behind.
    ClearFeeders();
    if (file.ReadText(line)) {
        const auto ids = ParseIdList(line, ctx.m_iDefaultCountry, COMP_LINKS);
        std::copy(ids.begin(), ids.end(), m_au32Feeder);
    }
    ClearFollowing();
    line.clear();
    if (file.ReadText(line)) {
        const auto ids = ParseIdList(line, ctx.m_iDefaultCountry, COMP_LINKS);
        std::copy(ids.begin(), ids.end(), m_au32Following);
    }
    const std::vector<CompInstruction> list = ReadInstructionList(file, ctx.m_iDefaultCountry);
    // Without an owner SetInstructions drops the list, yet LoadBase still returns true.
    SetInstructions(list);
    return true;
}

bool CDBCompetition::SaveBase(CKLFile& file, const TCompWriteContext& ctx) const
{
    // Every write is tried even after one fails, and ok tells whether all of them succeeded.
    bool ok = file.WriteU8(m_u8Substitutions);
    ok = file.WriteS8(m_u8Level) && ok;
    ok = file.WriteText(FormatIdList(Feeders(), ctx.m_iCountry)) && ok;
    ok = file.WriteText(FormatIdList(Following(), ctx.m_iCountry)) && ok;
    ok = WriteInstructionList(file, Instructions(), ctx.m_iCountry) && ok;
    return ok;
}

// ---- game record -------------------------------------------------------------------------

void CDBCompetition::ExportBinary(const TCompExportContext& ctx) const
{
    ExportBase(ctx);
}

void CDBCompetition::ExportHead(const TCompExportContext& ctx) const
{
    ctx.m_writer.U32(m_u32Id);
    ctx.m_writer.U16(static_cast<uint32_t>(m_iKind));
}

void CDBCompetition::ExportNames(const TCompExportContext& ctx) const
{
    for (const auto& name : m_aszName)
        ctx.m_writer.Text(name, COMP_NAME_WIDTH);
}

void CDBCompetition::ExportBase(const TCompExportContext& ctx) const
{
    CMasterWriter& w = ctx.m_writer;
    w.Byte(m_u8Substitutions);
    w.Byte(m_u8Level);
    const auto feeders = Feeders();
    // Each list is written as a count followed by that many ids; following ids pass through
    // WithCountry with the export country, while feeders are written as stored.
    w.U32(static_cast<uint32_t>(feeders.size()));
    for (CompetitionId id : feeders)
        w.U32(id);
    const auto following = Following();
    w.U32(static_cast<uint32_t>(following.size()));
    for (CompetitionId id : following)
        w.U32(WithCountry(id, ctx.m_iCountry));

    // The game reads entries up to the terminator, so a node without a list (or one
    // that runs into the end of the pool) still gets one.
    bool terminated = false;
    for (const CompInstruction& ins : Instructions()) {
        w.S32(ins.m_iOpcode);
        w.U32(ins.m_u32Ref);
        w.U32(ins.m_u32Params);
        if (ins.m_iOpcode == OP_END_OF_ENTRY) {
            terminated = true;
            break;
        }
    }
    if (!terminated) {
        w.S32(OP_END_OF_ENTRY);
        w.U32(0);
        w.U32(0);
    }
}

void CDBCompetition::ExportMatchdayDays(const TCompExportContext& ctx, int season, int lastDay, int count) const
{
    // The game reads exactly count days: surplus entries of a calendar that no longer
    // fits the node would shift everything after them.
    const MatchdayCalendar& cal = Calendar(season);
    int written = 0;
    // Days 0 to lastDay are scanned in order and each set day is written once, up to count; for
    // example, a count of 3 with days 4 and 9 set writes 4, 9, 0.
    for (int day = 0; day <= lastDay && written < count; ++day) {
        if (cal.m_aiDay[day] != 0) {
            ctx.m_writer.U16(static_cast<uint32_t>(day));
            ++written;
        }
    }
    for (; written < count; ++written)
        ctx.m_writer.U16(0);
}

// ---- root --------------------------------------------------------------------------------

CDBRoot::CDBRoot(int country, CompetitionId parent)
    : CDBCompetition(MakeCompetitionId(country, COMP_ROOT, 0), parent, DB_ROOT), m_iCountry(country & 0xFF)
{
}
