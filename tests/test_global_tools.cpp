// The world-wide checks of the main window: badges, contract starts, country list.
#include "BadgeTestUtil.h"
#include "ProblemTestWorld.h"
#include "TestUtil.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "report/ReportModel.h"
#include "tools/GlobalTools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds the per-size section of a badge description: "N x N", then four yes/no lines in fixed
// order (exists, under the default path, loose file, in the archive), each CRLF-terminated, then a
// blank line.
std::string BadgeBlock(int size, bool exists, bool underDefault, bool loose, bool packed)
{
    auto yn = [](bool b) { return b ? "S\xEC" : "No"; };
    return StrFormat("%3d x %3d: %s\r\nPercorso predefinito: %s\r\nFilesystem: %s\r\nArchivio BIG: %s\r\n\r\n", size,
                     size, yn(exists), yn(underDefault), yn(loose), yn(packed));
}

// Returns the first item with this title, or nullptr; the pointer points into snap and is valid
// only while snap lives.
const ReportSnapshot::Item* FindItem(const ReportSnapshot& snap, const std::string& title)
{
    for (const auto& it : snap.items) {
        if (it.item.m_strTitle == title)
            return &it;
    }
    return nullptr;
}

}  // namespace

TEST(GlobalTools, BadgeCheckLooksUnderDefaultPathLooseFilesAndArchive)
{
    TempDir dir;
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    t.AddCountry(2, "Vuoto");
    country.EnsureNationalTeam();
    // An empty stored path with badge setting 5 makes the check use the default path, which the
    // expected description shows as dro_sw.
    CClub& generic = t.AddClub(country, "Generica", false);  // no stored path, generic badge 5
    generic.m_szBadge[0] = '\0';
    generic.m_au8BadgeSettings[0] = 5;
    CClub& own = t.AddClub(country, "Propria", false);
    std::strcpy(own.m_szBadge, "color\\Badge%d\\propria.tga");
    CClub& missing = t.AddClub(country, "Assente", false);
    std::strcpy(missing.m_szBadge, "color\\Badge%d\\assente.tga");

    // The default badge exists loose at every size, so the generic club is found at all four.
    for (int size : kBadgeSizes)
        TouchBadge(dir, "badges/color/badge" + std::to_string(size) + "/DRO_SW.tga");
    TouchBadge(dir, "badges/color/badge256/propria.tga");
    // Upper-case file name, yet the expected 128 block says loose: yes, so name matching ignores
    // case.
    TouchBadge(dir, "badges/color/badge128/PROPRIA.tga");
    TouchBadge(dir, "badges/color/badge128/assente.tga");
    // The archive holds 64, 32 (mixed case) and 128 entries, so 128 shows both loose and packed.
    WriteBytes(dir.File("badges.big"),
               BuildBadgeBig({"Badges\\color\\Badge64\\propria.tga", "badges\\COLOR\\badge32\\Propria.TGA",
                         "Badges\\color\\Badge128\\propria.tga"}));

    // One processor is run twice in this test; the second run sees the archive removed, so the
    // files are looked up again on each Run.
    CGlobalToolsCheckBadgesProcessor check(t.world, dir.Path().string());
    CReportModel report;
    check.Run(report);
    const ReportSnapshot snap = report.Snapshot();
    EXPECT_EQ(snap.title, "Controlla stemmi");
    EXPECT_EQ(snap.progressHigh, 206);
    // One category (the empty country has none), no entry for the national team.
    ASSERT_EQ(snap.items.size(), 4u);
    EXPECT_EQ(snap.items[0].item.m_strTitle, "Italia");

    const auto* g = FindItem(snap, "Generica");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->item.m_iType, RITYPE_WARNING);
    std::string expected = "Percorso predefinito: color\\badge%d\\dro_sw.tga\r\nPercorso salvato nell'editor: \r\n"
                           "Stemmi esistenti per il club:\r\nNessuno stemma assegnato al club\r\n";
    for (int size : kBadgeSizes)
        expected += BadgeBlock(size, true, true, false, false);
    EXPECT_EQ(g->item.m_strDescription, expected);

    const auto* o = FindItem(snap, "Propria");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->item.m_iType, RITYPE_SUCCESS);
    // The default path here is bl_sw even though the club has its own stored path; the blocks run
    // 256, 128, 64, 32.
    expected = "Percorso predefinito: color\\badge%d\\bl_sw.tga\r\nPercorso salvato nell'editor: "
               "color\\Badge%d\\propria.tga\r\nStemmi esistenti per il club:\r\n" +
               BadgeBlock(256, true, false, true, false) + BadgeBlock(128, true, false, true, true) +
               BadgeBlock(64, true, false, false, true) + BadgeBlock(32, true, false, false, true);
    EXPECT_EQ(o->item.m_strDescription, expected);

    const auto* m = FindItem(snap, "Assente");
    ASSERT_NE(m, nullptr);
    // The missing club has a badge file at 128 only and is reported as an error.
    EXPECT_EQ(m->item.m_iType, RITYPE_ERROR);

    // Without the archive the packed sizes are gone.
    fs::remove(dir.File("badges.big"));
    CReportModel again;
    check.Run(again);
    const ReportSnapshot snap2 = again.Snapshot();
    // Without the archive only 256 and 128 are left, and the club becomes an error like the one
    // with a single size.
    EXPECT_EQ(FindItem(snap2, "Propria")->item.m_iType, RITYPE_ERROR);
}

