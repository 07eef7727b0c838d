// The bundled installation data/install and the generated worlds of
// "kora-db generate-world": they load without a message, save to the same bytes,
// pass the problem tool and build the master file from exactly their complete
// countries.

#include "common/UserPrompt.h"
#include "competitions/Calendar.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBLeague.h"
#include "master/CountryMaster.h"
#include "persistence/TextLists.h"
#include "report/ReportModel.h"
#include "tools/DatabaseProblemTool.h"
#include "tools/WorldGenerator.h"
#include "world/Installation.h"
#include "world/LeagueSystem.h"
#include "world/NameLists.h"
#include "world/World.h"

#include "KoraDbRun.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Root of the bundled installation in the source tree. The tests here read from it and send what
// they write to temporary folders.
const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

// The files a save writes, beside the assessment table.
std::vector<std::string> DatabaseFiles()
{
    std::vector<std::string> names;
    // Country numbers start at 1, so no name is produced for number 0. The loop stops before
    // COUNTRY_COUNT.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        names.push_back("Country" + std::to_string(c) + ".sav");
    // Assessment.sav is in the list, so every byte comparison over these names also covers the
    // table that the first test writes separately with WriteAssessment.
    for (const char* name : {"Rules.sav", "Without.sav", "Assessment.sav"})
        names.emplace_back(name);
    return names;
}

// Member order matters here: prompt is declared before world, so the world is handed a pointer to
// a prompt that is already constructed. The constructor then loads the installation, and any
// messages of that load stay in prompt for the test to inspect.
struct TLoadedInstall {
    CRecordingPrompt prompt;
    TCompleteWorld world{&prompt};
    explicit TLoadedInstall(const std::string& install) { LoadInstallation(world, install); }
};

// Applies the master build's completeness rule, with the competition registry, to each country
// number and keeps the ones that pass. The result is a set, so it compares directly with Expected.
std::set<int> CompleteCountries(TCompleteWorld& world)
{
    std::set<int> complete;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (IsMasterCountryComplete(world.Country(c), &world.Competitions()))
            complete.insert(c);
    return complete;
}

// Turning the generator's list into a set means neither its order nor a repeated number can make
// the comparison with CompleteCountries fail.
std::set<int> Expected(EWorldScale scale)
{
    const std::vector<int> list = GeneratedCompleteCountries(scale);
    return std::set<int>(list.begin(), list.end());
}

// Runs the problem tool over the world into a fresh report and returns the report's error total.
// The shown errors also become failures of the calling test on their own.
int ReportErrors(TCompleteWorld& world)
{
    CReportModel report;
    CDatabaseProblemTool(world, &world.Competitions()).Run(report);
    // The first few, so that a failure shows what was found.
    int shown = 0;
    report.Visit([&](const ReportSnapshot::Item& item) {
        // shown is only incremented for error items, because the && short-circuits. Example: with
        // 7 errors, 5 are printed as failures and the function still returns 7.
        if (item.item.m_iType == RITYPE_ERROR && shown++ < 5)
            ADD_FAILURE() << item.item.m_strTitle << ": " << item.item.m_strDescription;
    });
    return report.Totals()[RITYPE_ERROR];
}

}  // namespace

TEST(SampleInstallation, LoadsWithoutMessagesAndSavesTheSameBytes)
{
    TLoadedInstall loaded(kInstall);
    // Every message the load produced becomes a failure carrying its text, so a clean load means
    // the recording prompt stays empty.
    for (const auto& m : loaded.prompt.Messages())
        ADD_FAILURE() << "load said: " << m.text;
    EXPECT_EQ(loaded.world.LoadedCountryFiles(), 206);

    TempDir dir;
    // The save goes into an empty temporary folder, and the first argument is nullptr. An ASSERT
    // is used because the byte comparisons below mean nothing after a failed save.
    ASSERT_TRUE(loaded.world.Save(nullptr, dir.Path().string()));
    ASSERT_TRUE(loaded.world.WriteAssessment(dir.File("Assessment.sav")));
    for (const std::string& name : DatabaseFiles())
        EXPECT_TRUE(ReadBytes(dir.File(name)) == ReadBytes(kInstall + "/database/" + name)) << name;
}

