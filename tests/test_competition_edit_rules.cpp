/*
 * Loads the sample installation and checks the competition editing rules for one country. A
 * CCountryCompetitionCopy holds copies of that country's competitions in its own registry, and
 * edits there stay invisible to the world until ApplyTo. ApplyTo replaces only changed nodes, adds
 * new ones and removes those taken out. Further cases cover how league positions and club ids
 * become team names, how the international date files merge into a country's day kinds by
 * continent, and how the calendar check flags a league matchday next to a national-team date.
 */
#include "common/StringTable.h"
#include "competitions/CompetitionWorkCopy.h"
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "competitions/Scripts.h"
#include "world/Club.h"
#include "world/CompetitionEditRules.h"
#include "world/Installation.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A sample country with several leagues and a national cup.
constexpr int kCountry = 14;
// A second country, used to show that applying one country's copy leaves other countries' nodes
// alone.
constexpr int kOtherCountry = 18;

std::unique_ptr<TCompleteWorld> LoadSample()
{
    // Loads from the data folder of the source tree. A failed load is reported, but the world is
    // still returned, so later assertions show what is missing.
    auto world = std::make_unique<TCompleteWorld>();
    EXPECT_TRUE(LoadInstallation(*world, std::string(KORA_SOURCE_DIR) + "/data/install"));
    return world;
}

CompetitionId Id(int country, int type, int index) { return MakeCompetitionId(country, type, index); }

}  // namespace

TEST(CountryCompetitionCopy, UnchangedCopyReadsLikeTheWorldAndAppliesNothing)
{
    auto world = LoadSample();
    // The copy holds only this country's nodes, each equal to the world's and pointing back to the
    // copy's own registry.
    CCountryCompetitionCopy copy(world->Competitions(), kCountry);
    ASSERT_GT(copy.Registry().Size(), 3u);
    bool sawCup = false;
    for (const auto& [id, node] : copy.Registry().Nodes()) {
        ASSERT_EQ(CompCountry(id), kCountry);
        const CDBCompetition* theirs = world->Competitions().Find(id);
        ASSERT_NE(theirs, nullptr);
        EXPECT_TRUE(node->SameAs(*theirs));
        EXPECT_EQ(node->Registry(), &copy.Registry());
        // A cup counts its matchdays by its allocation, which the copy must carry.
        EXPECT_EQ(node->GetMatchdayCount(), theirs->GetMatchdayCount()) << IdToText(id);
        sawCup = sawCup || (node->GetType() == COMP_FA_CUP && node->GetMatchdayCount() > 0);
    }
    EXPECT_TRUE(sawCup);
    EXPECT_FALSE(copy.Differs(world->Competitions()));
    // With nothing changed, ApplyTo reports no change.
    EXPECT_FALSE(copy.ApplyTo(world->Competitions()));
}

TEST(CountryCompetitionCopy, ChangesReachTheWorldOnlyWhenApplied)
{
    auto world = LoadSample();
    CCompetitionRegistry& live = world->Competitions();
    const CompetitionId leagueId = Id(kCountry, COMP_LEAGUE, 0);
    const CompetitionId cupId = Id(kCountry, COMP_FA_CUP, 0);
    const CDBCompetition* untouched = live.Find(cupId);
    const CDBCompetition* otherCountry = live.Find(Id(kOtherCountry, COMP_LEAGUE, 0));
    ASSERT_NE(untouched, nullptr);
    ASSERT_NE(otherCountry, nullptr);
    const CDBFixturelist before = live.FindAs<CDBLeague>(leagueId)->Fixture();

    CCountryCompetitionCopy copy(live, kCountry);
    auto* league = copy.Registry().FindAs<CDBLeague>(leagueId);
    ASSERT_NE(league, nullptr);
    uint8_t home = 0, away = 0;
    ASSERT_TRUE(league->Fixture().Get(0, 0, home, away));
    // Swapping home and away in the first pairing and setting two calendar days changes only the
    // copy.
    league->Fixture().Set(0, 0, away, home);
    league->Calendar(1).Set(300, 0);
    league->Calendar(1).Set(301, 7);

    EXPECT_TRUE(live.FindAs<CDBLeague>(leagueId)->Fixture() == before);
    EXPECT_TRUE(copy.Differs(live));
    EXPECT_TRUE(copy.ApplyTo(live));

    const CDBCompetition* applied = live.Find(leagueId);
    // Applied nodes now belong to the live registry.
    EXPECT_TRUE(applied->SameAs(*league));
    EXPECT_EQ(applied->Registry(), &live);
    // Nodes that did not change, and other countries', stay the very same objects.
    EXPECT_EQ(live.Find(cupId), untouched);
    EXPECT_EQ(live.Find(Id(kOtherCountry, COMP_LEAGUE, 0)), otherCountry);
    EXPECT_FALSE(copy.Differs(live));
}

TEST(CountryCompetitionCopy, NodesAddedOrTakenOutFollowTheCopy)
{
    auto world = LoadSample();
    CCompetitionRegistry& live = world->Competitions();
    const CompetitionId cup = Id(kCountry, COMP_FA_CUP, 0);
    ASSERT_NE(live.Find(cup), nullptr);
    CompetitionId added = 0;
    // Searches downward from index 19 for a league index the country does not use yet, so a new
    // league can be added there.
    for (int i = 19; i >= 0 && added == 0; --i)
        if (!live.Find(Id(kCountry, COMP_LEAGUE, i)))
            added = Id(kCountry, COMP_LEAGUE, i);
    ASSERT_NE(added, 0u);
    // Counts the other countries' nodes, which must be the same after applying.
    const size_t others = live.Size() - CCountryCompetitionCopy(live, kCountry).Registry().Size();

    CCountryCompetitionCopy copy(live, kCountry);
    ASSERT_NE(copy.Registry().Unlink(cup), nullptr);
    // The new league hangs under the country's root competition.
    copy.Registry().Create<CDBLeague>(added, Id(kCountry, COMP_ROOT, 0))->SetSize(10);
    ASSERT_TRUE(copy.ApplyTo(live));

    EXPECT_EQ(live.Find(cup), nullptr);
    ASSERT_NE(live.FindAs<CDBLeague>(added), nullptr);
    EXPECT_EQ(live.FindAs<CDBLeague>(added)->GetSize(), 10);
    EXPECT_EQ(live.Size() - copy.Registry().Size(), others);
}

