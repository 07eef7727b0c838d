#include "common/Language.h"

#include <atomic>

namespace {
// Long jobs read it from their worker thread.
std::atomic<int> g_databaseLanguage{LANG_ITALIAN};
}

int GetDatabaseLanguage()
{
    return g_databaseLanguage.load(std::memory_order_relaxed);
}

void SetDatabaseLanguage(int language)
{
    if (language >= 0 && language < LANG_COUNT)
        g_databaseLanguage.store(language, std::memory_order_relaxed);
}