TEST(SampleInstallation, HoldsCompleteCountriesThatPassTheChecks)
{
    TLoadedInstall loaded(kInstall);
    TCompleteWorld& world = loaded.world;

    // The master build's rules see exactly the generated countries as complete, and
    // the files say so too.
    const std::set<int> complete = CompleteCountries(world);
    // The bundled installation holds the same complete countries as a small-scale generated world.
    EXPECT_EQ(complete, Expected(EWorldScale::Small));
    // A few fixed numbers must be in the set, so the equality above cannot pass with two empty
    // sets.
    for (int c : {14, 21, 27, 34, 45})
        EXPECT_TRUE(complete.count(c)) << c;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        EXPECT_EQ(world.Country(c).m_iCompleteFlag, complete.count(c) ? 1 : 0) << c;

    // The calendar editor's check finds nothing either, not even a first-division
    // match on a national-team weekend of any international script.
    DayKindArray national{};
    // Merges the scripts' day kinds. A day counts as national in national if any script marks it
    // so in that season. Other kinds are not copied, and days no script marks stay zero from the
    // {} initialisation.
    for (const DayKindArray& kinds : world.m_InternationalDays.m_aDayKinds)
        for (int season = 0; season < 2; ++season)
            for (int day = 0; day < MATCHDAY_DAYS; ++day)
                if (kinds[season][day] == DAY_KIND_NATIONAL)
                    national[season][day] = DAY_KIND_NATIONAL;

    for (int c : complete) {
        CCountry& country = world.Country(c);
        // The country's calendar columns, at least three of them. They are converted to const
        // pointers because that is what CheckCalendar takes.
        const std::vector<CDBCompetition*> columns = CalendarColumns(world.Competitions(), c);
        EXPECT_GE(columns.size(), 3u) << c;
        const std::vector<const CDBCompetition*> shown(columns.begin(), columns.end());
        const TCalendarCheck calendar = CheckCalendar(shown, national, country.m_u8FirstReserveLevel, false);
        EXPECT_FALSE(calendar.m_bProblems) << c;
        const LevelCounts levels = CountLeaguesPerLevel(world.Competitions(), c);
        // depth counts the levels that hold at least one league, not the highest index used. The
        // level-name loop below therefore assumes the used levels are 0 to depth - 1.
        const int depth = static_cast<int>(std::count_if(levels.begin(), levels.end(), [](int n) { return n > 0; }));
        EXPECT_GE(depth, 2) << c;
        EXPECT_LE(depth, 4) << c;
        EXPECT_NE(world.Competitions().Find(c, COMP_FA_CUP, 0), nullptr) << c;
        EXPECT_NE(world.Competitions().Find(c, COMP_POOL, 0), nullptr) << c;
        EXPECT_FALSE(country.PlayerPool().empty()) << c;
        EXPECT_FALSE(country.Referees().empty()) << c;
        EXPECT_FALSE(country.Stadiums().empty()) << c;
        EXPECT_NE(country.m_NationalCoach.m_szLastName[0], '\0') << c;
        for (int level = 0; level < depth; ++level)
            EXPECT_NE(country.m_aaszLevelName[level][4][0], '\0') << c << " level " << level;
        // Every club plays in a league, with a squad and staff.
        for (const auto& [id, club] : country.Clubs()) {
            // National teams are not required to play in a league, so they are skipped.
            if (club->IsNationalTeam())
                continue;
            bool inLeague = false;
            // The search stops at the first league that holds the club. League indexes with no
            // registered league give nullptr from FindAs and are passed over.
            for (int i = 0; i < COUNTRY_MAX_LEAGUES && !inLeague; ++i)
                if (const auto* league = world.Competitions().FindAs<CDBLeague>(MakeCompetitionId(c, COMP_LEAGUE, i)))
                    inLeague = league->FindTeam(id) >= 0;
            EXPECT_TRUE(inLeague) << club->m_aszName[4];
            int players = 0, staff = 0;
            for (int m = 0; m < club->MemberCount(); ++m)
                if (const CPlayer* p = world.Persons().Find(club->Member(m)))
                    ++(p->IsPlayer() ? players : staff);
            EXPECT_GE(players, 18) << club->m_aszName[4];
            EXPECT_GE(staff, 1) << club->m_aszName[4];
        }
    }
    // Players without a club wait in the without-club list.
    EXPECT_FALSE(world.m_aWithoutClub.empty());
    // Each id on the without-club list must resolve to a player with club 0 and a last name. The
    // ASSERT stops at an unknown id, before the pointer is dereferenced.
    for (uint32_t id : world.m_aWithoutClub) {
        const CPlayer* p = world.Persons().Find(id);
        ASSERT_NE(p, nullptr) << id;
        EXPECT_TRUE(p->IsPlayer());
        EXPECT_EQ(p->m_iClub, 0u);
        EXPECT_NE(p->m_szLastName[0], '\0');
    }
    // The others are present and valid: their national team and coach.
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        EXPECT_NE(world.Country(c).NationalTeam(), nullptr) << c;
        EXPECT_NE(world.Country(c).m_NationalCoach.m_szFirstName[0], '\0') << c;
    }

    EXPECT_EQ(ReportErrors(world), 0);
}

