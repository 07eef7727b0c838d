/*
 * Converts competition data between the registry and keyword-based text read and written through
 * CKLFile: id lists, instruction lists, matchday lists, single node records, numbered section
 * files and a country's COMPETITION and COMPETITIONPART sections. Reading goes from a section to
 * ReadNodeRecord and then to the node's Load, and writing mirrors that through WriteNodeRecord and
 * the node's Save, so the list helpers here serve both directions. An instruction keeps a first
 * line of keyword and comma-separated items and, for some opcodes, extra lines, so
 * WriteInstruction and ReadInstructionList must agree opcode by opcode on which items and lines
 * exist and in what order. Reading a section file can also fill the day marks used by the
 * international files.
 */
#include "competitions/CompetitionText.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/DBPool.h"
#include "persistence/KLFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Instruction lines longer than this are cut to this length before the keyword and items are
// parsed.
constexpr size_t kInstructionLineMax = 127;
// More records than any file holds; keeps a corrupt count from scanning forever.
constexpr int32_t kMaxSectionRecords = 4096;
constexpr const char* kRoundComment = "; --------------------------------------";

// Renders a reference as "{country, TYPE, index}"; a non-negative override replaces the country,
// except for id 0, which keeps its own.
std::string InstructionId(CompetitionId id, int overrideCountry)
{
    const int country = (overrideCountry >= 0 && id != 0) ? (overrideCountry & 0xFF) : CompCountry(id);
    return StrFormat("{%d, %s, %d}", country, CompTypeKeyword(CompTypeOf(id)), CompIndex(id));
}

// Reads the items of an instruction's first line, each after a comma.
class ItemReader {
public:
    // Items start after the first comma, so the keyword before it is never read as an item; a line
    // without a comma leaves every read at the end.
    ItemReader(std::string_view line, int defaultCountry) : m_end(line.data() + line.size()), m_country(defaultCountry)
    {
        const char* comma = static_cast<const char*>(std::memchr(line.data(), ',', line.size()));
        m_p = comma ? comma + 1 : m_end;
    }
    int32_t Number()
    {
        const int32_t v = ParseDecimalAt(m_p, m_end);
        NextItem();
        return v;
    }
    CompetitionId Id()
    {
        // The id starts at 0 and is returned whatever ParseIdAt reports.
        CompetitionId id = 0;
        ParseIdAt(m_p, m_end, m_country, id);
        NextItem();
        return id;
    }

private:
    void NextItem()
    {
        // Moves to just past the next comma, or to the end when none is left, so each read
        // consumes exactly one item.
        const char* comma = m_p < m_end ? static_cast<const char*>(std::memchr(m_p, ',', static_cast<size_t>(m_end - m_p))) : nullptr;
        m_p = comma ? comma + 1 : m_end;
    }
    const char* m_p;
    const char* const m_end;
    int m_country;
};

// Packs four low bytes with b0 lowest, e.g. Bytes(0x34, 0x12, 5, 6) gives 0x06051234; higher bits
// of each argument are masked off.
uint32_t Bytes(uint32_t b0, uint32_t b1, uint32_t b2, uint32_t b3)
{
    return (b0 & 0xFF) | ((b1 & 0xFF) << 8) | ((b2 & 0xFF) << 16) | ((b3 & 0xFF) << 24);
}

// Only these three kinds are marked by MarkInternationalDays.
bool IsMarkingKind(const CDBCompetition& node)
{
    return node.GetKind() == DB_LEAGUE || node.GetKind() == DB_CUP || node.GetKind() == DB_ROUND;
}

}  // namespace

// ---- id lists ----------------------------------------------------------------------------

std::string FormatIdList(std::span<const CompetitionId> ids, int overrideCountry)
{
    // An empty list is written as a single 0 rather than as nothing.
    if (ids.empty())
        return "0";
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += ',';
        out += IdToText(ids[i], overrideCountry);
    }
    return out;
}

std::vector<CompetitionId> ParseIdList(std::string_view line, int defaultCountry, size_t max)
{
    std::vector<CompetitionId> ids;
    const char* p = line.data();
    const char* const end = p + line.size();
    CompetitionId id = 0;
    // Parsing stops at max ids or when ParseIdAt finds no further id.
    while (ids.size() < max && ParseIdAt(p, end, defaultCountry, id)) {
        // A 0 would end the list early, so it is left out.
        if (id != 0)
            ids.push_back(id);
    }
    return ids;
}

