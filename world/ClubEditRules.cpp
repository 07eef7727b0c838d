/*
 * Turns what the club editor's controls hold into club values and back: clamped founding years,
 * capital spin positions and money text, start points with their flags, article and sentence-form
 * cycling with a sample sentence, colour lookups, packed coordinates, record scores and the
 * stadium chosen for a club. The functions keep no state of their own; the grammar tables are
 * built once, on first use, as function statics. Functions taking a CClub write its fields
 * directly, except the capital, which goes through the club's SetCapital.
 */
#include "world/ClubEditRules.h"

#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/Club.h"
#include "world/Stadium.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <vector>

int ClampFoundingYear(int year)
{
    return std::clamp(year, CLUB_FOUNDING_YEAR_MIN, CLUB_FOUNDING_YEAR_MAX);
}

int32_t CapitalOfPosition(int position)
{
    // Example: position 200 gives 200 × 100 000 − 20 000 000 = 0. Position 0 gives −20 000 000 and
    // 2200 gives 200 000 000. Any position outside the range is clamped first.
    const int p = std::clamp(position, 0, CLUB_CAPITAL_POSITION_MAX);
    return p * CLUB_CAPITAL_STEP - CLUB_CAPITAL_OFFSET;
}

int PositionOfCapital(int64_t capital)
{
    // Reverses CapitalOfPosition by adding the offset back before dividing by the step.
    const int64_t shifted = capital + CLUB_CAPITAL_OFFSET;
    // Rounded down, also below zero.
    int64_t position = shifted / CLUB_CAPITAL_STEP;
    // C++ division truncates toward zero, so a negative value with a remainder needs one more step
    // down. Capital −20 000 001 shifts to −1 and divides to 0, becomes −1 here, and is then
    // clamped to 0.
    if (shifted < 0 && shifted % CLUB_CAPITAL_STEP != 0)
        --position;
    return static_cast<int>(std::clamp<int64_t>(position, 0, CLUB_CAPITAL_POSITION_MAX));
}

void ApplyCapitalPosition(CClub& club, int position)
{
    // Clamped positions are compared, so an off-step capital survives while the spin stays where
    // it shows. 150 050 000 shows at position 1700 ((150 050 000 + 20 000 000) / 100 000, rounded
    // down), and leaving the spin at 1700 keeps it unchanged.
    if (std::clamp(position, 0, CLUB_CAPITAL_POSITION_MAX) == PositionOfCapital(club.m_iCapital))
        return;
    club.SetCapital(CapitalOfPosition(position));
}

std::string FormatMoney(int64_t amount)
{
    // Groups the absolute value's digits in threes from the right: a dot goes before digit i
    // whenever the count of digits from i to the end is a multiple of three, so 20000000 gives
    // "20.000.000". The sign is put back in front afterwards.
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += '.';
        grouped += digits[i];
    }
    // The euro sign is byte 0x80 in Windows-1252.
    return (amount < 0 ? "-" : "") + grouped + " \x80";
}

void SetStartPoints(CClub& club, int points)
{
    // Start points are never positive: 5 clamps to 0 and −40 to −30. The two low bits of the
    // points flags are set for any nonzero value and cleared for zero; the other flag bits are
    // kept.
    const int p = std::clamp(points, CLUB_START_POINTS_MIN, 0);
    club.m_s8StartPoints = static_cast<int8_t>(p);
    if (p != 0)
        club.m_u8PointsFlags = static_cast<uint8_t>(club.m_u8PointsFlags | 0x03);
    else
        club.m_u8PointsFlags = static_cast<uint8_t>(club.m_u8PointsFlags & ~0x03);
}

// ---- grammar ---------------------------------------------------------------------------

