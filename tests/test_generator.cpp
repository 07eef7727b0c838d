/*
 * Tests the person generator with a small fake world: two countries with their own languages and
 * youth sizes, name lists per language, and a shoe list. It covers the shirt number helpers,
 * completing a pool entry's look, the ability template, mental abilities, potential, and
 * GeneratePerson end to end. GeneratorTest builds the world in SetUp. Its Generate helper stamps a
 * known id on the player before each call, so tests can also check that the id survives. Most
 * random outcomes are pinned with SeedRand or checked against ranges, not exact values.
 */
#include "common/Date.h"
#include "world/Generator.h"
#include "world/GeneratorTables.h"
#include "world/Player.h"
#include "world/PlayerPool.h"
#include "world/Random.h"

#include "GeneratorTestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <set>
#include <string>

namespace {

constexpr int kHome = 12;     // the club's country, language 4
constexpr int kForeign = 45;  // another country, language 7
// The country sits in the upper 16 bits and 3 in the lower ones, tying the club to kHome: (12 <<
// 16) | 3.
constexpr uint32_t kClubId = (uint32_t(kHome) << 16) | 3;

class GeneratorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TGeneratorCountry home;
        home.m_iIndex = kHome;
        home.m_au8Language[0] = 4;
        home.m_u8YouthHeight = 178;
        home.m_u8YouthWeight = 72;
        world.countries[kHome] = home;
        TGeneratorCountry foreign;
        foreign.m_iIndex = kForeign;
        foreign.m_au8Language[0] = 7;
        // The foreign youth height of 255 lets the well-formed test check that a value 3 % above
        // it does not wrap past 255.
        foreign.m_u8YouthHeight = 255;
        foreign.m_u8YouthWeight = 250;
        world.countries[kForeign] = foreign;
        // Names before the first %n line form the list used when a language has none (Anton,
        // Zero); %4 and %7 start the lists for languages 4 and 7.
        world.names.Parse(CNameLists::MALE, "Anton\n%4\nMarco\nLuca\n%7\nJens\nUwe\n");
        world.names.Parse(CNameLists::SURNAME, "Zero\n%4\nRossi\n%7\nWeber\nHahn\n");
        world.names.Parse(CNameLists::FEMALE, "");
        // The well-formed test expects every generated player to have shoes 3 or 7 from this list.
        ASSERT_TRUE(world.shoes.LoadMemory("2\r\nNere\r\n3\r\nBianche\r\n7\r\n"));
    }

    CPlayer Generate(const TGeneratePerson& request)
    {
        CPlayer p;
        p.m_iId = 999;
        // EXPECT rather than ASSERT, since ASSERT cannot stop a function that returns a value.
        EXPECT_TRUE(GeneratePerson(p, &club, request, world));
        return p;
    }

    CTestGeneratorWorld world;
    CTestClub club{kClubId};
};

// A request with the given fields set and the others left to choose.
template <typename F>
TGeneratePerson Request(F set)
{
    TGeneratePerson request;
    set(request);
    return request;
}

void SetTaken(TShirtNumberTable& taken, std::initializer_list<int> numbers)
{
    for (int n : numbers)
        taken[static_cast<size_t>(n)] = 1;
}

}  // namespace

// ---- shirt numbers ------------------------------------------------------------------------

TEST_F(GeneratorTest, TakenShirtNumbersCountTheFirstTeamOnly)
{
    world.AddMember(club, 0, 0, 1);
    world.AddMember(club, 0, 0, 1);
    world.AddMember(club, 0, 1, 7);    // reserve squad
    world.AddMember(club, 0, 0, 150);  // no shirt number of the table
    world.AddMember(club, 0, 0, 23);
    club.AddMember(4711);  // a member whose person is gone
    // Only first-team shirts within the table count: two members wear 1, so taken[1] is 2. The
    // reserve's 7, the 150 outside the table and the vanished member add nothing. taken[0] is 1
    // too, so three entries are non-zero: 0, 1 and 23.
    const TShirtNumberTable taken = TakenShirtNumbers(club, world);
    EXPECT_EQ(taken[0], 1);
    EXPECT_EQ(taken[1], 2);
    EXPECT_EQ(taken[7], 0);
    EXPECT_EQ(taken[23], 1);
    EXPECT_EQ(std::count_if(taken.begin(), taken.end(), [](int c) { return c != 0; }), 3);
}

