/*
 * Builds the TLocaleRow lists that the adaptation grids show, covering international cup names, a
 * country's competitions and league level names, and one club's five texts. ApplyLocaleRows writes
 * edited rows back. A row only locates its text, by competition id, country and level, or club id.
 * Current looks that place up again for each language. It supplies the club rows' texts and lets
 * ApplyLocaleRows skip texts that did not change. Rows whose competition or club no longer exists
 * are skipped, not created.
 */
#include "tools/ClubLocalisation.h"

#include "common/CountrySlots.h"
#include "common/Text.h"
#include "competitions/CompetitionId.h"
#include "competitions/DBCompetition.h"
#include "world/World.h"

#include <algorithm>
#include <cstring>

namespace {

// The width of competition-name rows; Current also cuts by each row's m_iMaxLength.
constexpr int kNameLength = 29;
// Leagues are scanned only up to the first missing index, further competitions at every index up
// to kMaxFurther.
constexpr int kMaxLeagues = 20;
constexpr int kMaxFurther = 64;

// Copies at most width characters and stops at the first NUL, so a full fixed-size buffer without
// a terminator is not overread. "Serie A" at width 4 gives "Seri".
std::string Cut(const char* text, size_t width) { return std::string(text, strnlen(text, width)); }

void AddCompetition(std::vector<TLocaleRow>& rows, const TCompleteWorld& world, CompetitionId id, int label)
{
    const CDBCompetition* node = world.Competitions().Find(id);
    // A competition that does not exist gets no row.
    if (!node)
        return;
    TLocaleRow row;
    row.m_Target = TLocaleRow::Competition;
    row.m_uCompetition = id;
    row.m_iLabel = label;
    row.m_iMaxLength = kNameLength;
    for (int l = 0; l < 5; ++l)
        row.m_astrText[static_cast<size_t>(l)] = Cut(node->GetName(l), kNameLength);
    rows.push_back(row);
}

// The text as the world holds it, cut as the row shows it.
std::string Current(const TCompleteWorld& world, const TLocaleRow& row, int language, bool cut)
{
    const size_t l = static_cast<size_t>(language);
    // Only competition names depend on cut. Level names and club texts are always cut to their
    // fixed widths: level 28, name 29, short name 10, abbreviation 4, town 29, stadium 29.
    auto shown = [&](const char* text, size_t width) { return cut ? Cut(text, width) : std::string(text); };
    switch (row.m_Target) {
    case TLocaleRow::Competition: {
        const CDBCompetition* node = world.Competitions().Find(row.m_uCompetition);
        return node ? shown(node->GetName(language), static_cast<size_t>(row.m_iMaxLength)) : std::string();
    }
    case TLocaleRow::LevelName:
        return Cut(world.Country(row.m_iCountry).m_aaszLevelName[row.m_iIndex][l], 28);
    default: break;
    }
    // Every remaining target is a club text, so the club is found through the country encoded in
    // its id.
    const CClub* club = world.Country(ClubCountryOf(row.m_uClub)).FindClub(row.m_uClub);
    if (!club)
        return std::string();
    switch (row.m_Target) {
    case TLocaleRow::ClubName: return Cut(club->m_aszName[l], 29);
    case TLocaleRow::ClubShortName: return Cut(club->m_aszShortName[l], 10);
    case TLocaleRow::ClubAbbreviation: return Cut(club->m_aszAbbreviation[l], 4);
    case TLocaleRow::ClubTown: return Cut(club->m_aszTown[l], 29);
    case TLocaleRow::ClubStadium: return Cut(club->m_aszStadiumName[l], 29);
    default: return std::string();
    }
}

}  // namespace

bool TLocaleRow::SameTarget(const TLocaleRow& other) const
{
    // Every locating field is compared, including the ones the target does not use, so rows rely
    // on leaving those at their zero defaults.
    return m_Target == other.m_Target && m_uCompetition == other.m_uCompetition && m_iCountry == other.m_iCountry &&
           m_iIndex == other.m_iIndex && m_uClub == other.m_uClub;
}

std::vector<TLocaleRow> GlobalLocaleRows(const TCompleteWorld& world)
{
    std::vector<TLocaleRow> rows;
    // The cup as a whole: its cup node. A cup built of rounds and groups only has
    // no name of its own, and no row (its first round's name is not the cup's).
    auto cupNode = [&](int type) -> CompetitionId {
        for (const auto& [id, node] : world.Competitions().Nodes())
            if (CompCountry(id) == INTERNATIONAL_COUNTRY && CompTypeOf(id) == type && node->GetKind() == DB_CUP)
                return id;
        return 0;
    };
    if (const CompetitionId id = cupNode(COMP_CHAMPIONSLEAGUE))
        AddCompetition(rows, world, id, 485);
    if (const CompetitionId id = cupNode(COMP_UEFA_CUP))
        AddCompetition(rows, world, id, 973);
    return rows;
}

