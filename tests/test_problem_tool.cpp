// The database problem tool: country, league, club and player checks on small
// worlds built here, and the report a whole run produces.
#include "ProblemTestWorld.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "report/ReportModel.h"
#include "tools/DatabaseProblemTool.h"
#include "tools/ProblemLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Join(std::initializer_list<std::string> lines)
{
    std::string out;
    for (const std::string& l : lines)
        out += (out.empty() ? "" : "\r\n") + l;
    return out;
}

}  // namespace

TEST(ProblemLog, JoinsMessagesAndKeepsTheWorstSeverity)
{
    CProblemLog log;
    EXPECT_FALSE(log.HasProblems());
    log.Add(RITYPE_INFO, "a");
    EXPECT_FALSE(log.HasProblems());
    log.Add(RITYPE_ERROR, "b");
    log.Add(RITYPE_WARNING, "c");
    EXPECT_EQ(log.Severity(), RITYPE_ERROR);
    EXPECT_EQ(log.Text(), "a\r\nb\r\nc");
}

// Serie A is well formed and Serie B is the one that is broken. Its second team carries
// CLUB_RESERVE_FLAG, and its fixture and matchdays are damaged so that its calendar is incomplete.
TEST(ProblemTool, LeagueValidationAndYouthLookOfACountry)
{
    TProblemTestWorld t;
    CCountry& italy = t.AddCountry(1, "Italia");
    CClub& a = t.AddClub(italy, "Alfa", false);
    CClub& b = t.AddClub(italy, "Beta", false);
    t.AddLeague(1, 0, 0, "Serie A", a.m_iId, b.m_iId);
    CDBLeague& broken = t.AddLeague(1, 1, 0, "Serie B", a.m_iId, b.m_iId | CLUB_RESERVE_FLAG);
    broken.SetFixture(0, 0, 0, 0);
    broken.RemoveMatchday(1, 20);
    // The tool reads the country when CheckCountry runs, not when it is built. That is why the
    // reserve level can be changed after construction and still take effect.
    italy.m_u8FirstReserveLevel = 1;
    CDatabaseProblemTool tool(t.world, &t.competitions);

    // With the first reserve level at 0, the reserve team in Serie B is not reported. Only the
    // incomplete calendar appears, once for the league and once for the 2007/2008 season.
    CProblemLog clean;
    italy.m_u8FirstReserveLevel = 0;
    tool.CheckCountry(italy, clean);
    EXPECT_EQ(clean.Text(), FormatMessage(IDS_PROBLEM_LEAGUE, "Serie B", LoadString(IDS_CALENDAR_INCOMPLETE)) + "\r\n" +
                                FormatMessage(IDS_PROBLEM_LEAGUE_SEASON, "Serie B", "2007/2008",
                                              LoadString(IDS_CALENDAR_INCOMPLETE)));

    // Three new faults are added. Level 1 makes the reserve team reported, removing Alfa leaves
    // too few teams, and clearing look words 5 and 6 removes the youth look.
    italy.m_u8FirstReserveLevel = 1;
    broken.RemoveTeam(a.m_iId);
    italy.m_aYouthLookMasks[6] = 0;
    italy.m_aYouthLookMasks[5] = 0;
    CProblemLog log;
    tool.CheckCountry(italy, log);
    EXPECT_EQ(log.Severity(), RITYPE_ERROR);
    // The messages keep this order: calendar, team count, reserves, season calendar, youth look.
    // The season message follows every league message even though it is about the same calendar.
    EXPECT_EQ(log.Text(),
              Join({"Campionato: Serie B - Calendario non completo!",
                    "Campionato: Serie B - Non ci sono abbastanza squadre in questo campionato!",
                    "Campionato: Serie B - Le squadre riserve non possono giocare in questo campionato!",
                    "Campionato: Serie B - stagione: 2007/2008 - Calendario non completo!",
                    "Non \xE8 stato impostato un aspetto valido per i giocatori della Primavera"}));
}

