#pragma once

#include "world/CountryComplete.h"

#include <cstdint>
#include <vector>

class CCompetitionRegistry;
class CCountry;
struct TMasterContext;

// The leagues of a country as the master file counts them: type 1 from index 0 up to
// the first missing one (at most 20).
std::vector<const class CDBLeague*> MasterCountryLeagues(const CCompetitionRegistry* competitions, int country);

// The country's header block; returns whether the country is complete.
bool WriteMasterCountryHeader(TMasterContext& context, const CCountry& country);

// The country's body block: its settings, competitions, clubs in the game's numbering,
// referees, free staff and player pool. Completes the level ratings of the country
// below its deepest league level (they stay completed).
void WriteMasterCountryBody(TMasterContext& context, CCountry& country);
