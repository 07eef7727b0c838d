#pragma once

class CCompetitionRegistry;
class CCountry;

// Whether the country may go into the game: more than 9 entries in its club map, a
// first league of more than 7 teams, and no competition of types 1..23, indices 0..5
// that misses teams or bars reserve teams on its levels.
bool IsMasterCountryComplete(const CCountry& country, const CCompetitionRegistry* competitions);