namespace {

// Articles per language; the last entry of each is "no article".
const std::vector<const char*>& Articles(int language)
{
    // A club stores, per language, an index into these vectors, so reordering an entry would
    // change the meaning of stored articles.
    static const std::array<std::vector<const char*>, 5> kArticles = {{
        {"der", "die", "das", "die (Plural)", ""},
        {"the", ""},
        {"le", "la", "l'", "les", ""},
        {"el", "la", "los", "las", ""},
        {"il", "lo", "la", "l'", "i", "gli", "le", ""},
    }};
    // A language outside 0..4 is clamped to the nearest table rather than rejected.
    return kArticles[static_cast<size_t>(std::clamp(language, 0, 4))];
}

// Sentence forms: how the name stands after a preposition ("%s" the article and
// name as the article table gives them, "%n" the bare name).
const std::vector<const char*>& NameForms(int language)
{
    // NameUsageSentence expands "%s" and "%n"; the club's stored name form is an index into the
    // language's vector.
    static const std::array<std::vector<const char*>, 5> kForms = {{
        {"Heute spielt %s.", "Heute spielt %n.", "Heute spielen %s."},
        {"Today %s play.", "Today %n play.", "Today %n plays."},
        {"Aujourd'hui joue %s.", "Aujourd'hui joue %n.", "Aujourd'hui jouent %s."},
        {"Hoy juega %s.", "Hoy juega %n.", "Hoy juegan %s."},
        {"Oggi gioca %s.", "Oggi gioca %n.", "Oggi giocano %s."},
    }};
    return kForms[static_cast<size_t>(std::clamp(language, 0, 4))];
}

uint8_t Next(uint8_t index, int count)
{
    // Any index at or past the count wraps to 0, so an out-of-range byte from a file resumes at
    // the first entry. For English articles (count 2): 0 → 1, 1 → 0, 5 → 0.
    return static_cast<uint8_t>(index + 1 >= count ? 0 : index + 1);
}

}  // namespace

int ArticleCount(int language)
{
    return static_cast<int>(Articles(language).size());
}

int NameFormCount(int language)
{
    return static_cast<int>(NameForms(language).size());
}

const char* ArticleText(int language, int index)
{
    const auto& articles = Articles(language);
    // A negative index or one past the table gives "", the same as the "no article" entries.
    return index >= 0 && index < static_cast<int>(articles.size()) ? articles[static_cast<size_t>(index)] : "";
}

uint8_t NextArticle(int language, uint8_t index)
{
    return Next(index, ArticleCount(language));
}

uint8_t NextNameForm(int language, uint8_t index)
{
    return Next(index, NameFormCount(language));
}

