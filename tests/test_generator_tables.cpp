/*
 * Checks the squad generator's lookup tables against hand-written copies parsed at run time: squad
 * positions, further position candidates per position, age-curve points and style classes per
 * ability, and national experience per age. Further tests cover how an age curve is blended
 * between its points, which style row each position uses, and CCombinedRandom compared step by
 * step with a plain 64-bit computation.
 */
#include "world/GeneratorTables.h"
#include "world/Player.h"
#include "world/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The generator's position, age-curve and style tables written out again by hand,
// one row per line, and parsed independently of the code's arrays so that a
// transcription slip in either shows up.
const char* const kFurtherCandidates = R"(
1 | 1, 0, 0, 0, 0
2 | 2, 4, 5, 6, 8
3 | 3, 4, 5, 7, 8
4 | 4, 2, 3, 5, 8
5 | 5, 2, 3, 4, 8
6 | 6, 2, 4, 5, 10
7 | 7, 3, 4, 5, 11
8 | 8, 5, 9, 0, 0
9 | 9, 8, 10, 11, 12
10 | 10, 6, 9, 12, 13
11 | 11, 7, 9, 12, 14
12 | 12, 9, 15, 0, 0
13 | 13, 6, 10, 15, 17
14 | 14, 7, 11, 15, 17
15 | 15, 12, 16, 10, 11
16 | 16, 13, 14, 15, 17
17 | 17, 13, 14, 15, 16
)";

// Each cell holds six points for one ability, at ages 15, 20, ... 40. Three abilities share a
// line, and there are 43 keys, from 0 to 42.
const char* const kAgeCurve = R"(
0 | 50, 80, 100, 90, 70, 60 | 15 | 50, 70, 100, 90, 80, 60 | 30 | 80, 100, 100, 90, 70, 50
1 | 50, 80, 100, 100, 90, 70 | 16 | 50, 70, 90, 100, 100, 80 | 31 | 50, 70, 100, 100, 100, 80
2 | 70, 100, 100, 75, 50, 40 | 17 | 60, 100, 100, 80, 50, 30 | 32 | 30, 70, 100, 100, 90, 70
3 | 50, 70, 90, 100, 90, 70 | 18 | 100, 100, 100, 80, 50, 30 | 33 | 30, 50, 90, 100, 90, 70
4 | 50, 70, 90, 100, 90, 70 | 19 | 90, 100, 100, 80, 70, 50 | 34 | 30, 60, 90, 100, 100, 100
5 | 50, 70, 90, 100, 90, 70 | 20 | 80, 100, 100, 80, 60, 40 | 35 | 50, 60, 80, 100, 90, 80
6 | 60, 80, 100, 100, 90, 80 | 21 | 50, 70, 90, 100, 80, 60 | 36 | 60, 80, 100, 100, 90, 80
7 | 50, 80, 100, 100, 90, 80 | 22 | 100, 100, 100, 80, 60, 40 | 37 | 60, 80, 100, 100, 90, 80
8 | 50, 80, 100, 100, 90, 80 | 23 | 60, 80, 100, 90, 80, 60 | 38 | 70, 90, 100, 100, 90, 80
9 | 50, 80, 100, 100, 90, 80 | 24 | 70, 100, 100, 90, 70, 50 | 39 | 50, 60, 80, 100, 100, 90
10 | 50, 80, 100, 100, 90, 80 | 25 | 50, 70, 90, 100, 100, 100 | 40 | 50, 80, 100, 100, 90, 80
11 | 50, 80, 100, 100, 90, 80 | 26 | 50, 70, 100, 100, 80, 60 | 41 | 80, 100, 100, 100, 90, 80
12 | 70, 100, 100, 80, 60, 40 | 27 | 30, 50, 90, 100, 90, 70 | 42 | 50, 80, 100, 100, 90, 80
13 | 50, 75, 100, 100, 80, 60 | 28 | 30, 50, 90, 100, 100, 90
14 | 40, 75, 90, 100, 90, 70 | 29 | 30, 50, 90, 100, 100, 100
)";

