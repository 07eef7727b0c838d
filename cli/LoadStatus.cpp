/*
 * Turns a finished load into an exit code. Every load issue is listed on stderr first. Then a
 * world with no country file read gives kExitNotLoaded, even when issues were listed. Otherwise
 * the result is kExitFailure with issues and kExitOk without.
 */
#include "cli/Command.h"

#include "common/CountrySlots.h"
#include "world/World.h"

#include <cstdio>

int ReportLoad(const char* command, const TCompleteWorld& world)
{
    const CLoadReport& report = world.LoadReport();
    if (!report.Empty()) {
        std::fprintf(stderr, "kora-db %s: the load could not take %zu thing(s) as they stood:\n", command,
                     report.Issues().size());
        for (const TLoadIssue& issue : report.Issues())
            std::fprintf(stderr, "  %s\n", CLoadReport::Format(issue).c_str());
    }
    if (world.LoadedCountryFiles() == 0) {
        std::fprintf(stderr, "kora-db %s: no country file could be read; the database cannot be loaded\n", command);
        return kExitNotLoaded;
    }
    return report.Empty() ? kExitOk : kExitFailure;
}