// ---- instructions ------------------------------------------------------------------------

bool WriteInstruction(CKLFile& file, const CompInstruction& ins, int overrideCountry)
{
    const int op = ins.m_iOpcode;
    // END_OF_ENTRY, anything below it and anything from OP_COUNT up have no instruction form here
    // and are refused.
    if (op <= OP_END_OF_ENTRY || op >= OP_COUNT)
        return false;
    const char* kw = OpcodeKeywords()[static_cast<size_t>(op)];
    const std::string id = InstructionId(ins.m_u32Ref, overrideCountry);
    const int b0 = ins.Byte(0), b1 = ins.Byte(1), b2 = ins.Byte(2), b3 = ins.Byte(3);
    const int word = ins.Word();
    // Each case writes the same items and extra lines, in the same order, that the matching case
    // of ReadInstructionList reads.
    switch (op) {
    case OP_BUILD_COUNTER:
        return file.WriteFormatted("%s, %d", kw, static_cast<int32_t>(ins.m_u32Params));
    case OP_BUILD_UEFA5:
        // The second item is the high 16 bits of the params, mirroring the reader's (a & 0xFFFF) |
        // (b << 16).
        return file.WriteFormatted("%s, %d, %d", kw, word, static_cast<int>(ins.m_u32Params >> 16));
    case OP_GET_CHAMP:
    case OP_GET_WINNER:
    case OP_GET_LOSER:
    case OP_GET_RELEGATED_TEAMS:
    case OP_GET_CC_FA_WINNER:
        return file.WriteFormatted("%s, %s", kw, id.c_str());
    case OP_GET_UEFA5_TAB:
        return file.WriteFormatted("%s, %d, %d, %d", kw, word, b2, b3);
    case OP_GET_UEFA5_SURE_TAB:
    case OP_GET_UEFA5_SURE_UIC:
        return file.WriteFormatted("%s, %d, %d", kw, word, b2);
    case OP_GET_TAB_X_TO_Y:
    case OP_GET_NAT_UEFA5_WITH_HOST:
    case OP_GET_POOL:
        // The extra lines follow the first line; the && chain stops at the first write that fails.
        return file.WriteFormatted("%s, %s", kw, id.c_str()) && file.WriteU8(static_cast<uint32_t>(b2)) &&
               file.WriteU8(static_cast<uint32_t>(b3));
    case OP_GET_TAB_SURE_X_TO_Y_Z:
        return file.WriteFormatted("%s, %s", kw, id.c_str()) && file.WriteS8(b0) && file.WriteS8(b1) &&
               file.WriteS8(b2);
    case OP_GET_TAB_LEVEL_X_TO_Y:
    case OP_GET_TAB_LEVEL_START_X_TO_Y:
    case OP_GET_TAB_LEVEL_INDOOR:
        // These opcodes have no items on the first line; all their numbers go on the extra lines.
        return file.WriteText(kw) && file.WriteS16(word) && file.WriteU8(static_cast<uint32_t>(b2)) &&
               file.WriteU8(static_cast<uint32_t>(b3));
    case OP_GET_UEFA5_CHAMP_OR_FINALIST:
        return file.WriteFormatted("%s, %d, %s", kw, word, id.c_str());
    case OP_GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y:
        return file.WriteFormatted("%s, %s", kw, id.c_str()) && file.WriteS16(word) &&
               file.WriteU8(static_cast<uint32_t>(b2)) && file.WriteU8(static_cast<uint32_t>(b3));
    case OP_GET_INTERNATIONAL_SPARE:
        return file.WriteFormatted("%s, %s", kw, id.c_str()) && file.WriteU8(static_cast<uint32_t>(b3));
    case OP_GET_INTERNATIONAL_TEAMS: {
        // The country is written as a plain number rather than an id; the reader rebuilds league 0
        // of that country from it.
        const int country = overrideCountry >= 0 ? (overrideCountry & 0xFF) : CompCountry(ins.m_u32Ref);
        return file.WriteFormatted("%s, %d, %d", kw, country, static_cast<int32_t>(ins.m_u32Params));
    }
    default:  // no items
        return file.WriteText(kw);
    }
}