TEST(GlobalTools, ContractStartQuestionAndUpdates)
{
    // Each answer maps to one mode, and every call asks exactly one question, string 216, with
    // Yes/No/Cancel buttons.
    struct Ask {
        PromptAnswer answer;
        ContractCheckMode mode;
    } asks[] = {{PromptAnswer::Yes, ContractCheckMode::Update},
                {PromptAnswer::No, ContractCheckMode::ReportOnly},
                {PromptAnswer::Cancel, ContractCheckMode::Cancelled}};
    for (const Ask& a : asks) {
        CRecordingPrompt prompt(a.answer);
        EXPECT_EQ(AskContractCheckMode(prompt), a.mode);
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].stringId, 216);
        EXPECT_EQ(prompt.Messages()[0].buttons, PromptButtons::YesNoCancel);
    }

    for (bool update : {true, false}) {
        TProblemTestWorld t;
        CCountry& country = t.AddCountry(1, "Italia");
        CClub& club = t.AddClub(country, "Alfa", false);
        // The empty club and the player whose contract starts in 1985 get no line; depth 0 is
        // country, 1 club, 2 player.
        t.AddClub(country, "Vuota", false);
        CPlayer& career = t.AddPlayer(club, 4, "Con", "Carriera");
        // Contract year 1984 against a history starting 2003; updating moves the year to 2003 and
        // keeps day and month (15 August).
        career.m_ContractStart = DayNumber(1984, 8, 15);
        career.m_aHistory.front().m_From = DayNumber(2003, 1, 10);
        CPlayer& placeholder = t.AddPlayer(club, 4, "Anno", "Predefinito");
        placeholder.m_ContractStart = DayNumber(1980, 7, 1);
        placeholder.m_aHistory.front().m_From = DayNumber(1979, 1, 1);
        CPlayer& nothing = t.AddPlayer(club, 4, "Senza", "Storia");
        nothing.m_ContractStart = DayNumber(1984, 7, 1);
        // With no history there is nothing to compare: an error in both modes and the date is left
        // as it was.
        nothing.m_aHistory.clear();
        CPlayer& recent = t.AddPlayer(club, 4, "Contratto", "Recente");
        recent.m_ContractStart = DayNumber(1985, 7, 1);

        CGlobalToolsContractStartProcessor check(t.world, update);
        CReportModel report;
        check.Run(report);
        const ReportSnapshot snap = report.Snapshot();
        EXPECT_EQ(snap.title, "Controlla inizio contratti");
        std::vector<std::string> titles;
        for (const auto& it : snap.items)
            titles.push_back(std::to_string(it.depth) + it.item.m_strTitle);
        EXPECT_EQ(titles, (std::vector<std::string>{"0Italia", "1Alfa", "2Con Carriera", "2Anno Predefinito",
                                                    "2Senza Storia"}));

        const auto* c = FindItem(snap, "Con Carriera");
        // Update mode reports success and plain reporting info; the description gives the name,
        // the old year 1984, the history year 2003 and a tail that depends on the mode.
        EXPECT_EQ(c->item.m_iType, update ? RITYPE_SUCCESS : RITYPE_INFO);
        EXPECT_EQ(c->item.m_strDescription,
                  FormatMessage(IDS_CONTRACT_DETAIL, "Con Carriera", 1984, 2003,
                                update ? "Data aggiornata" : "(la data non viene modificata)"));
        EXPECT_EQ(career.m_ContractStart, update ? DayNumber(2003, 8, 15) : DayNumber(1984, 8, 15));
        EXPECT_EQ(placeholder.m_ContractStart, update ? DayNumber(2005, 7, 1) : DayNumber(1980, 7, 1));

        const auto* n = FindItem(snap, "Senza Storia");
        EXPECT_EQ(n->item.m_iType, RITYPE_ERROR);
        EXPECT_EQ(n->item.m_strDescription,
                  "La data d'inizio del contratto con la squadra Senza Storia \xE8: 1984. Il curriculum del "
                  "giocatore ha il 1984 come anno di partenza attuale. Nessuna data corrispondente trovata.");
        EXPECT_EQ(nothing.m_ContractStart, DayNumber(1984, 7, 1));
    }
}