TEST(SampleInstallation, LanguageFolderListsFitTheDatabase)
{
    CRecordingPrompt prompt;
    CLanguageLists lists;
    EXPECT_TRUE(lists.Load(kInstall + "/database", "ita", &prompt));
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_GT(lists.Stadiums().Count(), 0u);
    // Every kind of text list must hold more than one entry.
    for (int kind = 0; kind < TEXTLIST_COUNT; ++kind)
        EXPECT_GT(lists.List(static_cast<TextListKind>(kind)).Count(), 1u) << TextListFileName(static_cast<TextListKind>(kind));

    // Position n of the league systems names script/Lg<n>.txt, and each one exists.
    const CTextList& systems = lists.List(TEXTLIST_LEAGUE_SYSTEM);
    // Counting starts at position 1, so position 0 is not tied to a script file.
    for (size_t n = 1; n < systems.Count(); ++n)
        EXPECT_TRUE(fs::exists(kInstall + "/script/Lg" + std::to_string(n) + ".txt")) << n;
    // Colour entry 0 stands for no colour; the others are colours. Shirt-number colours are 0..6.
    const CTextList& colours = lists.List(TEXTLIST_TEAM_COLOUR);
    EXPECT_EQ(colours.Colour(0, 0), 0u);
    EXPECT_EQ(lists.List(TEXTLIST_SHIRTNUMBER_COLOUR).Count(), 7u);
    // A range-for with an initialiser. FindNumber gives a negative result for a missing number, so
    // each shoe number from 1 to 9 must be present.
    for (const std::vector<int>& shoes = {1, 2, 3, 4, 5, 6, 7, 8, 9}; int number : shoes)
        EXPECT_GE(lists.List(TEXTLIST_SHOE).FindNumber(number), 0) << number;

    // The clubs of the database use these lists: kit colours and kits that exist.
    TLoadedInstall loaded(kInstall);
    int clubs = 0;
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        for (const auto& [id, club] : loaded.world.Country(c).Clubs()) {
            if (club->IsNationalTeam())
                continue;
            ++clubs;
            for (const TKit& kit : club->m_Kit.m_aKit) {
                for (uint8_t colour : kit.m_au8Colour) {
                    // Kit colours must lie from 1 to Count() - 1, so no kit uses entry 0, the
                    // no-colour entry.
                    EXPECT_GE(colour, 1) << club->m_aszName[4];
                    EXPECT_LT(colour, colours.Count()) << club->m_aszName[4];
                }
                EXPECT_LT(kit.m_u8NumberColour, lists.List(TEXTLIST_SHIRTNUMBER_COLOUR).Count());
            }
            // The base kit number must appear in the club-id list.
            EXPECT_GE(lists.List(TEXTLIST_CLUB_IDS).FindNumber(club->m_Kit.m_iBaseKit), 0) << club->m_aszName[4];
        }
    }
    // More than 100 clubs must be seen, so the loops above did check something.
    EXPECT_GT(clubs, 100);
}

