#include "world/PersonRegister.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

std::vector<uint32_t> Ids(const CPersonRegister& reg)
{
    std::vector<uint32_t> ids;
    for (const auto& [id, person] : reg.All()) {
        EXPECT_EQ(person->m_iId, id);
        ids.push_back(id);
    }
    return ids;
}

}  // namespace

// Near ids sit in the table, far ones (any number a file may carry) apart; lookups,
// removal, replacement and the visiting order must not tell the two apart.
TEST(PersonRegister, NearAndFarIdsBehaveAlike)
{
    CPersonRegister reg;
    const uint32_t far = 0xFFFFFFF0u;
    const uint32_t later = 100000u;  // far now, in the table once it has grown
    for (uint32_t id : {5u, far, 2u, later, 70000u})
        ASSERT_EQ(reg.Create(id, 0, 1)->m_iId, id);
    EXPECT_EQ(reg.Count(), 5u);
    EXPECT_EQ(Ids(reg), (std::vector<uint32_t>{2, 5, 70000, later, far}));
    for (uint32_t id : {2u, 5u, 70000u, later, far})
        EXPECT_NE(reg.Find(id), nullptr) << id;
    for (uint32_t id : {0u, 1u, 3u, 69999u, later + 1, far - 1, 0xFFFFFFFFu})
        EXPECT_EQ(reg.Find(id), nullptr) << id;

    // A taken id gives a new one (persons held + 1, here 6) and is remembered for
    // the load.
    CPlayer* again = reg.Create(far, 1, 2);
    EXPECT_EQ(again->m_iId, 6u);
    EXPECT_EQ(reg.Translate(far), 6u);
    EXPECT_EQ(reg.Translate(5), 5u);
    EXPECT_EQ(reg.Create(0, 0, 1)->m_iId, 7u);

    // Enough persons for the table to reach the once far id: it is still found once.
    for (uint32_t id = 100; id < 75100; ++id) {
        if (id != 70000)
            reg.Create(id, 0, 1);
    }
    EXPECT_NE(reg.Find(later), nullptr);
    EXPECT_EQ(reg.Count(), 7u + 74999u);
    const std::vector<uint32_t> ids = Ids(reg);
    EXPECT_EQ(ids.size(), reg.Count());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());

    EXPECT_TRUE(reg.Remove(later));
    EXPECT_FALSE(reg.Remove(later));
    EXPECT_TRUE(reg.Remove(far));
    EXPECT_FALSE(reg.Remove(far));
    EXPECT_FALSE(reg.Remove(4));
    EXPECT_EQ(reg.Find(later), nullptr);
    EXPECT_EQ(reg.Count(), 5u + 74999u);

    // Put replaces whoever held the id, or adds it, near or far.
    CPlayer copy = *reg.Find(5);
    copy.m_u8Height = 199;
    EXPECT_EQ(&reg.Put(copy), reg.Find(5));
    EXPECT_EQ(reg.Find(5)->m_u8Height, 199);
    copy.m_iId = far;
    reg.Put(copy);
    EXPECT_EQ(reg.Find(far)->m_u8Height, 199);
    EXPECT_EQ(reg.Count(), 6u + 74999u);
    EXPECT_EQ(Ids(reg).back(), far);

    reg.Clear();
    EXPECT_EQ(reg.Count(), 0u);
    EXPECT_TRUE(Ids(reg).empty());
    EXPECT_EQ(reg.NextFreeId(), 1u);
}

// The first free id counts from the number of persons held.
TEST(PersonRegister, NewIdsCountUpFromTheNumberHeld)
{
    CPersonRegister reg;
    EXPECT_EQ(reg.Create(0, 0, 1)->m_iId, 1u);
    reg.Create(2, 0, 1);
    reg.Create(4, 0, 1);
    // Three held: 4 is taken, so 5.
    EXPECT_EQ(reg.NextFreeId(), 5u);
    reg.Remove(1);
    // Two held: 3 is free.
    EXPECT_EQ(reg.Create(0, 0, 1)->m_iId, 3u);
}
