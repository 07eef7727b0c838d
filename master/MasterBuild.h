#pragma once

#include "master/CountryMaster.h"
#include "master/MasterClubNumbers.h"
#include "master/MasterNames.h"

#include <cstdint>
#include <string>
#include <vector>

class CClub;
class CCompetitionRegistry;
class CMasterWriter;
class CTabbedConfig;
class CTextList;
class IProgressSink;
class IUserPrompt;
class TCompleteWorld;
struct TRulesBlock;

// The game's master file.
constexpr const char* MASTER_FILE_NAME = "Master.dat";
// The progress range of a build: three steps per country.
constexpr int MASTER_PROGRESS_RANGE = 621;

enum class MasterBuildResult {
    Written,
    // The long-operation lock stayed busy: nothing was done.
    Busy,
    // No country is complete: nothing was written.
    NoCompletedCountry,
    // The user did not confirm the list of countries.
    NotConfirmed,
    // The world has no cup allocation table.
    NoCupAllocations,
    // The buffer could not be had, the two passes disagreed, or the file could not be
    // written; any earlier master file is left as it was.
    WriteFailed,
};

// Everything a build reads besides the world.
struct TMasterBuildSources {
    TCompleteWorld& m_world;
    // The competition trees of all countries, with the cup allocation table.
    const CCompetitionRegistry& m_competitions;
    // "TeamColour.txt" and "MerchandiseColour.txt" of the language folder.
    const CTextList& m_teamColours;
    const CTextList& m_merchandiseColours;
    // "database/GUIColors.txt"; null when it could not be read.
    const CTabbedConfig* m_pGuiColours = nullptr;
};

struct TMasterBuildOptions {
    int m_iLanguage = 0;
    bool m_bInteractive = false;
    uint32_t m_u32Flags = 0;
    bool m_bInternalTools = false;
    bool m_bBadgeCap = false;
    // The working directory: the names files are read from its "database" folder, and
    // an interactive build writes "database/Master.dat" there.
    std::string m_strWorkingDir;
    // When set, the file is written here instead.
    std::string m_strOutputPath;
};

struct TMasterBuildReport {
    MasterBuildResult m_eResult = MasterBuildResult::Busy;
    std::string m_strPath;
    // The complete countries, sorted by name in the build language.
    std::vector<int> m_aCompleted;
    // The countries with leagues that stay out of the file, in the same order, each
    // with the first rule it fails.
    struct TLeftOut {
        int m_iCountry = 0;
        std::string m_strReason;
    };
    std::vector<TLeftOut> m_aLeftOut;
    size_t m_uBodySize = 0;
    // Files the build went without (a names file, "GUIColors.txt") and what the
    // load could not take as it stood, one line each; the file is still written.
    std::vector<std::string> m_aProblems;
    // The load of the database reported problems (some of m_aProblems are its).
    bool m_bLoadProblems = false;
};

// The master form of the international rules block: the tag "RULS", the six name sets
// (every name as a text, sets in order, entries in order, languages in order), then
// the two number tables row by row and the eight further numbers, all 32-bit. The
// first table's title holders are club references in the game's numbering.
void WriteMasterRules(CMasterWriter& writer, const TRulesBlock& rules, const CMasterClubNumbers& numbers);

// Numbers the clubs of countries 0 to 205 for the game: per country the clubs (no
// national team, at most 512) placed in a league ordered by level and by their rating.
void RebuildMasterClubNumbers(CMasterClubNumbers& numbers, TCompleteWorld& world,
                              const CCompetitionRegistry& competitions);
// Rating of a club for the numbering: the average overall rating of its first-team
// players (all players when it has none of those), 0 without players.
double MasterClubRating(const TCompleteWorld& world, const CClub& club);

// The club list "Database/Master.txt": per country with clubs its name, then per club
// its number in the master file and its name, CR LF line ends.
std::string MasterClubListText(const TCompleteWorld& world, const CMasterClubNumbers& numbers, int language);

// The country whose clubs "killdata" trims, and how many clubs it keeps.
constexpr int MASTER_TRIM_COUNTRY = 14;
constexpr size_t MASTER_TRIM_LIMIT = 100;

// "killdata": when the competitions of the country use at most 100 team slots, deletes
// (with their players and staff) clubs that no competition uses, lowest number first,
// until 100 clubs are left. With more slots in use nothing changes and the prompt is
// told so. Returns the number of clubs deleted.
int TrimMasterClubs(TCompleteWorld& world, const CCompetitionRegistry& competitions, IUserPrompt& prompt,
                    int country = MASTER_TRIM_COUNTRY, size_t limit = MASTER_TRIM_LIMIT);

// Where the file goes: the explicit output path; interactive: "database/Master.dat" in
// the working directory; with "ps2": "Master<language>.dat" in the database
// directory; else "Master.dat" there.
std::string MasterOutputPath(const TMasterBuildOptions& options, const std::string& databaseDir);

// What the user is told after the build about the countries that stayed out: a line
// per country of the report, "name: reason"; empty when none did.
std::string MasterLeftOutText(const TMasterBuildReport& report, const TCompleteWorld& world, int language);

// The whole build: completed countries, confirmation, club numbering, sizing pass,
// name weights, writing pass, header and file. Messages go to the prompt (618 with no
// complete country in an interactive build, 623 to confirm, 798 on failure, 619 when
// done); a console build only returns its result.
TMasterBuildReport BuildMasterFile(const TMasterBuildSources& sources, const TMasterBuildOptions& options,
                                   IUserPrompt& prompt, IProgressSink& progress);
