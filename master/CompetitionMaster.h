#pragma once

#include "competitions/DBCompetition.h"

#include <vector>

class CCompetitionRegistry;

// The nodes of a country in the order of the competition part of its master body: the
// pools, the relegation nodes and the leagues, then the cups; the same nodes as the
// country file holds, so that a pool a script numbers from 1 reaches the game too.
std::vector<const CDBCompetition*> MasterCompetitionNodes(const CCompetitionRegistry& registry, int country);

// The game records of those nodes, one after the other (the end marks are the
// caller's).
void WriteMasterCompetitions(const TCompExportContext& ctx, const CCompetitionRegistry& registry, int country);
