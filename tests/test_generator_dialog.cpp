/*
 * Tests the rules behind the player-generator dialog: how a typed shirt number steps past taken
 * ones, the birth-year limit and its hidden phrase, the age of an entered date, randomly drawn
 * birth dates, the date-check title, and opening then accepting the dialog. OpenPlayerGenerator
 * builds a TPlayerGeneratorChoices from the club and a test world. The user may edit that value,
 * and AcceptPlayerGenerator writes it into a CPlayer. Each random part is seeded with SeedRand
 * first, so the drawn values repeat from run to run.
 */
#include "common/Date.h"
#include "world/GeneratorDialogRules.h"
#include "world/Player.h"
#include "world/Random.h"

#include "GeneratorTestWorld.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

namespace {
// Marks slot 0 and each listed number with 1 in a zeroed table. Every listed number must be a
// valid index into TShirtNumberTable, since it is cast to size_t without a check.
TShirtNumberTable Taken(std::initializer_list<int> numbers)
{
    TShirtNumberTable taken{};
    taken[0] = 1;
    for (int n : numbers)
        taken[static_cast<size_t>(n)] = 1;
    return taken;
}
}  // namespace

TEST(GeneratorDialogRules, ShirtNumberStepsPastTakenNumbers)
{
    // previous is the number before the edit, value is what was typed, and expected is what
    // StepShirtNumber must return.
    struct Case {
        TShirtNumberTable taken;
        int previous, value, expected;
    };
    // Numbers 90 to 99 are all taken, so stepping up from 89 finds no free number before the top
    // of the range.
    TShirtNumberTable high = Taken({});
    for (int n = 90; n <= 99; ++n)
        high[static_cast<size_t>(n)] = 1;
    // Numbers 1 to 3 are taken, so stepping down from 4 finds no free number before the bottom of
    // the range.
    TShirtNumberTable low = Taken({1, 2, 3});
    // The rows show the rule. A value above the previous one steps upward over taken numbers, and
    // one below steps downward. Values outside 1..99 are first pulled to the nearest edge. If the
    // search runs out, the previous value comes back. For example, with previous 4, typed 5, and 5
    // and 6 taken, the search moves up through 5 and 6 and lands on 7.
    const Case cases[] = {
        {Taken({5, 6}), 4, 5, 7},     // up past 5 and 6
        {Taken({5, 6}), 7, 6, 4},     // down past 6 and 5
        {Taken({5, 6}), 4, 8, 8},     // free: as typed
        {Taken({}), 20, 150, 99},     // above the range
        {Taken({}), 20, -4, 1},       // below the range
        {Taken({99}), 20, 150, 20},   // 99 taken and nothing above: back
        {high, 89, 90, 89},           // nothing free up to 99: back to the previous value
        {low, 4, 3, 4},               // nothing free down to 1
        {low, 40, 0, 40},             // 0 becomes 1, taken, nothing below: back
    };
    // The streamed pair names the failing row in the test output.
    for (const Case& c : cases)
        EXPECT_EQ(StepShirtNumber(c.taken, c.previous, c.value), c.expected) << c.previous << " -> " << c.value;
}

// Only the exact phrase, with the same case, no trailing space and full length, raises the limit
// from 1994 to 2008. The empty string, the lower-case form, the truncated form and an ordinary
// surname all keep 1994.
TEST(GeneratorDialogRules, HiddenPhraseLiftsTheYearLimit)
{
    EXPECT_EQ(BirthYearLimit("Tide and Rain"), 2008);
    EXPECT_TRUE(IsHiddenPhrase("Tide and Rain"));
    for (const char* other : {"", "tide and rain", "Tide and Rain ", "Tide and Rai", "Rossi"}) {
        EXPECT_EQ(BirthYearLimit(other), 1994) << other;
        EXPECT_FALSE(IsHiddenPhrase(other)) << other;
    }
}

TEST(GeneratorDialogRules, AgeOfTheEnteredDate)
{
    // Each row is day, month, year and expected age. Born 3.7.1980 gives 26 while a day later
    // gives 25, so the reference day falls between them. A future date such as 1.1.2008 gives a
    // negative age, not 0. A date that does not exist also gives 0, just as a birth on 3.7.2006
    // does. 29.2 counts only in a leap year such as 1984.
    const int cases[][4] = {
        {3, 7, 1980, 26}, {4, 7, 1980, 25}, {2, 7, 1980, 26}, {31, 12, 1994, 11}, {1, 1, 1934, 72},
        {3, 7, 2006, 0},  {1, 1, 2008, -2}, {29, 2, 1984, 22},
        // Dates that do not exist.
        {31, 4, 1980, 0}, {29, 2, 1983, 0}, {0, 5, 1980, 0}, {1, 13, 1980, 0},
    };
    for (const auto& [day, month, year, age] : cases)
        EXPECT_EQ(AgeOfBirthDate(day, month, year), age) << day << "." << month << "." << year;
}

