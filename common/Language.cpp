#include "common/Language.h"

#include <atomic>

namespace {
// A plain int so that the world can name it; long jobs read it from their worker
// thread, hence the atomic access here.
alignas(std::atomic_ref<int>::required_alignment) int g_databaseLanguage = LANG_ITALIAN;
}

int GetDatabaseLanguage()
{
    return std::atomic_ref<int>(g_databaseLanguage).load(std::memory_order_relaxed);
}

void SetDatabaseLanguage(int language)
{
    if (language >= 0 && language < LANG_COUNT)
        std::atomic_ref<int>(g_databaseLanguage).store(language, std::memory_order_relaxed);
}

int& DatabaseLanguageStorage()
{
    return g_databaseLanguage;
}