std::string NameUsageSentence(const CClub& club, int language)
{
    const int l = std::clamp(language, 0, 4);
    const std::string name = club.m_aszName[l];
    // An article index beyond the language's table gives "", so the bare name is used.
    const char* article = ArticleText(l, club.m_aau8Article[ARTICLE_NAME][l]);
    std::string withArticle = name;
    if (*article) {
        const size_t len = std::strlen(article);
        // An article ending in an apostrophe, such as "l'", joins the name without a space
        // ("l'Academie"); any other is followed by one space ("der X").
        withArticle = article[len - 1] == '\'' ? article + name : std::string(article) + " " + name;
    }
    const auto& forms = NameForms(l);
    const int form = club.m_au8NameForm[l];
    // A stored form beyond the language's table falls back to form 0.
    const char* pattern = forms[static_cast<size_t>(form < static_cast<int>(forms.size()) ? form : 0)];
    std::string out;
    // One pass over the pattern: after a placeholder, ++p skips its letter, and a '%' followed by
    // anything else is copied as is. German form 0 with article "der" and name "X" gives "Heute
    // spielt der X.".
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            out += withArticle;
            ++p;
        } else if (p[0] == '%' && p[1] == 'n') {
            out += name;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// ---- colours --------------------------------------------------------------------------

std::optional<uint32_t> TeamColourOf(const CTextList& list, int row)
{
    // A negative or too-large row gives nothing. Only the low 24 bits of the list colour are kept.
    if (row < 0 || static_cast<size_t>(row) >= list.Count())
        return std::nullopt;
    return list.Colour(static_cast<size_t>(row), 0) & 0xFFFFFFu;
}

std::optional<uint32_t> GuiColourOf(const CTabbedConfig& table, int key, int column)
{
    const CTabbedEntry* entry = table.EntryByKey(key);
    if (!entry || column < 0 || column >= entry->ValueCount())
        return std::nullopt;
    const std::string& text = entry->Value(column);
    uint32_t value = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // The 0x or 0X prefix is skipped only when something follows it; "0x" alone is parsed as "0",
    // leaves "x" unread and so gives nothing.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        begin += 2;
    // The whole remaining text must be hex digits: trailing characters, spaces or an empty value
    // give nothing, and so does a value too large for 32 bits.
    const auto [ptr, ec] = std::from_chars(begin, end, value, 16);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value & 0xFFFFFFu;
}

int ClubColourLimit(int slot)
{
    // The highest value the badge page allows for a slot's colour byte: 23 for the team colour, 4
    // for merchandise, and the full byte range for the interface-table slots and any other.
    switch (slot) {
    case CLUB_COLOUR_TEAM:
        return 23;
    case CLUB_COLOUR_MERCHANDISE:
        return 4;
    default:
        return 255;
    }
}

// ---- location -------------------------------------------------------------------------

TCoordinate SplitCoordinate(int32_t value)
{
    // Degrees sit in the high 16 bits of the magnitude and minutes in the low 16, with the sign
    // kept apart: −(3 × 65536 + 30) splits into 3°, 30', negative. The 64-bit magnitude keeps the
    // negation of the lowest int32 from overflowing.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    return {static_cast<int>(magnitude >> 16), static_cast<int>(magnitude & 0xFFFF), value < 0};
}

int32_t MakeCoordinate(const TCoordinate& c, int maxDegrees)
{
    const int degrees = std::clamp(c.m_iDegrees, 0, maxDegrees);
    // At the maximum degree the minutes are forced to 0 so the value never passes the limit: 90°
    // 15' with maxDegrees 90 becomes 90° 0'.
    const int minutes = degrees == maxDegrees ? 0 : std::clamp(c.m_iMinutes, 0, 59);
    const int32_t magnitude = degrees * 65536 + minutes;
    return c.m_bNegative ? -magnitude : magnitude;
}

// ---- history --------------------------------------------------------------------------

namespace {

std::string_view Trim(std::string_view text)
{
    // Only spaces and tabs are trimmed.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::pair<int, int>> ParseRecordScore(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    // A colon is preferred. A dash is searched from position 1, so a leading minus on the own
    // goals is not taken as the separator: "-1-2" splits at index 2 into −1 and 2.
    size_t sep = trimmed.find(':');
    if (sep == std::string_view::npos)
        sep = trimmed.find('-', 1);
    if (sep == std::string_view::npos)
        return std::nullopt;
    auto number = [](std::string_view part) -> std::optional<int> {
        part = Trim(part);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Each side must be a whole number with nothing after it and must fit the int8_t goal
        // fields of a record; an empty side fails too.
        if (part.empty() || ec != std::errc() || ptr != part.data() + part.size() || value < -128 || value > 127)
            return std::nullopt;
        return value;
    };
    const auto own = number(trimmed.substr(0, sep));
    const auto opponent = number(trimmed.substr(sep + 1));
    if (!own || !opponent)
        return std::nullopt;
    return std::make_pair(*own, *opponent);
}

std::string FormatRecordScore(int own, int opponent)
{
    // Always writes the colon form, which ParseRecordScore reads back.
    return std::to_string(own) + ":" + std::to_string(opponent);
}

// ---- stadium ------------------------------------------------------------------------

void ApplyStadium(CClub& club, const CStadium& stadium)
{
    // All five language slots get the same stadium name.
    for (auto& name : club.m_aszStadiumName)
        CopyFixedText(name, stadium.m_szName);
    // The clamp is done in 64 bits, before narrowing to the club's int32 field.
    club.m_iCapacity = static_cast<int32_t>(std::clamp<int64_t>(stadium.TotalCapacity(), 0, 150000));
}
