#include "common/Language.h"
#include "world/World.h"

#include <gtest/gtest.h>

// The world names the process-wide language; it never keeps a copy that could
// drift from what the lists and checks read.
TEST(DatabaseLanguage, OneValueForTheProcessAndEveryWorld)
{
    const int saved = GetDatabaseLanguage();
    TCompleteWorld first;
    TCompleteWorld second;

    SetDatabaseLanguage(LANG_FRENCH);
    EXPECT_EQ(first.m_iDatabaseLanguage, LANG_FRENCH);
    EXPECT_EQ(second.m_iDatabaseLanguage, LANG_FRENCH);

    first.m_iDatabaseLanguage = LANG_GERMAN;
    EXPECT_EQ(GetDatabaseLanguage(), LANG_GERMAN);
    EXPECT_EQ(second.m_iDatabaseLanguage, LANG_GERMAN);

    // Out of range through the setter: refused, the old value stays everywhere.
    SetDatabaseLanguage(LANG_COUNT);
    SetDatabaseLanguage(-1);
    EXPECT_EQ(first.m_iDatabaseLanguage, LANG_GERMAN);
    EXPECT_EQ(GetDatabaseLanguage(), LANG_GERMAN);

    SetDatabaseLanguage(saved);
}
