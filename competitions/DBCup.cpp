/*
 * Implements the cup, the Swiss relegation cup and the international round nodes on top of
 * CDBCompetition. A cup takes its rounds, matchday count, instruction list and number of money
 * slots from the cup allocation that its index names in the owning registry, so most of its
 * methods return early or write less when that allocation cannot be resolved. Load, Save and
 * ExportBinary each handle the kind's own fields first and finish with the base record, and Load
 * reads fields in the order Save writes them. A round has no allocation: its one or two leg days
 * live only in the calendars and are recovered from them as the first and second days holding any
 * matchday.
 */
#include "competitions/DBCup.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "competitions/DBLeague.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"

#include <algorithm>

namespace {

// String-table text of a round code (codes 16..23 alternate the two group texts).
int RoundNameId(int code)
{
    // Codes 0..15 index this table directly; 16..23 alternate by their low bit, so 18 gives group
    // A and 19 group B. Any other code returns 0, which GetMatchdayName treats as having no round
    // text.
    static constexpr int kIds[16] = {
        IDS_ROUND_QUALIFICATION, IDS_ROUND_QUALIFICATION, IDS_ROUND_QUALIFICATION, IDS_ROUND_QUALIFICATION,
        IDS_ROUND_QUALIFICATION, IDS_ROUND_1, IDS_ROUND_2, IDS_ROUND_3, IDS_ROUND_4, IDS_ROUND_5, IDS_GROUP_A,
        IDS_GROUP_B, IDS_ROUND_LAST_16, IDS_ROUND_QUARTERFINAL, IDS_ROUND_SEMIFINAL, IDS_ROUND_FINAL};
    if (code >= 0 && code < 16)
        return kIds[code];
    if (code >= 16 && code <= 23)
        return (code & 1) ? IDS_GROUP_B : IDS_GROUP_A;
    return 0;
}

// First day in 1..734 with a matchday after day `after`; 0 if none.
int NextMatchdayDay(const MatchdayCalendar& cal, int after)
{
    // Day 0 is never scanned, even for a negative after: after 40 scans days 41..734, and after -5
    // starts at day 1.
    for (int d = std::max(after + 1, 1); d <= MATCHDAY_LAST_DAY; ++d) {
        if (cal.m_aiDay[d] != 0)
            return d;
    }
    return 0;
}

// Writes a leg's matchday number only for days 1..734, so a stored leg day of 0 (no leg) or one
// out of range leaves the calendar as it is.
void SetLegDay(MatchdayCalendar& cal, int day, int matchday)
{
    if (day >= 1 && day <= MATCHDAY_LAST_DAY)
        cal.m_aiDay[day] = matchday;
}

}  // namespace

// ---- cup ---------------------------------------------------------------------------------

CDBCup::CDBCup(CompetitionId id, CompetitionId parent) : CDBCompetition(id, parent, DB_CUP)
{
}

const CupAllocation* CDBCup::Allocation() const
{
    // Null while the cup is unregistered; otherwise whatever the registry's allocation table
    // returns for the index.
    return Registry() ? Registry()->Allocations().Get(m_u16CupAlloc) : nullptr;
}

int CDBCup::GetMatchdayCount() const
{
    const CupAllocation* alloc = Allocation();
    if (!alloc)
        return 0;
    // Each round adds its legs: rounds of 1, 2 and 2 legs give 5 matchdays.
    int count = 0;
    for (int r = 0; r < alloc->RoundCount(); ++r)
        count += alloc->m_aRounds[r].Legs();
    return count;
}