// Each case clears one youth look word of the default country. Clearing 0, 1, 2 or 5 alone is
// reported, while clearing 4 alone is not.
TEST(ProblemTool, YouthLookNeedsEachCheckedGroup)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    CDatabaseProblemTool tool(t.world, &t.competitions);
    struct Case {
        int word;
        bool reported;
    } cases[] = {{0, true}, {1, true}, {2, true}, {4, false}, {5, true}};
    for (const Case& c : cases) {
        // The word is restored after each case, so every case starts from the same full default
        // masks.
        const uint32_t keep = country.m_aYouthLookMasks[c.word];
        country.m_aYouthLookMasks[c.word] = 0;
        CProblemLog log;
        tool.CheckCountry(country, log);
        EXPECT_EQ(log.HasProblems(), c.reported) << "word " << c.word;
        country.m_aYouthLookMasks[c.word] = keep;
    }
    // A group counts as set when any of its words is.
    country.m_aYouthLookMasks[2] = 0;
    // Word 3 takes over for the cleared word 2, and word 8 for the cleared word 5. With both
    // groups still set, the country is clean.
    country.m_aYouthLookMasks[3] = 4;
    country.m_aYouthLookMasks[5] = 0;
    country.m_aYouthLookMasks[8] = 1;
    CProblemLog log;
    tool.CheckCountry(country, log);
    EXPECT_EQ(log.Text(), "");
}

// Three levels; the league in the middle holds `teams` teams and gets one
// instruction. The leagues above and below are covered by the instructions of
// pool 1, so only the middle league can be reported.
TEST(ProblemTool, PromotionAndRelegationCoverage)
{
    struct Case {
        int teams;
        int x, y;
        bool promotionMissing, relegationMissing;
    } cases[] = {
        {18, 10, 1, true, false},  // X above half the teams: relegation
        {18, 1, 3, false, true},   // X = 1: promotion
        {18, 9, 2, true, true},    // exactly half: neither
        {18, 1, 0, true, true},    // Y = 0 takes nobody
        {0, 1, 1, false, false},   // no teams: any X covers relegation
    };
    for (const Case& c : cases) {
        // A fresh world for each case keeps the pools and leagues of one case out of the next.
        TProblemTestWorld t;
        CCountry& country = t.AddCountry(1, "Italia");
        t.AddLeague(1, 0, 0, "Top", MakeClubId(1, 1), MakeClubId(1, 2));
        CDBLeague& middle = t.AddLeague(1, 1, 1, "Middle", MakeClubId(1, 1), MakeClubId(1, 2));
        t.AddLeague(1, 2, 2, "Bottom", MakeClubId(1, 1), MakeClubId(1, 2));
        // The size is raised before the teams are cleared, so the middle league can hold exactly
        // c.teams teams, from none up to 18 here.
        middle.SetSize(LEAGUE_MAX_TEAMS);
        middle.ClearTeams();
        for (int i = 1; i <= c.teams; ++i)
            middle.AddTeam(MakeClubId(1, static_cast<uint32_t>(i)));
        // Pool 0 holds the only instruction for league index 1, with this case's X and Y. Pool 1
        // covers index 0 with X 2 and index 2 with X 1.
        t.AddPool(1, 0, {TProblemTestWorld::Table(1, 1, c.x, c.y)});
        t.AddPool(1, 1, {TProblemTestWorld::Table(1, 0, 2, 1), TProblemTestWorld::Table(1, 2, 1, 1)});
        CDatabaseProblemTool tool(t.world, &t.competitions);
        CProblemLog log;
        tool.CheckPromotionRelegation(country, log);
        // The expected text puts the promotion message before the relegation message when both are
        // missing, as the tool writes them.
        std::string expected;
        if (c.promotionMissing)
            expected = "League Middle misses promotion instructions";
        if (c.relegationMissing)
            expected += std::string(expected.empty() ? "" : "\r\n") + "League Middle misses relegation instructions";
        EXPECT_EQ(log.Text(), expected) << c.teams << " teams, X " << c.x << ", Y " << c.y;
    }
}

