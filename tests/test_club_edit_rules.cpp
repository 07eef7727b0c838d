/*
 * Checks the club editor's rule functions on fixed inputs: clamping of typed values, the capital
 * slider's mapping to money, money and score text, article and name-form cycling, colour lookups,
 * coordinate packing and stadium choice. Each test builds a plain CClub or a small in-memory list
 * or table, calls one rule, and compares the fields or return values. The tests share no state, so
 * they can run in any order.
 */
#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/Club.h"
#include "world/ClubEditRules.h"
#include "world/Stadium.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ClubEditRules, FoundingYearIsClampedIntoItsRange)
{
    // Each pair is the typed year and the year kept; the cases show a floor of 1800 and a ceiling
    // of 2006, and a negative year lands on the floor.
    const std::pair<int, int> cases[] = {{1700, 1800}, {1799, 1800}, {1800, 1800}, {1950, 1950},
                                         {2006, 2006}, {2007, 2006}, {-5, 1800}};
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(ClampFoundingYear(typed), kept) << typed;
}

TEST(ClubEditRules, CapitalPositionsMapToMoneyBothWays)
{
    struct Case {
        int position;
        int32_t capital;
    };
    // The cases fit a step of 100,000 per position with position 200 at zero: (289 - 200) *
    // 100,000 = 8,900,000, and (0 - 200) * 100,000 = -20,000,000.
    const Case cases[] = {{0, -20000000}, {200, 0}, {289, 8900000}, {2200, 200000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(CapitalOfPosition(c.position), c.capital) << c.position;
        EXPECT_EQ(PositionOfCapital(c.capital), c.position) << c.capital;
    }
    // Out of range both ways, and capitals between two steps round down.
    EXPECT_EQ(CapitalOfPosition(5000), 200000000);
    // 8,950,000 lies halfway between positions 289 and 290 and maps to 289; -19,950,000 likewise
    // maps down to 0.
    EXPECT_EQ(PositionOfCapital(8950000), 289);
    EXPECT_EQ(PositionOfCapital(-20000001), 0);
    EXPECT_EQ(PositionOfCapital(-19950000), 0);
    // The 64-bit argument lets a capital beyond the int32 range reach the function, which clamps
    // it to the top position.
    EXPECT_EQ(PositionOfCapital(int64_t{3000000000}), 2200);
}

TEST(ClubEditRules, CapitalPositionKeepsACapitalBetweenStepsUntilMoved)
{
    CClub club;
    club.m_iCapital = 8950000;
    club.m_iCapital2 = 123;  // not half of it: a value the editor must not touch unasked
    // 289 is already the position that 8,950,000 maps to, so applying it leaves both fields
    // untouched.
    ApplyCapitalPosition(club, 289);
    EXPECT_EQ(club.m_iCapital, 8950000);
    EXPECT_EQ(club.m_iCapital2, 123);

    // A real move rewrites both fields: at 2200 m_iCapital2 becomes half of m_iCapital, but at 0
    // it becomes 0 rather than half of the negative capital.
    ApplyCapitalPosition(club, 2200);
    EXPECT_EQ(club.m_iCapital, 200000000);
    EXPECT_EQ(club.m_iCapital2, 100000000);
    ApplyCapitalPosition(club, 0);
    EXPECT_EQ(club.m_iCapital, -20000000);
    EXPECT_EQ(club.m_iCapital2, 0);
}

TEST(ClubEditRules, MoneyIsGroupedInThousandsWithTheEuroSign)
{
    // Digits are grouped in threes with dots, the sign goes before the digits, and a space and the
    // byte 0x80 follow; 999 shows that no dot is added below 1000.
    EXPECT_EQ(FormatMoney(200000000), "200.000.000 \x80");
    EXPECT_EQ(FormatMoney(-20000000), "-20.000.000 \x80");
    EXPECT_EQ(FormatMoney(0), "0 \x80");
    EXPECT_EQ(FormatMoney(999), "999 \x80");
    EXPECT_EQ(FormatMoney(1000), "1.000 \x80");
}

TEST(ClubEditRules, StartPointsAreClampedAndTheFlagsFollow)
{
    CClub club;
    club.m_u8PointsFlags = 0x20;
    // Start points are kept between -30 and 0; while they are negative the low two flag bits are
    // set (0x20 becomes 0x23), and clamping to 0 clears them again without touching bit 0x20.
    SetStartPoints(club, -5);
    EXPECT_EQ(club.m_s8StartPoints, -5);
    EXPECT_EQ(club.m_u8PointsFlags, 0x23);
    SetStartPoints(club, -40);
    EXPECT_EQ(club.m_s8StartPoints, -30);
    SetStartPoints(club, 3);
    EXPECT_EQ(club.m_s8StartPoints, 0);
    EXPECT_EQ(club.m_u8PointsFlags, 0x20);
}

TEST(ClubEditRules, ArticleAndFormIndicesWrapAtTheLanguagesCount)
{
    for (int language = 0; language < 5; ++language) {
        const int articles = ArticleCount(language);
        ASSERT_GT(articles, 1);
        ASSERT_LE(articles, 26);
        // Both counters step by one and wrap from the last index back to 0.
        EXPECT_EQ(NextArticle(language, 0), 1);
        EXPECT_EQ(NextArticle(language, static_cast<uint8_t>(articles - 1)), 0) << language;
        // An index beyond the table (older files) starts again at 0.
        EXPECT_EQ(NextArticle(language, 200), 0);
        const int forms = NameFormCount(language);
        ASSERT_GT(forms, 1);
        EXPECT_EQ(NextNameForm(language, static_cast<uint8_t>(forms - 1)), 0) << language;
    }
    EXPECT_EQ(std::string(ArticleText(4, 0)), "il");
    // An index past the article table yields empty text rather than a failure.
    EXPECT_EQ(std::string(ArticleText(4, 99)), "");
}

TEST(ClubEditRules, UsageSentenceFollowsArticleAndForm)
{
    CClub club;
    CopyFixedText(club.m_aszName[4], "Milan");
    EXPECT_EQ(NameUsageSentence(club, 4), "Oggi gioca il Milan.");
    // Article 3 is joined to the name without a space.
    club.m_aau8Article[ARTICLE_NAME][4] = 3;  // l'
    EXPECT_EQ(NameUsageSentence(club, 4), "Oggi gioca l'Milan.");
    // Name form 1 drops the article from the sentence.
    club.m_au8NameForm[4] = 1;
    EXPECT_EQ(NameUsageSentence(club, 4), "Oggi gioca Milan.");
    club.m_au8NameForm[4] = 77;  // unknown: the first form
    EXPECT_EQ(NameUsageSentence(club, 4), "Oggi gioca l'Milan.");
}

TEST(ClubEditRules, ColourLookupsInListsAndTable)
{
    CTextList list;
    ASSERT_TRUE(list.LoadMemory("Nessuno\t0x000000\r\nRosso\t0xD01818\r\n"));
    // The list index counts lines from 0 and reads the value after the tab, including its 0x
    // prefix; an index past the last line or a negative one gives no value.
    EXPECT_EQ(TeamColourOf(list, 1), 0xD01818u);
    EXPECT_FALSE(TeamColourOf(list, 2).has_value());
    EXPECT_FALSE(TeamColourOf(list, -1).has_value());

    CTabbedConfig table;
    ASSERT_TRUE(table.LoadMemory("Index\t[English]\t[French]\t[German]\t[Italian]\t[Spanish]\tForeground\tBackground\r\n"
                                 "2\tRed\tRouge\tRot\tRosso\tRojo\tD01818\t7C0E0E\r\n"
                                 "5\tBad\tBad\tBad\tBad\tBad\tXYZ\r\n"));
    // Rows are found by their Index column value, not by their position; the last argument picks
    // the Foreground (0) or Background (1) column.
    EXPECT_EQ(GuiColourOf(table, 2, 0), 0xD01818u);
    EXPECT_EQ(GuiColourOf(table, 2, 1), 0x7C0E0Eu);
    EXPECT_FALSE(GuiColourOf(table, 3, 0).has_value());
    // Row 5 has an unparsable foreground and no background column, so neither lookup yields a
    // colour.
    EXPECT_FALSE(GuiColourOf(table, 5, 0).has_value());
    EXPECT_FALSE(GuiColourOf(table, 5, 1).has_value());
}

TEST(ClubEditRules, CoordinatesSplitAndJoinInDegreesAndMinutes)
{
    // Degrees sit in the upper 16 bits and minutes in the lower ones; the sign of the whole value
    // becomes the hemisphere flag.
    const int32_t north = 45 * 65536 + 28;
    EXPECT_EQ(SplitCoordinate(north), (TCoordinate{45, 28, false}));
    EXPECT_EQ(SplitCoordinate(-north), (TCoordinate{45, 28, true}));
    EXPECT_EQ(MakeCoordinate({45, 28, true}, 90), -north);
    // The second argument is the degree limit: 200 degrees 10 minutes with limit 180 becomes
    // exactly 180 degrees, minutes over 59 become 59, and negative parts become 0.
    EXPECT_EQ(MakeCoordinate({200, 10, false}, 180), 180 * 65536);
    EXPECT_EQ(MakeCoordinate({12, 75, false}, 90), 12 * 65536 + 59);
    EXPECT_EQ(MakeCoordinate({-3, -1, false}, 90), 0);
}

TEST(ClubEditRules, RecordScoresParseWithColonOrHyphen)
{
    EXPECT_EQ(ParseRecordScore("3:1"), std::make_pair(3, 1));
    EXPECT_EQ(ParseRecordScore(" 10 - 0 "), std::make_pair(10, 0));
    // Rejected are an empty text, a missing side, non-digits, a third part, and 300 as a goal
    // count that is too large.
    for (const char* bad : {"", "3", "3:", ":1", "a:b", "3:1:2", "300:1"})
        EXPECT_FALSE(ParseRecordScore(bad).has_value()) << bad;
    EXPECT_EQ(FormatRecordScore(7, 0), "7:0");
}

TEST(ClubEditRules, ChosenStadiumNamesTheClubsGroundInEveryLanguage)
{
    CClub club;
    CStadium stadium;
    CopyFixedText(stadium.m_szName, "Stadio Nuovo");
    stadium.m_aiSeats[0] = 100000;
    stadium.m_aiStanding[1] = 70000;
    // The stadium name goes into every language slot, and the capacity adds the seats and the
    // standing places: 100,000 + 70,000 = 150,000.
    ApplyStadium(club, stadium);
    for (const auto& name : club.m_aszStadiumName)
        EXPECT_STREQ(name, "Stadio Nuovo");
    EXPECT_EQ(club.m_iCapacity, 150000);
}