TEST(GeneratorShirtNumbers, FreeNumberSuitsTheLine)
{
    struct Case {
        std::initializer_list<int> taken;
        int position;
        int expected;
    };
    // Each case marks taken[0] as TakenShirtNumbers does. When a line's usual numbers are used up,
    // the search moves on to 14, as a defender with 2..5 taken shows, and to 16 once 14 and 15 are
    // taken as well.
    const Case cases[] = {
        {{}, 1, 1},                 {{1}, 1, 12},         {{1, 12, 13}, 1, 14},
        {{}, 4, 2},                 {{2, 3, 4, 5}, 2, 14}, {{}, 9, 6},
        {{6, 7, 8}, 12, 10},        {{6, 7, 8, 10}, 15, 14}, {{}, 16, 9},
        {{9}, 13, 11},              {{9, 11}, 17, 14},    {{9, 11, 14, 15}, 14, 16},
    };
    for (const Case& c : cases) {
        TShirtNumberTable taken{};
        taken[0] = 1;
        SetTaken(taken, c.taken);
        EXPECT_EQ(FreeShirtNumber(taken, c.position), c.expected) << c.position;
    }

    // Everything taken: 99 even though it is taken. Only 13 free: a goalkeeper takes it,
    // a defender finds nothing.
    TShirtNumberTable full{};
    full.fill(1);
    EXPECT_EQ(FreeShirtNumber(full, 16), 99);
    full[13] = 0;
    EXPECT_EQ(FreeShirtNumber(full, 1), 13);
    EXPECT_EQ(FreeShirtNumber(full, 4), 99);
}

// ---- look ---------------------------------------------------------------------------------

TEST_F(GeneratorTest, PoolEntryTakesTheLookOfAYouthPlayer)
{
    TGeneratorCountry country;
    const uint32_t masks[9] = {0, 0x4, 0x2, 0, 0x10, 0, 0x1, 0, 0};
    // With one bit or none in each youth look mask, the look bytes are fixed, so most are checked
    // exactly and only one against two values.
    std::copy(std::begin(masks), std::end(masks), country.m_aYouthLookMasks);
    CPoolEntry entry;
    std::strcpy(entry.m_szFirstName, "Aldo");
    std::strcpy(entry.m_szLastName, "Neri");
    ASSERT_TRUE(entry.NeedsCompletion());
    CompletePoolEntry(entry, country, &world.shoes);
    EXPECT_EQ(entry.m_u8B70, 2);   // hair colour
    EXPECT_EQ(entry.m_u8B71, 32);  // features and skin
    EXPECT_EQ(entry.m_u8B72, 1);   // hairstyle
    EXPECT_TRUE(entry.m_u8B74 == 1 || entry.m_u8B74 == 4);
    EXPECT_EQ(entry.m_u8B73, 1);
    EXPECT_FALSE(entry.NeedsCompletion());
}

// ---- abilities ----------------------------------------------------------------------------

TEST(GeneratorAbilities, GoalkeeperGetsHalvedTechnicalBase)
{
    // A hundred seeds cover the random spread of the template, while every bound must hold for
    // each of them.
    for (int seed = 0; seed < 100; ++seed) {
        SeedRand(static_cast<uint32_t>(seed));
        CPlayer p;
        p.m_BirthDate = DayNumber(1977, 1, 1);  // 29, counted as 25 for a goalkeeper
        ApplyAbilityTemplate(p, 1, 1.0);
        EXPECT_EQ(p.m_u8PlayingStyle, 0);
        // Penalties: base 100 halved, weight 0 (55..64 %), 0.95.
        EXPECT_GE(p.m_au8Ability[9], 26);
        EXPECT_LE(p.m_au8Ability[9], 30);
        // The other technical abilities: halved and then 0.4 leave at most 20.
        for (int k = 0; k <= 17; ++k)
            EXPECT_LE(p.m_au8Ability[k], k == 9 ? 30 : 20) << k;
        // Goalkeeping abilities are not halved: saves reach the cap.
        EXPECT_GE(p.m_au8Ability[41], 80);
    }
}

