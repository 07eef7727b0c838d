#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Competition id: bits 24-31 country, bits 16-23 type code, bits 0-15 index; 0 is none.
using CompetitionId = uint32_t;

enum CompType : int {
    COMP_ROOT = 0,
    COMP_LEAGUE = 1,
    COMP_FA_CUP = 3,
    COMP_LE_CUP = 4,
    COMP_CHALLENGE_SHIELD = 5,
    COMP_CONFERENCE_CUP = 6,
    COMP_SUPERCUP = 7,
    COMP_RELEGATION = 8,
    COMP_CHAMPIONSLEAGUE = 9,
    COMP_UEFA_CUP = 10,
    COMP_TOYOTA = 11,
    COMP_EURO_SUPERCUP = 12,
    COMP_WORLD_CLUB_CHAMP = 13,
    COMP_UIC = 14,
    COMP_QUALI_WC = 15,
    COMP_QUALI_EC = 16,
    COMP_WORLD_CUP = 17,
    COMP_EURO_CUP = 18,
    COMP_REL1 = 19,
    COMP_REL2 = 20,
    COMP_REL3 = 21,
    COMP_INDOOR = 22,
    COMP_FRIENDLY = 23,
    COMP_POOL = 24,
    COMP_SWITZERLAND = 26,  // nodes read from a DB_SWITZERLAND record; no keyword
};

// Node kinds; the kind names the class and the record type keyword.
enum CompKind : int {
    DB_ROOT = 0,
    DB_LEAGUE = 1,
    DB_SPARE = 2,
    DB_CUP = 3,
    DB_ROUND = 4,
    DB_POOL = 5,
};

constexpr int INTERNATIONAL_COUNTRY = 250;
// A country's leagues, relegation nodes and pools have the indices 0..19; only the
// leagues up to the first gap count.
constexpr int COUNTRY_MAX_LEAGUES = 20;
constexpr CompetitionId INTERNATIONAL_ROOT_ID = 0xFA000000u;

constexpr CompetitionId MakeCompetitionId(int country, int type, int index)
{
    return (static_cast<uint32_t>(country & 0xFF) << 24) | (static_cast<uint32_t>(type & 0xFF) << 16) |
           static_cast<uint32_t>(index & 0xFFFF);
}
constexpr int CompCountry(CompetitionId id) { return static_cast<int>(id >> 24); }
constexpr int CompTypeOf(CompetitionId id) { return static_cast<int>((id >> 16) & 0xFF); }
constexpr int CompIndex(CompetitionId id) { return static_cast<int>(id & 0xFFFF); }
// The id with its country byte replaced; 0 stays 0 and a negative country changes nothing.
constexpr CompetitionId WithCountry(CompetitionId id, int country)
{
    if (id == 0 || country < 0)
        return id;
    return (id & 0x00FFFFFFu) | (static_cast<uint32_t>(country & 0xFF) << 24);
}

// Round codes (ROUND_*).
enum RoundCode : int {
    ROUND_QUALI = 1,
    ROUND_QUALI2 = 2,
    ROUND_QUALI3 = 3,
    ROUND_PREROUND1 = 4,
    ROUND_1 = 5,
    ROUND_2 = 6,
    ROUND_3 = 7,
    ROUND_4 = 8,
    ROUND_5 = 9,
    ROUND_GROUP1 = 10,
    ROUND_GROUP2 = 11,
    ROUND_LAST_16 = 12,
    ROUND_QUARTERFINAL = 13,
    ROUND_SEMIFINAL = 14,
    ROUND_FINAL = 15,
};

constexpr uint8_t REL_RULE_INDOOR = 32;
constexpr uint8_t REL_RULE_TAKE_POINTS = 128;

enum PoolSort : int {
    POOL_SORT_INDOOR = 1,
    POOL_SORT_NAT_UEFA5 = 2,
    POOL_SORT_MAP_NORTH_SOUTH = 3,
    POOL_SORT_MAP_WEST_EAST = 4,
    POOL_SORT_MAP_LEAGUE = 5,
    POOL_SORT_NATIONALITY = 6,
    POOL_SORT_BEST_TAB_POS = 7,
    POOL_SORT_COUNTRY_STRENGTH = 8,
    POOL_SORT_UEFA5_SHUFFLE = 9,
    POOL_SORT_RANDOM = 10,
    POOL_SORT_LAST_16 = 11,
    POOL_SORT_NORTH_SOUTH = 12,
};
constexpr uint16_t POOL_RESERVE_TEAMS = 0x8000;

