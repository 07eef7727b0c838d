/*
 * Holds the constant tables behind generation and gives bounded access to them. Each accessor
 * checks its indices and returns 0 outside them, so callers need no range checks of their own. The
 * tables give the main position of each squad slot, the further positions to try for a main
 * position, a per-ability curve over age, a per-ability class digit for each playing style, and
 * the style row of each main position. Two functions compute values from age alone.
 */
#include "world/GeneratorTables.h"

#include "world/Player.h"

namespace {

constexpr int kSquadPositions[SQUAD_SIZE] = {1, 1, 3, 4, 4, 4, 2, 9, 9, 11, 12, 12, 10, 15, 16, 14, 17, 17, 17, 13};

// Row p lists position p itself first, then the other candidates. A 0 ends a shorter row, and row
// 0 holds only zeros.
constexpr int kFurtherCandidates[POSITION_MAX + 1][FURTHER_POSITION_CANDIDATES] = {
    {0, 0, 0, 0, 0},       {1, 0, 0, 0, 0},       {2, 4, 5, 6, 8},       {3, 4, 5, 7, 8},
    {4, 2, 3, 5, 8},       {5, 2, 3, 4, 8},       {6, 2, 4, 5, 10},      {7, 3, 4, 5, 11},
    {8, 5, 9, 0, 0},       {9, 8, 10, 11, 12},    {10, 6, 9, 12, 13},    {11, 7, 9, 12, 14},
    {12, 9, 15, 0, 0},     {13, 6, 10, 15, 17},   {14, 7, 11, 15, 17},   {15, 12, 16, 10, 11},
    {16, 13, 14, 15, 17},  {17, 13, 14, 15, 16},
};

// Each row holds one value per five years of age, at 15, 20, 25, 30, 35 and 40. AgeCurveValue
// interpolates between these points.
constexpr unsigned char kAgeCurve[PLAYER_ABILITY_COUNT][AGE_CURVE_POINTS] = {
    {50, 80, 100, 90, 70, 60},   {50, 80, 100, 100, 90, 70},  {70, 100, 100, 75, 50, 40},
    {50, 70, 90, 100, 90, 70},   {50, 70, 90, 100, 90, 70},   {50, 70, 90, 100, 90, 70},
    {60, 80, 100, 100, 90, 80},  {50, 80, 100, 100, 90, 80},  {50, 80, 100, 100, 90, 80},
    {50, 80, 100, 100, 90, 80},  {50, 80, 100, 100, 90, 80},  {50, 80, 100, 100, 90, 80},
    {70, 100, 100, 80, 60, 40},  {50, 75, 100, 100, 80, 60},  {40, 75, 90, 100, 90, 70},
    {50, 70, 100, 90, 80, 60},   {50, 70, 90, 100, 100, 80},  {60, 100, 100, 80, 50, 30},
    {100, 100, 100, 80, 50, 30}, {90, 100, 100, 80, 70, 50},  {80, 100, 100, 80, 60, 40},
    {50, 70, 90, 100, 80, 60},   {100, 100, 100, 80, 60, 40}, {60, 80, 100, 90, 80, 60},
    {70, 100, 100, 90, 70, 50},  {50, 70, 90, 100, 100, 100}, {50, 70, 100, 100, 80, 60},
    {30, 50, 90, 100, 90, 70},   {30, 50, 90, 100, 100, 90},  {30, 50, 90, 100, 100, 100},
    {80, 100, 100, 90, 70, 50},  {50, 70, 100, 100, 100, 80}, {30, 70, 100, 100, 90, 70},
    {30, 50, 90, 100, 90, 70},   {30, 60, 90, 100, 100, 100}, {50, 60, 80, 100, 90, 80},
    {60, 80, 100, 100, 90, 80},  {60, 80, 100, 100, 90, 80},  {70, 90, 100, 100, 90, 80},
    {50, 60, 80, 100, 100, 90},  {50, 80, 100, 100, 90, 80},  {80, 100, 100, 100, 90, 80},
    {50, 80, 100, 100, 90, 80},
};

// One digit per playing style 0..20.
constexpr const char* kStyleClasses[PLAYER_ABILITY_COUNT] = {
    "121211121232222223222", "121211121222222112332", "121312111221333122333", "122312223231332232333",
    "131111111122333112333", "121211111122332112223", "121211111222222232332", "122211112222322222222",
    "122211112222322222222", "122211122222322233333", "122312222232322222222", "112312222232322111111",
    "122211111221332123333", "122312222232332232223", "121212212222232232223", "132222223333122323222",
    "222322333222222232222", "131312121233333233333", "232222222232223233333", "222222322322223233333",
    "122222333333123313222", "123233333332112211111", "123233322322112111111", "123233322222112322221",
    "122233232232122322221", "122322323332222233222", "112222333323112322221", "212322223322332232222",
    "222322223221312332222", "322233322222112332222", "122233332333112322222", "122233233233112312221",
    "322233232233112222221", "123133332222111312221", "122133332222111311111", "311111111111111111111",
    "311111111111111111111", "311111111111111111111", "311111111111111111111", "311111111111111111111",
    "311111111111111111111", "311111111111111111111", "311111111111111111111",
};

// Style row by main position: the one the reading of older files uses, so that a
// generated midfielder or forward gets a style of its own line of the pitch.
constexpr int kStyleRowOfPosition[POSITION_MAX + 1] = {0, 0, 2, 2, 1, 1, 2, 2, 1, 4, 3, 3, 4, 5, 5, 4, 5, 5};

bool ValidAbility(int k) { return k >= 0 && k < PLAYER_ABILITY_COUNT; }

}  // namespace