TEST(GeneratorAbilities, OutfieldStyleComesFromItsRowAndKeeperSkillsAreLow)
{
    for (int seed = 0; seed < 200; ++seed) {
        CPlayer p;
        p.m_BirthDate = DayNumber(1980, 3, 3);
        // Positions cycle over 2..17, so each outfield position is tried more than once.
        const int position = 2 + seed % 16;
        ApplyAbilityTemplate(p, position, 1.0);
        const int row = GeneratorStyleRow(position);
        bool inRow = false;
        // The chosen playing style must be one of the candidates in the row that GeneratorStyleRow
        // gives for the position.
        for (int i = 0; i < PlayingStyleCandidateCount(row); ++i)
            inRow = inRow || PlayingStyleCandidate(row, i) == p.m_u8PlayingStyle;
        EXPECT_TRUE(inRow) << position << " style " << int(p.m_u8PlayingStyle);
        // Halved and 0.3: the floor of 7..16 decides.
        for (int k = 35; k < PLAYER_ABILITY_COUNT; ++k)
            EXPECT_LE(p.m_au8Ability[k], 16) << k;
        for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
            EXPECT_GE(p.m_au8Ability[k], 7) << k;
    }
}

TEST(GeneratorAbilities, NothingAboveTheCapAfterTheTemplate)
{
    SeedRand(5);
    for (int position = 1; position <= POSITION_MAX; ++position) {
        CPlayer p;
        p.m_BirthDate = DayNumber(1978, 6, 1);
        // A factor of 5.0 pushes every ability far above the cap, so what remains visible is the
        // cap and the band just below it.
        ApplyAbilityTemplate(p, position, 5.0);
        for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
            EXPECT_LE(p.m_au8Ability[k], 85) << position << "/" << k;
            // Everything scaled up lands in 80..85.
            if (position != 1 && k < 26) {
                EXPECT_GE(p.m_au8Ability[k], 80) << position << "/" << k;
            }
        }
    }
}

TEST(GeneratorAbilities, MentalAbilitiesFollowCharacterAndBody)
{
    CPlayer p;
    p.SetTalent(2);
    p.m_u8Height = 230;
    p.m_u8Weight = 160;
    p.m_u32Characteristics = 1u << 5;  // tough
    for (int k = 25; k <= 34; ++k)
        p.m_au8Ability[k] = 0;
    p.m_au8Ability[13] = 40;
    p.m_au8Ability[26] = 3;  // present: stays

    // The test draws from shadow the same sequence DeriveMentalAbilities will use — x, one skipped
    // draw, then y — so it can predict exact results.
    CCombinedRandom shadow = CombinedRandom();
    const int x = shadow.Next(21);
    shadow.Next(5);
    const int y = shadow.Next(31);

    DeriveMentalAbilities(p, 4);
    // Ability 29 is x + 5 * talent + 20, with talent 2 here.
    const int a29 = x + 5 * 2 + 20;
    EXPECT_EQ(p.m_au8Ability[29], a29);
    // Defenders read the game 15 better.
    EXPECT_EQ(p.m_au8Ability[25], std::min(a29 / 2 + y + 10 + 20 + 15, 85));
    // Tough, tall and heavy: far beyond the cap.
    EXPECT_EQ(p.m_au8Ability[33], 85);
    // Ability 26 was already set to 3 before the call, and the call kept it.
    EXPECT_EQ(p.m_au8Ability[26], 3);
    for (int k : {25, 27, 28, 29, 30, 31, 32, 33, 34}) {
        EXPECT_GE(p.m_au8Ability[k], 15) << k;
        EXPECT_LE(p.m_au8Ability[k], 85) << k;
    }

    // A fragile character (bit 3) with no other help can fall below the floor and gets a
    // fresh 15..19 instead of a negative or tiny value.
    CPlayer fragile;
    // A fragile player with talent 0 and every ability 0 has nothing to raise its values, so the
    // floor of 15 must come from the redraw.
    std::fill(std::begin(fragile.m_au8Ability), std::end(fragile.m_au8Ability), uint8_t{0});
    fragile.m_u32Characteristics = (1u << 3) | (1u << 8);
    fragile.SetTalent(0);
    // Fifty calls, each with the mental range reset to 0, give the redraw many chances to fall
    // below 15.
    for (int i = 0; i < 50; ++i) {
        for (int k = 25; k <= 34; ++k)
            fragile.m_au8Ability[k] = 0;
        DeriveMentalAbilities(fragile, 9);
        for (int k = 25; k <= 34; ++k)
            EXPECT_GE(fragile.m_au8Ability[k], 15) << k;
    }
}

