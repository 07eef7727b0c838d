#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TCompleteWorld;

// One club player of the world, as the duplicate finder collects them.
struct TDoubleEntry {
    uint32_t m_uPersonId = 0;
    uint32_t m_uClubId = 0;
    int m_iCountry = 0;
};

// Every member (staff kind 0) of every club of countries 1..206, national teams
// left out, sorted by last name, then first name, by collation (case-insensitive).
// Names equal under collation are ordered by their bytes, so that identical names
// always end up next to each other; the rest keeps the order of the world.
std::vector<TDoubleEntry> CollectDoubleEntries(const TCompleteWorld& world);

// Which pairs are shown.
struct TDoubleFilter {
    enum Kind { All, Country, Club } m_Kind = All;
    int m_iCountry = 0;      // with Country
    uint32_t m_uClubId = 0;  // with Club
    bool m_bSameBirthDate = false;
};

struct TDoublePair {
    TDoubleEntry m_First;
    TDoubleEntry m_Second;
};

// Neighbours of the sorted collection whose last and first names are equal byte for
// byte (and, when asked, their dates of birth), when either player is from the
// filter's country or club. Three equal names give two pairs.
std::vector<TDoublePair> FindDoublePairs(const TCompleteWorld& world, const std::vector<TDoubleEntry>& sorted,
                                         const TDoubleFilter& filter);

// The seven columns of the list.
enum DoubleColumn : int {
    DOUBLECOL_NAME,
    DOUBLECOL_CLUB1,
    DOUBLECOL_CLUB2,
    DOUBLECOL_BIRTH1,
    DOUBLECOL_BIRTH2,
    DOUBLECOL_POS1,
    DOUBLECOL_POS2,
    DOUBLECOL_COUNT,
};

struct TDoubleRow {
    TDoublePair m_Pair;
    std::array<std::string, DOUBLECOL_COUNT> m_astrText;
    std::array<int32_t, 2> m_aBirth{};
    std::array<int, 2> m_aPosition{};
};

// Headers: "Nome", then "Club 1", "Club 2", "Data di nascita 1", ... from the
// string table.
std::array<std::string, DOUBLECOL_COUNT> DoubleHeaders();
// "%s, %s" (last, first), "%s (%s)" (club, country) twice, the two dates, the two
// position abbreviations, in the language's names.
TDoubleRow MakeDoubleRow(const TCompleteWorld& world, const TDoublePair& pair, int language);
// Texts by collation, dates by day, positions by number; ties keep their order.
void SortDoubleRows(std::vector<TDoubleRow>& rows, int column, bool ascending);

// The list as a file: tab-separated, aligned with spaces, or XML. Title on top,
// header line, one line per pair; lines end in CR LF. Texts stay Windows-1252
// (the XML says so in its declaration).
enum DoubleExportFormat : int { DOUBLEEXPORT_TABS, DOUBLEEXPORT_SPACES, DOUBLEEXPORT_XML };
std::string DoubleListText(const std::vector<TDoubleRow>& rows, const std::string& title, int format);

// Takes a duplicate out of the world: out of his club's squad and the free-agent
// list, and out of the person register. False when there is no such person.
bool RemoveDuplicatePlayer(TCompleteWorld& world, uint32_t personId);
