/*
 * Checks the localisation grids for a world: global, country and club rows, and writing edited
 * rows back. The fixture gives country 3 cups, leagues and a level name, and registers a Champions
 * League round before the cup node. It also adds one club with a name and abbreviation. The tests
 * read the rows from this world, edit some texts, and then check that only edited texts reach the
 * world, cut to each field's length.
 */
#include "competitions/DBCup.h"
#include "competitions/DBLeague.h"
#include "tools/ClubLocalisation.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class LocalisationWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::strcpy(world.Country(3).m_aszName[0], "Gamma");
        auto& reg = world.Competitions();
        // A first round before the cup node: the row names the cup, not the round.
        reg.Create<CDBLeague>(MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 0), 0)
            ->SetName(1, "Group A");
        reg.Create<CDBCup>(MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 5), 0)
            ->SetName(1, "Champions League of the whole wide world, long");
        // The national cup and the league cup are named only in language 0, so the other languages
        // start empty.
        reg.Create<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0), 0)->SetName(0, "Pokal");
        reg.Create<CDBCup>(MakeCompetitionId(3, COMP_LE_CUP, 1), 0)->SetName(0, "Ligapokal");
        reg.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 0), 0)->SetName(0, "Liga 1");
        reg.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 1), 0)->SetName(0, "Liga 2");
        reg.Create<CDBLeague>(MakeCompetitionId(3, COMP_LEAGUE, 3), 0);  // after a gap: not a league row
        // Level 1 already has a name in language 2; a later edit to language 1 must leave it
        // alone.
        std::strcpy(world.Country(3).m_aaszLevelName[1][2], "Niveau deux");
        club = world.Country(3).AddClub();
        club->SetName(0, "Eintracht");
        std::strcpy(club->m_aszAbbreviation[0], "EIN");
    }

    TCompleteWorld world;
    CClub* club = nullptr;
};

TEST_F(LocalisationWorld, RowsOfTheThreeGrids)
{
    // Only the cup node gives a global row; the first-round league is not listed separately.
    const auto global = GlobalLocaleRows(world);
    ASSERT_EQ(global.size(), 1u);  // no European cup in this world
    EXPECT_EQ(global[0].m_iLabel, 485);
    EXPECT_EQ(global[0].m_uCompetition, MakeCompetitionId(INTERNATIONAL_COUNTRY, COMP_CHAMPIONSLEAGUE, 5));
    // The long language-1 name is cut to 29 characters in the grid.
    EXPECT_EQ(global[0].m_astrText[1].size(), 29u);  // shown cut to the grid's length

    std::string labels;
    for (const TLocaleRow& r : CountryLocaleRows(world, 3))
        labels += std::to_string(r.m_iLabel) + " ";
    // National cup, one league cup, one named level, two leagues.
    EXPECT_EQ(labels, "969 971 979 972 972 ");

    // Row 0 holds the club name and row 2 the abbreviation, whose length limit is 4.
    const auto rows = ClubLocaleRows(world, club->m_iId);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].m_astrText[0], "Eintracht");
    EXPECT_EQ(rows[2].m_iMaxLength, 4);
    // An id of a club that does not exist gives no rows.
    EXPECT_TRUE(ClubLocaleRows(world, MakeClubId(3, 77)).empty());
}

TEST_F(LocalisationWorld, OnlyEditedTextsAreWritten)
{
    auto global = GlobalLocaleRows(world);
    auto country = CountryLocaleRows(world, 3);
    auto clubRows = ClubLocaleRows(world, club->m_iId);
    // Unchanged grids change nothing: the long name is not cut to what the grid shows.
    EXPECT_FALSE(ApplyLocaleRows(world, global));
    EXPECT_FALSE(ApplyLocaleRows(world, country));
    EXPECT_FALSE(ApplyLocaleRows(world, clubRows));
    EXPECT_STREQ(world.Competitions().Find(global[0].m_uCompetition)->GetName(1),
                 "Champions League of the whole wide world, long");

    // This text is longer than the grid allows, so it is cut when it is written.
    clubRows[0].m_astrText[1] = "Eintracht Frankfurt am Main und Umgebung";  // longer than 29
    clubRows[2].m_astrText[1] = "EINTR";
    country[2].m_astrText[1] = "Level two";
    country[0].m_astrText[4] = "Coppa";
    // ApplyLocaleRows reports true once at least one text has changed.
    EXPECT_TRUE(ApplyLocaleRows(world, clubRows));
    EXPECT_TRUE(ApplyLocaleRows(world, country));
    EXPECT_STREQ(club->m_aszName[1], "Eintracht Frankfurt am Main u");
    EXPECT_STREQ(club->m_aszName2[1], "Eintracht Frankfurt am Main u");  // both copies
    // "EINTR" is cut to the abbreviation's limit of 4 characters.
    EXPECT_STREQ(club->m_aszAbbreviation[1], "EINT");
    // Country row 2 is level 1, and the text index is the language, so only [1][1] changes while
    // [1][2] keeps its name.
    EXPECT_STREQ(world.Country(3).m_aaszLevelName[1][1], "Level two");
    EXPECT_STREQ(world.Country(3).m_aaszLevelName[1][2], "Niveau deux");
    // Row 0 is the national cup; only language 4 is edited, so the language-0 name stays.
    EXPECT_STREQ(world.Competitions().Find(MakeCompetitionId(3, COMP_FA_CUP, 0))->GetName(4), "Coppa");
    EXPECT_STREQ(world.Competitions().Find(MakeCompetitionId(3, COMP_FA_CUP, 0))->GetName(0), "Pokal");
}

}  // namespace