TEST(SampleInstallation, MasterFileBuildsFromTheBundledDatabase)
{
    TempDir dir;
    // Runs the command-line tool's master build, writing its output file into the temporary
    // folder.
    const TRun run = KoraDb(dir, "master " + kInstall + " --out " + dir.File("Master.dat"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(", 8 complete countries"), std::string::npos) << run.out;
    EXPECT_GT(fs::file_size(dir.File("Master.dat")), 100000u);

    // The check command, limited to errors, must exit with 0 and print a zero error count.
    const TRun check = KoraDb(dir, "check " + kInstall + " --severity error");
    EXPECT_EQ(check.exitCode, 0) << check.out;
    EXPECT_NE(check.out.find("errors: 0\n"), std::string::npos) << check.out;
}

TEST(GenerateWorld, SmallInstallationLoadsChecksAndBuilds)
{
    TempDir dir;
    const TRun run = KoraDb(dir, "generate-world --out " + dir.File("gen") + " --from " + kInstall + " --seed 11");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Files the generated installation must contain: the report template, scripts, a language
    // list, the country and name files, the last country file and the assessment table.
    for (const char* name : {"ReportTemplate.html", "script/CupAlloc.txt", "script/Lg1.txt", "database/ita/TeamColour.txt",
                             "database/countries.sav", "database/Surnames.txt", "database/Country206.sav",
                             "database/Assessment.sav"})
        EXPECT_TRUE(fs::exists(dir.File("gen/") + name)) << name;

    TLoadedInstall loaded(dir.File("gen"));
    EXPECT_TRUE(loaded.prompt.Messages().empty());
    EXPECT_EQ(CompleteCountries(loaded.world), Expected(EWorldScale::Small));
    EXPECT_EQ(ReportErrors(loaded.world), 0);
    // Saved again, nothing changes.
    fs::create_directories(dir.Path() / "again");
    ASSERT_TRUE(loaded.world.Save(nullptr, dir.File("again")));
    for (const char* name : {"Country14.sav", "Country21.sav", "Country1.sav", "Rules.sav", "Without.sav"})
        EXPECT_TRUE(ReadBytes(dir.File("again/") + name) == ReadBytes(dir.File("gen/database/") + name)) << name;

    // No --out is given here, and the master file then lands in the generated installation's
    // database folder.
    const TRun master = KoraDb(dir, "master " + dir.File("gen"));
    EXPECT_EQ(master.exitCode, 0) << master.err;
    EXPECT_TRUE(fs::exists(dir.File("gen/database/Master.dat")));
}

TEST(GenerateWorld, SameSeedGivesTheSameBytes)
{
    TempDir dir;
    std::string error;
    // The same options are used for a and b; only the seed differs for c.
    TWorldGeneration options;
    options.m_u32Seed = 5;
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("a"), options, error)) << error;
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("b"), options, error)) << error;
    options.m_u32Seed = 6;
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("c"), options, error)) << error;

    for (const std::string& name : DatabaseFiles())
        EXPECT_TRUE(ReadBytes(dir.File("a/database/" + name)) == ReadBytes(dir.File("b/database/" + name))) << name;
    // A different seed must change at least this country file.
    EXPECT_FALSE(ReadBytes(dir.File("a/database/Country14.sav")) == ReadBytes(dir.File("c/database/Country14.sav")));

    // Generating over an earlier world replaces it whole.
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("c"), TWorldGeneration{EWorldScale::Small, 5}, error));
    for (const std::string& name : DatabaseFiles())
        EXPECT_TRUE(ReadBytes(dir.File("a/database/" + name)) == ReadBytes(dir.File("c/database/" + name))) << name;
}

