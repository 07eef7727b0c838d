// Building the master file of a full-size world: the generated installation of about
// 60 complete countries, 3,000 clubs and 75,000 persons, with its leagues, pools,
// cups and calendars.
#include "GeneratedWorld.h"

#include "common/Progress.h"
#include "common/UserPrompt.h"
#include "master/MasterBuild.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

// Loads the generated installation, the "ita" text lists and GUIColors.txt on construction. The
// world is kept on the heap through a unique_ptr.
struct TBigWorld {
    TGeneratedInstall& install = TGeneratedInstall::Get();
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>();
    CLanguageLists lists;
    CTabbedConfig gui;

    TBigWorld()
    {
        // These loads run even when the installation is not Ok. The check follows in
        // BM_BuildMasterFile, after construction.
        LoadInstallation(*world, install.dir);
        lists.Load(install.Database(), "ita", nullptr);
        gui.Load(install.Database() + "/GUIColors.txt");
    }
};

void BM_BuildMasterFile(benchmark::State& state)
{
    TBigWorld big;
    if (!big.install.Ok()) {
        state.SkipWithError(big.install.error.c_str());
        return;
    }
    TMasterBuildOptions options;
    options.m_strWorkingDir = big.install.dir;
    // sources refers to members of big, so big must outlive every build in the loop.
    const TMasterBuildSources sources{*big.world, big.world->Competitions(), big.lists.List(TEXTLIST_TEAM_COLOUR),
                                      big.lists.List(TEXTLIST_MERCHANDISE_COLOUR), &big.gui};
    CRecordingPrompt prompt;
    CNullProgress progress;
    size_t bytes = 0;
    for (auto _ : state) {
        const TMasterBuildReport report = BuildMasterFile(sources, options, prompt, progress);
        // Any result other than Written ends the whole benchmark with an error.
        if (report.m_eResult != MasterBuildResult::Written) {
            state.SkipWithError("the build wrote nothing");
            return;
        }
        // Only the last build's body size is kept. The byte rate multiplies it by the iteration
        // count.
        bytes = report.m_uBodySize;
    }
    state.counters["body_bytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BuildMasterFile)->Unit(benchmark::kMillisecond);

}  // namespace
