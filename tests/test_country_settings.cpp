/*
 * Tests the country settings helpers, which validate edits and apply them to the world: date
 * spins, stadiums, the player pool, referees, whole-country copies, manager edits and cup types.
 * Most helpers take a CCountry or a TCompleteWorld and return whether anything changed, so
 * repeating the same edit returns false. A TCountryEdit from BeginCountryEdit holds copies of
 * managers, cup types, names and prize money; the world changes only when ApplyCountryEdit runs.
 * Changing a cup's type replaces the cup, and any name or money meant for the old cup is dropped.
 */
#include "common/Date.h"
#include "world/Country.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBCup.h"
#include "world/CountrySettings.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// One spin input, the allowed year range, and the expected clamped date.
struct TDateCase {
    int year, month, day;
    TValueRange years;
    int wantYear, wantMonth, wantDay;
};

TEST(CountrySettings, DateFromSpinsClampsEachPart)
{
    // The expected results show that the pool range runs from 1988 to 1996 and the coach range
    // starts at 1931. A month of 13 becomes 12, and a month or day of 0 becomes 1.
    const TDateCase cases[] = {
        {2006, 2, 31, {1931, 2010}, 2006, 2, 28},         // day beyond the month
        {1992, 2, 29, kPoolBirthYearRange, 1992, 2, 29},  // leap day kept
        {1993, 2, 29, kPoolBirthYearRange, 1993, 2, 28},
        {1980, 13, 5, kPoolBirthYearRange, 1988, 12, 5},  // year and month clamped
        {2001, 0, 0, kPoolBirthYearRange, 1996, 1, 1},
        {1900, 4, 31, kCoachBirthYearRange, 1931, 4, 30},
    };
    for (const auto& c : cases) {
        int y = 0, m = 0, d = 0;
        // The day number from DateFromSpins is split back into parts, so each clamped part can be
        // checked on its own.
        SplitDayNumber(DateFromSpins(c.year, c.month, c.day, c.years), y, m, d);
        EXPECT_EQ(y, c.wantYear) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(m, c.wantMonth) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(d, c.wantDay) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(CountrySettings, AnUntouchedDateSurvivesEvenOutsideTheSpinRange)
{
    const int32_t old = DayNumber(1979, 6, 15);  // before the pool's years
    // When the spins still show the stored date, that date is kept even if its year lies outside
    // the range. Changing any part clamps the whole date, here from 1979 to 1988.
    EXPECT_EQ(KeepOrSetDate(old, 1979, 6, 15, kPoolBirthYearRange), old);
    EXPECT_EQ(KeepOrSetDate(old, 1979, 6, 16, kPoolBirthYearRange), DayNumber(1988, 6, 16));
    // No date: the spins show the first day of the range and leave none.
    EXPECT_EQ(KeepOrSetDate(0, 1988, 1, 1, kPoolBirthYearRange), 0);
    EXPECT_EQ(KeepOrSetDate(0, 1990, 3, 2, kPoolBirthYearRange), DayNumber(1990, 3, 2));
}

TEST(CountrySettings, DeletingTheCupFinalStadiumLeavesTheFinalWithoutOne)
{
    CCountry country;
    country.m_iIndex = 4;
    CStadium a, b, c;
    std::snprintf(a.m_szName, sizeof a.m_szName, "A");
    std::snprintf(b.m_szName, sizeof b.m_szName, "B");
    std::snprintf(c.m_szName, sizeof c.m_szName, "C");
    EXPECT_EQ(AddCountryStadium(country, a), 1);
    EXPECT_EQ(AddCountryStadium(country, b), 2);
    EXPECT_EQ(AddCountryStadium(country, c), 3);
    // The cup final is held in stadium 3.
    country.m_iCupFinalStadium = 3;

    EXPECT_TRUE(DeleteCountryStadium(country, 1));
    EXPECT_EQ(country.m_iCupFinalStadium, 3);  // another stadium: the final stays
    EXPECT_FALSE(DeleteCountryStadium(country, 1));
    // Stadium numbers start at 1, and the lowest free number is reused.
    EXPECT_EQ(AddCountryStadium(country, a), 1);  // the freed number is taken again

    EXPECT_TRUE(DeleteCountryStadium(country, 3));
    // Deleting the final's own stadium resets the final's stadium reference to 0.
    EXPECT_EQ(country.m_iCupFinalStadium, 0);
    EXPECT_EQ(country.Stadiums().size(), 2u);
}

TEST(CountrySettings, ThePoolNeverShrinksAndReusesEmptyEntries)
{
    CCountry country;
    CPoolEntry named;
    std::snprintf(named.m_szFirstName, sizeof named.m_szFirstName, "Ugo");
    std::snprintf(named.m_szLastName, sizeof named.m_szLastName, "Rossi");
    country.GrowPlayerPool(3);
    // Entry 0 is named. Entries 1 and 2 stay empty, ready to be reused.
    country.PlayerPool()[0] = named;

    EXPECT_EQ(AddPoolEntry(country, named), 1u);  // the first entry without names
    EXPECT_EQ(AddPoolEntry(country, named), 2u);
    // Only when no entry is empty is a new one appended.
    EXPECT_EQ(AddPoolEntry(country, named), 3u);  // full: appended
    EXPECT_EQ(country.PlayerPool().size(), 4u);

    // Deleting only clears an entry, so the pool keeps its size and indexes of later entries stay
    // valid.
    EXPECT_TRUE(DeletePoolEntry(country, 1));
    EXPECT_FALSE(country.PlayerPool()[1].IsValid());
    EXPECT_EQ(country.PlayerPool().size(), 4u);
    EXPECT_FALSE(DeletePoolEntry(country, 1));  // already empty
    EXPECT_FALSE(DeletePoolEntry(country, 9));
    EXPECT_EQ(AddPoolEntry(country, named), 1u);
}

TEST(CountrySettings, DeletingARefereeKeepsTheOrderOfTheOthers)
{
    CCountry country;
    for (const char* name : {"Uno", "Due", "Tre"}) {
        CReferee r;
        std::snprintf(r.m_szLastName, sizeof r.m_szLastName, "%s", name);
        country.Referees().push_back(r);
    }
    EXPECT_TRUE(DeleteReferee(country, 1));
    ASSERT_EQ(country.Referees().size(), 2u);
    EXPECT_STREQ(country.Referees()[0].m_szLastName, "Uno");
    EXPECT_STREQ(country.Referees()[1].m_szLastName, "Tre");
    // After the erase only two referees remain, so index 2 is out of range.
    EXPECT_FALSE(DeleteReferee(country, 2));
}

TEST(CountrySettings, TheCopyReplacesItsOwnCountryOnlyWhenChanged)
{
    TCompleteWorld world;
    std::snprintf(world.Country(7).m_aszName[4], 30, "Settimo");
    CCountry copy = world.Country(7);
    // An unchanged copy changes nothing and returns false.
    EXPECT_FALSE(ApplyCountryCopy(world, copy));
    EXPECT_EQ(CountryStepName(copy, 4), "Modifica paese Settimo");

    copy.m_u8YouthHeight = 190;
    copy.Referees().emplace_back();
    // The copy replaces only country 7. Country 8 keeps its value of 180.
    EXPECT_TRUE(ApplyCountryCopy(world, copy));
    EXPECT_EQ(world.Country(7).m_u8YouthHeight, 190);
    EXPECT_EQ(world.Country(7).Referees().size(), 1u);
    EXPECT_EQ(world.Country(8).m_u8YouthHeight, 180);
}

}  // namespace

namespace {

TEST(CountrySettings, ManagersAreAddedChangedAndRemovedInTheRegister)
{
    TCompleteWorld world;
    CCountry& country = world.Country(9);
    uint32_t ids[2] = {};
    for (uint32_t& id : ids) {
        // The two persons are created in country 9 with staff kind 1 and listed as the country's
        // additional managers.
        id = world.Persons().Create(0, 1, 9, &world)->m_iId;
        country.AdditionalManagers().insert(id);
    }
    std::snprintf(world.Persons().Find(ids[1])->m_szLastName, 20, "Vecchio");
    const size_t persons = world.Persons().Count();

    TCountryEdit edit = BeginCountryEdit(world, 9);
    ASSERT_EQ(edit.m_mapManagers.size(), 2u);
    // The edit starts as copies of the world's managers, so applying it at once changes nothing.
    EXPECT_FALSE(ApplyCountryEdit(world, edit));  // nothing changed yet

    edit.m_mapManagers.at(ids[0]).m_au8Skill[2] = 11;
    EXPECT_TRUE(DeleteManager(edit, ids[1]));
    EXPECT_FALSE(DeleteManager(edit, ids[1]));
    // AddManager returns an index into the edit's list of new managers, which is not a person id.
    const size_t added = AddManager(edit);
    edit.m_aNewManagers[added].m_au8Skill[0] = 5;
    // Before OK the world is untouched.
    EXPECT_EQ(world.Persons().Find(ids[0])->m_au8Skill[2], 0);
    EXPECT_TRUE(world.Persons().Find(ids[1]));

    EXPECT_TRUE(ApplyCountryEdit(world, edit));
    EXPECT_EQ(world.Persons().Find(ids[0])->m_au8Skill[2], 11);
    // The deleted manager left the world (his id may be given again).
    for (const auto& [id, person] : world.Persons().All())
        EXPECT_STRNE(person->m_szLastName, "Vecchio");
    // The count is unchanged because one manager was removed and one was created.
    EXPECT_EQ(world.Persons().Count(), persons);  // one gone, one new
    ASSERT_EQ(country.AdditionalManagers().size(), 2u);
    uint32_t newId = 0;
    for (uint32_t id : country.AdditionalManagers())
        if (id != ids[0])
            newId = id;
    const CPlayer* made = world.Persons().Find(newId);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->m_au8Skill[0], 5);
    // A new manager gets staff kind 1 and the default last name "Allenatore".
    EXPECT_EQ(made->m_u8StaffKind, 1);
    EXPECT_STREQ(made->m_szLastName, "Allenatore");
}

}  // namespace