// Pool 0 refers to indexes 0 and 1, which exist, to 2 and 5, which are free, and to 25, which lies
// outside the league slots.
TEST(ProblemTool, ReferencesToMissingLeagues)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    t.AddLeague(1, 0, 0, "Top", MakeClubId(1, 1), MakeClubId(1, 2));
    t.AddLeague(1, 1, 1, "Bottom", MakeClubId(1, 1), MakeClubId(1, 2));
    // Index 2 is the first free one; 5 is free too; 20 and above are not league slots.
    t.AddPool(1, 0, {TProblemTestWorld::Table(1, 0, 2, 1), TProblemTestWorld::Table(1, 1, 1, 1),
                     TProblemTestWorld::Table(1, 2, 1, 1), TProblemTestWorld::Table(1, 5, 1, 1),
                     TProblemTestWorld::Table(1, 25, 1, 1)});
    CDatabaseProblemTool tool(t.world, &t.competitions);
    CProblemLog log;
    tool.CheckPromotionRelegation(country, log);
    // Only index 5 is reported. The single reference to index 2, the first free one, is accepted,
    // and index 25 is ignored.
    EXPECT_EQ(log.Text(), "Found a reference to the non-existent league index: 5");

    // The tool was built before this pool was added and still sees it, because competitions are
    // read on each check. A second reference to index 2 makes it reported.
    t.AddPool(1, 3, {TProblemTestWorld::Table(1, 2, 1, 2)});
    CProblemLog second;
    tool.CheckPromotionRelegation(country, second);
    // Index 2 is listed before 5 even though the reference to 5 sits in the earlier pool.
    EXPECT_EQ(second.Text(), Join({"Found a reference to the non-existent league index: 2",
                                   "Found a reference to the non-existent league index: 5"}));
}

// Both leagues are on level 0, so there is nothing to promote to or relegate from. Even the
// reference to the free index 7 gives no message.
TEST(ProblemTool, OneLevelCountryGetsNoInstructionMessages)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    t.AddLeague(1, 0, 0, "North", MakeClubId(1, 1), MakeClubId(1, 2));
    t.AddLeague(1, 1, 0, "South", MakeClubId(1, 3), MakeClubId(1, 4));
    t.AddPool(1, 0, {TProblemTestWorld::Table(1, 7, 1, 3)});
    CDatabaseProblemTool tool(t.world, &t.competitions);
    CProblemLog log;
    tool.CheckPromotionRelegation(country, log);
    EXPECT_EQ(log.Text(), "");
}

TEST(ProblemTool, ClubSquadNamesAndRelations)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    // AddClub without the third argument gives a squad that passes every squad check.
    CClub& full = t.AddClub(country, "Completa");
    CDatabaseProblemTool tool(t.world, &t.competitions);
    CProblemLog clean;
    tool.CheckClub(full, clean);
    EXPECT_EQ(clean.Text(), "");

    CClub& empty = t.AddClub(country, "Vuota", false);
    CProblemLog none;
    tool.CheckClub(empty, none);
    EXPECT_EQ(none.Text(), "") << "a club without players gets no squad messages";

    // 13 players: one goalkeeper, four of each other group.
    CClub& small = t.AddClub(country, "Piccola", false);
    for (int pos : {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 16, 17})
        t.AddPlayer(small, pos, "Nome", ("P" + std::to_string(pos)).c_str());
    // The extra player is removed from the squad at once. This keeps the count at 13 and keeps
    // "Marco Gemello" out of any message.
    CPlayer& twin = t.AddPlayer(small, 2, "Marco", "Gemello");
    const uint32_t twinId = twin.m_iId;
    small.RemoveMember(twinId);
    CPlayer& other = *t.world.Persons().Find(small.Member(0));
    CPlayer& third = *t.world.Persons().Find(small.Member(5));
    // Copying the first 4 look bytes of member 0 onto member 5 makes their looks equal. This is
    // reported as "Nome P1 ... Nome P9".
    std::memcpy(third.m_au8Look, other.m_au8Look, 4);
    // Two missing rivals in country 1 give one rival message, not two. The id 77 adds none.
    small.m_aiRivalClub[1] = MakeClubId(1, 99);
    small.m_aiRivalClub[2] = MakeClubId(1, 98);
    small.m_aiRivalClub[3] = 77;  // no country part: not a reference
    // Country 2 does not exist in this world, so the friend club cannot be found.
    small.m_iFriendClub = MakeClubId(2, 1);
    // A short variant in slot 3 of the club names, and a town list with only slot 0 filled, each
    // give one localized name message.
    std::strcpy(small.m_aszName[3], "Pi");
    std::strcpy(small.m_aszTown[0], "Roma");
    CProblemLog log;
    tool.CheckClub(small, log);
    EXPECT_EQ(log.Severity(), RITYPE_ERROR);
    EXPECT_EQ(log.Text(), Join({"La squadra ha meno di 14 giocatori", "Meno di due portieri in squadra",
                                "Nome P1 \xE8 uguale a Nome P9",
                                "\xC8 stato selezionato un club rivale non valido",
                                "\xC8 stato selezionato un club amico non valido",
                                "Una variante localizzata del nome del club \xE8 assente o non \xE8 valida.",
                                "Una variante localizzata del nome della citt\xE0 \xE8 assente o non \xE8 valida."}));

    // Friend and rival that exist are fine; a full set of town names is fine.
    small.m_aiRivalClub[1] = small.m_aiRivalClub[2] = full.m_iId;
    // A friend given as the reserve team of an existing club is accepted just like the club
    // itself.
    small.m_iFriendClub = full.m_iId | CLUB_RESERVE_FLAG;
    TProblemTestWorld::SetNames(small.m_aszTown, "Roma");
    TProblemTestWorld::SetNames(small.m_aszName, "Piccola");
    CProblemLog fixed;
    tool.CheckClub(small, fixed);
    // Only the squad messages are left, unchanged, because fixing the references and names does
    // not touch the players.
    EXPECT_EQ(fixed.Text(), Join({"La squadra ha meno di 14 giocatori", "Meno di due portieri in squadra",
                                  "Nome P1 \xE8 uguale a Nome P9"}));
}

