// "Aggiorna club": the clubs of a league take their data from another copy of the
// country file, read from real files written by the world's own save.
#include "TestUtil.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "competitions/DBLeague.h"
#include "report/ReportModel.h"
#include "tools/CopyLeagueHandler.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Saving a world with clubs in country 7 produces Country7.sav, which the fixture relies on.
constexpr int kCountry = 7;
const CompetitionId kLeague0 = MakeCompetitionId(kCountry, COMP_LEAGUE, 0);
const CompetitionId kLeague1 = MakeCompetitionId(kCountry, COMP_LEAGUE, 1);

uint32_t Club(uint32_t number) { return MakeClubId(kCountry, number); }

// Fills all five language slots and truncates to 29 characters plus a terminator. Because every
// slot holds the same name, the LANG_GERMAN check further down sees the imported name as well.
void SetNames(char (*names)[30], const char* name)
{
    for (int l = 0; l < 5; ++l) {
        std::strncpy(names[l], name, 29);
        names[l][29] = '\0';
    }
}

// The tests find these clubs again as Club(1) to Club(4) in the order they were added.
CClub& AddClub(TCompleteWorld& world, const char* name, int capacity)
{
    CClub* club = world.Country(kCountry).AddClub();
    SetNames(club->m_aszName, name);
    SetNames(club->m_aszTown, "Citta");
    club->m_iCapacity = capacity;
    return *club;
}

// Every league hangs under the country's root competition and gets level equal to its index. The
// same name goes into all five slots.
CDBLeague& AddLeague(TCompleteWorld& world, int index, std::initializer_list<uint32_t> teams)
{
    auto* league = world.Competitions().Create<CDBLeague>(MakeCompetitionId(kCountry, COMP_LEAGUE, index),
                                                          MakeCompetitionId(kCountry, COMP_ROOT, 0));
    for (int l = 0; l < 5; ++l)
        league->SetName(l, index == 0 ? "Serie A" : "Serie B");
    league->SetLevel(index);
    for (uint32_t team : teams)
        league->AddTeam(team);
    return *league;
}

// The file's version of the country: four clubs and league 0 with clubs 1 and 2,
// the reserve team of club 3 and the national team; league 1 holds club 4.
void MakeFileWorld(TCompleteWorld& world)
{
    // Creating the national team is needed so that the national team id listed in league 0 refers
    // to an existing team.
    world.Country(kCountry).EnsureNationalTeam();
    CClub& one = AddClub(world, "Aquile", 30000);
    one.m_iFriendClub = Club(2);
    one.m_aiRivalClub[0] = Club(4);
    one.m_strHonours[0] = "1999, 2001";
    one.m_Kit.m_aKit[0].m_au8Design[0] = 7;
    AddClub(world, "Bisonti", 20000);
    AddClub(world, "Cervi", 15000);
    AddClub(world, "Delfini", 9000);
    AddLeague(world, 0, {Club(1), Club(2), Club(3) | CLUB_RESERVE_FLAG, MakeClubId(kCountry, CLUB_NUMBER_NATIONAL)});
    AddLeague(world, 1, {Club(4)});
}

// Builds the file and the edited database from the same MakeFileWorld. Any data of clubs 1 to 4
// that matches the file after an import must therefore have come from the file.
struct TImport {
    TempDir files;
    std::string file;  // the file's country, saved
    std::unique_ptr<TCompleteWorld> world;  // the database being edited
    CReportModel report;

    TImport()
    {
        TCompleteWorld source;
        MakeFileWorld(source);
        // Save writes into the folder, and the file path is formed from that folder and the
        // country number.
        EXPECT_TRUE(source.Save(nullptr, files.Path().string()));
        file = files.File("Country7.sav");

        // The database being edited: the same clubs under other names and sizes,
        // a squad of its own, and a fifth club the file does not know.
        world = std::make_unique<TCompleteWorld>();
        MakeFileWorld(*world);
        // Clubs 1 to 4 are overwritten with names, capacity 100, no friend club and no honours, so
        // imported values can be told apart.
        for (uint32_t n = 1; n <= 4; ++n) {
            CClub* club = world->Country(kCountry).FindClub(Club(n));
            SetNames(club->m_aszName, ("Vecchio " + std::to_string(n)).c_str());
            club->m_iCapacity = 100;
            club->m_iFriendClub = 0;
            club->m_strHonours[0].clear();
        }
        // The fifth club joins league 0 only in the database, so league 0 ends up listing five
        // teams.
        CClub& extra = AddClub(*world, "Nuovi", 500);
        world->Competitions().FindAs<CDBLeague>(kLeague0)->AddTeam(extra.m_iId);
        CClub* one = world->Country(kCountry).FindClub(Club(1));
        // Each player is linked both ways, through m_iClub and through the member list, so the
        // test can check that the import keeps the squad.
        for (int i = 0; i < 3; ++i) {
            CPlayer* p = world->Persons().Create(0, 0, kCountry);
            p->m_iClub = one->m_iId;
            one->AddMember(p->m_iId);
        }
    }

