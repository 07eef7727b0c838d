#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CLanguageLists;
class CNameLists;
class IUserPrompt;
class TCompleteWorld;

// A synthetic world built by the editor's own operations: league systems with pools,
// standard schedules and calendars, a national cup, clubs with invented names in five
// languages, kits and stadiums, generated squads and staff, referees, youth pools and
// national coaches. The same seed gives the same world.
enum class EWorldScale {
    Small,  // the eight countries of the bundled sample, small leagues
    Full,   // about 60 complete countries, 3,000 clubs and 75,000 persons
};

struct TWorldGeneration {
    EWorldScale m_eScale = EWorldScale::Small;
    uint32_t m_u32Seed = 2007;
};

// The countries a scale completes, in the order they are generated.
std::vector<int> GeneratedCompleteCountries(EWorldScale scale);

// Fills a world that holds its countries (countries.sav) and the cup allocation table.
// Every country gets a national coach and referees; the complete ones everything else.
// Draws from the program's random sources, which it seeds first.
void GenerateWorld(TCompleteWorld& world, const CLanguageLists& lists, const CNameLists& names,
                   const TWorldGeneration& options);

// Writes a whole installation into outDir: the install-side files of the installation
// source (countries.sav, the names files, GUIColors.txt, the language folder "ita",
// script/ and ReportTemplate.html) and the generated database (Country1..206.sav,
// Rules.sav, Without.sav, Assessment.sav), as the editor saves it. Files already in
// outDir are replaced. False, with a message in error, when a source file is missing
// or a file cannot be written.
bool GenerateInstallation(const std::string& source, const std::string& outDir, const TWorldGeneration& options,
                          std::string& error);