bool WriteInstructionList(CKLFile& file, std::span<const CompInstruction> list, int overrideCountry)
{
    // Entries are gathered first so the count line matches the number of instructions written;
    // END_OF_ENTRY stops gathering, and opcodes outside 1..OP_COUNT-1 are dropped.
    std::vector<const CompInstruction*> entries;
    for (const CompInstruction& ins : list) {
        if (ins.m_iOpcode == OP_END_OF_ENTRY)
            break;
        if (ins.m_iOpcode > 0 && ins.m_iOpcode < OP_COUNT)
            entries.push_back(&ins);
    }
    bool ok = file.WriteInt(static_cast<int32_t>(entries.size()));
    for (const CompInstruction* ins : entries)
        ok = WriteInstruction(file, *ins, overrideCountry) && ok;
    return ok;
}

std::vector<CompInstruction> ReadInstructionList(CKLFile& file, int defaultCountry)
{
    std::vector<CompInstruction> list;
    int32_t count = 0;
    file.ReadInt(count);
    std::string line;
    for (int32_t i = 0; i < count; ++i) {
        // At the end of the data every read would repeat the last line.
        if (file.AtEnd())
            break;
        line.clear();
        if (!file.ReadText(line))
            break;
        if (line.size() > kInstructionLineMax)
            line.resize(kInstructionLineMax);
        // A line with no known keyword is skipped yet still uses up one of count, so at most count
        // lines are read.
        const int op = FindKeyword(OpcodeKeywords(), line);
        if (op < 0)
            continue;
        if (op == OP_END_OF_ENTRY)
            break;
        CompInstruction ins;
        ins.m_iOpcode = op;
        ItemReader items(line, defaultCountry);
        uint8_t u8[3] = {};
        int16_t s16 = 0;
        switch (op) {
        case OP_BUILD_COUNTER:
            ins.m_u32Params = static_cast<uint32_t>(items.Number());
            break;
        case OP_BUILD_UEFA5: {
            const uint32_t a = static_cast<uint32_t>(items.Number());
            const uint32_t b = static_cast<uint32_t>(items.Number());
            ins.m_u32Params = (a & 0xFFFF) | (b << 16);
            break;
        }
        case OP_GET_CHAMP:
        case OP_GET_WINNER:
        case OP_GET_LOSER:
        case OP_GET_RELEGATED_TEAMS:
        case OP_GET_CC_FA_WINNER:
            ins.m_u32Ref = items.Id();
            break;
        case OP_GET_UEFA5_TAB: {
            const uint32_t a = static_cast<uint32_t>(items.Number());
            const uint32_t b2 = static_cast<uint32_t>(items.Number());
            const uint32_t b3 = static_cast<uint32_t>(items.Number());
            // The first number is split into bytes 0 and 1, e.g. items 300, 2, 1 give 0x0102012C.
            ins.m_u32Params = Bytes(a, a >> 8, b2, b3);
            break;
        }
        case OP_GET_UEFA5_SURE_TAB:
        case OP_GET_UEFA5_SURE_UIC: {
            const uint32_t a = static_cast<uint32_t>(items.Number());
            const uint32_t b2 = static_cast<uint32_t>(items.Number());
            ins.m_u32Params = Bytes(a, a >> 8, b2, 0);
            break;
        }
        case OP_GET_TAB_X_TO_Y:
        case OP_GET_NAT_UEFA5_WITH_HOST:
        case OP_GET_POOL:
            ins.m_u32Ref = items.Id();
            file.ReadU8(u8[0]);
            file.ReadU8(u8[1]);
            ins.m_u32Params = Bytes(0, 0, u8[0], u8[1]);
            break;
        case OP_GET_TAB_SURE_X_TO_Y_Z:
            ins.m_u32Ref = items.Id();
            file.ReadU8(u8[0]);
            file.ReadU8(u8[1]);
            file.ReadU8(u8[2]);
            ins.m_u32Params = Bytes(u8[0], u8[1], u8[2], 0);
            break;
        case OP_GET_TAB_LEVEL_X_TO_Y:
        case OP_GET_TAB_LEVEL_START_X_TO_Y:
        case OP_GET_TAB_LEVEL_INDOOR:
            file.ReadS16(s16);
            file.ReadU8(u8[0]);
            file.ReadU8(u8[1]);
            // Casting to uint16_t first keeps the two's-complement bytes of a negative value, e.g.
            // -2 gives bytes 0xFE and 0xFF.
            ins.m_u32Params = Bytes(static_cast<uint16_t>(s16), static_cast<uint16_t>(s16) >> 8, u8[0], u8[1]);
            break;
        case OP_GET_UEFA5_CHAMP_OR_FINALIST: {
            const uint32_t a = static_cast<uint32_t>(items.Number());
            ins.m_u32Ref = items.Id();
            // Only the low 16 bits of the number are kept, and the id goes to m_u32Ref.
            ins.m_u32Params = a & 0xFFFF;
            break;
        }
        case OP_GET_INTERNATIONAL_TAB_LEVEL_X_TO_Y:
            ins.m_u32Ref = items.Id();
            file.ReadS16(s16);
            file.ReadU8(u8[0]);
            file.ReadU8(u8[1]);
            ins.m_u32Params = Bytes(static_cast<uint16_t>(s16), static_cast<uint16_t>(s16) >> 8, u8[0], u8[1]);
            break;
        case OP_GET_INTERNATIONAL_SPARE:
            ins.m_u32Ref = items.Id();
            file.ReadU8(u8[0]);
            ins.m_u32Params = Bytes(0, 0, 0, u8[0]);
            break;
        case OP_GET_INTERNATIONAL_TEAMS: {
            int country = items.Number();
            // A negative country item means the file's default country; the reference becomes
            // league 0 of that country, which is where the writer takes the country from.
            if (country < 0)
                country = defaultCountry;
            ins.m_u32Ref = MakeCompetitionId(country, COMP_LEAGUE, 0);
            ins.m_u32Params = static_cast<uint32_t>(items.Number());
            break;
        }
        default:
            break;
        }
        list.push_back(ins);
    }
    return list;
}