TEST(CompetitionEditRules, TeamNamesOfALeague)
{
    auto world = LoadSample();
    const auto* league = world->Competitions().FindAs<CDBLeague>(Id(kCountry, COMP_LEAGUE, 0));
    ASSERT_NE(league, nullptr);
    ASSERT_GT(league->GetTeamCount(), 0);
    const uint32_t first = league->GetTeam(0);
    const CClub* club = world->Country(kCountry).FindClub(first & CLUB_ID_MASK);
    ASSERT_NE(club, nullptr);

    struct {
        uint32_t m_uClub;
        std::string m_strWant;
    } const cases[] = {
        {first & CLUB_ID_MASK, club->m_aszName[4]},
        {(first & CLUB_ID_MASK) | CLUB_RESERVE_FLAG, club->ReserveName(4)},
        {MakeClubId(kCountry, 0xFFF0), ""},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeagueClubName(*world, c.m_uClub, 4), c.m_strWant) << c.m_uClub;
    EXPECT_NE(club->ReserveName(4), std::string(club->m_aszName[4]));

    // Positions count from 1, so position 1 is team index 0.
    EXPECT_EQ(LeagueTeamName(*world, *league, 1, 4), LeagueClubName(*world, first, 4));
    // Positions without a team show their number.
    EXPECT_EQ(LeagueTeamName(*world, *league, league->GetTeamCount() + 1, 4),
              std::to_string(league->GetTeamCount() + 1));
    EXPECT_EQ(LeagueTeamName(*world, *league, 0, 4), "0");
}

TEST(CompetitionEditRules, InternationalDatesByContinent)
{
    TCompleteWorld world;
    // Files are read in order, and the first non-zero kind for a day wins. So the national date on
    // day 10 hides the European value 5, and day 20 takes 10 over the qualifier's 2.
    auto& files = world.m_InternationalDays.m_aDayKinds;
    files[INTL_WORLD_CUP][0][10] = DAY_KIND_NATIONAL;
    files[INTL_EUROPEAN_CUP][0][10] = 5;   // under a national date
    files[INTL_EUROPEAN_CUP][0][20] = 10;
    files[INTL_QUALI_EC][0][20] = 2;       // the earlier file wins
    files[INTL_QUALI_EC][1][30] = 3;
    files[INTL_SOUTH_AM_CUP][0][40] = 12;

    struct {
        int m_iContinent;
        int32_t m_aiWant[5];  // season 0 days 10, 20, 40; season 1 day 30; season 0 day 30
    } const cases[] = {
        {0, {DAY_KIND_NATIONAL, 10, 0, 3, 0}},
        {1, {DAY_KIND_NATIONAL, 0, 12, 0, 0}},
        {3, {DAY_KIND_NATIONAL, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The continent sits in the low three bits, and the 2 << 3 above them must not change the
        // result. Continent 0 takes the European cup and qualifier files, 1 the South American cup
        // file and 3 neither, leaving only world-cup dates.
        world.Country(kCountry).m_u8Continent = static_cast<uint8_t>(c.m_iContinent | (2 << 3));
        DayKindArray kinds{};
        kinds[0][40] = 99;  // every day is written
        CountryDayKinds(world, kCountry, kinds);
        const int32_t got[5] = {kinds[0][10], kinds[0][20], kinds[0][40], kinds[1][30], kinds[0][30]};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(got[i], c.m_aiWant[i]) << "continent " << c.m_iContinent << " value " << i;
    }
}

TEST(CompetitionEditRules, CountryCalendarCheckUsesTheNationalDates)
{
    auto world = LoadSample();
    CCountryCompetitionCopy copy(world->Competitions(), kCountry);
    auto* top = copy.Registry().FindAs<CDBLeague>(Id(kCountry, COMP_LEAGUE, 0));
    ASSERT_NE(top, nullptr);
    const TCalendarCheck before = CheckCountryCalendar(*world, copy.Registry(), kCountry, true);
    ASSERT_FALSE(before.m_Errors.Contains(IDS_CLASHES_INTERNATIONAL));

    // A national-team date the day after one of the top league's matchdays.
    int day = 0;
    // Looks for a season-0 matchday whose next day is free, so the national date added on d + 1
    // sits beside the matchday rather than on it.
    for (int d = 2; d < 300 && day == 0; ++d)
        if (top->GetMatchday(0, d) != 0 && top->GetMatchday(0, d + 1) == 0)
            day = d;
    ASSERT_NE(day, 0);
    world->m_InternationalDays.m_aDayKinds[INTL_WORLD_CUP][0][day + 1] = DAY_KIND_NATIONAL;
    const TCalendarCheck after = CheckCountryCalendar(*world, copy.Registry(), kCountry, true);
    EXPECT_TRUE(after.m_bProblems);
    EXPECT_TRUE(after.m_Errors.Contains(IDS_CLASHES_INTERNATIONAL));
    // The clash is reported as an error, with no info message alongside.
    EXPECT_EQ(after.m_iInfoId, 0);
}
