/*
 * Keeps a league's team list, fixture grid, loan rules and calendars, and moves them between the
 * text record, the game record and other leagues. The fixture grid has one row per matchday and
 * one column per pairing, each cell two bytes, home then away; its shape follows size and rounds,
 * and ResetFixture re-creates it zeroed when those change. CDBLeagueBase holds the teams in a
 * packed array without duplicates and capped by the league size, plus two words of bit-packed loan
 * rules. CDBLeague adds the fixture and calendars: Load clears all of them before reading, while
 * Save and ExportBinary write the same fields in the same order, each ending with the base record.
 */
#include "competitions/DBLeague.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/CompetitionText.h"
#include "persistence/KLFile.h"
#include "persistence/MasterWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Longer team lines are cut to this many characters before parsing, so ids beyond it are lost.
constexpr size_t kTeamLineMax = 999;

struct FieldLayout {
    int m_iShift;
    int m_iWidth;
};
// Shift and width of each loan-rule-B field: three 4-bit fields at bits 0, 4 and 8, then three
// 5-bit fields at bits 16, 21 and 26; bits 12..15 and 31 belong to no field.
constexpr FieldLayout kLoanRuleB[CDBLeagueBase::LOAN_B_FIELDS] = {
    {0, 4}, {4, 4}, {8, 4}, {16, 5}, {21, 5}, {26, 5},
};

uint32_t GetField(uint32_t word, int shift, int width)
{
    // Extracts width bits starting at shift: shift 4 and width 4 of 0x1234 give 3.
    return (word >> shift) & ((1u << width) - 1);
}

uint32_t SetField(uint32_t word, int shift, int width, int value)
{
    const uint32_t mask = ((1u << width) - 1) << shift;
    // The value is cut to the field's width, so 20 stored in a 4-bit field becomes 4; bits outside
    // the field are kept.
    return (word & ~mask) | ((static_cast<uint32_t>(value) << shift) & mask);
}

// Reads one fixture line: pairs home,away left to right.
void ParseFixtureLine(std::string_view line, CDBFixturelist& fixture, int row)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    // Columns fill left to right, and cells the line does not reach keep their values: with two
    // columns, 1,2,3,4 fills both, while 1,2,3 fills the first and stops at the lone 3.
    for (int column = 0; column < fixture.Columns(); ++column) {
        int32_t values[2] = {};
        for (int k = 0; k < 2; ++k) {
            if (p >= end)
                return;
            values[k] = ParseDecimalAt(p, end);
            const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
            p = comma ? comma + 1 : end;
            // The away number needs no comma after it, but a home number does.
            if (!comma && k == 0)
                return;  // a lone home number is no pair
        }
        // Numbers are truncated to a byte, so 257 is stored as 1.
        fixture.Set(row, column, static_cast<uint8_t>(values[0]), static_cast<uint8_t>(values[1]));
    }
}

}  // namespace

// ---- fixture list ------------------------------------------------------------------------

void CDBFixturelist::Reallocate(int rows, int columns)
{
    // Negative sizes become 0; every cell starts as 0, the value IsComplete treats as unset.
    m_iRows = std::max(rows, 0);
    m_iColumns = std::max(columns, 0);
    m_au8Cells.assign(static_cast<size_t>(m_iRows) * static_cast<size_t>(m_iColumns) * 2, 0);
}

void CDBFixturelist::CopyFrom(const CDBFixturelist& other)
{
    m_iRows = other.m_iRows;
    m_iColumns = other.m_iColumns;
    m_au8Cells = other.m_au8Cells;
}

bool CDBFixturelist::Get(int row, int column, uint8_t& home, uint8_t& away) const
{
    home = away = 0;
    if (row < 0 || row >= m_iRows || column < 0 || column >= m_iColumns)
        return false;
    // Cells are row-major with two bytes each: row 1, column 2 of a 9-column grid starts at byte
    // (9 + 2) * 2 = 22. Out-of-range cells report false and zeros.
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(m_iColumns) + static_cast<size_t>(column)) * 2;
    home = m_au8Cells[at];
    away = m_au8Cells[at + 1];
    return true;
}

