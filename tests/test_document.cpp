// The document's edit history: every kind of step taken back and done again on the
// bundled installation, compared byte for byte through saves; restore points.
#include "TestUtil.h"
#include "app/Document.h"
#include "app/RestorePoint.h"
#include "app/WorldOverview.h"
#include "common/Date.h"
#include "common/Progress.h"
#include "common/StringTable.h"
#include "common/UserPrompt.h"
#include "master/MasterBuild.h"
#include "persistence/TextLists.h"
#include "report/ReportModel.h"
#include "tools/AdminTools.h"
#include "tools/GlobalTools.h"
#include "tools/ToolsContext.h"
#include "world/Installation.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

// Every file a save writes, by name.
using TSaved = std::map<std::string, std::string>;

TSaved SaveAll(TCompleteWorld& world)
{
    TempDir dir;
    EXPECT_TRUE(world.Save(nullptr, dir.Path().string()));
    TSaved saved;
    for (const std::string& path : world.SavedFiles(dir.Path().string()))
        saved[fs::path(path).filename().string()] = ReadBytes(path);
    return saved;
}

// The names of the files that differ.
std::string Differences(const TSaved& a, const TSaved& b)
{
    std::string names;
    for (const auto& [name, bytes] : a) {
        const auto it = b.find(name);
        if (it == b.end() || it->second != bytes)
            names += name + " ";
    }
    return names;
}

struct TLoadedDocument {
    CRecordingPrompt prompt{PromptAnswer::Yes};
    CDocument document{&prompt};
    TCompleteWorld& world = document.World();

    explicit TLoadedDocument(const std::string& install = kInstall,
                             const std::function<void(TCompleteWorld&)>& prepare = {})
    {
        LoadInstallation(world, install);
        if (prepare)
            prepare(world);
        document.Reset();
    }
};

// The club with the most members: its deletion is the biggest a club edit gets.
const CClub& LargestClub(const TCompleteWorld& world)
{
    const CClub* largest = nullptr;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        for (const auto& [id, club] : world.Country(c).Clubs())
            if (!club->IsNationalTeam() && (!largest || club->MemberCount() > largest->MemberCount()))
                largest = club.get();
    return *largest;
}

struct TStepCase {
    const char* name;
    std::function<void(TLoadedDocument&)> edit;
    // What the world needs before the step for it to change anything.
    std::function<void(TCompleteWorld&)> prepare = {};
};