// Slots outside the table give 0.
int SquadPosition(int index) { return index >= 0 && index < SQUAD_SIZE ? kSquadPositions[index] : 0; }

int FurtherPositionCandidate(int position, int index)
{
    if (position < 0 || position > POSITION_MAX || index < 0 || index >= FURTHER_POSITION_CANDIDATES)
        return 0;
    return kFurtherCandidates[position][index];
}

int AgeCurvePoint(int ability, int point)
{
    if (!ValidAbility(ability) || point < 0 || point >= AGE_CURVE_POINTS)
        return 0;
    return kAgeCurve[ability][point];
}

int AgeCurveValue(int ability, int age)
{
    if (!ValidAbility(ability))
        return 0;
    const unsigned char* curve = kAgeCurve[ability];
    if (age <= 15)
        return curve[0];
    if (age >= 40)
        return curve[AGE_CURVE_POINTS - 1];
    // Example: age 27 gives point 2 and f 2, so the value is (2*curve[3] + 3*curve[2]) / 5, two
    // fifths of the way from the age-25 point to the age-30 point. Integer division truncates the
    // result.
    const int point = (age - 15) / 5;
    const int f = (age - 15) % 5;
    return (f * curve[point + 1] + (5 - f) * curve[point]) / 5;
}

int StyleClass(int ability, int style)
{
    if (!ValidAbility(ability) || style < 0 || style >= PLAYING_STYLE_COUNT)
        return 0;
    // Each string holds only digits, so subtracting '0' turns the character into the class number.
    return kStyleClasses[ability][style] - '0';
}

// A step function of age that never falls as age rises: 0 below 19, 1 at 19, 2 at 20, 3 up to 23,
// 4 up to 29, 5 up to 33, and 6 from 34 on.
int NationalExperienceForAge(int age)
{
    if (age < 19)
        return 0;
    if (age == 19)
        return 1;
    if (age == 20)
        return 2;
    if (age <= 23)
        return 3;
    if (age <= 29)
        return 4;
    if (age <= 33)
        return 5;
    return 6;
}

// Positions outside 0..POSITION_MAX fall back to row 0, the same row as positions 0 and 1.
int GeneratorStyleRow(int position)
{
    return position >= 0 && position <= POSITION_MAX ? kStyleRowOfPosition[position] : 0;
}
