/*
 * Converts competition ids and numeric option values to and from their text form. Ids are written
 * as "{ country, TYPE, index }" with the type keyword taken from kTypeKeywords, and ParseIdAt
 * reads them back. Option values use KeywordEntry tables: FormatEnumFlags writes one enumeration
 * keyword followed by flag keywords, FormatBitSet writes one keyword per set bit, and ParseFlags
 * reads either form. Every lookup from text takes the longest keyword that starts the text, so a
 * keyword that begins another never hides it.
 */
#include "competitions/CompetitionId.h"

#include "common/Text.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

namespace {

// Pairs a type keyword with its type code. COMP_SWITZERLAND has no entry.
struct TypeKeyword {
    const char* m_szKeyword;
    int m_iType;
};

// Search order of the type keywords.
constexpr TypeKeyword kTypeKeywords[] = {
    {"ROOT", COMP_ROOT},
    {"LEAGUE", COMP_LEAGUE},
    {"FA_CUP", COMP_FA_CUP},
    {"LE_CUP", COMP_LE_CUP},
    {"SUPERCUP", COMP_SUPERCUP},
    {"CHALLENGE_SHIELD", COMP_CHALLENGE_SHIELD},
    {"CONFERENCE_CUP", COMP_CONFERENCE_CUP},
    {"RELEGATION", COMP_RELEGATION},
    {"CHAMPIONSLEAGUE", COMP_CHAMPIONSLEAGUE},
    {"UEFA_CUP", COMP_UEFA_CUP},
    {"TOYOTA", COMP_TOYOTA},
    {"EURO_SUPERCUP", COMP_EURO_SUPERCUP},
    {"WORLD_CLUB_CHAMP", COMP_WORLD_CLUB_CHAMP},
    {"UIC", COMP_UIC},
    {"QUALI_WC", COMP_QUALI_WC},
    {"QUALI_EC", COMP_QUALI_EC},
    {"WORLD_CUP", COMP_WORLD_CUP},
    {"EURO_CUP", COMP_EURO_CUP},
    {"REL1", COMP_REL1},
    {"REL2", COMP_REL2},
    {"REL3", COMP_REL3},
    {"INDOOR", COMP_INDOOR},
    {"FRIENDLY", COMP_FRIENDLY},
    {"POOL", COMP_POOL},
};

// Every entry is an enumeration value equal to its RoundCode, and none is a flag.
constexpr KeywordEntry kRoundCodes[] = {
    {"ROUND_QUALI", false, 1},        {"ROUND_QUALI2", false, 2},   {"ROUND_QUALI3", false, 3},
    {"ROUND_PREROUND1", false, 4},    {"ROUND_1", false, 5},        {"ROUND_2", false, 6},
    {"ROUND_3", false, 7},            {"ROUND_4", false, 8},        {"ROUND_5", false, 9},
    {"ROUND_GROUP1", false, 10},      {"ROUND_GROUP2", false, 11},  {"ROUND_LAST_16", false, 12},
    {"ROUND_QUARTERFINAL", false, 13}, {"ROUND_SEMIFINAL", false, 14}, {"ROUND_FINAL", false, 15},
};

// REL_RULE_0..5 form the enumeration part, while INDOOR (32) and TAKE_POINTS (128) are flags on
// top of it. FormatEnumFlags(130) strips the flag bits 160 to leave 2 and gives
// "REL_RULE_2,REL_RULE_TAKE_POINTS".
constexpr KeywordEntry kRelRules[] = {
    {"REL_RULE_0", false, 0}, {"REL_RULE_1", false, 1}, {"REL_RULE_2", false, 2},
    {"REL_RULE_3", false, 3}, {"REL_RULE_4", false, 4}, {"REL_RULE_5", false, 5},
    {"REL_RULE_INDOOR", true, REL_RULE_INDOOR}, {"REL_RULE_TAKE_POINTS", true, REL_RULE_TAKE_POINTS},
};

// No enumeration entry has the value 0. A pool value of just POOL_RESERVE_TEAMS therefore formats
// as ",POOL_RESERVE_TEAMS", and ParseFlags reads the empty first piece as 0.
constexpr KeywordEntry kPoolSorts[] = {
    {"POOL_SORT_INDOOR", false, 1},           {"POOL_SORT_NAT_UEFA5", false, 2},
    {"POOL_SORT_MAP_NORTH_SOUTH", false, 3},  {"POOL_SORT_MAP_WEST_EAST", false, 4},
    {"POOL_SORT_MAP_LEAGUE", false, 5},       {"POOL_SORT_NATIONALITY", false, 6},
    {"POOL_SORT_BEST_TAB_POS", false, 7},     {"POOL_SORT_COUNTRY_STRENGTH", false, 8},
    {"POOL_SORT_UEFA5_SHUFFLE", false, 9},    {"POOL_SORT_RANDOM", false, 10},
    {"POOL_SORT_LAST_16", false, 11},         {"POOL_SORT_NORTH_SOUTH", false, 12},
    {"POOL_RESERVE_TEAMS", true, POOL_RESERVE_TEAMS},
};

// BEG_1ST_LEG and BEG_WITH_1_LEG share the value 1, and the two 2 values also coincide.
// FormatBitSet takes the first entry listed, so bit 1 is written as BEG_1ST_LEG.
constexpr KeywordEntry kBegFlags[] = {
    {"BEG_1ST_LEG", true, BEG_1ST_LEG},
    {"BEG_2ND_LEG", true, BEG_2ND_LEG},
    {"BEG_WITH_1_LEG", true, BEG_WITH_1_LEG},
    {"BEG_WITH_2_LEG", true, BEG_WITH_2_LEG},
    {"BEG_WITH_REPLAY", true, BEG_WITH_REPLAY},
    {"BEG_WITH_EXTRA_TIME", true, BEG_WITH_EXTRA_TIME},
    {"BEG_WITH_GOLDEN_GOAL", true, BEG_WITH_GOLDEN_GOAL},
    {"BEG_WITH_PENALTY", true, BEG_WITH_PENALTY},
    {"BEG_END", true, BEG_END},
    {"BEG_1ST_PLAYED", true, BEG_1ST_PLAYED},
    {"BEG_2ND_PLAYED", true, BEG_2ND_PLAYED},
    {"BEG_EXTRA_TIME", true, BEG_EXTRA_TIME},
    {"BEG_GOLDEN_GOAL", true, BEG_GOLDEN_GOAL},
    {"BEG_PENALTY", true, BEG_PENALTY},
    {"BEG_FINISHED", true, BEG_FINISHED},
    {"BEG_WITH_SILVER_GOAL", true, BEG_WITH_SILVER_GOAL},
    {"BEG_WITHOUT_AWAY_GOAL", true, BEG_WITHOUT_AWAY_GOAL},
    {"BEG_NO_PREMIERLEAGUE_TEAMS", true, BEG_NO_PREMIERLEAGUE_TEAMS},
    {"BEG_NO_SHUFFLE", true, BEG_NO_SHUFFLE},
};

bool IsBlank(char c)
{
    // Only space and tab count as blanks.
    return c == ' ' || c == '\t';
}

std::string_view SkipBlanks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

bool StartsWith(std::string_view s, std::string_view prefix)
{
    // An empty prefix never matches, so an empty keyword cannot match every text.
    return !prefix.empty() && s.size() >= prefix.size() && s.compare(0, prefix.size(), prefix) == 0;
}

// Unsigned decimal piece of a flag text; false when the piece is no number.
bool ParsePlainNumber(std::string_view piece, uint32_t& value)
{
    size_t i = 0;
    uint64_t v = 0;
    while (i < piece.size() && piece[i] >= '0' && piece[i] <= '9') {
        // The value saturates at UINT32_MAX. Because v never exceeds that before the multiply, v *
        // 10 + digit fits in 64 bits. Reading stops at the first non-digit, so "12abc" gives 12
        // and "-3" is not a number.
        v = std::min<uint64_t>(v * 10 + static_cast<uint64_t>(piece[i] - '0'), UINT32_MAX);
        ++i;
    }
    if (i == 0)
        return false;
    value = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

std::span<const KeywordEntry> RoundCodeKeywords() { return kRoundCodes; }
std::span<const KeywordEntry> RelRuleKeywords() { return kRelRules; }
std::span<const KeywordEntry> PoolSortKeywords() { return kPoolSorts; }
std::span<const KeywordEntry> BegFlagKeywords() { return kBegFlags; }

const char* CompTypeKeyword(int type)
{
    // Uses the first entry with the code. A code with no entry, such as COMP_SWITZERLAND, gives
    // "", so IdToText writes an empty type field that CompTypeFromText reads back as 0.
    for (const auto& k : kTypeKeywords) {
        if (k.m_iType == type)
            return k.m_szKeyword;
    }
    return "";
}

int CompTypeFromText(std::string_view text)
{
    int best = -1;
    size_t bestLen = 0;
    for (size_t i = 0; i < std::size(kTypeKeywords); ++i) {
        const std::string_view kw = kTypeKeywords[i].m_szKeyword;
        // Strict > keeps the earlier of two equally long matches. No match gives 0, the same code
        // as "ROOT".
        if (StartsWith(text, kw) && kw.size() > bestLen) {
            best = static_cast<int>(i);
            bestLen = kw.size();
        }
    }
    return best < 0 ? 0 : kTypeKeywords[best].m_iType;
}

int FindKeyword(std::span<const KeywordEntry> table, std::string_view text)
{
    int best = -1;
    size_t bestLen = 0;
    for (size_t i = 0; i < table.size(); ++i) {
        const std::string_view kw = table[i].m_szKeyword;
        // A keyword must be a prefix of the text, so anything after it, such as ", 2 }", is
        // ignored.
        if (StartsWith(text, kw) && kw.size() > bestLen) {
            best = static_cast<int>(i);
            bestLen = kw.size();
        }
    }
    return best;
}

int FindKeyword(std::span<const char* const> keywords, std::string_view text)
{
    int best = -1;
    size_t bestLen = 0;
    for (size_t i = 0; i < keywords.size(); ++i) {
        const std::string_view kw = keywords[i];
        if (StartsWith(text, kw) && kw.size() > bestLen) {
            best = static_cast<int>(i);
            bestLen = kw.size();
        }
    }
    return best;
}

std::string IdToText(CompetitionId id, int overrideCountry)
{
    // "None" stays none under another country.
    const int country = (overrideCountry >= 0 && id != 0) ? (overrideCountry & 0xFF) : CompCountry(id);
    // Id 0 gives "{ 0, ROOT, 0 }". The override keeps only its low byte, so 300 writes country 44.
    return StrFormat("{ %d, %s, %d }", country, CompTypeKeyword(CompTypeOf(id)), CompIndex(id));
}

bool ParseIdAt(const char*& p, const char* end, int defaultCountry, CompetitionId& id)
{
    id = 0;
    // With p at or past end, no search is made and the call fails.
    const char* open = p < end ? static_cast<const char*>(std::memchr(p, '{', static_cast<size_t>(end - p))) : nullptr;
    if (!open) {
        p = end;
        return false;
    }
    // The parts of one id end at its closing bracket, so that an id with missing
    // parts does not borrow them from the next one on the line.
    const char* close = static_cast<const char*>(std::memchr(open, '}', static_cast<size_t>(end - open)));
    // An id with no closing bracket reads its parts up to end.
    const char* const stop = close ? close : end;
    const char* q = open + 1;
    int country = ParseDecimalAt(q, stop);
    int type = 0;
    int index = 0;
    const char* comma = static_cast<const char*>(std::memchr(q, ',', static_cast<size_t>(stop - q)));
    if (comma) {
        q = comma + 1;
        const std::string_view rest = SkipBlanks(std::string_view(q, static_cast<size_t>(stop - q)));
        type = CompTypeFromText(rest);
        comma = static_cast<const char*>(std::memchr(q, ',', static_cast<size_t>(stop - q)));
        if (comma) {
            q = comma + 1;
            index = ParseDecimalAt(q, stop);
        }
    }
    // A missing or negative country falls back to the caller's default. A missing type or index
    // stays 0. "{ 3, LEAGUE, 2 }" gives (3 << 24) | (1 << 16) | 2.
    if (country < 0)
        country = defaultCountry;
    id = MakeCompetitionId(country, type, index);
    // p moves past the closing bracket, so repeated calls walk through several ids on one line.
    p = close ? close + 1 : end;
    return true;
}

CompetitionId TextToId(std::string_view text, int defaultCountry)
{
    const char* p = text.data();
    CompetitionId id = 0;
    // The result is ignored because ParseIdAt has already set id to 0 when no "{" is found.
    ParseIdAt(p, text.data() + text.size(), defaultCountry, id);
    return id;
}

const char* KeywordOf(std::span<const KeywordEntry> table, uint32_t value)
{
    for (const auto& e : table) {
        // Flag entries are skipped, so a flag value is never taken as an enumeration keyword.
        if (!e.m_bFlag && e.m_u32Value == value)
            return e.m_szKeyword;
    }
    return "";
}

std::string FormatEnumFlags(std::span<const KeywordEntry> table, uint32_t value)
{
    uint32_t flagBits = 0;
    for (const auto& e : table) {
        if (e.m_bFlag)
            flagBits |= e.m_u32Value;
    }
    // Only the bits not owned by any flag entry pick the enumeration keyword.
    const uint32_t rest = value & ~flagBits;
    std::string out = KeywordOf(table, rest);
    // A value without a keyword is kept as a number rather than lost.
    if (out.empty() && rest != 0)
        out = std::to_string(rest);
    for (const auto& e : table) {
        // A flag is written only when all of its bits are set. Each flag adds a comma, even when
        // the enumeration part is empty.
        if (e.m_bFlag && (value & e.m_u32Value) == e.m_u32Value) {
            out += ',';
            out += e.m_szKeyword;
        }
    }
    return out;
}

std::string FormatBitSet(std::span<const KeywordEntry> table, uint32_t value)
{
    if (value == 0)
        return "0";
    std::string out;
    uint32_t unnamed = 0;
    // Bits are visited from lowest to highest. 0x81 gives "BEG_1ST_LEG, 128", because bit 128 has
    // no entry.
    for (int bit = 0; bit < 32; ++bit) {
        const uint32_t mask = 1u << bit;
        if (!(value & mask))
            continue;
        const char* kw = nullptr;
        for (const auto& e : table) {
            // Only entries whose value is exactly this one bit can match. The flag marker is not
            // consulted.
            if (e.m_u32Value == mask) {
                kw = e.m_szKeyword;
                break;
            }
        }
        if (!kw) {
            unnamed |= mask;
            continue;
        }
        if (!out.empty())
            out += ", ";
        out += kw;
    }
    // Bits without a keyword are carried as one number so they survive a save.
    if (unnamed) {
        if (!out.empty())
            out += ", ";
        out += std::to_string(unnamed);
    }
    return out;
}

uint32_t ParseKeyword(std::span<const KeywordEntry> table, std::string_view text)
{
    const int i = FindKeyword(table, SkipBlanks(text));
    // A piece that no keyword starts gives 0, so it adds nothing to the result.
    return i < 0 ? 0 : table[static_cast<size_t>(i)].m_u32Value;
}

uint32_t ParseFlags(std::span<const KeywordEntry> table, std::string_view text)
{
    uint32_t value = 0;
    while (true) {
        // Splits at every comma. In " BEG_1ST_LEG, 128" the first piece matches a keyword and the
        // second is read as the number 128, giving 129.
        const size_t comma = text.find(',');
        const std::string_view piece = SkipBlanks(text.substr(0, comma));
        uint32_t number = 0;
        if (ParsePlainNumber(piece, number))
            value |= number;
        else
            value |= ParseKeyword(table, piece);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    return value;
}