const TStepCase kSteps[] = {
    {"new club", [](TLoadedDocument& d) { ASSERT_NE(CreateClubInCountry(d.world, 1, "Nuovi"), nullptr); }},
    {"delete the largest club",
     [](TLoadedDocument& d) {
         const CClub& club = LargestClub(d.world);
         ASSERT_TRUE(DeleteClubFromCountry(d.world, club.Country(), club.m_iId));
     }},
    {"delete a club whose players play for another country",
     [](TLoadedDocument& d) {
         const CClub& club = LargestClub(d.world);
         ASSERT_TRUE(DeleteClubFromCountry(d.world, club.Country(), club.m_iId));
     },
     [](TCompleteWorld& world) {
         const CClub& club = LargestClub(world);
         const int other = club.Country() == 1 ? 2 : 1;
         CClub& national = world.Country(other).EnsureNationalTeam();
         ASSERT_TRUE(national.AddMember(club.Member(0)));
         ASSERT_TRUE(national.AddMember(club.Member(1)));
     }},
    {"empty a squad",
     [](TLoadedDocument& d) {
         CClub& club = const_cast<CClub&>(LargestClub(d.world));
         EmptySquad(club);
     }},
    {"overwrite a club from a club file",
     [](TLoadedDocument& d) {
         TempDir dir;
         CCountry& country = d.world.Country(LargestClub(d.world).Country());
         auto it = country.Clubs().begin();
         CClub& source = *it->second;
         CClub& target = *(++it)->second;
         ASSERT_TRUE(source.ExportFile(dir.File("club.clb"), d.world.ClubContext()));
         ASSERT_TRUE(target.ImportFile(dir.File("club.clb"), d.world.ClubContext(), country.Clubs().size()));
     }},
    {"contract start check with updates",
     [](TLoadedDocument& d) {
         CReportModel report;
         CGlobalToolsContractStartProcessor(d.world, true).Run(report);
     },
     [](TCompleteWorld& world) {
         // A contract from 1980 with a later career start: the check moves it on.
         const CClub& club = LargestClub(world);
         for (int m = 0; m < club.MemberCount(); ++m) {
             CPlayer* player = world.Persons().Find(club.Member(m));
             if (player && player->IsPlayer()) {
                 TPlayerHistory career;
                 career.m_iClub = club.m_iId;
                 career.m_From = DayNumber(1999, 7, 1);
                 player->m_aHistory.push_back(career);
                 player->m_ContractStart = DayNumber(1980, 7, 1);
                 return;
             }
         }
         FAIL() << "no player in the largest club";
     }},
    {"admin tool that deletes staff",
     [](TLoadedDocument& d) {
         TToolsContext context;
         context.m_pWorld = &d.world;
         context.m_pPrompt = &d.prompt;
         context.m_iCurrentCountry = LargestClub(d.world).Country();
         context.m_uCurrentClub = LargestClub(d.world).m_iId;
         ASSERT_TRUE(CAdminTools(true).Command(ADMIN_DELETE_STAFF, context));
     }},
    {"admin tool that gives every player shoes",
     [](TLoadedDocument& d) {
         TToolsContext context;
         context.m_pWorld = &d.world;
         context.m_pPrompt = &d.prompt;
         ASSERT_TRUE(CAdminTools(true).Command(ADMIN_WORLD_SHOES, context));
     }},
    {"league system of a country",
     [](TLoadedDocument& d) {
         const int country = LargestClub(d.world).Country();
         TLeagueSystemCountry settings = LeagueSettingsOf(d.world.Country(country));
         // Any scheme but the one the country has.
         const int current = FindLeagueScheme(CountLeaguesPerLevel(d.world.Competitions(), country));
         const int scheme = current == 0 ? 1 : 0;
         ASSERT_EQ(ApplyLeagueSystemPage(d.world.Competitions(), settings, 0, scheme, {3, 0, 0, 0, 0}),
                   ELeagueSystemResult::Changed);
         StoreLeagueSettings(settings, d.world.Country(country));
     }},
    {"a player released to the free agents",
     [](TLoadedDocument& d) {
         CClub& club = const_cast<CClub&>(LargestClub(d.world));
         const uint32_t person = club.Member(0);
         ASSERT_TRUE(club.RemoveMember(person));
         d.world.m_aWithoutClub.push_back(person);
     }},
    {"write for the game (staff byte drawn)",
     [](TLoadedDocument& d) {
         TempDir dir;
         CTextList colours, merchandise;
         const TMasterBuildSources sources{d.world, d.world.Competitions(), colours, merchandise, nullptr};
         TMasterBuildOptions options;
         options.m_strOutputPath = dir.File("Master.dat");
         CNullProgress progress;
         ASSERT_EQ(BuildMasterFile(sources, options, d.prompt, progress).m_eResult, MasterBuildResult::Written);
     }},
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const TStepCase& step, std::ostream* os)
{
    *os << step.name;
}

}  // namespace

class DocumentStep : public ::testing::TestWithParam<TStepCase> {};