TEST(ProblemTool, PlayerChecks)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    CClub& home = t.AddClub(country, "Casa", false);
    CClub& away = t.AddClub(country, "Fuori", false);
    CDatabaseProblemTool tool(t.world, &t.competitions);

    // In each case, `change` alters a fresh player of Casa, and `other` is the id of Fuori, an
    // existing club. An empty text pairs with RITYPE_SUCCESS, which is the severity of a log with
    // no messages.
    struct Case {
        const char* what;
        void (*change)(CPlayer&, uint32_t other);
        int severity;
        std::string text;
    } cases[] = {
        {"clean", [](CPlayer&, uint32_t) {}, RITYPE_SUCCESS, ""},
        {"loan without club", [](CPlayer& p, uint32_t) { p.SetConditionChoice(4); }, RITYPE_ERROR,
         LoadString(IDS_PROBLEM_BAD_LOAN_CLUB)},
        {"loan from a club that is gone",
         [](CPlayer& p, uint32_t) {
             // Loan choice 6 with a club id in country 1 that no club has is reported the same way
             // as a loan without any club.
             p.SetConditionChoice(6);
             p.m_iLoanClub = MakeClubId(1, 50);
         },
         RITYPE_ERROR, LoadString(IDS_PROBLEM_BAD_LOAN_CLUB)},
        {"loan from an existing club",
         [](CPlayer& p, uint32_t other) {
             p.SetConditionChoice(4);
             p.m_iLoanClub = other;
         },
         RITYPE_SUCCESS, ""},
        {"sale without country part",
         [](CPlayer& p, uint32_t) {
             // A sale club id of 3 has no country part, so it counts as invalid.
             p.SetConditionChoice(5);
             p.m_iLoanClub = 3;
         },
         RITYPE_ERROR, LoadString(IDS_PROBLEM_BAD_SALE_CLUB)},
        {"career club that is gone",
         [](CPlayer& p, uint32_t) {
             // A copy of the current entry is inserted twice at the front, once with a club that
             // is gone and once with club 0. Only one message results, so the entry with club 0
             // adds none.
             TPlayerHistory h = p.m_aHistory.back();
             h.m_iClub = MakeClubId(1, 77);
             h.m_To = DayNumber(2004, 6, 30);
             p.m_aHistory.insert(p.m_aHistory.begin(), h);
             h.m_iClub = 0;
             p.m_aHistory.insert(p.m_aHistory.begin(), h);
         },
         RITYPE_WARNING, LoadString(IDS_PROBLEM_BAD_CAREER_CLUB)},
        {"career ends in the past",
         [](CPlayer& p, uint32_t) { p.m_aHistory.back().m_To = DayNumber(2006, 6, 29); }, RITYPE_WARNING,
         LoadString(IDS_PROBLEM_CAREER_PAST)},
        {"career ends on the last day of the season",
         [](CPlayer& p, uint32_t) { p.m_aHistory.back().m_To = DayNumber(2006, 6, 30); }, RITYPE_SUCCESS, ""},
        {"latest career club is another and the contract is old",
         [](CPlayer& p, uint32_t other) {
             // A newer entry with Fuori ends after the own club's entry, so the latest club is not
             // the player's own. Together with the 2005 contract start, this gives the warning.
             TPlayerHistory h = p.m_aHistory.back();
             h.m_iClub = other;
             h.m_From = DayNumber(2005, 7, 1);
             h.m_To = DayNumber(2008, 6, 30);
             p.m_aHistory.push_back(h);
             p.m_ContractStart = DayNumber(2005, 7, 1);
         },
         RITYPE_WARNING, LoadString(IDS_PROBLEM_CLUB_NOT_LAST)},
        {"same end date: the earlier entry counts",
         [](CPlayer& p, uint32_t other) {
             // The pushed entry has the same end date as the own club's entry. The earlier entry
             // wins the tie, so no warning.
             TPlayerHistory h = p.m_aHistory.back();
             h.m_iClub = other;
             p.m_aHistory.push_back(h);
             p.m_ContractStart = DayNumber(2005, 7, 1);
         },
         RITYPE_SUCCESS, ""},
        {"reserve team of the own club is the own club",
         [](CPlayer& p, uint32_t) {
             // Setting CLUB_RESERVE_FLAG on the latest entry still counts as the own club, so this
             // case is clean.
             p.m_aHistory.back().m_iClub |= CLUB_RESERVE_FLAG;
             p.m_ContractStart = DayNumber(2004, 7, 1);
         },
         RITYPE_SUCCESS, ""},
        {"default birth date", [](CPlayer& p, uint32_t) { p.m_BirthDate = DayNumber(1980, 1, 1); }, RITYPE_WARNING,
         LoadString(IDS_PROBLEM_DEFAULT_BIRTH)},
        {"rating above potential", [](CPlayer& p, uint32_t) { p.m_u8Potential = 30; }, RITYPE_ERROR,
         FormatMessage(IDS_PROBLEM_RATING_ABOVE_POTENTIAL, "DC", 40, 30)},
        {"rating equal to potential", [](CPlayer& p, uint32_t) { p.m_u8Potential = 40; }, RITYPE_SUCCESS, ""},
        {"default names only",
         [](CPlayer& p, uint32_t) {
             // Both names must be default values for the warning. Replacing only the last name
             // with a real one, in the next case, clears it.
             std::strcpy(p.m_szLastName, "Cognome 12");
             std::strcpy(p.m_szFirstName, "Pr\xE9nom");
         },
         RITYPE_WARNING, "Il nome del giocatore non \xE8 stato impostato"},
        {"one default name is a real name",
         [](CPlayer& p, uint32_t) { std::strcpy(p.m_szLastName, "Lastra"); }, RITYPE_SUCCESS, ""},
        {"staff are not checked",
         [](CPlayer& p, uint32_t) {
             // A staff kind of 1 skips the player checks. The default birth date and the zero
             // potential, each reported for a player, give nothing here.
             p.m_u8StaffKind = 1;
             p.m_BirthDate = DayNumber(1980, 1, 1);
             p.m_u8Potential = 0;
         },
         RITYPE_SUCCESS, ""},
    };
    for (const Case& c : cases) {
        // Each case gets its own new player, so no change carries over. All of them stay in Casa,
        // which is not checked here.
        CPlayer& p = t.AddPlayer(home, 4, "Luca", "Bianchi");
        c.change(p, away.m_iId);
        CProblemLog log;
        tool.CheckPlayer(p, log);
        EXPECT_EQ(log.Severity(), c.severity) << c.what;
        EXPECT_EQ(log.Text(), c.text) << c.what;
    }
}