namespace {

TEST(CountrySettings, CupTypesReplaceTheirCupsAndTheNameGoesToTheNationalCup)
{
    TCompleteWorld world;
    CCountry& country = world.Country(3);
    // Setting a national cup type creates the FA cup node for country 3.
    country.SetNationalCupType(1);
    ASSERT_TRUE(world.Competitions().Find(3, COMP_FA_CUP, 0));

    TCountryEdit rename = BeginCountryEdit(world, 3);
    EXPECT_EQ(rename.m_iNationalCupType, 1);
    rename.m_bCupNameChanged = true;
    rename.m_iCupNameLanguage = 2;
    rename.m_strCupName = "Coupe";
    EXPECT_TRUE(ApplyCountryEdit(world, rename));
    EXPECT_EQ(NationalCupName(world, 3, 2), "Coupe");
    // A name equal to the stored one counts as no change.
    EXPECT_FALSE(ApplyCountryEdit(world, rename));  // the same name again changes nothing

    TCountryEdit money = BeginCountryEdit(world, 3);
    money.m_aaiCupMoney[1][7] = 5000;
    money.m_bCupMoneyChanged = true;
    EXPECT_TRUE(ApplyCountryEdit(world, money));
    EXPECT_EQ(world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0))->GetRoundMoney(1, 7), 5000);
    // Money meant for the old cup does not go to the one a new type makes.
    money.m_aaiCupMoney[1][7] = 9000;
    money.m_iNationalCupType = 2;
    // The new type replaces the cup, and the new cup starts with no prize money.
    EXPECT_TRUE(ApplyCountryEdit(world, money));
    EXPECT_EQ(world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0))->GetRoundMoney(1, 7), 0);

    TCountryEdit types = BeginCountryEdit(world, 3);
    types.m_iNationalCupType = 0;
    types.m_au8LeagueCupTypes[2] = 5;
    // Type 0 removes the FA cup. League cup slot k is stored in byte k of m_u32LeagueCupTypes, so
    // type 5 in slot 2 gives 5 << 16.
    EXPECT_TRUE(ApplyCountryEdit(world, types));
    EXPECT_EQ(country.m_iFACupType, 0);
    EXPECT_FALSE(world.Competitions().Find(3, COMP_FA_CUP, 0));
    EXPECT_EQ(country.m_u32LeagueCupTypes, 5u << 16);
    EXPECT_TRUE(world.Competitions().Find(3, COMP_LE_CUP, 2));
    // Only slot 2 was given a type, so no league cup exists in slot 0.
    EXPECT_FALSE(world.Competitions().Find(3, COMP_LE_CUP, 0));
}