TEST_P(DocumentStep, UndoRestoresTheSavedBytesAndRedoTheEditedOnes)
{
    TLoadedDocument d(kInstall, GetParam().prepare);
    const TSaved before = SaveAll(d.world);

    ASSERT_TRUE(d.document.Edit("step", [&](TCompleteWorld&) { GetParam().edit(d); }));
    EXPECT_TRUE(d.document.IsModified());
    const TSaved done = SaveAll(d.world);
    ASSERT_NE(Differences(before, done), "") << "the step changed nothing a save writes";

    ASSERT_TRUE(d.document.Undo());
    EXPECT_FALSE(d.document.IsModified());
    EXPECT_EQ(Differences(before, SaveAll(d.world)), "");

    ASSERT_TRUE(d.document.Redo());
    EXPECT_TRUE(d.document.IsModified());
    EXPECT_EQ(Differences(done, SaveAll(d.world)), "");

    // Back again after the redo: a step can be walked any number of times.
    ASSERT_TRUE(d.document.Undo());
    EXPECT_EQ(Differences(before, SaveAll(d.world)), "");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DocumentStep, ::testing::ValuesIn(kSteps),
                         [](const ::testing::TestParamInfo<TStepCase>& step) {
                             std::string name;
                             for (const char* c = step.param.name; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST(Document, StepsAreNamedKeptInOrderAndBounded)
{
    TLoadedDocument d;
    EXPECT_FALSE(d.document.CanUndo());
    EXPECT_FALSE(d.document.Edit("nothing", [](TCompleteWorld&) {}));
    EXPECT_FALSE(d.document.CanUndo());

    d.document.SetHistoryLimits(3, CDocument::kDefaultByteLimit);
    for (const char* name : {"A", "B", "C", "D"})
        ASSERT_TRUE(d.document.Edit(name, [&](TCompleteWorld& w) { CreateClubInCountry(w, 1, name); }));
    EXPECT_EQ(d.document.StepCount(), 3u);
    EXPECT_EQ(d.document.UndoName(), "D");
    ASSERT_TRUE(d.document.Undo());
    EXPECT_EQ(d.document.UndoName(), "C");
    EXPECT_EQ(d.document.RedoName(), "D");
    ASSERT_TRUE(d.document.Undo());
    ASSERT_TRUE(d.document.Undo());
    // "A" fell out of the history: its club stays.
    EXPECT_FALSE(d.document.Undo());
    EXPECT_TRUE(d.document.IsModified());

    // A new step drops what was undone.
    ASSERT_TRUE(d.document.Edit("E", [](TCompleteWorld& w) { CreateClubInCountry(w, 2, "E"); }));
    EXPECT_FALSE(d.document.CanRedo());
    EXPECT_EQ(d.document.StepCount(), 1u);
    EXPECT_GT(d.document.HistoryBytes(), 0u);
}

// A dialog that changes the world as the user works (the league system of a
// country) and is then cancelled: everything since the last step goes, the steps
// stay.
TEST(Document, RevertDropsWhatChangedSinceTheLastStep)
{
    TLoadedDocument d;
    const TSaved original = SaveAll(d.world);
    EXPECT_FALSE(d.document.Revert());

    ASSERT_TRUE(d.document.Edit("club", [](TCompleteWorld& w) { CreateClubInCountry(w, 2, "Nuovo"); }));
    const TSaved afterStep = SaveAll(d.world);

    // Leagues, pools, country fields and a club changed outside any step.
    int country = 0;
    for (int c = 1; c < COUNTRY_COUNT && !country; ++c)
        if (CountLeaguesPerLevel(d.world.Competitions(), c)[0] > 0 && LeagueSettingsOf(d.world.Country(c)).m_s16LeagueScript <= 0)
            country = c;
    ASSERT_GT(country, 0);
    TLeagueSystemCountry settings = LeagueSettingsOf(d.world.Country(country));
    ASSERT_EQ(ApplyLeagueSystemPage(d.world.Competitions(), settings, 0, FindLeagueScheme("1-2-4"), {2, 2, 0, 0, 0}),
              ELeagueSystemResult::Changed);
    StoreLeagueSettings(settings, d.world.Country(country));
    CreateClubInCountry(d.world, country, "Altro");
    ASSERT_NE(Differences(afterStep, SaveAll(d.world)), "");

    EXPECT_TRUE(d.document.Revert());
    EXPECT_EQ(Differences(afterStep, SaveAll(d.world)), "");
    EXPECT_EQ(Differences(SaveAll(d.world), afterStep), "");
    EXPECT_EQ(d.document.StepCount(), 1u);
    EXPECT_FALSE(d.document.Revert());

    // The history still works from there.
    ASSERT_TRUE(d.document.Undo());
    EXPECT_EQ(Differences(original, SaveAll(d.world)), "");
}

TEST(Document, SavedStateFollowsSaveUndoAndRedo)
{
    TempDir dir;
    fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
    TLoadedDocument d(dir.Path().string());
    d.document.SetRestorePoints(false);

    ASSERT_TRUE(d.document.Edit("club", [](TCompleteWorld& w) { CreateClubInCountry(w, 1, "Nuovi"); }));
    ASSERT_TRUE(d.document.Save());
    EXPECT_FALSE(d.document.IsModified());
    // Undoing past the save is a change again; redoing comes back to the save.
    ASSERT_TRUE(d.document.Undo());
    EXPECT_TRUE(d.document.IsModified());
    ASSERT_TRUE(d.document.Redo());
    EXPECT_FALSE(d.document.IsModified());
    // A new step after undoing past the save can never come back to it.
    ASSERT_TRUE(d.document.Undo());
    ASSERT_TRUE(d.document.Edit("other", [](TCompleteWorld& w) { CreateClubInCountry(w, 2, "Altri"); }));
    ASSERT_TRUE(d.document.Undo());
    EXPECT_TRUE(d.document.IsModified());
    // A save elsewhere is a copy: the database folder still has unsaved changes.
    TempDir copy;
    ASSERT_TRUE(d.document.Save(nullptr, copy.Path().string()));
    EXPECT_TRUE(d.document.IsModified());
}

TEST(RestorePoint, FirstSaveCopiesWhatItReplacesAndKeepsTheNewestFive)
{
    TempDir dir;
    fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
    const std::string database = (dir.Path() / "database").string();
    const std::string original = ReadBytes(database + "/Country1.sav");

    for (int run = 0; run < 7; ++run) {
        TLoadedDocument d(dir.Path().string());
        d.document.SetClock([run] { return std::time_t{1'800'000'000} + run * 60; });
        ASSERT_TRUE(d.document.Edit("club", [](TCompleteWorld& w) { CreateClubInCountry(w, 1, "Nuovi"); }));
        ASSERT_TRUE(d.document.Save());
        const std::string point = d.document.RestorePoint();
        ASSERT_FALSE(point.empty());
        // The second save of a run makes none.
        ASSERT_TRUE(d.document.Save());
        EXPECT_EQ(d.document.RestorePoint(), point);
        if (run == 0) {
            EXPECT_EQ(ReadBytes(point + "/Country1.sav"), original);
            EXPECT_TRUE(fs::exists(point + "/Rules.sav"));
            EXPECT_TRUE(fs::exists(point + "/Without.sav"));
            EXPECT_FALSE(fs::exists(point + "/countries.sav"));
            EXPECT_NE(ReadBytes(database + "/Country1.sav"), original);
        }
    }
    const std::vector<std::string> points = ListRestorePoints(database);
    ASSERT_EQ(points.size(), 5u);
    // The oldest two are gone; stamps are local time, so only their order is checked.
    EXPECT_LT(fs::path(points.front()).filename().string(), fs::path(points.back()).filename().string());
}

TEST(RestorePoint, BlockedBackupFolderStopsTheSave)
{
    // A file where the backup folder belongs: the copy cannot be made, whoever saves.
    TempDir dir;
    fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
    const std::string database = (dir.Path() / "database").string();
    const std::string original = ReadBytes(database + "/Country1.sav");
    WriteBytes(database + "/backup", "not a folder");
    TLoadedDocument d(dir.Path().string());
    ASSERT_TRUE(d.document.Edit("club", [](TCompleteWorld& w) { CreateClubInCountry(w, 1, "Nuovi"); }));
    EXPECT_FALSE(d.document.Save());
    EXPECT_EQ(ReadBytes(database + "/Country1.sav"), original);
    ASSERT_FALSE(d.prompt.Messages().empty());
    EXPECT_EQ(d.prompt.Messages().back().stringId, IDS_RESTORE_POINT_FAILED);
    EXPECT_NE(d.prompt.Messages().back().text.find("backup"), std::string::npos);

    // Without restore points the same save goes through.
    d.document.SetRestorePoints(false);
    EXPECT_TRUE(d.document.Save());
    EXPECT_NE(ReadBytes(database + "/Country1.sav"), original);
}

// Work done on the world without a step (an editor that changes the world as the user
// works) is taken back whole: persons created and removed, members moved, the free-agent
// list; the steps before stay as they were.
TEST(Document, RevertTakesBackWhatNoStepKept)
{
    TempDir dir;
    fs::copy(kInstall, dir.Path(), fs::copy_options::recursive);
    TLoadedDocument d(dir.Path().string());
    d.document.SetRestorePoints(false);
    ASSERT_TRUE(d.document.Edit("club", [](TCompleteWorld& w) { CreateClubInCountry(w, 1, "Nuovi"); }));
    const TSaved expected = SaveAll(d.world);

    CClub& club = const_cast<CClub&>(LargestClub(d.world));
    const uint32_t gone = club.Member(0);
    ASSERT_TRUE(club.RemoveMember(gone));
    d.world.m_aWithoutClub.push_back(gone);
    CPlayer* added = d.world.Persons().Create(0, 0, static_cast<uint8_t>(club.Country()), &d.world);
    ASSERT_TRUE(club.AddMember(added->m_iId));
    d.world.Persons().Find(club.Member(1))->m_u8Height = 201;
    const uint32_t addedId = added->m_iId;

    d.document.Revert();
    EXPECT_EQ(d.world.Persons().Find(addedId), nullptr);
    EXPECT_EQ(d.document.StepCount(), 1u);
    EXPECT_FALSE(d.document.Commit("nothing"));
    const TSaved after = SaveAll(d.world);
    EXPECT_TRUE(after == expected) << Differences(after, expected);
}