// ---- matchday lists ----------------------------------------------------------------------

std::string FormatMatchdayList(const MatchdayCalendar& cal, int lastDay, int count)
{
    std::string out;
    int items = 0;
    // Days are scanned in day order and every day with a nonzero entry is listed, whatever its
    // matchday number; e.g. days 3 and 10 with count 4 give "3,10,0,0".
    for (int d = 0; d <= lastDay && d < MATCHDAY_DAYS; ++d) {
        if (cal.m_aiDay[d] != 0) {
            out += std::to_string(d);
            out += ',';
            ++items;
        }
    }
    for (; items < count; ++items)
        out += "0,";
    // Removes the trailing comma; with no days and a count of 0 the result is empty.
    if (!out.empty())
        out.pop_back();
    return out;
}

void ParseMatchdayList(std::string_view line, MatchdayCalendar& cal, int lastDay, int limit)
{
    const char* p = line.data();
    const char* const end = p + line.size();
    int taken = 0;
    bool first = true;
    while (true) {
        // The first number is parsed even when limit is 0; later ones only while fewer than limit
        // days have been taken.
        if (first || taken < limit) {
            const int32_t day = ParseDecimalAt(p, end);
            // Accepted days get matchday numbers 1, 2, ... in list order, while 0 fillers and
            // out-of-range numbers use none, e.g. "5,0,2" with lastDay 10 sets day 5 to 1 and day
            // 2 to 2; days not named keep their old entries.
            if (day >= 1 && day <= lastDay && day < MATCHDAY_DAYS)
                cal.m_aiDay[day] = ++taken;
        } else {
            break;
        }
        first = false;
        const char* comma = p < end ? static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p))) : nullptr;
        if (!comma)
            break;
        p = comma + 1;
    }
}

bool NeedsSeason1Shift(uint32_t version)
{
    return (version >> 16) == 0x2007 && version < 0x2007000Cu;
}

void ShiftCalendarOneDay(MatchdayCalendar& cal)
{
    // Copies from the top down so each day is read before it is overwritten; the old last day is
    // lost and day 0 becomes empty.
    for (int d = MATCHDAY_LAST_DAY; d >= 1; --d)
        cal.m_aiDay[d] = cal.m_aiDay[d - 1];
    cal.m_aiDay[0] = 0;
}