std::vector<TLocaleRow> CountryLocaleRows(const TCompleteWorld& world, int country)
{
    std::vector<TLocaleRow> rows;
    // Slot 0 and ids at or past COUNTRY_COUNT are not countries and give no rows.
    if (country < 1 || country >= COUNTRY_COUNT)
        return rows;
    AddCompetition(rows, world, MakeCompetitionId(country, COMP_FA_CUP, 0), 969);
    AddCompetition(rows, world, MakeCompetitionId(country, COMP_SUPERCUP, 0), 970);
    // Up to four league cups, each added only if its node exists.
    for (int k = 0; k < 4; ++k)
        AddCompetition(rows, world, MakeCompetitionId(country, COMP_LE_CUP, k), 971);
    const CCountry& c = world.Country(country);
    for (int level = 0; level < 5; ++level) {
        bool named = false;
        // A level gets a row as soon as any one of the five languages has a non-empty name.
        for (int l = 0; l < 5; ++l)
            named = named || c.m_aaszLevelName[level][l][0] != '\0';
        if (!named)
            continue;
        TLocaleRow row;
        row.m_Target = TLocaleRow::LevelName;
        row.m_iCountry = country;
        row.m_iIndex = level;
        row.m_iLabel = 979;
        row.m_iMaxLength = 28;
        for (int l = 0; l < 5; ++l)
            row.m_astrText[static_cast<size_t>(l)] = Cut(c.m_aaszLevelName[level][l], 28);
        rows.push_back(row);
    }
    for (int i = 0; i < kMaxLeagues; ++i) {
        const CompetitionId id = MakeCompetitionId(country, COMP_LEAGUE, i);
        // The first missing league index ends the scan, so leagues are expected without gaps.
        if (!world.Competitions().Find(id))
            break;
        AddCompetition(rows, world, id, 972);
    }
    for (int i = 0; i < kMaxFurther; ++i)
        AddCompetition(rows, world, MakeCompetitionId(country, COMP_RELEGATION, i), 786);
    return rows;
}

std::vector<TLocaleRow> ClubLocaleRows(const TCompleteWorld& world, uint32_t clubId)
{
    std::vector<TLocaleRow> rows;
    // Extra bits above CLUB_ID_MASK are dropped, so the rows hold the bare id that FindClub is
    // given.
    const uint32_t id = clubId & CLUB_ID_MASK;
    const CClub* club = world.Country(ClubCountryOf(id)).FindClub(id);
    if (!club)
        return rows;
    // The widths here match the cuts in Current, so each row's starting texts equal what
    // ApplyLocaleRows later compares against.
    const struct {
        TLocaleRow::Target target;
        int label;
        int length;
    } kinds[] = {{TLocaleRow::ClubName, 848, 29},
                 {TLocaleRow::ClubShortName, 975, 10},
                 {TLocaleRow::ClubAbbreviation, 976, 4},
                 {TLocaleRow::ClubTown, 977, 29},
                 {TLocaleRow::ClubStadium, 978, 29}};
    for (const auto& k : kinds) {
        TLocaleRow row;
        row.m_Target = k.target;
        row.m_uClub = id;
        row.m_iLabel = k.label;
        row.m_iMaxLength = k.length;
        for (int l = 0; l < 5; ++l)
            row.m_astrText[static_cast<size_t>(l)] = Current(world, row, l, true);
        rows.push_back(row);
    }
    return rows;
}

bool ApplyLocaleRows(TCompleteWorld& world, const std::vector<TLocaleRow>& rows)
{
    bool changed = false;
    for (const TLocaleRow& row : rows) {
        for (int l = 0; l < 5; ++l) {
            // A negative m_iMaxLength counts as 0, giving an empty text.
            const std::string text =
                row.m_astrText[static_cast<size_t>(l)].substr(0, static_cast<size_t>(std::max(row.m_iMaxLength, 0)));
            // The world's text is compared cut to the same width. An unedited competition name
            // longer than 29 characters therefore matches its cut form and is not rewritten
            // shorter.
            if (text == Current(world, row, l, true))
                continue;
            const size_t li = static_cast<size_t>(l);
            if (row.m_Target == TLocaleRow::Competition) {
                CDBCompetition* node = world.Competitions().Find(row.m_uCompetition);
                if (!node)
                    continue;
                // Competition names and club names go through their setters; the other texts are
                // copied into their fixed arrays.
                node->SetName(l, text);
            } else if (row.m_Target == TLocaleRow::LevelName) {
                CopyFixedText(world.Country(row.m_iCountry).m_aaszLevelName[row.m_iIndex][li], text);
            } else {
                CClub* club = world.Country(ClubCountryOf(row.m_uClub)).FindClub(row.m_uClub);
                if (!club)
                    continue;
                switch (row.m_Target) {
                case TLocaleRow::ClubName: club->SetName(l, text.c_str()); break;
                case TLocaleRow::ClubShortName: club->SetShortName(l, text.c_str()); break;
                case TLocaleRow::ClubAbbreviation: CopyFixedText(club->m_aszAbbreviation[li], text); break;
                case TLocaleRow::ClubTown: CopyFixedText(club->m_aszTown[li], text); break;
                case TLocaleRow::ClubStadium: CopyFixedText(club->m_aszStadiumName[li], text); break;
                default: break;
                }
            }
            // Set for every language actually written, not once per row.
            changed = true;
        }
    }
    return changed;
}