// 2000 draws from seed 17. The day is checked against 28 for February and 30 for every other
// month, so each drawn date exists in any year.
TEST(GeneratorDialogRules, DrawnBirthDatesExist)
{
    std::set<int> years, months;
    SeedRand(17);
    for (int i = 0; i < 2000; ++i) {
        const TDialogDate d = DrawDialogBirthDate();
        ASSERT_GE(d.m_iDay, 1);
        ASSERT_LE(d.m_iDay, d.m_iMonth == 2 ? 28 : 30);
        ASSERT_GE(d.m_iMonth, 1);
        ASSERT_LE(d.m_iMonth, 12);
        years.insert(d.m_iYear);
        months.insert(d.m_iMonth);
    }
    // std::set keeps its values ordered, so begin() is the earliest year drawn and rbegin() the
    // latest. The latest may be 1986 or 1987.
    EXPECT_EQ(*years.begin(), 1977);
    EXPECT_GE(*years.rbegin(), 1986);
    EXPECT_LE(*years.rbegin(), 1987);
    EXPECT_EQ(months.size(), 12u);
}

// Days is the difference between the date's Abs and that of 2.7.2006: 2451545 - 2453919 = -2374
// and 2454832 - 2453919 = 913. An impossible date such as 30.2.2000 yields an empty string instead
// of a title.
TEST(GeneratorDialogRules, DateCheckTitle)
{
    EXPECT_EQ(DateCheckTitle(2, 7, 2006), "Days: 0 / Weekday: Sunday / Abs: 2453919");
    EXPECT_EQ(DateCheckTitle(1, 1, 2000), "Days: -2374 / Weekday: Saturday / Abs: 2451545");
    EXPECT_EQ(DateCheckTitle(31, 12, 2008), "Days: 913 / Weekday: Wednesday / Abs: 2454832");
    EXPECT_EQ(DateCheckTitle(30, 2, 2000), "");
}

TEST(GeneratorDialogRules, OpeningAndAcceptingTheDialog)
{
    // Country 12 speaks language 4 and country 45 speaks language 7. The %n lines in the name text
    // put each name into the group of that language. The club already holds players with shirts 1
    // and 12.
    CTestGeneratorWorld world;
    TGeneratorCountry home;
    home.m_iIndex = 12;
    home.m_au8Language[0] = 4;
    world.countries[12] = home;
    TGeneratorCountry other;
    other.m_iIndex = 45;
    other.m_au8Language[0] = 7;
    world.countries[45] = other;
    world.names.Parse(CNameLists::MALE, "%4\nMarco\n%7\nJens\n");
    world.names.Parse(CNameLists::SURNAME, "%4\nRossi\n%7\nWeber\n");
    // Country 12 sits in the upper 16 bits of the club id, and it is the nationality and name
    // language the opened dialog is expected to pick.
    CTestClub club((12u << 16) | 2);
    world.AddMember(club, 0, 0, 1);
    world.AddMember(club, 0, 0, 12);

    SeedRand(6);
    std::set<int> positions, talents;
    // Over 300 opens, the nationality and names always follow the club's country. Shirt 12 always
    // shows as taken, and the offered shirt is FreeShirtNumber for the drawn position. All 17
    // positions and all five talents 0..4 turn up.
    for (int i = 0; i < 300; ++i) {
        const TPlayerGeneratorChoices c = OpenPlayerGenerator(club, world);
        EXPECT_EQ(c.m_iNationality, 12);
        EXPECT_EQ(c.m_strLastName, "Rossi");
        EXPECT_EQ(c.m_strFirstName, "Marco");
        EXPECT_EQ(c.m_Taken[12], 1);
        EXPECT_EQ(c.m_iShirtNumber, FreeShirtNumber(c.m_Taken, c.m_iPosition));
        EXPECT_GE(c.m_iTargetRating, 40);
        EXPECT_LE(c.m_iTargetRating, 60);
        EXPECT_GE(c.m_Date.m_iYear, 1977);
        positions.insert(c.m_iPosition);
        talents.insert(c.m_iTalent);
    }
    EXPECT_EQ(positions.size(), 17u);
    EXPECT_EQ(*positions.begin(), 1);
    EXPECT_EQ(talents, (std::set<int>{0, 1, 2, 3, 4}));

    // Another country selected: its language; none selected: the club's.
    EXPECT_EQ(GeneratorNameLanguage(45, club, world), 7);
    EXPECT_EQ(GeneratorNameLanguage(-1, club, world), 4);

    // The edited choices go into p while its id stays 77. The empty first name is filled from the
    // chosen nationality's language, which is 7 and gives Jens. With the hidden phrase as surname,
    // the 2001 birth year is accepted.
    TPlayerGeneratorChoices c = OpenPlayerGenerator(club, world);
    c.m_strFirstName = "";
    c.m_strLastName = "Tide and Rain";
    c.m_Date = {14, 2, 2001};
    c.m_iPosition = 1;
    c.m_iShirtNumber = 13;
    c.m_iTalent = 4;
    c.m_iNationality = 45;
    CPlayer p;
    p.m_iId = 77;
    ASSERT_TRUE(AcceptPlayerGenerator(p, &club, c, world));
    EXPECT_EQ(p.m_iId, 77u);
    EXPECT_STREQ(p.m_szFirstName, "Jens");
    EXPECT_STREQ(p.m_szLastName, "Tide and Rain");
    EXPECT_EQ(p.m_BirthDate, DayNumber(2001, 2, 14));
    EXPECT_EQ(p.Age(), 5);
    EXPECT_EQ(p.m_s8NationalExperience, 0);
    EXPECT_EQ(p.m_au8Position[0], 1);
    EXPECT_EQ(p.m_au8ShirtNumber[0], 13);
    EXPECT_EQ(p.Talent(), 4);
    EXPECT_EQ(p.m_u8Nationality, 45);
    // Without a club, accepting fails.
    EXPECT_FALSE(AcceptPlayerGenerator(p, nullptr, c, world));
}
