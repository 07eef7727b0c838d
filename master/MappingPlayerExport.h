#pragma once

#include <string>

class CCompetitionRegistry;
class IUserPrompt;
class TCompleteWorld;

// The mapping export of the world's clubs and players for the sibling product's
// database, written beside a master-file build with "exporttoworlddb".
constexpr const char* MAPPING_PLAYER_FILE_NAME = "MappingPlayer.txt";

// The lines of the export: for every country and each of its first six leagues, the
// league's clubs (no reserve teams) sorted by their English name, case-insensitively;
// per club "0,<league>,<club id>,<club>" and then one line per squad player. Texts in
// English where there is a choice; a comma inside a text becomes ';' so that every
// line keeps its fields. CR LF line ends.
std::string MappingPlayerText(const TCompleteWorld& world, const CCompetitionRegistry& competitions);

// Appends the export to "MappingPlayer.txt" in dir (the start-up moved an older one
// aside). The file is replaced only once the longer version is complete; when it cannot
// be written, string 234 with the file name is told and what was there stays.
bool AppendMappingPlayerFile(const std::string& dir, const TCompleteWorld& world,
                             const CCompetitionRegistry& competitions, IUserPrompt& prompt);