// Each cell holds 21 digits, one per style 0..20, and each digit is a class from 1 to 3.
const char* const kStyleClasses = R"(
0 | 121211121232222223222 | 15 | 132222223333122323222 | 30 | 122233332333112322222
1 | 121211121222222112332 | 16 | 222322333222222232222 | 31 | 122233233233112312221
2 | 121312111221333122333 | 17 | 131312121233333233333 | 32 | 322233232233112222221
3 | 122312223231332232333 | 18 | 232222222232223233333 | 33 | 123133332222111312221
4 | 131111111122333112333 | 19 | 222222322322223233333 | 34 | 122133332222111311111
5 | 121211111122332112223 | 20 | 122222333333123313222 | 35 | 311111111111111111111
6 | 121211111222222232332 | 21 | 123233333332112211111 | 36 | 311111111111111111111
7 | 122211112222322222222 | 22 | 123233322322112111111 | 37 | 311111111111111111111
8 | 122211112222322222222 | 23 | 123233322222112322221 | 38 | 311111111111111111111
9 | 122211122222322233333 | 24 | 122233232232122322221 | 39 | 311111111111111111111
10 | 122312222232322222222 | 25 | 122322323332222233222 | 40 | 311111111111111111111
11 | 112312222232322111111 | 26 | 112222333323112322221 | 41 | 311111111111111111111
12 | 122211111221332123333 | 27 | 212322223322332232222 | 42 | 311111111111111111111
13 | 122312222232332232223 | 28 | 222322223221312332222
14 | 121212212222232232223 | 29 | 322233322222112332222
)";

// Strips spaces only, not tabs. A field made only of spaces becomes empty. b - a + 1 is the length
// from the first to the last non-space.
std::string Trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    const size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Splits each line at '|' into (key, cell) pairs.
std::vector<std::pair<int, std::string>> Cells(const char* table)
{
    std::vector<std::pair<int, std::string>> cells;
    std::istringstream lines(table);
    std::string line;
    // The leading empty line of a raw string yields no fields and so no cells.
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream in(line);
        std::string field;
        while (std::getline(in, field, '|'))
            fields.push_back(Trim(field));
        // A line such as "0 | a | 15 | b | 30 | c" splits into six fields and gives three (key,
        // cell) pairs. A trailing field without a partner is dropped, and std::stoi throws on a
        // key that is not a number.
        for (size_t i = 0; i + 1 < fields.size(); i += 2)
            cells.emplace_back(std::stoi(fields[i]), fields[i + 1]);
    }
    return cells;
}

std::vector<int> Numbers(const std::string& cell)
{
    std::vector<int> values;
    std::istringstream in(cell);
    std::string item;
    // std::stoi skips leading spaces, so items like " 80" parse without trimming.
    while (std::getline(in, item, ','))
        values.push_back(std::stoi(item));
    return values;
}

}  // namespace

