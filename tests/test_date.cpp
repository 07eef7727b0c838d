/*
 * Checks the date helpers: day numbers from year, month and day, weekdays, splitting a day number
 * back into its parts, ages at a date, and the DATE section that CKLFile reads and writes. Day
 * numbers move one step per day, so differences are day counts, and 0 stands for no date. Reading
 * corrects out-of-range parts instead of failing. Writing a date and reading it back must return
 * the same number, zero included.
 */
#include "common/Date.h"
#include "persistence/DateSection.h"
#include "persistence/KLFile.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

// One day per step: 2000-02-29 is 2451604 - 2451545 = 59 days after 2000-01-01, that is January's
// 31 plus 28. Monday is weekday 0, and each expected weekday equals the day number mod 7; for
// example 2451545 = 7 × 350220 + 5, a Saturday.
TEST(Date, DayNumbersOfKnownDatesAndTheirWeekdays)
{
    struct Case {
        int y, m, d;
        int32_t day;
        int weekday;
    };
    const Case cases[] = {
        {2000, 1, 1, 2451545, 5},   // Saturday
        {2006, 7, 3, 2453920, 0},   // Monday: the world's current date
        {1980, 1, 1, 2444240, 1},   // Tuesday
        {2000, 2, 29, 2451604, 1},  // leap day of a century leap year
        {1900, 3, 1, 2415080, 3},   // 1900 had no 29 February
        {1700, 1, 1, 2341973, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumber(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(Weekday(c.day), c.weekday) << c.day;
    }
    EXPECT_EQ(CurrentDate(), DayNumber(2006, 7, 3));
    // A day past the month's end rolls into the next month.
    EXPECT_EQ(DayNumber(2001, 2, 31), DayNumber(2001, 3, 3));
}

TEST(Date, SplitIsTheInverseOverFourCenturies)
{
    // failures caps the output at five messages. Checking previous after the loop proves the loop
    // reached 2100-12-31 and did not stop early.
    int failures = 0;
    int32_t previous = DayNumber(1699, 12, 31);
    // The range spans 1700, 1800 and 1900, which have no 29 February, then 2000, which has one,
    // and 2100.
    for (int32_t day = DayNumber(1700, 1, 1); day <= DayNumber(2100, 12, 31) && failures < 5; ++day) {
        int y, m, d;
        SplitDayNumber(day, y, m, d);
        if (DayNumber(y, m, d) != day || m < 1 || m > 12 || d < 1 || d > 31) {
            ADD_FAILURE() << day << " -> " << y << "-" << m << "-" << d;
            ++failures;
        }
        previous = day;
    }
    EXPECT_EQ(previous, DayNumber(2100, 12, 31));
}

TEST(Date, AgeCountsWholeYearsAtTheDate)
{
    const int32_t now = CurrentDate();
    // now is 2006-07-03: a birthday on that day counts as a whole year, but one a day later does
    // not yet.
    EXPECT_EQ(AgeAt(DayNumber(1980, 7, 3), now), 26);  // birthday today
    EXPECT_EQ(AgeAt(DayNumber(1980, 7, 4), now), 25);  // birthday tomorrow
    EXPECT_EQ(AgeAt(DayNumber(1980, 12, 31), now), 25);
    EXPECT_EQ(AgeAt(DayNumber(1988, 2, 29), now), 18);
    // A birth date of 0, meaning no date, gives age 0.
    EXPECT_EQ(AgeAt(0, now), 0);
}

namespace {

// Reads one DATE section from the given lines, starting from a known value.
int32_t ReadDateLines(std::initializer_list<std::string_view> lines, int32_t start, bool* found = nullptr)
{
    // Each call writes its own file with CR LF line ends and reads one DATE section from its
    // start.
    TempDir dir;
    WriteBytes(dir.File("d.sav"), CrLf(lines));
    CKLFile f;
    EXPECT_TRUE(f.OpenRead(dir.File("d.sav")));
    int32_t value = start;
    // ReadDate returns whether a DATE section was found; when none was, value keeps start.
    const bool ok = ReadDate(f, value);
    if (found)
        *found = ok;
    return value;
}

}  // namespace

TEST(Date, ReadingCorrectsOutOfRangeParts)
{
    struct Case {
        const char *day, *month, *year;
        int32_t expected;
    };
    // Parts are given as day, month, year. 85 reads as 1985, and 1600 and 2101 fall back to 2000.
    // Month 13 becomes 1, and day 0 or 32 becomes 1. For 31.2.2001 the extra 31 - 28 = 3 days roll
    // into 3 March. All zeros give 0, no date.
    const Case cases[] = {
        {"12", "3", "1985", DayNumber(1985, 3, 12)},
        {"12", "3", "85", DayNumber(1985, 3, 12)},      // two-digit year
        {"12", "3", "1600", DayNumber(2000, 3, 12)},    // too early
        {"12", "3", "2101", DayNumber(2000, 3, 12)},    // too late
        {"12", "13", "1985", DayNumber(1985, 1, 12)},   // bad month
        {"0", "3", "1985", DayNumber(1985, 3, 1)},      // bad day
        {"32", "3", "1985", DayNumber(1985, 3, 1)},
        {"31", "2", "2001", DayNumber(2001, 3, 3)},     // rolls over
        {"0", "0", "0", 0},                             // no date
    };
    for (const Case& c : cases) {
        // The start value 99 is never an expected result, so each case proves the read replaced
        // it.
        EXPECT_EQ(ReadDateLines({"%INDEX%DATE", c.day, c.month, c.year, "%INDEXEND%DATE"}, 99), c.expected)
            << c.day << "." << c.month << "." << c.year;
    }
    bool found = true;
    // Without a leading %INDEX%DATE the read reports false and the value stays 1234.
    EXPECT_EQ(ReadDateLines({"7", "%INDEXEND%PLAYER"}, 1234, &found), 1234);
    EXPECT_FALSE(found);
}

TEST(Date, WrittenDatesReadBackIncludingNoDate)
{
    TempDir dir;
    const std::string path = dir.File("d.sav");
    // The dates include 0 and the first and last days of the range used by the split test.
    const int32_t dates[] = {DayNumber(2006, 7, 3), 0, DayNumber(1700, 1, 1), DayNumber(2100, 12, 31)};
    CKLFile w;
    ASSERT_TRUE(w.OpenWrite(path));
    for (int32_t d : dates)
        ASSERT_TRUE(WriteDate(w, d));
    ASSERT_TRUE(w.Close());
    const std::string firstTwo = CrLf({"%INDEX%DATE", "3", "7", "2006", "%INDEXEND%DATE", "%INDEX%DATE", "0", "0",
                                       "0", "%INDEXEND%DATE"});
    // The file stores day, month and year, each on its own CR LF line, and no date is written as
    // three zeros.
    EXPECT_EQ(ReadBytes(path).substr(0, firstTwo.size()), firstTwo);
    CKLFile r;
    ASSERT_TRUE(r.OpenRead(path));
    for (int32_t d : dates) {
        // 42 matches no written date, so each read must overwrite it.
        int32_t value = 42;
        EXPECT_TRUE(ReadDate(r, value));
        EXPECT_EQ(value, d);
    }
}
