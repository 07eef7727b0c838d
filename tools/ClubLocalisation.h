#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class TCompleteWorld;

// The rows of the club-name adaptation grids: what each row names in the world, its
// label (a string-table number), the longest text it takes and its five texts.
struct TLocaleRow {
    enum Target {
        Competition,  // a competition node's name (m_uCompetition)
        LevelName,    // a league level's name (m_iCountry, m_iIndex)
        ClubName,     // the club's name (m_uClub), both copies
        ClubShortName,
        ClubAbbreviation,
        ClubTown,
        ClubStadium,
    };
    Target m_Target = Competition;
    uint32_t m_uCompetition = 0;
    int m_iCountry = 0;
    int m_iIndex = 0;
    uint32_t m_uClub = 0;
    int m_iLabel = 0;
    int m_iMaxLength = 29;
    std::array<std::string, 5> m_astrText;

    // The same place in the world (texts aside).
    bool SameTarget(const TLocaleRow& other) const;
};

// "Champions League" and "Coppa Europea": the names of the world's two main
// international cups, from their cup nodes (no row for a cup without one).
std::vector<TLocaleRow> GlobalLocaleRows(const TCompleteWorld& world);
// The country's national cup, super cup, league cups, named league levels, leagues
// (up to 20) and further competitions (up to 64) that exist.
std::vector<TLocaleRow> CountryLocaleRows(const TCompleteWorld& world, int country);
// Name, short name, abbreviation, city and stadium name of the club.
std::vector<TLocaleRow> ClubLocaleRows(const TCompleteWorld& world, uint32_t clubId);

// Writes the rows back, each text cut to the row's length. Only texts that differ
// from what the world holds are written, so a text longer than the grid shows
// (a competition name) stays whole unless it was edited. Returns whether anything
// changed.
bool ApplyLocaleRows(TCompleteWorld& world, const std::vector<TLocaleRow>& rows);