TEST(CountrySettings, LeagueCupNamesAndMoneyGoToTheirOwnCupWhileItKeepsItsType)
{
    TCompleteWorld world;
    CCountry& country = world.Country(3);
    country.SetLeagueCupType(1, 4);
    country.SetLeagueCupType(2, 4);
    auto cup = [&](int k) { return world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_LE_CUP, k)); };
    // Both slots get type 4, so they make two separate cups, whose name and money must stay
    // separate.
    ASSERT_TRUE(cup(1) && cup(2));
    const std::string other = cup(2)->GetName(1);

    TCountryEdit edit = BeginCountryEdit(world, 3);
    edit.m_abLeagueCupNameChanged[1] = true;
    edit.m_aiLeagueCupNameLanguage[1] = 1;
    edit.m_astrLeagueCupName[1] = std::string(200, 'x');  // longer than a name holds
    edit.m_aaaiLeagueCupMoney[1][3][7] = 1234;
    edit.m_abLeagueCupMoneyChanged[1] = true;
    EXPECT_TRUE(ApplyCountryEdit(world, edit));
    // The name is cut to 127 characters. Slot 2's name and money are left untouched.
    EXPECT_EQ(LeagueCupName(world, 3, 1, 1), std::string(127, 'x'));
    EXPECT_EQ(cup(1)->GetRoundMoney(3, 7), 1234);
    EXPECT_EQ(LeagueCupName(world, 3, 2, 1), other);
    EXPECT_EQ(cup(2)->GetRoundMoney(3, 7), 0);
    EXPECT_FALSE(world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_FA_CUP, 0)));
    EXPECT_FALSE(ApplyCountryEdit(world, edit));  // the same again changes nothing

    // A new type makes a new cup: the name and money meant for the old one are dropped.
    TCountryEdit retype = BeginCountryEdit(world, 3);
    // The edit loads the current money, so the 1234 set above is read back.
    EXPECT_EQ(retype.m_aaaiLeagueCupMoney[1][3][7], 1234);
    retype.m_au8LeagueCupTypes[1] = 5;
    retype.m_abLeagueCupNameChanged[1] = true;
    retype.m_astrLeagueCupName[1] = "Vecchia";
    retype.m_aaaiLeagueCupMoney[1][3][7] = 99;
    retype.m_abLeagueCupMoneyChanged[1] = true;
    EXPECT_TRUE(ApplyCountryEdit(world, retype));
    ASSERT_TRUE(cup(1));
    EXPECT_NE(LeagueCupName(world, 3, 1, 0), "Vecchia");
    // The retyped cup is new: the name and money given in the same edit are dropped.
    EXPECT_EQ(cup(1)->GetRoundMoney(3, 7), 0);
    EXPECT_EQ(LeagueCupName(world, 3, 4, 0), "");  // no such league cup
    // Slot 4 has no league cup and level -1 has no rounds, so both return empty values.
    EXPECT_EQ(LeagueCupMoneyRounds(world, 3, -1), 0);
}