TEST(GeneratorAbilities, PotentialByAgeAndTalent)
{
    struct Case {
        int age, talent, expected;
    };
    // Rating 50 plus the growth left at the age, talent adding 20 % per step.
    const Case cases[] = {{18, 0, 80}, {18, 4, 100}, {21, 1, 72}, {22, 0, 64}, {25, 2, 61},
                          {26, 0, 56}, {31, 3, 52},  {32, 4, 50}, {40, 0, 50}};
    for (const Case& c : cases) {
        CPlayer p;
        // Every ability at 50 with foot 0 gives rating 50, which the ASSERT confirms before
        // potential is read; at 32 and 40 no growth is left, and potential equals the rating.
        std::fill(std::begin(p.m_au8Ability), std::end(p.m_au8Ability), uint8_t{50});
        p.SetPreferredFoot(0);
        p.SetTalent(c.talent);
        p.m_BirthDate = DayNumber(CURRENT_YEAR - c.age, 1, 1);
        ASSERT_EQ(p.Rating(), 50);
        EXPECT_EQ(ComputePotential(p), c.expected) << c.age << "/" << c.talent;
    }
}

// ---- a person ------------------------------------------------------------------------------

TEST_F(GeneratorTest, WithoutAClubNothingHappens)
{
    CPlayer p;
    std::strcpy(p.m_szLastName, "Untouched");
    TGeneratePerson request;
    // Without a club GeneratePerson returns false and leaves the player as it was: the name is
    // kept, and ability 0 keeps its default of 40.
    EXPECT_FALSE(GeneratePerson(p, nullptr, request, world));
    EXPECT_STREQ(p.m_szLastName, "Untouched");
    EXPECT_EQ(p.m_au8Ability[0], 40);
}

TEST_F(GeneratorTest, LanguagesAndNamesComeFromTheNationality)
{
    struct Case {
        int nationality;
        uint8_t mother, second;
        std::set<std::string> first, last;
    };
    const Case cases[] = {
        {kForeign, 7, 4, {"Jens", "Uwe"}, {"Weber", "Hahn"}},
        {kHome, 4, 0, {"Marco", "Luca"}, {"Rossi"}},
        {-1, 4, 0, {"Marco", "Luca"}, {"Rossi"}},
        // No country of that number: the club's country.
        {300, 4, 0, {"Marco", "Luca"}, {"Rossi"}},
    };
    // Sixty draws per case are enough, with this seed, to see every name of a list at least once.
    SeedRand(21);
    for (const Case& c : cases) {
        std::set<std::string> first, last;
        for (int i = 0; i < 60; ++i) {
            TGeneratePerson request;
            request.m_iNationality = c.nationality;
            const CPlayer p = Generate(request);
            // Nationality -1 and the unknown 300 both fall back to the club's country, kHome.
            EXPECT_EQ(p.m_u8Nationality, c.nationality == kForeign ? kForeign : kHome);
            EXPECT_EQ(p.m_au8Language[0], c.mother) << c.nationality;
            // A foreign player gets the club country's language 4 as second language; a home
            // player gets none (0).
            EXPECT_EQ(p.m_au8Language[1], c.second) << c.nationality;
            EXPECT_EQ(p.m_iId, 999u);
            first.insert(p.m_szFirstName);
            last.insert(p.m_szLastName);
        }
        EXPECT_EQ(first, c.first) << c.nationality;
        EXPECT_EQ(last, c.last) << c.nationality;
    }

    // A country whose language has no names falls back to language 0; a language byte
    // with bit 7 set is no language at all.
    world.countries[kForeign].m_au8Language[0] = 9;
    CPlayer p = Generate(Request([](TGeneratePerson& r) { r.m_iNationality = kForeign; }));
    EXPECT_STREQ(p.m_szFirstName, "Anton");
    EXPECT_STREQ(p.m_szLastName, "Zero");
    EXPECT_EQ(p.m_au8Language[0], 9);
    world.countries[kForeign].m_au8Language[0] = 0x90;
    p = Generate(Request([](TGeneratePerson& r) { r.m_iNationality = kForeign; }));
    EXPECT_EQ(p.m_au8Language[0], 0);
    EXPECT_EQ(p.m_au8Language[1], 4);
    EXPECT_STREQ(p.m_szFirstName, "Anton");

    // Given names are kept, cut to the fields.
    p = Generate(Request([](TGeneratePerson& r) {
        r.m_strFirstName = "Maximilianus Augustus";
        r.m_strLastName = "Oberhausen-Rheinhausen";
    }));
    // Names are cut to 15 and 19 characters.
    EXPECT_STREQ(p.m_szFirstName, "Maximilianus Au");
    EXPECT_STREQ(p.m_szLastName, "Oberhausen-Rheinhau");
}