TEST(GeneratorTables, ReadBackAsListed)
{
    const std::vector<int> squad = {1, 1, 3, 4, 4, 4, 2, 9, 9, 11, 12, 12, 10, 15, 16, 14, 17, 17, 17, 13};
    for (int i = 0; i < SQUAD_SIZE; ++i)
        EXPECT_EQ(SquadPosition(i), squad[static_cast<size_t>(i)]) << i;
    // Indices past the 20 squad slots give 0.
    EXPECT_EQ(SquadPosition(20), 0);

    const auto further = Cells(kFurtherCandidates);
    ASSERT_EQ(further.size(), 17u);
    for (const auto& [position, cell] : further) {
        const std::vector<int> values = Numbers(cell);
        ASSERT_EQ(values.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(FurtherPositionCandidate(position, i), values[static_cast<size_t>(i)]) << position << "/" << i;
    }

    const auto curve = Cells(kAgeCurve);
    // Every ability from 0 to 42 needs exactly one curve row, so the count must match
    // PLAYER_ABILITY_COUNT.
    ASSERT_EQ(curve.size(), static_cast<size_t>(PLAYER_ABILITY_COUNT));
    for (const auto& [ability, cell] : curve) {
        const std::vector<int> values = Numbers(cell);
        ASSERT_EQ(values.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(AgeCurvePoint(ability, i), values[static_cast<size_t>(i)]) << ability << "/" << i;
    }

    const auto classes = Cells(kStyleClasses);
    ASSERT_EQ(classes.size(), static_cast<size_t>(PLAYER_ABILITY_COUNT));
    for (const auto& [ability, digits] : classes) {
        ASSERT_EQ(digits.size(), 21u);
        for (int s = 0; s < 21; ++s)
            EXPECT_EQ(StyleClass(ability, s), digits[static_cast<size_t>(s)] - '0') << ability << "/" << s;
    }

    // Below 19: 0; 19: 1; 20: 2; 21..23: 3; 24..29: 4; 30..33: 5; 34 and older: 6.
    const int experience[][2] = {{-3, 0}, {0, 0}, {18, 0}, {19, 1}, {20, 2}, {21, 3}, {23, 3}, {24, 4},
                                 {29, 4}, {30, 5}, {33, 5}, {34, 6}, {60, 6}, {150, 6}};
    for (const auto& [age, value] : experience)
        EXPECT_EQ(NationalExperienceForAge(age), value) << age;

    // Out-of-range look-ups give 0 instead of reading beside the tables.
    EXPECT_EQ(FurtherPositionCandidate(18, 0), 0);
    EXPECT_EQ(FurtherPositionCandidate(2, 5), 0);
    EXPECT_EQ(AgeCurvePoint(43, 0), 0);
    EXPECT_EQ(StyleClass(0, 21), 0);
    EXPECT_EQ(StyleClass(-1, 0), 0);
}

TEST(GeneratorTables, AgeCurveBlendsBetweenPoints)
{
    // Ability 2: 70, 100, 100, 75, 50, 40 at 15, 20, ..., 40.
    const int cases[][2] = {{10, 70}, {15, 70}, {16, 76}, {17, 82}, {19, 94}, {20, 100}, {27, 90},
                            {33, 60}, {37, 46}, {39, 42}, {40, 40}, {70, 40}};
    // Between points the value is blended linearly with integer steps. Age 16 gives 70 + 30*1/5 =
    // 76. Age 27 gives 100 - 25*2/5 = 90. Age 37 gives 50 - 10*2/5 = 46. Below 15 the curve holds
    // at the first point, and above 40 at the last.
    for (const auto& [age, value] : cases)
        EXPECT_EQ(AgeCurveValue(2, age), value) << age;
}

TEST(GeneratorTables, StyleRowFollowsTheLineOfThePitch)
{
    // Goalkeepers keep style 0; the other positions use the rows of the older-file table:
    // defence 1 and 2, midfield 3 and 4, attack 5.
    const int rows[POSITION_MAX + 1] = {0, 0, 2, 2, 1, 1, 2, 2, 1, 4, 3, 3, 4, 5, 5, 4, 5, 5};
    for (int p = 0; p <= POSITION_MAX; ++p)
        EXPECT_EQ(GeneratorStyleRow(p), rows[p]) << p;
    // A goalkeeper's row 0 offers style 0 as its first candidate.
    EXPECT_EQ(PlayingStyleCandidate(GeneratorStyleRow(1), 0), 0);
}

TEST(CombinedRandom, FirstValuesFromTheStartingState)
{
    // The same combination computed the plain way: exact 64-bit products modulo each prime.
    int64_t s1 = 1, s2 = 1;
    // Each call advances both states with exact 64-bit products. A difference below 1 is lifted by
    // 2147483562, and the bits above the low 16 are reduced modulo n.
    auto next = [&](int n) {
        s1 = 40014 * s1 % 2147483563;
        s2 = 40692 * s2 % 2147483399;
        int64_t z = s1 - s2;
        if (z < 1)
            z += 2147483562;
        return static_cast<int>((z >> 16) % n);
    };
    CCombinedRandom random;
    // The first raw values are small: 40014 - 40692 wraps, so the very first value is known.
    EXPECT_EQ(CCombinedRandom().Next(32768), static_cast<int>(((40014LL - 40692LL + 2147483562LL) >> 16) % 32768));
    const int moduli[] = {32768, 2, 10, 21, 1000, 7, 65536, 3};
    // The moduli repeat every eight calls. Next(1) and Next(0) are interleaved because the
    // reference never steps for them, so any hidden step would put every later comparison out of
    // step.
    for (int i = 0; i < 5000; ++i) {
        const int n = moduli[i % 8];
        ASSERT_EQ(random.Next(n), next(n)) << i;
        // n below 2 takes no step.
        EXPECT_EQ(random.Next(1), 0);
        EXPECT_EQ(random.Next(0), 0);
    }
}
