/*
 * Runs MayDeleteClub over a table of cases, each building a club MakeClubId(5, number) with the
 * given stadium flags, or passing null. The cases require a national team to be refused even with
 * Ctrl, a game club to need Ctrl, and the STADIUMFLAG_CREATED_IN_EDITOR bit to allow deletion
 * alongside other flags.
 */
#include "app/WorldOverview.h"
#include "world/Club.h"

#include <gtest/gtest.h>

TEST(MayDeleteClub, OnlyEditorClubsUnlessCtrl)
{
    struct Case {
        const char* what;
        bool exists;
        uint32_t number;
        uint8_t stadiumFlags;
        bool ctrl;
        bool allowed;
    };
    const Case cases[] = {
        {"no club selected", false, 1, 0, true, false},
        {"national team", true, CLUB_NUMBER_NATIONAL, STADIUMFLAG_CREATED_IN_EDITOR, true, false},
        {"game club", true, 1, 0, false, false},
        {"game club, Ctrl held", true, 1, 0, true, true},
        {"editor club", true, 2, STADIUMFLAG_CREATED_IN_EDITOR, false, true},
        {"editor club among other flags", true, 3, 0xFF, false, true},
        {"other stadium flags only", true, 4, 0x7F, false, false},
    };
    for (const Case& c : cases) {
        CClub club;
        club.m_iId = MakeClubId(5, c.number);
        club.m_u8StadiumFlags = c.stadiumFlags;
        EXPECT_EQ(MayDeleteClub(c.exists ? &club : nullptr, c.ctrl), c.allowed) << c.what;
    }
}