// ---- node records ------------------------------------------------------------------------

CDBCompetition* ReadNodeRecord(CKLFile& file, CCompetitionRegistry& registry, int defaultCountry, CompetitionId parent)
{
    std::string type;
    // Without a type line nothing further is read.
    if (!file.ReadText(type))
        return nullptr;
    std::string idLine;
    file.ReadText(idLine);
    CompetitionId id = TextToId(idLine, defaultCountry);
    const TCompReadContext ctx{defaultCountry};

    std::unique_ptr<CDBCompetition> node;
    if (type == "DB_ROUND") {
        node = std::make_unique<CDBRound>(id, parent);
    } else if (type == "DB_POOL") {
        node = std::make_unique<CDBPool>(id, parent);
    } else if (type == "DB_LEAGUE") {
        node = std::make_unique<CDBLeague>(id, parent);
    } else if (type == "DB_CUP") {
        node = std::make_unique<CDBCup>(id, parent);
    } else if (type == "DB_SWITZERLAND") {
        // Bits 16-23 of the id are replaced by COMP_SWITZERLAND while the other bits are kept.
        id = (id & 0xFF00FFFFu) | (static_cast<uint32_t>(COMP_SWITZERLAND) << 16);
        node = std::make_unique<CDBRelSwitzerland>(id, parent);
    } else if (type == "DB_REL1" || type == "DB_REL2" || type == "DB_REL3" || type == "DB_SCOTLAND1" ||
               type == "DB_SCOTLAND2") {
        // Old relegation records are read past and dropped.
        CDBCup dropped(id, parent);
        // The fields are loaded into a temporary cup only so the file moves past them; it is
        // destroyed on return.
        dropped.Load(file, ctx);
        return nullptr;
    } else {
        return nullptr;
    }
    // Id 0 means none, and a record must not take the place of a tree's root.
    if (id == 0)
        return nullptr;
    if (const CDBCompetition* existing = registry.Find(id); existing && existing->GetKind() == DB_ROOT)
        return nullptr;

    // Registering before Load means a record with an id already in use replaces that node, and
    // Load runs on the node the registry now owns.
    CDBCompetition* raw = registry.Register(std::move(node));
    raw->Load(file, ctx);
    if (auto* cup = dynamic_cast<CDBCup*>(raw)) {
        // The Swiss record keeps the level it carries.
        if (!dynamic_cast<CDBRelSwitzerland*>(cup))
            cup->SetLevel(cup->GetLeagueLevel());
        // Allocation instructions are applied only after Load has filled the cup.
        cup->ApplyAllocationInstructions();
    }
    return raw;
}

bool WriteNodeRecord(CKLFile& file, const CDBCompetition& node, const TCompWriteContext& ctx)
{
    const char* keyword = node.RecordKeyword();
    // A node kind without a keyword has no record form; nothing is written and the result is
    // false.
    if (!keyword || !*keyword)
        return false;
    bool ok = true;
    if (node.GetKind() == DB_ROUND)
        ok = file.WriteText(kRoundComment);
    // ok comes last in each && so every line is still written after a failure.
    ok = file.WriteText(keyword) && ok;
    ok = file.WriteText(IdToText(node.GetId(), ctx.m_iCountry)) && ok;
    return node.Save(file, ctx) && ok;
}