std::string CDBCup::GetMatchdayName(int n) const
{
    const CupAllocation* alloc = Allocation();
    if (alloc && n >= 1) {
        // left counts down through the rounds' legs. With legs 2, 1, 2 and n = 4, left goes 3, 1,
        // 0 and stops in the third round at leg index 0, which is passed to the round text as its
        // argument.
        int left = n - 1;
        for (int r = 0; r < alloc->RoundCount(); ++r) {
            const RoundLayout& layout = alloc->m_aRounds[r];
            if (left < layout.Legs()) {
                const int id = RoundNameId(layout.m_as16RoundCode[0]);
                if (id != 0)
                    return FormatMessage(id, left);
                // A round code without text falls through to the base class name instead of trying
                // later rounds.
                break;
            }
            left -= layout.Legs();
        }
    }
    return CDBCompetition::GetMatchdayName(n);
}

uint32_t CDBCup::ValidateOwn(int season, int /*reserveLevel*/, bool& /*askFollowing*/) const
{
    uint32_t flags = 0;
    // The matchday that GetPreviousMatchday finds from the last day must equal the allocation's
    // total: with 5 matchdays, a calendar whose latest entry is matchday 4 is flagged. A cup
    // without an allocation is always flagged.
    if (!Allocation() || GetPreviousMatchday(season, MATCHDAY_LAST_DAY) != GetMatchdayCount())
        flags |= CalendarIncomplete;
    return flags;
}

void CDBCup::SetMoney(std::span<const int32_t> values)
{
    int32_t* table = &m_aaiRoundMoney[0][0];
    // Copies at most the whole table in row-major order (category, then slot); extra values are
    // ignored and a shorter span leaves the remaining entries unchanged.
    std::copy_n(values.begin(), std::min<size_t>(values.size(), CUP_MONEY_CATEGORIES * CUP_MONEY_SLOTS), table);
}

void CDBCup::GetMoney(std::span<int32_t> values) const
{
    const int32_t* table = &m_aaiRoundMoney[0][0];
    // Fills only as many values as the span holds, up to the table size; a larger span keeps its
    // tail unchanged.
    std::copy_n(table, std::min<size_t>(values.size(), CUP_MONEY_CATEGORIES * CUP_MONEY_SLOTS), values.begin());
}

void CDBCup::SetRoundMoney(int category, int slot, int32_t value)
{
    // Out-of-range indices are ignored here and read back as 0 by GetRoundMoney.
    if (category >= 0 && category < CUP_MONEY_CATEGORIES && slot >= 0 && slot < CUP_MONEY_SLOTS)
        m_aaiRoundMoney[category][slot] = value;
}

int32_t CDBCup::GetRoundMoney(int category, int slot) const
{
    if (category >= 0 && category < CUP_MONEY_CATEGORIES && slot >= 0 && slot < CUP_MONEY_SLOTS)
        return m_aaiRoundMoney[category][slot];
    return 0;
}

int CDBCup::GetLeagueLevel() const
{
    if (!Registry() || Feeders().empty())
        return 0;
    // Only the first feeder is looked at; a node the registry cannot find, or one that is not a
    // league base, gives 0.
    const auto* league = dynamic_cast<const CDBLeagueBase*>(Registry()->Find(Feeders().front()));
    return league ? league->GetLevel() : 0;
}

void CDBCup::ApplyAllocationInstructions()
{
    const CupAllocation* alloc = Allocation();
    if (!alloc || !Registry()) {
        // Without an allocation or registry the cup is left with no list rather than with the one
        // it had.
        m_iFirstInstruction = -1;
        return;
    }
    const auto source = Registry()->Instructions().List(alloc->m_iFirstInstruction);
    std::vector<CompInstruction> copy;
    copy.reserve(source.size());
    // The cup's country is ORed into the top byte of each copied reference.
    const uint32_t countryByte = static_cast<uint32_t>(GetCountry()) << 24;
    for (CompInstruction ins : source) {
        // The terminator ends the copy and is not itself copied.
        if (ins.m_iOpcode == OP_END_OF_ENTRY)
            break;
        // Opcode 31 entries keep their reference as the allocation stores it.
        if (ins.m_iOpcode != 31)
            ins.m_u32Ref |= countryByte;
        if (ins.m_iOpcode == OP_GET_TAB_LEVEL_X_TO_Y || ins.m_iOpcode == OP_GET_TAB_LEVEL_START_X_TO_Y ||
            ins.m_iOpcode == OP_GET_TAB_LEVEL_INDOOR) {
            // Level placeholders are resolved from this cup: at level 2, -1 gives 2 and -2 gives
            // 3.
            if (ins.Level() == -1)
                ins.SetWord(m_u8Level);
            else if (ins.Level() == -2)
                ins.SetWord(m_u8Level + 1u);
        }
        copy.push_back(ins);
    }
    // SetInstructions appends the copy to the registry's pool and makes it this cup's list.
    SetInstructions(copy);
}

