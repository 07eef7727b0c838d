#pragma once

#include "competitions/DBCompetition.h"

#include <vector>

class CCompetitionRegistry;

// The nodes of a country in the order of the competition part of its master body: the
// pools, the relegation nodes and the leagues (each type from index 0 up to the first
// missing one, at most 20), then the national cup, the league cups 0..3 and the super
// cup where they exist.
std::vector<const CDBCompetition*> MasterCompetitionNodes(const CCompetitionRegistry& registry, int country);

// The game records of those nodes, one after the other (the end marks are the
// caller's).
void WriteMasterCompetitions(const TCompExportContext& ctx, const CCompetitionRegistry& registry, int country);