void MarkInternationalDays(const CDBCompetition& node, int season, DayKindArray& dayKinds)
{
    // Only seasons 0 and 1 exist in the array, and only leagues, cups and rounds with a nonzero
    // round code are marked.
    if ((season != 0 && season != 1) || !IsMarkingKind(node))
        return;
    const int roundCode = node.GetRoundCode();
    if (roundCode == 0)
        return;
    const int type = node.GetType();
    int firstDay = 1;
    // Season 0 ends at MATCHDAY_LAST_LIST_DAY and season 1 at MATCHDAY_LAST_DAY; season-1
    // COMP_QUALI_EC days start at 365.
    int lastDay = season == 0 ? MATCHDAY_LAST_LIST_DAY : MATCHDAY_LAST_DAY;
    if (season == 1 && type == COMP_QUALI_EC)
        firstDay = 365;
    const MatchdayCalendar& cal = node.Calendar(season);
    for (int day = firstDay; day <= lastDay; ++day) {
        if (cal.m_aiDay[day] == 0)
            continue;
        // Days from 365 on fold back by 365 into the same season's row, e.g. day 370 marks index
        // 5.
        int32_t& mark = dayKinds[season][day >= 365 ? day - 365 : day];
        // A mark of 34, the value COMP_UIC sets, counts as free, so a later competition on that
        // day replaces it; any other nonzero mark is kept.
        if (mark == 34)
            mark = 0;
        if (mark != 0)
            continue;
        switch (type) {
        case COMP_CHAMPIONSLEAGUE:
            // The final of these two competitions gets its own mark; other rounds store the round
            // code.
            mark = roundCode == ROUND_FINAL ? 31 : roundCode;
            break;
        case COMP_UEFA_CUP:
            mark = roundCode == ROUND_FINAL ? 32 : roundCode;
            break;
        case COMP_TOYOTA:
            // COMP_TOYOTA leaves the day unmarked.
            break;
        case COMP_EURO_SUPERCUP:
            mark = 30;
            break;
        case COMP_WORLD_CLUB_CHAMP:
            mark = 33;
            break;
        case COMP_UIC:
            mark = 34;
            break;
        case COMP_QUALI_WC:
        case COMP_QUALI_EC:
            mark = 29;
            break;
        case COMP_WORLD_CUP:
        case COMP_EURO_CUP:
            // World Cup and European championship days are marked only in season 1.
            if (season == 1)
                mark = 29;
            break;
        default:
            mark = roundCode;
            break;
        }
    }
}

// ---- section files -----------------------------------------------------------------------

int ReadCompetitionSectionFile(CKLFile& file, CCompetitionRegistry& registry, std::string_view sectionName,
                               int defaultCountry, CompetitionId parent, DayKindArray* dayKinds)
{
    int32_t n = 0;
    file.ReadInt(n);
    // The count is kept within 0..kMaxSectionRecords.
    n = std::clamp(n, 0, kMaxSectionRecords);
    int registered = 0;
    std::string tag;
    for (int32_t k = 0; k < n; ++k) {
        tag.assign(sectionName);
        tag += std::to_string(k);
        // A missing numbered section is skipped; its number still counts toward n.
        if (!file.FindIndex(tag))
            continue;
        if (const CDBCompetition* node = ReadNodeRecord(file, registry, defaultCountry, parent)) {
            ++registered;
            if (dayKinds) {
                MarkInternationalDays(*node, 0, *dayKinds);
                // Swiss records mark season 0 only.
                if (!dynamic_cast<const CDBRelSwitzerland*>(node))
                    MarkInternationalDays(*node, 1, *dayKinds);
            }
        }
        // Called for every section found, also when its record was skipped or dropped.
        file.FindIndexEnd(tag);
    }
    return registered;
}

// ---- country sections --------------------------------------------------------------------

namespace {

// The nodes a country file holds, in their order there.
std::vector<const CDBCompetition*> CountryNodes(const CCompetitionRegistry& registry, int country)
{
    // Leagues come first, then relegation nodes, then pools, each followed by the cups as
    // CountryCompetitionNodes adds them.
    auto nodes = CountryCompetitionNodes(registry, country, {COMP_LEAGUE, COMP_RELEGATION, COMP_POOL});
    // Only nodes with a record form can be written.
    std::erase_if(nodes, [](const CDBCompetition* node) { return !*node->RecordKeyword(); });
    return nodes;
}

uint32_t ClubIdOf(int country, int number)
{
    // Country in bits 16-23 and number in the low 16 bits, e.g. country 3 and number 1 give
    // 0x00030001.
    return (static_cast<uint32_t>(country & 0xFF) << 16) | static_cast<uint32_t>(number & 0xFFFF);
}

}  // namespace