bool CDBCup::Load(CKLFile& file, const TCompReadContext& ctx)
{
    file.ReadQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    // Older files carry five short names after the full ones; they are read only to keep the
    // position and are then dropped.
    if (!file.VersionAtLeast(0x2006, 0x0000)) {
        char shortNames[5][17];
        file.ReadQuotedList(&shortNames[0][0], 5, 17);
    }
    file.ReadS16(m_u16CupAlloc);
    LoadExtra(file);
    // The second value and the int value are present only when the high half of the file's version
    // is above 0x2005.
    if ((file.ReadVersionValue() >> 16) > 0x2005) {
        file.ReadS16(m_u16Second);
        file.ReadInt(m_iIntValue);
    }
    // These resets come before the early return, so a cup with allocation index 0, no registry or
    // no loaded allocation table ends up with empty calendars and no list, and its matchdays,
    // money and base record are not read here.
    m_aCalendar[0].Clear();
    m_aCalendar[1].Clear();
    m_iFirstInstruction = -1;
    if (m_u16CupAlloc == 0 || !Registry() || !Registry()->Allocations().IsLoaded())
        return true;

    const CupAllocation* alloc = Allocation();
    // At most two matchdays per round are accepted while parsing; 0 without an allocation.
    const int limit = alloc ? 2 * alloc->RoundCount() : 0;
    std::string line;
    if (file.FindIndex("MATCHDAYS")) {
        if (file.ReadText(line))
            ParseMatchdayList(line, m_aCalendar[0], MATCHDAY_LAST_DAY, limit);
        file.FindIndexEnd("MATCHDAYS");
    }
    bool haveSeason1 = false;
    if (file.FindIndex("MATCHDAYS2")) {
        line.clear();
        if (file.ReadText(line)) {
            ParseMatchdayList(line, m_aCalendar[1], MATCHDAY_LAST_DAY, limit);
            // Season 1 days are moved by one day when NeedsSeason1Shift reports it for the file's
            // version.
            if (NeedsSeason1Shift(file.ReadVersionValue()))
                ShiftCalendarOneDay(m_aCalendar[1]);
            haveSeason1 = true;
        }
        file.FindIndexEnd("MATCHDAYS2");
    }
    // A file without a second-season list plays the same calendar in both seasons.
    if (!haveSeason1)
        m_aCalendar[1] = m_aCalendar[0];
    const int used = alloc ? alloc->MoneyRounds() : 0;
    // Only the last MoneyRounds slots are stored, slot by slot with every category in each; with 3
    // money rounds the loop covers the final three slots and the earlier ones keep their values.
    for (int slot = CUP_MONEY_SLOTS - used; slot < CUP_MONEY_SLOTS; ++slot) {
        for (int category = 0; category < CUP_MONEY_CATEGORIES; ++category)
            file.ReadInt(m_aaiRoundMoney[category][slot]);
    }
    LoadBase(file, ctx);
    if (!alloc) {
        // Without its allocation the cup has no rounds to play.
        m_aCalendar[0].Clear();
        m_aCalendar[1].Clear();
    }
    return true;
}