constexpr uint32_t BEG_1ST_LEG = 1;
constexpr uint32_t BEG_2ND_LEG = 2;
constexpr uint32_t BEG_WITH_1_LEG = 1;
constexpr uint32_t BEG_WITH_2_LEG = 2;
constexpr uint32_t BEG_WITH_REPLAY = 4;
constexpr uint32_t BEG_WITH_EXTRA_TIME = 8;
constexpr uint32_t BEG_WITH_GOLDEN_GOAL = 16;
constexpr uint32_t BEG_WITH_PENALTY = 32;
constexpr uint32_t BEG_END = 64;
constexpr uint32_t BEG_1ST_PLAYED = 256;
constexpr uint32_t BEG_2ND_PLAYED = 512;
constexpr uint32_t BEG_EXTRA_TIME = 4096;
constexpr uint32_t BEG_GOLDEN_GOAL = 8192;
constexpr uint32_t BEG_PENALTY = 16384;
constexpr uint32_t BEG_FINISHED = 32768;
constexpr uint32_t BEG_WITH_SILVER_GOAL = 0x4000000;
constexpr uint32_t BEG_WITHOUT_AWAY_GOAL = 0x8000000;
constexpr uint32_t BEG_NO_SHUFFLE = 0x10000000;
constexpr uint32_t BEG_NO_PREMIERLEAGUE_TEAMS = 0x20000000;

// One entry of a keyword table for flags and enumerations.
struct KeywordEntry {
    const char* m_szKeyword;
    bool m_bFlag;
    uint32_t m_u32Value;
};

std::span<const KeywordEntry> RoundCodeKeywords();
std::span<const KeywordEntry> RelRuleKeywords();
std::span<const KeywordEntry> PoolSortKeywords();
std::span<const KeywordEntry> BegFlagKeywords();

// Keyword of a type code; "" when the code has none.
const char* CompTypeKeyword(int type);
// Type code of the keyword that starts text; 0 when none does.
int CompTypeFromText(std::string_view text);

// Index of the table entry whose keyword starts text, or -1. Where several do, the
// longest wins, so that ROUND_QUALI2 is not taken for ROUND_QUALI.
int FindKeyword(std::span<const KeywordEntry> table, std::string_view text);
// Same over a plain list of keywords.
int FindKeyword(std::span<const char* const> keywords, std::string_view text);

// "{ %d, %s, %d }"; a country of 0 or more replaces the id's own (id 0 stays as it is).
std::string IdToText(CompetitionId id, int overrideCountry = -1);
// Parses the first id text in text; a negative country gives defaultCountry. Text
// without "{" gives 0.
CompetitionId TextToId(std::string_view text, int defaultCountry);
// Parses the id text that starts at the next "{" from p; p moves past its closing
// bracket (or to the end of what was read). False when no "{" follows.
bool ParseIdAt(const char*& p, const char* end, int defaultCountry, CompetitionId& id);

// Enumeration with flags (relegation rule, pool sort mode), e.g. REL_RULE_2,REL_RULE_TAKE_POINTS.
std::string FormatEnumFlags(std::span<const KeywordEntry> table, uint32_t value);
// Bit set (BEG_* words): keywords joined by ", "; 0 is "0".
std::string FormatBitSet(std::span<const KeywordEntry> table, uint32_t value);
// Parses either form: pieces split at commas, each looked up by keyword; a piece
// that is a plain number adds its value; anything else adds nothing.
uint32_t ParseFlags(std::span<const KeywordEntry> table, std::string_view text);
// The value of the keyword that starts text (leading blanks skipped); 0 when none.
uint32_t ParseKeyword(std::span<const KeywordEntry> table, std::string_view text);
// Keyword of the first non-flag entry with the value; "" when none.
const char* KeywordOf(std::span<const KeywordEntry> table, uint32_t value);