void CDBFixturelist::Set(int row, int column, uint8_t home, uint8_t away)
{
    if (row < 0 || row >= m_iRows || column < 0 || column >= m_iColumns)
        return;
    const size_t at = (static_cast<size_t>(row) * static_cast<size_t>(m_iColumns) + static_cast<size_t>(column)) * 2;
    m_au8Cells[at] = home;
    m_au8Cells[at + 1] = away;
}

bool CDBFixturelist::IsComplete() const
{
    // Any zero byte, home or away, marks the grid incomplete; a grid with no cells counts as
    // complete.
    return std::find(m_au8Cells.begin(), m_au8Cells.end(), uint8_t{0}) == m_au8Cells.end();
}

// ---- league base -------------------------------------------------------------------------

CDBLeagueBase::CDBLeagueBase(CompetitionId id, CompetitionId parent, int kind) : CDBCompetition(id, parent, kind)
{
}

int CDBLeagueBase::FindTeam(uint32_t teamId) const
{
    // Linear search over the filled part only, returning the first match or -1.
    for (int i = 0; i < m_iTeamCount; ++i) {
        if (m_au32Team[i] == teamId)
            return i;
    }
    return -1;
}

int CDBLeagueBase::AddTeam(uint32_t teamId)
{
    return InsertTeam(-1, teamId);
}

int CDBLeagueBase::InsertTeam(int position, uint32_t teamId)
{
    // Returns 0 for an id whose low 16 bits are zero, or when the list is full by size or by
    // LEAGUE_MAX_TEAMS; a team already present returns 1 without a second entry.
    if ((teamId & 0xFFFF) == 0 || m_iTeamCount >= m_iSize || m_iTeamCount >= LEAGUE_MAX_TEAMS)
        return 0;
    if (FindTeam(teamId) >= 0)
        return 1;
    // A negative position appends, and one past the count is clamped to it; the tail shifts up, so
    // inserting X at 1 into A, B, C gives A, X, B, C.
    const int at = position < 0 ? m_iTeamCount : std::min(position, m_iTeamCount);
    std::copy_backward(m_au32Team + at, m_au32Team + m_iTeamCount, m_au32Team + m_iTeamCount + 1);
    m_au32Team[at] = teamId;
    ++m_iTeamCount;
    return 1;
}

bool CDBLeagueBase::RemoveTeam(uint32_t teamId)
{
    const int at = FindTeam(teamId);
    if (at < 0)
        return false;
    std::copy(m_au32Team + at + 1, m_au32Team + m_iTeamCount, m_au32Team + at);
    --m_iTeamCount;
    // The freed slot is zeroed, so entries past the count stay 0.
    m_au32Team[m_iTeamCount] = 0;
    return true;
}

uint32_t CDBLeagueBase::GetTeam(int position) const
{
    return position >= 0 && position < m_iTeamCount ? m_au32Team[position] : 0;
}

int CDBLeagueBase::GetReserveTeamCount() const
{
    return static_cast<int>(std::count_if(m_au32Team, m_au32Team + m_iTeamCount,
                                          [](uint32_t id) { return (id & RESERVE_TEAM_BIT) != 0; }));
}

void CDBLeagueBase::SetSize(int size)
{
    // Teams are not removed: the count can stay above a lowered size, and InsertTeam then refuses
    // new ones.
    m_iSize = std::clamp(size, 0, LEAGUE_MAX_TEAMS);
}

void CDBLeagueBase::SetFlag(int bit, bool on)
{
    // Only bits 0..2 can be set or cleared; other bit numbers are ignored.
    if (bit < 0 || bit >= 3)
        return;
    if (on)
        m_u8Flags = static_cast<uint8_t>(m_u8Flags | (1u << bit));
    else
        m_u8Flags = static_cast<uint8_t>(m_u8Flags & ~(1u << bit));
}

int CDBLeagueBase::GetLoanRuleA(int field) const
{
    if (field < 0 || field >= 8)
        return 0;
    // Eight 4-bit fields, field i at bits 4i..4i+3: field 2 reads bits 8..11. Out-of-range fields
    // read 0 and are not written.
    return static_cast<int>(GetField(m_u32LoanRulesA, 4 * field, 4));
}