TEST(CountrySettings, TheSuperCupTypeReplacesTheSuperCupNode)
{
    TCompleteWorld world;
    CCountry& country = world.Country(3);
    TCountryEdit edit = BeginCountryEdit(world, 3);
    EXPECT_EQ(edit.m_iSuperCupType, 0);
    edit.m_iSuperCupType = 11;
    EXPECT_TRUE(ApplyCountryEdit(world, edit));
    EXPECT_EQ(country.m_iSuperCupType, 11);
    const auto* first = world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_SUPERCUP, 0));
    ASSERT_TRUE(first);
    // The new super cup node takes the chosen type as its cup allocation.
    EXPECT_EQ(first->GetCupAllocation(), 11);
    // Applying the same type again changes nothing.
    EXPECT_FALSE(ApplyCountryEdit(world, edit));

    edit.m_iSuperCupType = 12;
    EXPECT_TRUE(ApplyCountryEdit(world, edit));
    const auto* second = world.Competitions().FindAs<CDBCup>(MakeCompetitionId(3, COMP_SUPERCUP, 0));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetCupAllocation(), 12);

    edit.m_iSuperCupType = 0;
    // Type 0 removes the super cup node and leaves the league and FA cup types at 0.
    EXPECT_TRUE(ApplyCountryEdit(world, edit));
    EXPECT_EQ(country.m_iSuperCupType, 0);
    EXPECT_FALSE(world.Competitions().Find(3, COMP_SUPERCUP, 0));
    EXPECT_EQ(country.m_u32LeagueCupTypes, 0u);
    EXPECT_EQ(country.m_iFACupType, 0);
}

}  // namespace
