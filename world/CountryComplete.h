#pragma once

#include <string>

class CCompetitionRegistry;
class CCountry;

// Whether the country may go into the game: more than 9 entries in its club map, a
// first league of more than 7 teams, and no competition of types 1..23, indices 0..5
// that misses teams or bars reserve teams on its levels.
bool IsMasterCountryComplete(const CCountry& country, const CCompetitionRegistry* competitions);

// Why the country is not complete: the first of the rules above that fails, as a
// short Italian text (Windows-1252) naming competitions in the database language;
// empty when it is complete.
std::string MasterCountryIncompleteReason(const CCountry& country, const CCompetitionRegistry* competitions);

// Whether the country has a league of its own at any of its 20 league indices.
bool CountryHasLeagues(const CCountry& country, const CCompetitionRegistry* competitions);