void CDBLeagueBase::SetLoanRuleA(int field, int value)
{
    if (field >= 0 && field < 8)
        m_u32LoanRulesA = SetField(m_u32LoanRulesA, 4 * field, 4, value);
}

int CDBLeagueBase::GetLoanRuleB(int field) const
{
    if (field < 0 || field >= LOAN_B_FIELDS)
        return 0;
    return static_cast<int>(GetField(m_u32LoanRulesB, kLoanRuleB[field].m_iShift, kLoanRuleB[field].m_iWidth));
}

void CDBLeagueBase::SetLoanRuleB(int field, int value)
{
    if (field >= 0 && field < LOAN_B_FIELDS)
        m_u32LoanRulesB = SetField(m_u32LoanRulesB, kLoanRuleB[field].m_iShift, kLoanRuleB[field].m_iWidth, value);
}

uint32_t CDBLeagueBase::ValidateOwn(int /*season*/, int reserveLevel, bool& askFollowing) const
{
    uint32_t flags = 0;
    bool feederExists = false;
    if (Registry()) {
        // If any feeder is resolved by the registry, the team count is not checked; with no
        // registry every feeder counts as missing.
        for (CompetitionId id : Feeders())
            feederExists = feederExists || Registry()->Find(id) != nullptr;
    }
    if (!feederExists && m_iTeamCount != m_iSize)
        flags |= TeamsMissing;
    const int country = GetCountry();
    // Reserve teams are barred only in countries 1..LAST_GAME_COUNTRY and below reserveLevel: with
    // reserveLevel 3, a level-2 league holding one reserve team is flagged.
    if (country >= 1 && country <= LAST_GAME_COUNTRY && m_u8Level < reserveLevel && GetReserveTeamCount() > 0)
        flags |= ReserveTeamsBarred;
    // A league that lacks teams or has barred ones is reported on its own.
    askFollowing = flags == 0;
    return flags;
}

// ---- league ------------------------------------------------------------------------------

CDBLeague::CDBLeague(CompetitionId id, CompetitionId parent) : CDBLeagueBase(id, parent, DB_LEAGUE)
{
    // The grid is sized from the initial size and rounds.
    ResetFixture();
}

int CDBLeague::GetMatchdayCount() const
{
    // An odd size plays with a bye, so it counts as the next even number, and each round has even
    // - 1 matchdays: 18 teams over 2 rounds give 34, and so do 17. Negative rounds give 0.
    const int even = m_iSize + (m_iSize & 1);
    return std::max(0, m_s8Rounds * (even - 1));
}

void CDBLeague::SetSize(int size)
{
    const int clamped = std::clamp(size, 0, LEAGUE_MAX_TEAMS);
    // An unchanged size keeps the fixture; any change re-creates it zeroed, since its shape
    // depends on size.
    if (clamped == m_iSize)
        return;
    m_iSize = clamped;
    ResetFixture();
}

void CDBLeague::ResetFixture()
{
    // One row per matchday and size / 2 columns: 17 teams give 8 columns.
    m_Fixture.Reallocate(GetMatchdayCount(), m_iSize / 2);
}

bool CDBLeague::FixtureMatchesShape() const
{
    return m_Fixture.Rows() == GetMatchdayCount() && m_Fixture.Columns() == m_iSize / 2;
}

uint32_t CDBLeague::ValidateOwn(int season, int reserveLevel, bool& askFollowing) const
{
    uint32_t flags = 0;
    if (!m_Fixture.IsComplete())
        flags |= FixtureIncomplete;
    if (GetPreviousMatchday(season, MATCHDAY_LAST_DAY) != GetMatchdayCount())
        flags |= CalendarIncomplete;
    // The base part adds the team checks and alone decides askFollowing.
    return flags | CDBLeagueBase::ValidateOwn(season, reserveLevel, askFollowing);
}