bool CDBCup::Save(CKLFile& file, const TCompWriteContext& ctx) const
{
    bool ok = file.WriteQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    ok = file.WriteInt(m_u16CupAlloc) && ok;
    ok = SaveExtra(file) && ok;
    ok = file.WriteU16(m_u16Second) && ok;
    ok = file.WriteInt(m_iIntValue) && ok;
    // With index 0 nothing more is written, matching Load's early return for that case.
    if (m_u16CupAlloc == 0)
        return ok;
    const int count = GetMatchdayCount();
    ok = file.WriteIndex("MATCHDAYS") && ok;
    ok = file.WriteText(FormatMatchdayList(m_aCalendar[0], MATCHDAY_LAST_DAY, count)) && ok;
    ok = file.WriteIndexEnd("MATCHDAYS") && ok;
    ok = file.WriteIndex("MATCHDAYS2") && ok;
    ok = file.WriteText(FormatMatchdayList(m_aCalendar[1], MATCHDAY_LAST_DAY, count)) && ok;
    ok = file.WriteIndexEnd("MATCHDAYS2") && ok;
    const CupAllocation* alloc = Allocation();
    // The money slots written cover the same range Load reads; without a resolvable allocation
    // none are written.
    const int used = alloc ? alloc->MoneyRounds() : 0;
    for (int slot = CUP_MONEY_SLOTS - used; slot < CUP_MONEY_SLOTS; ++slot) {
        for (int category = 0; category < CUP_MONEY_CATEGORIES; ++category)
            ok = file.WriteInt(m_aaiRoundMoney[category][slot]) && ok;
    }
    return SaveBase(file, ctx) && ok;
}

void CDBCup::ExportBinary(const TCompExportContext& ctx) const
{
    CMasterWriter& w = ctx.m_writer;
    ExportHead(ctx);
    ExportNames(ctx);
    w.U16(m_u16CupAlloc);
    w.U16(m_u16Second);
    // A zero word stands where the text record keeps the int value.
    w.U32(0);
    // With allocation index 0 the record ends here, without matchdays, money or the base part.
    if (m_u16CupAlloc == 0)
        return;
    const int count = GetMatchdayCount();
    for (int season = 0; season < 2; ++season)
        ExportMatchdayDays(ctx, season, MATCHDAY_LAST_DAY, count);
    if (const CupAllocation* alloc = Allocation()) {
        for (int slot = CUP_MONEY_SLOTS - alloc->MoneyRounds(); slot < CUP_MONEY_SLOTS; ++slot) {
            for (int category = 0; category < CUP_MONEY_CATEGORIES; ++category)
                w.S32(m_aaiRoundMoney[category][slot]);
        }
    }
    ExportBase(ctx);
}

// ---- Swiss relegation --------------------------------------------------------------------

bool CDBRelSwitzerland::SaveExtra(CKLFile& file) const
{
    // The level is stored through the cup's extra-field hooks, between the allocation index and
    // the second value.
    return file.WriteInt(m_u8Level);
}

void CDBRelSwitzerland::LoadExtra(CKLFile& file)
{
    file.ReadU8(m_u8Level);
}

// ---- round -------------------------------------------------------------------------------

CDBRound::CDBRound(CompetitionId id, CompetitionId parent) : CDBCompetition(id, parent, DB_ROUND)
{
}

uint32_t CDBRound::ValidateOwn(int season, int /*reserveLevel*/, bool& /*askFollowing*/) const
{
    uint32_t flags = 0;
    // A round must have all its legs placed; GetMatchdayCount gives 2 when the two-leg or replay
    // flag is set, else 1.
    if (GetPreviousMatchday(season, MATCHDAY_LAST_DAY) != GetMatchdayCount())
        flags |= CalendarIncomplete;
    return flags;
}