TEST(ProblemTool, RunReportsByCategoryAndACleanWorldHasNoProblems)
{
    TProblemTestWorld t;
    CCountry& italy = t.AddCountry(1, "Italia");
    CCountry& spain = t.AddCountry(2, "Spagna");
    CClub& a = t.AddClub(italy, "Alfa");
    CClub& b = t.AddClub(italy, "Beta");
    t.AddClub(spain, "Real");
    t.AddLeague(1, 0, 0, "Serie A", a.m_iId, b.m_iId);
    {
        // The clean world has Italy with two full clubs in Serie A and Spain with one full club.
        // The run yields zero totals, no items and a finished progress bar.
        CDatabaseProblemTool tool(t.world, &t.competitions);
        CReportModel report;
        tool.Run(report);
        EXPECT_EQ(report.Title(), "Analisi database");
        const ReportSnapshot snap = report.Snapshot();
        EXPECT_EQ(snap.totals, (std::array<int32_t, RITYPE_COUNT>{})) << report.StatusText();
        EXPECT_TRUE(snap.items.empty());
        EXPECT_EQ(snap.progressHigh, 618);
        EXPECT_EQ(snap.progressPos, 618);
    }

    // One problem in each section.
    italy.m_aYouthLookMasks[0] = 0;
    std::strcpy(t.world.Persons().Find(b.Member(0))->m_szFirstName, "Nome");
    std::strcpy(t.world.Persons().Find(b.Member(0))->m_szLastName, "Cognome");
    CClub& small = t.AddClub(spain, "Atletico", false);
    t.AddPlayer(small, 1, "Zeta", "Uno");
    t.AddPlayer(small, 1, "Alfa", "Due").m_BirthDate = DayNumber(1980, 1, 1);

    CDatabaseProblemTool tool(t.world, &t.competitions);
    CReportModel report;
    tool.Run(report);
    std::vector<std::string> lines;
    // Each item is written as its depth in spaces, its type and its title, so the expected lines
    // show the tree. The trees are Club, Giocatore and Paese, then country, club and player.
    report.Visit([&](const ReportSnapshot::Item& it) {
        lines.push_back(std::string(static_cast<size_t>(it.depth), ' ') + std::to_string(it.item.m_iType) + " " +
                        it.item.m_strTitle);
    });
    const std::vector<std::string> expected = {
        "0 Club",
        " 0 Spagna",
        "  3 Atletico",
        "0 Giocatore",
        " 0 Italia",
        "  0 Beta",
        "   3 Nome Cognome",
        " 0 Spagna",
        "  0 Atletico",
        "   3 Alfa Due",
        "0 Paese",
        " 4 Italia",
    };
    EXPECT_EQ(lines, expected);
    // Totals: one error and three warnings. The "Zeta Uno" player appears nowhere.
    const ReportSnapshot snap = report.Snapshot();
    EXPECT_EQ(snap.totals[RITYPE_ERROR], 1);
    EXPECT_EQ(snap.totals[RITYPE_WARNING], 3);
    // Item 2 is the Atletico club item. Its description joins all its club messages with CRLF;
    // there is no goalkeeper message because both of its players are goalkeepers.
    EXPECT_EQ(snap.items[2].item.m_strDescription,
              Join({"La squadra ha meno di 14 giocatori", "Meno di tre difensori in squadra",
                    "Meno di tre centrocampisti in squadra", "Meno di tre attaccanti in squadra"}));
}