void CDBLeague::CopySettings(const CDBLeague& other)
{
    if (&other == this)
        return;
    // Copies names, size, level, settings, money, loan rules, flags, links and the instruction
    // index; teams, calendars, round code, substitutions and the fixture cells are not taken.
    std::memcpy(m_aszName, other.m_aszName, sizeof m_aszName);
    m_iSize = other.m_iSize;
    m_u8Level = other.m_u8Level;
    m_u8RelegationRule = other.m_u8RelegationRule;
    m_u8LeagueByte = other.m_u8LeagueByte;
    m_s8Rounds = other.m_s8Rounds;
    m_u8AttendanceMultiplier = other.m_u8AttendanceMultiplier;
    m_u8TransferMultiplier = other.m_u8TransferMultiplier;
    std::copy(std::begin(other.m_aiMoney), std::end(other.m_aiMoney), m_aiMoney);
    m_u32LoanRulesA = other.m_u32LoanRulesA;
    m_u32LoanRulesB = other.m_u32LoanRulesB;
    m_u8Flags = other.m_u8Flags;
    std::copy(std::begin(other.m_au32Feeder), std::end(other.m_au32Feeder), m_au32Feeder);
    std::copy(std::begin(other.m_au32Following), std::end(other.m_au32Following), m_au32Following);
    // Both leagues then hold the same instruction index.
    m_iFirstInstruction = other.m_iFirstInstruction;
    // A fixture list of another shape no longer fits the league.
    if (!FixtureMatchesShape())
        ResetFixture();
}

void CDBLeague::CopyFrom(const CDBLeague& other)
{
    if (&other == this)
        return;
    CopySettings(other);
    // The fixture is zeroed even when its shape is unchanged, so after the copy below only the
    // other league's cells remain.
    ResetFixture();
    // A copy holds the other league's teams, not a mix with those it had.
    ClearTeams();
    // AddTeam applies this league's rules, so ids with zero low 16 bits are dropped.
    for (int i = 0; i < other.m_iTeamCount; ++i)
        AddTeam(other.m_au32Team[i]);
    m_aCalendar[0] = other.m_aCalendar[0];
    m_aCalendar[1] = other.m_aCalendar[1];
    // Size and rounds now match, so the overlap normally spans the other grid; a grid of another
    // shape is copied only where the two meet.
    const int rows = std::min(m_Fixture.Rows(), other.m_Fixture.Rows());
    const int columns = std::min(m_Fixture.Columns(), other.m_Fixture.Columns());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            uint8_t home = 0, away = 0;
            other.m_Fixture.Get(r, c, home, away);
            m_Fixture.Set(r, c, home, away);
        }
    }
}

// ---- text form ---------------------------------------------------------------------------