    CClub& ClubOf(uint32_t n) { return *world->Country(kCountry).FindClub(Club(n)); }

    // Flattens the report into (type, title) pairs so a whole list can be compared in one
    // expectation.
    std::vector<std::pair<int, std::string>> Entries() const
    {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& it : report.Snapshot().items)
            out.emplace_back(it.item.m_iType, it.item.m_strTitle);
        return out;
    }
};

using Entries = std::vector<std::pair<int, std::string>>;

}  // namespace

TEST(CopyLeague, LeagueClubsTakeTheFilesDataAndKeepTheirSquads)
{
    // Italian is selected so that the report texts come out in Italian.
    SetDatabaseLanguage(LANG_ITALIAN);
    TImport t;
    // These are the three member ids before the import. Afterwards they must be the same ids in
    // the same order.
    const std::vector<uint32_t> squadBefore(t.ClubOf(1).m_aiMember, t.ClubOf(1).m_aiMember + 3);

    CCopyLeagueHandler handler(*t.world, kLeague0, t.file);
    handler.Run(t.report);

    EXPECT_EQ(t.report.Title(), "Importa campionati");
    EXPECT_EQ(t.Entries(), (Entries{
                               {RITYPE_SUCCESS, "Aquile \xE8 stata importata nel database attuale"},
                               {RITYPE_SUCCESS, "Bisonti \xE8 stata importata nel database attuale"},
                               {RITYPE_INFO, "La squadra Vecchio 3 (A) \xE8 stata saltata (squadre riserva)"},
                           }));
    // Only clubs 1 and 2 count. The reserve entry is skipped with an info line, and the national
    // team produces no entry at all.
    EXPECT_EQ(handler.ImportedCount(), 2);

    CClub& one = t.ClubOf(1);
    EXPECT_STREQ(one.m_aszName[LANG_GERMAN], "Aquile");
    EXPECT_EQ(one.m_iCapacity, 30000);
    EXPECT_EQ(one.m_iFriendClub, Club(2));
    EXPECT_EQ(one.m_aiRivalClub[0], Club(4));
    EXPECT_EQ(one.m_strHonours[0], "1999, 2001");
    EXPECT_EQ(one.m_Kit.m_aKit[0].m_au8Design[0], 7);
    EXPECT_EQ(one.m_iId, Club(1));
    ASSERT_EQ(one.MemberCount(), 3) << "the squad is the database's own";
    EXPECT_EQ(std::vector<uint32_t>(one.m_aiMember, one.m_aiMember + 3), squadBefore);
    for (uint32_t id : squadBefore)
        EXPECT_NE(t.world->Persons().Find(id), nullptr);
    EXPECT_EQ(t.ClubOf(2).m_iCapacity, 20000);

    // The reserve team's club, the other league's club and the club the file does
    // not know stay as they were; so does the league's team list.
    EXPECT_STREQ(t.ClubOf(3).m_aszName[LANG_ITALIAN], "Vecchio 3");
    EXPECT_EQ(t.ClubOf(4).m_iCapacity, 100);
    EXPECT_STREQ(t.ClubOf(5).m_aszName[LANG_ITALIAN], "Nuovi");
    // The league's list keeps all five entries, including the club the file does not know.
    EXPECT_EQ(t.world->Competitions().FindAs<CDBLeague>(kLeague0)->GetTeamCount(), 5);

    // The updated world saves and loads with the new data and its squad.
    TempDir out;
    ASSERT_TRUE(t.world->Save(nullptr, out.Path().string()));
    TCompleteWorld back;
    back.Load(out.Path().string());
    const CClub* again = back.Country(kCountry).FindClub(Club(1));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->m_aszName[LANG_ITALIAN], "Aquile");
    EXPECT_EQ(again->MemberCount(), 3);
}