TEST_F(GeneratorTest, GeneratedPlayersAreWellFormed)
{
    // One first-team member already wears 1, so generated goalkeepers must move on to 12.
    world.AddMember(club, 0, 0, 1);
    SeedRand(99);
    for (int i = 0; i < 300; ++i) {
        const int position = 1 + i % POSITION_MAX;
        TGeneratePerson request;
        request.m_iPosition = position;
        // Every third request leaves the age to the generator, which picks 22..28; the others ask
        // for 17..41.
        request.m_iAge = i % 3 == 0 ? -1 : 17 + i % 25;
        request.m_iTalent = i % 4 == 0 ? 3 : -1;
        request.m_iTargetRating = 30 + i % 50;
        request.m_iNationality = i % 2 ? kForeign : kHome;
        const CPlayer p = Generate(request);
        SCOPED_TRACE(i);

        EXPECT_EQ(p.m_u8StaffKind, 0);
        int year, month, day;
        SplitDayNumber(p.m_BirthDate, year, month, day);
        // Birth days stay within 28 in February and within 30 in other months.
        EXPECT_LE(day, month == 2 ? 28 : 30);
        if (request.m_iAge == -1) {
            EXPECT_GE(p.Age(), 22);
            EXPECT_LE(p.Age(), 28);
        } else {
            EXPECT_EQ(p.Age(), request.m_iAge);
        }
        EXPECT_EQ(p.m_s8NationalExperience, NationalExperienceForAge(p.Age()));
        if (request.m_iTalent == 3) {
            EXPECT_EQ(p.Talent(), 3);
        }
        EXPECT_LE(p.Talent(), 4);

        // Club number 1 is taken, so a goalkeeper gets 12.
        EXPECT_EQ(p.m_au8ShirtNumber[0], FreeShirtNumber(TakenShirtNumbers(club, world), position));
        if (position == 1) {
            EXPECT_EQ(p.m_au8ShirtNumber[0], 12);
        }

        // Main position, at most two further ones from its candidates, all different.
        EXPECT_EQ(p.m_au8Position[0], position);
        std::set<int> seen{position};
        for (int k = 1; k < PLAYER_POSITION_COUNT; ++k) {
            const int q = p.m_au8Position[k];
            // Further positions sit only in slots 1 and 2, and a goalkeeper has none.
            if (k >= 3 || position == 1) {
                EXPECT_EQ(q, 0);
                continue;
            }
            if (q == 0)
                continue;
            bool candidate = false;
            // Candidate 0 is skipped: only candidates 1 and up may serve as further positions.
            for (int c = 1; c < FURTHER_POSITION_CANDIDATES; ++c)
                candidate = candidate || FurtherPositionCandidate(position, c) == q;
            EXPECT_TRUE(candidate) << q;
            EXPECT_TRUE(seen.insert(q).second) << q;
        }
        if (position == 1) {
            EXPECT_EQ(p.m_u8PlayingStyle, 0);
        }

        const int side = PositionSide(position);
        // A side greater than 0 allows feet 0 and 2, a side less than 0 feet 1 and 3, and a centre
        // position 0, 1 or 2.
        const std::set<int> feet = side > 0 ? std::set<int>{0, 2} : side < 0 ? std::set<int>{1, 3} : std::set<int>{0, 1, 2};
        EXPECT_TRUE(feet.count(p.PreferredFoot())) << p.PreferredFoot();
        // Exactly one characteristic bit is set, and it is no higher than bit 24.
        EXPECT_EQ(std::popcount(p.m_u32Characteristics), 1);
        EXPECT_LE(p.m_u32Characteristics, 1u << 24);

        for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k) {
            EXPECT_GE(p.m_au8Ability[k], 1);
            EXPECT_LE(p.m_au8Ability[k], 85);
        }
        // Below the cap the abilities scale freely, so the rating meets the target.
        if (request.m_iTargetRating <= 50) {
            EXPECT_NEAR(p.RatingAt(position), request.m_iTargetRating, 2);
        }

        // Within 3 % and 6 % of the country's youth values, without wrapping past 255.
        const TGeneratorCountry& country = world.countries[p.m_u8Nationality];
        // The -1 allows for truncation of the lower bound; the upper bound is held at 255 for the
        // foreign height of 255.
        EXPECT_GE(p.m_u8Height, int(country.m_u8YouthHeight * 0.97) - 1);
        EXPECT_LE(p.m_u8Height, std::min(int(country.m_u8YouthHeight * 1.03), 255));
        EXPECT_GE(p.m_u8Weight, int(country.m_u8YouthWeight * 0.94) - 1);
        EXPECT_LE(p.m_u8Weight, std::min(int(country.m_u8YouthWeight * 1.06), 255));
        EXPECT_TRUE(p.m_u8Shoes == 3 || p.m_u8Shoes == 7);

        EXPECT_EQ(p.m_u8Potential, ComputePotential(p));
        // Potential is recomputed from the finished player and may never fall below its rating.
        EXPECT_GE(p.m_u8Potential, p.Rating());
    }
}