bool CDBLeague::Load(CKLFile& file, const TCompReadContext& ctx)
{
    file.ReadQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    // Short names from older files are read and dropped.
    if (!file.VersionAtLeast(0x2006, 0x0001)) {
        char shortNames[5][17];
        file.ReadQuotedList(&shortNames[0][0], 5, 17);
    }
    int32_t size = 0;
    file.ReadInt(size);
    // Size is clamped to 0..LEAGUE_MAX_TEAMS before the fixture is shaped from it.
    m_iSize = std::clamp(size, 0, LEAGUE_MAX_TEAMS);
    file.ReadU8(m_u8Level);
    std::string line;
    if (file.ReadText(line))
        m_u8RelegationRule = static_cast<uint8_t>(ParseFlags(RelRuleKeywords(), line));
    file.ReadU8(m_u8LeagueByte);
    file.ReadU8(m_s8Rounds);
    line.clear();
    if (file.ReadText(line))
        m_s8RoundCode = static_cast<int8_t>(ParseKeyword(RoundCodeKeywords(), line));
    file.ReadU8(m_u8AttendanceMultiplier);
    file.ReadU8(m_u8TransferMultiplier);

    // Everything the sections below fill is cleared first, so a missing section leaves it empty
    // rather than holding old data; the grid takes its shape from the size and rounds just read.
    ResetFixture();
    m_aCalendar[0].Clear();
    m_aCalendar[1].Clear();
    ClearTeams();

    if (file.FindIndex("TEAMS")) {
        line.clear();
        if (file.ReadText(line)) {
            const std::string_view text = std::string_view(line).substr(0, kTeamLineMax);
            size_t pos = 0;
            bool first = true;
            // pos may reach the end, so a trailing comma yields one empty piece.
            while (pos <= text.size()) {
                const size_t comma = text.find(',', pos);
                const std::string_view piece = text.substr(pos, comma == std::string_view::npos ? text.npos : comma - pos);
                const uint32_t id = HexValue(piece);
                // The first id is always offered to AddTeam; later ones only while the league has
                // room and bits 16..23 are set: piece 1A0042 is taken, piece 42 is skipped.
                if (first)
                    AddTeam(id);
                else if (m_iTeamCount < m_iSize && (id & 0x00FF0000u) != 0)
                    AddTeam(id);
                first = false;
                if (comma == std::string_view::npos)
                    break;
                pos = comma + 1;
            }
        }
        file.FindIndexEnd("TEAMS");
    }

    const bool shift = NeedsSeason1Shift(file.ReadVersionValue());
    const int count = GetMatchdayCount();
    bool haveSeason1 = false;
    if (file.FindIndex("MATCHDAYS")) {
        line.clear();
        if (file.ReadText(line))
            ParseMatchdayList(line, m_aCalendar[0], MATCHDAY_LAST_LIST_DAY, count);
        line.clear();
        // A second line in MATCHDAYS is taken as season 1's list only when it parses to a positive
        // number.
        if (file.ReadText(line) && ParseDecimal(line) > 0) {
            ParseMatchdayList(line, m_aCalendar[1], MATCHDAY_LAST_LIST_DAY, count);
            if (shift)
                ShiftCalendarOneDay(m_aCalendar[1]);
            haveSeason1 = true;
        }
        file.FindIndexEnd("MATCHDAYS");
    }
    if (file.FindIndex("MATCHDAYS2")) {
        line.clear();
        if (file.ReadText(line)) {
            // MATCHDAYS2 replaces whatever the second MATCHDAYS line put into season 1.
            m_aCalendar[1].Clear();
            ParseMatchdayList(line, m_aCalendar[1], MATCHDAY_LAST_LIST_DAY, count);
            if (shift)
                ShiftCalendarOneDay(m_aCalendar[1]);
            haveSeason1 = true;
        }
        file.FindIndexEnd("MATCHDAYS2");
    }
    // Without any season 1 list, season 1 copies season 0.
    if (!haveSeason1)
        m_aCalendar[1] = m_aCalendar[0];

    if (file.FindIndex("FIXTURE")) {
        // One line per fixture row, stopping at the first line that cannot be read; rows not
        // reached stay zero.
        for (int row = 0; row < m_Fixture.Rows(); ++row) {
            line.clear();
            if (!file.ReadText(line))
                break;
            ParseFixtureLine(line, m_Fixture, row);
        }
        file.FindIndexEnd("FIXTURE");
    }

    // Money, flags and the two loan-rule words follow the sections in this order, then the base
    // record.
    for (auto& money : m_aiMoney)
        file.ReadInt(money);
    file.ReadU8(m_u8Flags);
    file.ReadInt(m_u32LoanRulesA);
    file.ReadInt(m_u32LoanRulesB);
    return LoadBase(file, ctx);
}