TEST(GenerateWorld, FullScaleCompletesItsCountriesWithoutErrors)
{
    CRecordingPrompt prompt;
    TCompleteWorld world(&prompt);
    // The world is assembled in memory without an installation on disk: countries file, cup
    // allocations, language lists and name lists, then generation at full scale with seed 3.
    ASSERT_TRUE(world.ReadCountriesFile(kInstall + "/database"));
    ASSERT_TRUE(LoadCupAllocations(world.Competitions(), kInstall + "/script", &prompt));
    CLanguageLists lists;
    ASSERT_TRUE(lists.Load(kInstall + "/database", "ita", &prompt));
    CNameLists names;
    ASSERT_TRUE(names.Load(kInstall + "/database", &prompt));

    GenerateWorld(world, lists, names, TWorldGeneration{EWorldScale::Full, 3});
    EXPECT_EQ(CompleteCountries(world), Expected(EWorldScale::Full));
    // Full scale must declare 60 complete countries, and exactly those must pass the completeness
    // rule.
    EXPECT_EQ(Expected(EWorldScale::Full).size(), 60u);
    size_t clubs = 0;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        clubs += world.Country(c).ClubCountWithoutNational();
    // Clubs without national teams must total 2800 to 3200, and persons 70000 to 80000.
    EXPECT_GE(clubs, 2800u);
    EXPECT_LE(clubs, 3200u);
    EXPECT_GE(world.Persons().Count(), 70000u);
    EXPECT_LE(world.Persons().Count(), 80000u);
    EXPECT_EQ(ReportErrors(world), 0);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST(GenerateWorld, RefusesBadUsageAndMissingSources)
{
    TempDir dir;
    // Each argument set must be refused with exit code 2: nothing at all, --out without a folder,
    // an unknown scale, a negative seed, a seed with trailing text, and an extra word.
    for (const std::string& args : {std::string(), std::string("--out"), "--out " + dir.File("x") + " --scale huge",
                                   "--out " + dir.File("x") + " --seed -1", "--out " + dir.File("x") + " --seed 1x",
                                   "--out " + dir.File("x") + " extra"})
        EXPECT_EQ(KoraDb(dir, "generate-world " + args).exitCode, 2) << args;

    // A source without the install-side files: told, and nothing generated.
    fs::create_directories(dir.Path() / "empty" / "database");
    const TRun missing = KoraDb(dir, "generate-world --out " + dir.File("y") + " --from " + dir.File("empty"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("countries.sav"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(dir.File("y/database/Country1.sav")));

    // A file where the folder should be: told, and the file stays.
    WriteBytes(dir.File("taken"), "x");
    // A regular file stands where the output folder should go. The tool exits with 1 and the file
    // keeps its single byte.
    const TRun blocked = KoraDb(dir, "generate-world --out " + dir.File("taken") + " --from " + kInstall);
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_EQ(ReadBytes(dir.File("taken")), "x");
}

TEST(GenerateWorld, GeneratesIntoItsOwnSourceInstallation)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("a"), TWorldGeneration{EWorldScale::Small, 9}, error)) << error;
    const std::string names = ReadBytes(dir.File("a/database/Surnames.txt"));
    // Source and destination are the same folder. The surname file read from it must come out
    // unchanged.
    ASSERT_TRUE(GenerateInstallation(dir.File("a"), dir.File("a"), TWorldGeneration{EWorldScale::Small, 9}, error))
        << error;
    EXPECT_EQ(ReadBytes(dir.File("a/database/Surnames.txt")), names);
    // The country files there are read by nobody: the world is made anew.
    ASSERT_TRUE(GenerateInstallation(kInstall, dir.File("b"), TWorldGeneration{EWorldScale::Small, 9}, error)) << error;
    // a, regenerated in place, must equal b generated afresh from the bundled data with the same
    // seed, in every database file.
    for (const std::string& name : DatabaseFiles())
        EXPECT_TRUE(ReadBytes(dir.File("a/database/" + name)) == ReadBytes(dir.File("b/database/" + name))) << name;
}
