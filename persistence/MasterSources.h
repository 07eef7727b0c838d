#pragma once

#include <string>

class CCompetitionRegistry;

// Reads the competition trees of countries 1 to 206 from the country files of a
// database directory into the registry (the world carries them only as text). A
// missing or unreadable country file adds nothing; returns the number of countries
// whose competition section was read.
int LoadMasterCompetitionTrees(const std::string& databaseDir, CCompetitionRegistry& registry);
