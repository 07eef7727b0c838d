#pragma once

#include "competitions/CompetitionId.h"
#include "competitions/CompetitionText.h"

#include <string>
#include <string_view>

class CKLFile;
class CCompetitionRegistry;
class IUserPrompt;

// The fixed competition definitions of the installation live in its "script"
// folder. They are read, never written.
std::string ScriptFolder(const std::string& workingDir);
// name inside the script folder, found case-insensitively as a Windows
// installation may spell it otherwise.
std::string ScriptFilePath(const std::string& scriptDir, std::string_view name);

// Message 234 with the path as the program shows it (backslashes).
void ReportUnreadableScript(IUserPrompt* prompt, const std::string& path);

// ---- the international level ----------------------------------------------------------------

// The four international files, in reading order.
enum InternationalFile : int {
    INTL_EUROPEAN_CUP = 0,  // "EuropeanCup.txt", sections EURO<k>
    INTL_SOUTH_AM_CUP,      // "SouthAmCup.txt", sections SOUTHAM<k>
    INTL_QUALI_EC,          // "QualiEC.txt", sections QUALI_EC<k>
    INTL_WORLD_CUP,         // "WC.txt", sections WORLD_CUP<k>
    INTL_FILE_COUNT
};
const char* InternationalFileName(int file);
const char* InternationalSectionName(int file);

// The international match dates: one day-kind array of each file.
struct TInternationalDayKinds {
    DayKindArray m_aDayKinds[INTL_FILE_COUNT] = {};
    void Clear();
    bool operator==(const TInternationalDayKinds&) const = default;
};

// Reads one opened international file with the version-0 record layouts; its nodes
// hang below the international root (a negative country in an id means 250) and
// mark their days in dayKinds. Returns the number of nodes registered.
int ReadInternationalFile(CKLFile& file, CCompetitionRegistry& registry, int which, DayKindArray& dayKinds);

// Builds the international level: clears the day kinds, registers the international
// root and reads the four files from scriptDir. A file that cannot be opened is
// reported with message 234 and passed over. True when all four were read.
bool LoadInternationalCompetitions(CCompetitionRegistry& registry, const std::string& scriptDir,
                                   TInternationalDayKinds& dayKinds, IUserPrompt* prompt);

// ---- league-system scripts -----------------------------------------------------------------

// "Lg<n>.txt".
std::string LeagueSystemScriptName(int n);

// Reads the bytes of a league-system script (sections LG<k>, version-0 layouts)
// into the tree of the country whose root id is given: a negative country in an id
// means that country. Records of another country are passed over, so that a script
// never replaces what other countries hold. Returns the number of nodes registered.
int ReadLeagueSystemScript(std::string_view bytes, CCompetitionRegistry& registry, CompetitionId countryRoot);

// Reads "<scriptDir>/Lg<n>.txt" as above. When it cannot be read, message 234 goes
// to prompt and the result is false. The caller removes the country's leagues,
// relegation competitions and pools before and derives the level names after.
bool LoadLeagueSystemScript(CCompetitionRegistry& registry, CompetitionId countryRoot, int n,
                            const std::string& scriptDir, IUserPrompt* prompt, int* registered = nullptr);