TEST(ProblemTool, BrokenReferencesAreReportedNotFollowed)
{
    TProblemTestWorld t;
    CCountry& country = t.AddCountry(1, "Italia");
    CClub& club = t.AddClub(country, "Alfa");
    // The member id has no person. Serie A names a club that is missing, Serie B has teams from
    // country 9, which does not exist, and it also has a following competition and a pool index
    // with no league behind them.
    club.AddMember(424242);  // a member whose person is gone
    t.AddLeague(1, 0, 0, "Serie A", club.m_iId, MakeClubId(1, 500));
    CDBLeague& lower = t.AddLeague(1, 1, 1, "Serie B", MakeClubId(9, 1), MakeClubId(9, 2));
    lower.AddFollowing(MakeCompetitionId(1, COMP_LEAGUE, 17));
    t.AddPool(1, 0, {TProblemTestWorld::Table(1, 9, 1, 1)});
    CDatabaseProblemTool tool(t.world, &t.competitions);
    CReportModel report;
    // The run must finish without following any of these references and must count at least one
    // error.
    tool.Run(report);
    EXPECT_GT(report.Totals()[RITYPE_ERROR], 0);

    // Without any competition tree the league checks have nothing to look at.
    CDatabaseProblemTool bare(t.world, nullptr);
    CReportModel plain;
    bare.Run(plain);
    EXPECT_EQ(plain.Totals()[RITYPE_ERROR], 0);
}