TEST_F(GeneratorTest, TargetRatingCapsEveryAbility)
{
    SeedRand(2);
    for (int i = 0; i < 100; ++i) {
        // A target of 99 would push abilities past the cap, yet no ability may exceed 85.
        const CPlayer p = Generate(Request([i](TGeneratePerson& r) {
            r.m_iPosition = 1 + i % POSITION_MAX;
            r.m_iTargetRating = 99;
        }));
        for (int k = 0; k < PLAYER_ABILITY_COUNT; ++k)
            ASSERT_LE(p.m_au8Ability[k], 85) << i << "/" << k;
    }
    // Out-of-range requests are brought into range.
    const CPlayer low = Generate(Request([](TGeneratePerson& r) {
        r.m_iAge = 500;
        r.m_iPosition = 40;
        r.m_iShirtNumber = 300;
        r.m_iTargetRating = -7;
        r.m_iTalent = 9;
    }));
    // The out-of-range request is clamped: age 500 to 150, shirt 300 to 99, talent 9 to 4, and a
    // target of -7 to a rating of at most 3.
    EXPECT_EQ(low.Age(), 150);
    EXPECT_GE(low.m_au8Position[0], 1);
    EXPECT_LE(low.m_au8Position[0], POSITION_MAX);
    EXPECT_EQ(low.m_au8ShirtNumber[0], 99);
    EXPECT_EQ(low.Talent(), 4);
    EXPECT_LE(low.RatingAt(low.m_au8Position[0]), 3);
}

TEST_F(GeneratorTest, NationalityWithoutCountryKeepsTheDefaultLook)
{
    // With no country entry for kHome, nationality still comes from the club id, but height 180,
    // weight 75 and the look stay at their defaults. Language 0 also sends the surname to the
    // fallback list.
    world.countries.erase(kHome);
    const CPlayer p = Generate(TGeneratePerson{});
    EXPECT_EQ(p.m_u8Nationality, kHome);
    EXPECT_EQ(p.m_au8Language[0], 0);
    EXPECT_EQ(p.m_u8Height, 180);
    EXPECT_EQ(p.m_u8Weight, 75);
    EXPECT_EQ(p.m_au8Look[2], 5);
    EXPECT_STREQ(p.m_szLastName, "Zero");
}