bool ReadCompetitionSection(CKLFile& file, CCompetitionRegistry& registry, int country, LevelNameTable* levelNames)
{
    // Without the index nothing is read and the registry is left as it was.
    if (!file.FindIndex("COMPETITION"))
        return false;
    ReadCompetitionSectionFile(file, registry, "COMP", country, MakeCompetitionId(country, COMP_ROOT, 0), nullptr);
    int32_t levels = 0;
    file.ReadInt(levels);
    // The level count is kept within 0..COMP_LEVELS so the names fit the table.
    levels = std::clamp(levels, 0, COMP_LEVELS);
    for (int level = 0; level < levels; ++level) {
        char names[5][LEVEL_NAME_WIDTH] = {};
        // The names are read even without a table so the file moves past them.
        file.ReadQuotedList(&names[0][0], 5, LEVEL_NAME_WIDTH);
        if (levelNames)
            std::memcpy((*levelNames)[level], names, sizeof names);
    }
    file.FindIndexEnd("COMPETITION");
    return true;
}

bool WriteCompetitionSection(CKLFile& file, const CCompetitionRegistry& registry, int country,
                             const LevelNameTable* levelNames, const TeamIdTranslator& translate)
{
    const std::vector<const CDBCompetition*> nodes = CountryNodes(registry, country);
    TCompWriteContext ctx;
    ctx.m_translate = translate;

    // Each later write is still tried after a failure; ok only records that one failed.
    bool ok = file.WriteIndex("COMPETITION");
    ok = file.WriteInt(static_cast<int32_t>(nodes.size())) && ok;
    for (size_t k = 0; k < nodes.size(); ++k) {
        const std::string tag = "COMP" + std::to_string(k);
        ok = file.WriteIndex(tag) && ok;
        ok = WriteNodeRecord(file, *nodes[k], ctx) && ok;
        ok = file.WriteIndexEnd(tag) && ok;
    }

    int levels = 0;
    // Counts levels from 0 up while some league sits on the level, stopping at the first without
    // one; e.g. leagues on levels 0, 1 and 3 give 2.
    while (levels < COMP_LEVELS) {
        const bool used = std::any_of(nodes.begin(), nodes.end(), [&](const CDBCompetition* node) {
            return node->GetType() == COMP_LEAGUE && node->GetLevel() == levels;
        });
        if (!used)
            break;
        ++levels;
    }
    ok = file.WriteInt(levels) && ok;
    static const char kEmpty[5][LEVEL_NAME_WIDTH] = {};
    for (int level = 0; level < levels; ++level) {
        // Without a name table each level is written as five empty names.
        const char* names = levelNames ? &(*levelNames)[level][0][0] : &kEmpty[0][0];
        ok = file.WriteQuotedList(names, 5, LEVEL_NAME_WIDTH) && ok;
    }
    ok = file.WriteIndexEnd("COMPETITION") && ok;
    return ok;
}

bool WriteCompetitionPartSection(CKLFile& file, const CCompetitionRegistry& registry, int country,
                                 const TeamIdTranslator& translate)
{
    // Converts nonzero ids through translate when one is given; 0 and untranslated ids pass as
    // they are.
    auto fileForm = [&](uint32_t id) { return (translate && id != 0) ? translate(id) : id; };
    bool ok = file.WriteIndex("COMPETITIONPART");
    // With league 0 of the country, its name block, the national cup's and its first eight teams
    // are written; otherwise string-table defaults and the country's clubs 1..8.
    if (const auto* league = registry.FindAs<CDBLeagueBase>(MakeCompetitionId(country, COMP_LEAGUE, 0))) {
        ok = file.WriteQuotedList(league->NameBlock(), 5, COMP_NAME_WIDTH) && ok;
        static const char kNoNames[5][COMP_NAME_WIDTH] = {};
        const CDBCompetition* cup = registry.Find(country, COMP_FA_CUP, 0);
        // A missing national cup is written as five empty names.
        ok = file.WriteQuotedList(cup ? cup->NameBlock() : &kNoNames[0][0], 5, COMP_NAME_WIDTH) && ok;
        for (int i = 0; i < 8; ++i)
            ok = file.WriteHex(fileForm(league->GetTeam(i))) && ok;
    } else {
        ok = file.WriteText(LoadString(IDS_FIRST_DIVISION)) && ok;
        ok = file.WriteText(LoadString(IDS_NATIONAL_CUP)) && ok;
        for (int number = 1; number <= 8; ++number)
            ok = file.WriteHex(fileForm(ClubIdOf(country, number))) && ok;
    }
    ok = file.WriteIndexEnd("COMPETITIONPART") && ok;
    return ok;
}
