/*
 * Checks how master files number clubs. AssignCountry ranks one country's candidate clubs and
 * gives them numbers 1, 2, 3 and so on, placed in the low 16 bits of the club id. ClubOf and
 * NumberOf map between a number and a club in both directions. Convert and Reference translate any
 * club id, keeping the reserve bit and passing special ids through unchanged. A country gets at
 * most 512 numbers.
 */
#include "master/MasterClubNumbers.h"

#include <gtest/gtest.h>

namespace {
// Builds a club id with the country in the high 16 bits and the club in the low 16, so Club(3, 2)
// is 0x00030002.
constexpr uint32_t Club(uint32_t country, uint32_t n)
{
    return (country << 16) | n;
}
}  // namespace

TEST(MasterClubNumbers, RatedClubsFirstByLevelThenRating)
{
    CMasterClubNumbers numbers;
    numbers.AssignCountry(3, {
                                 {Club(3, 1), 0, 0},          // in no league
                                 {Club(3, 2), 1, 500},        // second level
                                 {Club(3, 0xFFFF), 0, 9999},  // national team: no number
                                 {Club(3, 3), 0, 400},
                                 {Club(3, 4), 0, 900},
                                 {Club(3, 5), 2, 0},          // rating 0 counts as none
                                 {Club(3, 6), 1, 500},        // equal to club 2: keeps its place after it
                             });
    // Clubs are ranked by level, then by rating. At level 0, club 4 (rating 900) comes before club
    // 3 (rating 400). At level 1, club 2 and club 6 have equal ratings and keep their input order.
    // The unrated clubs 1 and 5 come last. So number n goes to expectedOrder[n - 1].
    const uint32_t expectedOrder[] = {4, 3, 2, 6, 1, 5};
    for (uint32_t n = 1; n <= 6; ++n) {
        EXPECT_EQ(numbers.ClubOf(Club(3, n)), Club(3, expectedOrder[n - 1])) << n;
        EXPECT_EQ(numbers.NumberOf(Club(3, expectedOrder[n - 1])), Club(3, n));
    }
    // Six numbers, not seven, because the national team is left out.
    EXPECT_EQ(numbers.Count(), 6u);
    // Number 7 was never given, so ClubOf answers 0.
    EXPECT_EQ(numbers.ClubOf(Club(3, 7)), 0u);
}

TEST(MasterClubNumbers, ConversionAndReferences)
{
    CMasterClubNumbers numbers;
    // Club 9 is rated higher, so it becomes number 1, and club 2 happens to get number 2.
    numbers.AssignCountry(5, {{Club(5, 9), 0, 100}, {Club(5, 2), 0, 50}});
    const uint32_t reserve = CLUB_ID_RESERVE_BIT;
    const struct {
        uint32_t id;
        uint32_t converted;
        uint32_t reference;
    } cases[] = {
        {Club(5, 9), Club(5, 1), Club(5, 1)},
        {Club(5, 2), Club(5, 2), Club(5, 2)},
        {reserve | Club(5, 9), reserve | Club(5, 1), reserve | Club(5, 1)},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu},
        {Club(5, 0xFFFF), Club(5, 0xFFFF), Club(5, 0xFFFF)},
        {reserve | Club(7, 0xFFFF), reserve | Club(7, 0xFFFF), reserve | Club(7, 0xFFFF)},
        // A club without a number: the conversion passes it on, a reference is lost.
        {Club(5, 3), Club(5, 3), 0},
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(numbers.Convert(c.id), c.converted) << std::hex << c.id;
        EXPECT_EQ(numbers.Reference(c.id), c.reference) << std::hex << c.id;
    }
    // After Clear no club has a number, so a reference to a club that was numbered before gives 0.
    numbers.Clear();
    EXPECT_EQ(numbers.Reference(Club(5, 9)), 0u);
}

TEST(MasterClubNumbers, AtMost512ClubsPerCountry)
{
    // 600 unrated clubs are given in id order. Since ties keep their input order, club n gets
    // number n.
    std::vector<CMasterClubNumbers::TCandidate> clubs;
    for (uint32_t n = 1; n <= 600; ++n)
        clubs.push_back({Club(1, n), 0, 0});
    CMasterClubNumbers numbers;
    numbers.AssignCountry(1, clubs);
    // Numbering stops at 512. Club 512 maps to itself, while club 513 and every club after it get
    // no number, so their references are 0.
    EXPECT_EQ(numbers.Count(), 512u);
    EXPECT_EQ(numbers.Reference(Club(1, 512)), Club(1, 512));
    EXPECT_EQ(numbers.Reference(Club(1, 513)), 0u);
}