// Country 206 is the top slot; the player there must be updated, and progressHigh equals
// COUNTRY_COUNT.
TEST(GlobalTools, ContractStartCheckReachesTheLastCountry)
{
    TProblemTestWorld t;
    CClub& club = t.AddClub(t.AddCountry(206, "Vanuatu"), "Port Vila", false);
    CPlayer& player = t.AddPlayer(club, 4, "Ana", "Kalo");
    player.m_ContractStart = DayNumber(1984, 8, 15);
    player.m_aHistory.front().m_From = DayNumber(2003, 1, 10);

    CGlobalToolsContractStartProcessor check(t.world, true);
    CReportModel report;
    check.Run(report);
    EXPECT_EQ(player.m_ContractStart, DayNumber(2003, 8, 15));
    const ReportSnapshot snapshot = report.Snapshot();
    const auto* entry = FindItem(snapshot, "Ana Kalo");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->item.m_iType, RITYPE_SUCCESS);
    EXPECT_EQ(snapshot.progressHigh, COUNTRY_COUNT);
}

TEST(GlobalTools, CountryListSortedByNameAndStopsWhenClosed)
{
    TProblemTestWorld t;
    t.AddCountry(5, "Zambia");
    t.AddCountry(3, "austria");
    t.AddCountry(206, "Italia");
    // Slot 0 is skipped, so three names are listed.
    t.AddCountry(0, "Internazionale");  // slot 0 is not a country
    CGlobalToolsCountryProcessor list(t.world);
    CReportModel report;
    list.Run(report);
    const ReportSnapshot snap = report.Snapshot();
    EXPECT_EQ(snap.title, "Lista paesi");
    std::vector<std::string> lines;
    for (const auto& it : snap.items) {
        EXPECT_EQ(it.item.m_iType, RITYPE_SUCCESS);
        lines.push_back(it.item.m_strTitle);
    }
    // The order ignores case: "austria" comes before "Italia", where plain byte order would put it
    // after "Zambia".
    EXPECT_EQ(lines, (std::vector<std::string>{"austria (ID: 3)", "Italia (ID: 206)", "Zambia (ID: 5)"}));
    EXPECT_EQ(snap.progressHigh, 412);

    CReportModel closed;
    // A close request made before Run leaves the report without items.
    closed.RequestClose();
    list.Run(closed);
    EXPECT_EQ(closed.ItemCount(), 0u);
}
