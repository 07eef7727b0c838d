#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CClub;
class CStadium;
class CTabbedConfig;
class CTextList;

// The rules the club editor applies to what the user enters; the dialog only
// moves values between these and its controls.

constexpr int CLUB_FOUNDING_YEAR_MIN = 1800;
constexpr int CLUB_FOUNDING_YEAR_MAX = 2006;
int ClampFoundingYear(int year);

// Initial capital as spin positions 0..2200: position x 100 000 - 20 000 000.
constexpr int CLUB_CAPITAL_POSITION_MAX = 2200;
constexpr int32_t CLUB_CAPITAL_STEP = 100000;
constexpr int32_t CLUB_CAPITAL_OFFSET = 20000000;
int32_t CapitalOfPosition(int position);
// The position a capital is shown at (rounded down, clamped into 0..2200).
int PositionOfCapital(int64_t capital);
// Puts the capital of the position into the club, unless the club's capital already
// shows at that position: a capital between two steps is kept as it is.
void ApplyCapitalPosition(CClub& club, int position);
// "200.000.000 €", "-20.000.000 €".
std::string FormatMoney(int64_t amount);

// Points for the new season, -30..0; the points flags follow them.
constexpr int CLUB_START_POINTS_MIN = -30;
void SetStartPoints(CClub& club, int points);

constexpr int CLUB_PRESTIGE_MAX = 20;
constexpr int CLUB_FACILITY_MAX = 5;

// ---- grammar of names ------------------------------------------------------------------
enum ClubArticleText : int { ARTICLE_NAME, ARTICLE_FAN_TERM, ARTICLE_FAN_TERM2, ARTICLE_TEXTS };
// How many articles and sentence forms a language has (language 0..4).
int ArticleCount(int language);
int NameFormCount(int language);
// The article shown for an index ("" for none or an unknown index).
const char* ArticleText(int language, int index);
// The next index, wrapping to 0 at the language's count (also from an index
// beyond it, as older files may hold).
uint8_t NextArticle(int language, uint8_t index);
uint8_t NextNameForm(int language, uint8_t index);
// The sample sentence under "Uso in una frase" for the club's name in a language,
// built from its article and sentence form.
std::string NameUsageSentence(const CClub& club, int language);

// ---- colours --------------------------------------------------------------------------
// The 0xRRGGBB of a colour list entry, nothing for a row the list lacks.
std::optional<uint32_t> TeamColourOf(const CTextList& list, int row);
// A column (0 foreground, 1 background) of the interface colour table's entry key.
std::optional<uint32_t> GuiColourOf(const CTabbedConfig& table, int key, int column);
// The club colours the badge page edits: bytes of the badge settings. Colour 0
// (kit colour table) and 2 (merchandise table) only reach as far as the repair
// keeps them; 3 and 4 are keys of the interface colour table.
enum ClubColourSlot : int { CLUB_COLOUR_TEAM = 0, CLUB_COLOUR_MERCHANDISE = 2, CLUB_COLOUR_HEADER = 3,
                            CLUB_COLOUR_BACKGROUND = 4 };
int ClubColourLimit(int slot);

// ---- location -------------------------------------------------------------------------
struct TCoordinate {
    int m_iDegrees = 0;
    int m_iMinutes = 0;
    bool m_bNegative = false;  // south or west
    bool operator==(const TCoordinate&) const = default;
};
TCoordinate SplitCoordinate(int32_t value);
// degrees into 0..maxDegrees, minutes into 0..59 (0 at the maximum degrees).
int32_t MakeCoordinate(const TCoordinate& c, int maxDegrees);

// ---- history ------------------------------------------------------------------------
// "3:1" or "3-1" into own and opponent goals (each -128..127); nothing for other text.
std::optional<std::pair<int, int>> ParseRecordScore(std::string_view text);
std::string FormatRecordScore(int own, int opponent);

// ---- stadium ------------------------------------------------------------------------
// The stadium chosen from a country's list becomes the club's: its name in every
// language and its capacity (at most 150 000).
void ApplyStadium(CClub& club, const CStadium& stadium);