TEST(CopyLeague, FilesThatDoNotFitAreReportedAndChangeNothing)
{
    SetDatabaseLanguage(LANG_ITALIAN);
    const std::string wrongFile = "Il file del paese scelto non corrisponde a quello della competizione attuale.";
    // An empty expected text means the cannot-open message built from the path. Every other
    // failure uses the wrong-file text.
    struct Case {
        const char* name;
        // Makes the file in dir and returns its path.
        std::string (*make)(const TempDir& dir, const std::string& good);
        CompetitionId league;
        std::string expected;  // empty: the "cannot open" message with the path
    };
    const Case cases[] = {
        {"missing file", [](const TempDir& dir, const std::string&) { return dir.File("Country7.sav"); }, kLeague0,
         ""},
        {"a folder", [](const TempDir& dir, const std::string&) { return dir.Path().string(); }, kLeague0, ""},
        {"not a country file",
         [](const TempDir& dir, const std::string&) {
             // Two text lines that do not form a country file.
             WriteBytes(dir.File("x.sav"), "hello\r\nworld\r\n");
             return dir.File("x.sav");
         },
         kLeague0, wrongFile},
        {"empty file",
         [](const TempDir& dir, const std::string&) {
             WriteBytes(dir.File("e.sav"), "");
             return dir.File("e.sav");
         },
         kLeague0, wrongFile},
        // Another country's file: its leagues carry its own country.
        {"other country",
         [](const TempDir& dir, const std::string&) {
             // Country 8 saves as Country8.sav, so the file exists but belongs to another country.
             TCompleteWorld other;
             auto* league = other.Competitions().Create<CDBLeague>(MakeCompetitionId(8, COMP_LEAGUE, 0),
                                                                   MakeCompetitionId(8, COMP_ROOT, 0));
             league->SetLevel(0);
             other.Country(8).AddClub();
             EXPECT_TRUE(other.Save(nullptr, dir.Path().string()));
             return dir.File("Country8.sav");
         },
         kLeague0, wrongFile},
        {"league not in the file",
         [](const TempDir& dir, const std::string&) {
             // Without the second league the file still reads as the country.
             TCompleteWorld w;
             w.Country(kCountry).AddClub();
             AddLeague(w, 0, {Club(1)});
             EXPECT_TRUE(w.Save(nullptr, dir.Path().string()));
             return dir.File("Country7.sav");
         },
         kLeague1, wrongFile},
        {"league not in the world", [](const TempDir&, const std::string& good) { return good; },
         MakeCompetitionId(kCountry, COMP_LEAGUE, 5), wrongFile},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // A fresh fixture for each case keeps changes from one case out of the next.
        TImport t;
        TempDir dir;
        const std::string path = tc.make(dir, t.file);
        CCopyLeagueHandler handler(*t.world, tc.league, path);
        handler.Run(t.report);
        const std::string expected =
            tc.expected.empty() ? StrFormat("Impossibile aprire il file %s", path.c_str()) : tc.expected;
        EXPECT_EQ(t.Entries(), (Entries{{RITYPE_ERROR, expected}}));
        EXPECT_EQ(handler.ImportedCount(), 0);
        // A failed import must leave every old name in place.
        for (uint32_t n = 1; n <= 4; ++n)
            EXPECT_STREQ(t.ClubOf(n).m_aszName[LANG_ITALIAN], ("Vecchio " + std::to_string(n)).c_str());
    }
}

TEST(CopyLeague, DialogTexts)
{
    // Builds filter pairs separated by '|', first the exact Country<n>.sav, then any .sav, then
    // every file, and closes with "||".
    EXPECT_EQ(CCopyLeagueHandler::FileFilter(12),
              "File paese compatibili (Country12.sav)|Country12.sav|File paese (*.sav)|*.sav|Tutti i file|*.*||");
    EXPECT_EQ(CCopyLeagueHandler::Title(), "Importa campionati");
}