bool CDBLeague::Save(CKLFile& file, const TCompWriteContext& ctx) const
{
    bool ok = file.WriteQuotedList(&m_aszName[0][0], 5, COMP_NAME_WIDTH);
    ok = file.WriteInt(m_iSize) && ok;
    ok = file.WriteInt(m_u8Level) && ok;
    ok = file.WriteText(FormatEnumFlags(RelRuleKeywords(), m_u8RelegationRule)) && ok;
    ok = file.WriteU8(m_u8LeagueByte) && ok;
    ok = file.WriteInt(m_s8Rounds) && ok;
    // The round code is written as the fixed keyword ROUND_GROUP1, whatever m_s8RoundCode holds.
    ok = file.WriteText("ROUND_GROUP1") && ok;
    ok = file.WriteU8(m_u8AttendanceMultiplier) && ok;
    ok = file.WriteU8(m_u8TransferMultiplier) && ok;
    ok = file.WriteText(";") && ok;

    std::string teams;
    for (int i = 0; i < m_iTeamCount; ++i) {
        char buf[16];
        // Team ids are written in hex, comma separated, after translation through the context;
        // without a translator they go out as stored.
        std::snprintf(buf, sizeof buf, i ? ",%x" : "%x", ctx.Team(m_au32Team[i]));
        teams += buf;
    }
    ok = file.WriteIndex("TEAMS") && file.WriteText(teams) && file.WriteIndexEnd("TEAMS") && ok;
    ok = file.WriteText(";") && ok;

    const int count = GetMatchdayCount();
    ok = file.WriteIndex("MATCHDAYS") && ok;
    ok = file.WriteText(FormatMatchdayList(m_aCalendar[0], MATCHDAY_LAST_LIST_DAY, count)) && ok;
    ok = file.WriteIndexEnd("MATCHDAYS") && ok;
    ok = file.WriteIndex("MATCHDAYS2") && ok;
    ok = file.WriteText(FormatMatchdayList(m_aCalendar[1], MATCHDAY_LAST_LIST_DAY, count)) && ok;
    ok = file.WriteIndexEnd("MATCHDAYS2") && ok;
    ok = file.WriteText(";") && ok;

    ok = file.WriteIndex("FIXTURE") && ok;
    for (int row = 0; row < m_Fixture.Rows(); ++row) {
        std::string fixtureLine;
        for (int column = 0; column < m_Fixture.Columns(); ++column) {
            uint8_t home = 0, away = 0;
            m_Fixture.Get(row, column, home, away);
            char buf[16];
            // Each row is home,away pairs joined by commas with none trailing, the form
            // ParseFixtureLine reads.
            std::snprintf(buf, sizeof buf, column + 1 < m_Fixture.Columns() ? "%d,%d," : "%d,%d", home, away);
            fixtureLine += buf;
        }
        ok = file.WriteText(fixtureLine) && ok;
    }
    ok = file.WriteIndexEnd("FIXTURE") && ok;

    for (int32_t money : m_aiMoney)
        ok = file.WriteInt(money) && ok;
    ok = file.WriteU8(m_u8Flags) && ok;
    // The loan-rule words are written as signed integers.
    ok = file.WriteInt(static_cast<int32_t>(m_u32LoanRulesA)) && ok;
    ok = file.WriteInt(static_cast<int32_t>(m_u32LoanRulesB)) && ok;
    return SaveBase(file, ctx) && ok;
}

void CDBLeague::ExportBinary(const TCompExportContext& ctx) const
{
    CMasterWriter& w = ctx.m_writer;
    ExportHead(ctx);
    ExportNames(ctx);
    w.S32(m_iSize);
    w.Byte(m_u8Level);
    w.Byte(m_u8RelegationRule);
    w.Byte(m_u8LeagueByte);
    w.Byte(static_cast<uint8_t>(m_s8Rounds));
    // Multipliers are written as floats through MasterHundredths.
    w.Float(MasterHundredths(m_u8AttendanceMultiplier));
    w.Float(MasterHundredths(m_u8TransferMultiplier));
    // The team count, then each id translated through the context.
    w.S32(m_iTeamCount);
    for (int i = 0; i < m_iTeamCount; ++i)
        w.U32(ctx.Team(m_au32Team[i]));

    const int count = GetMatchdayCount();
    for (int season = 0; season < 2; ++season)
        ExportMatchdayDays(ctx, season, MATCHDAY_LAST_LIST_DAY, count);

    // The game takes the shape from size and rounds; a list of another shape (rounds
    // changed without a reset) is written in that shape, unset where it has no cell.
    const int columns = m_iSize / 2;
    for (int row = 0; row < count; ++row) {
        for (int column = 0; column < columns; ++column) {
            uint8_t home = 0, away = 0;
            m_Fixture.Get(row, column, home, away);
            w.Byte(home);
            w.Byte(away);
        }
    }

    // Tail fields in the same order as the text record, then the base record.
    for (int32_t money : m_aiMoney)
        w.S32(money);
    w.Byte(m_u8Flags);
    w.U32(m_u32LoanRulesA);
    w.U32(m_u32LoanRulesB);
    ExportBase(ctx);
}