bool CDBRound::Load(CKLFile& file, const TCompReadContext& ctx)
{
    file.ReadQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    // Short names are dropped as for cups, though the version cutoff differs.
    if (!file.VersionAtLeast(0x2006, 0x0001)) {
        char shortNames[5][17];
        file.ReadQuotedList(&shortNames[0][0], 5, 17);
    }
    file.ReadInt(m_iValue);
    std::string line;
    if (file.ReadText(line))
        m_s8RoundCode = static_cast<int8_t>(ParseKeyword(RoundCodeKeywords(), line));

    int32_t first[2] = {}, second[2] = {};
    std::string flags1, flags2;
    // Older files list both seasons' first legs, then the first flags, then both second legs and
    // the second flags; newer ones give each season's two days together and both flag sets last,
    // the order Save writes.
    if ((file.ReadVersionValue() >> 16) < 0x2006) {
        file.ReadInt(first[0]);
        file.ReadInt(first[1]);
        file.ReadText(flags1);
        file.ReadInt(second[0]);
        file.ReadInt(second[1]);
        file.ReadText(flags2);
    } else {
        file.ReadInt(first[0]);
        file.ReadInt(second[0]);
        file.ReadInt(first[1]);
        file.ReadInt(second[1]);
        file.ReadText(flags1);
        file.ReadText(flags2);
    }
    m_u32Flags1 = ParseFlags(BegFlagKeywords(), flags1);
    m_u32Flags2 = ParseFlags(BegFlagKeywords(), flags2);
    for (int season = 0; season < 2; ++season) {
        m_aCalendar[season].Clear();
        // Leg days become matchdays 1 and 2 of each season's calendar; a day of 0 sets nothing.
        SetLegDay(m_aCalendar[season], first[season], 1);
        SetLegDay(m_aCalendar[season], second[season], 2);
    }
    // The money values are exported for the game, so they are kept.
    for (auto& money : m_aiMoney)
        file.ReadInt(money);
    return LoadBase(file, ctx);
}

bool CDBRound::Save(CKLFile& file, const TCompWriteContext& ctx) const
{
    bool ok = file.WriteQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    ok = file.WriteInt(m_iValue) && ok;
    ok = file.WriteText(KeywordOf(RoundCodeKeywords(), static_cast<uint32_t>(m_s8RoundCode))) && ok;
    for (int season = 0; season < 2; ++season) {
        // Legs are recovered as the first two days holding any matchday: entries on days 40 and 47
        // write 40 and 47, and a single entry on day 40 writes 40 and 0.
        const int firstDay = NextMatchdayDay(m_aCalendar[season], 0);
        const int secondDay = firstDay ? NextMatchdayDay(m_aCalendar[season], firstDay) : 0;
        ok = file.WriteInt(firstDay) && ok;
        ok = file.WriteInt(secondDay) && ok;
    }
    ok = file.WriteText(FormatBitSet(BegFlagKeywords(), m_u32Flags1)) && ok;
    ok = file.WriteText(FormatBitSet(BegFlagKeywords(), m_u32Flags2)) && ok;
    for (int32_t money : m_aiMoney)
        ok = file.WriteInt(money) && ok;
    return SaveBase(file, ctx) && ok;
}

void CDBRound::ExportBinary(const TCompExportContext& ctx) const
{
    CMasterWriter& w = ctx.m_writer;
    ExportHead(ctx);
    ExportNames(ctx);
    w.S32(m_iValue);
    // The leg days as the text record names them.
    for (int season = 0; season < 2; ++season) {
        const int firstDay = NextMatchdayDay(m_aCalendar[season], 0);
        const int secondDay = firstDay ? NextMatchdayDay(m_aCalendar[season], firstDay) : 0;
        w.U16(static_cast<uint32_t>(firstDay));
        w.U16(static_cast<uint32_t>(secondDay));
    }
    // Flags and money follow in the same order as in the text record.
    w.U32(m_u32Flags1);
    w.U32(m_u32Flags2);
    for (int32_t money : m_aiMoney)
        w.S32(money);
    ExportBase(ctx);
}
