// Load, load + save, master build and the problem tool on the full-size generated
// world, each timed in the same iteration beside a plain read or copy of the same
// files, so that a busy machine slows both sides alike. The reported time is the
// operation's; the counters give the plain side (base_ms), the ratio of the two
// wall times (ratio) and of the two CPU times of the process, every thread counted
// (cpu_ratio). Run with
// --benchmark_repetitions=5 --benchmark_report_aggregates_only=true for medians.
//
// KORA_BENCH_INSTALL=<folder> reuses an installation made once with
// "kora-db generate-world --scale full --out <folder>" instead of generating one.
#include "GeneratedWorld.h"

#include "app/ConsoleBuild.h"
#include "common/UserPrompt.h"
#include "master/MasterBuild.h"
#include "report/ReportModel.h"
#include "tools/DatabaseProblemTool.h"
#include "world/Installation.h"
#include "world/World.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct TInstall {
    std::string dir;
    std::string error;
    // The files of the database folder (the load reads them all but the names
    // files and the language folder, which the master build reads).
    std::vector<std::string> files;
    size_t bytes = 0;

    static const TInstall& Get()
    {
        static const TInstall install = Make();
        return install;
    }

private:
    static TInstall Make()
    {
        TInstall t;
        const char* given = std::getenv("KORA_BENCH_INSTALL");
        if (given && *given) {
            t.dir = given;
        } else {
            const TGeneratedInstall& generated = TGeneratedInstall::Get();
            t.dir = generated.dir;
            t.error = generated.error;
        }
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(t.dir + "/database", ec)) {
            if (!entry.is_regular_file())
                continue;
            t.files.push_back(entry.path().string());
            t.bytes += static_cast<size_t>(entry.file_size());
        }
        if (t.error.empty() && t.files.empty())
            t.error = "no database files in " + t.dir;
        return t;
    }
};

double CpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

double WallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Reads every file whole, as cat would; returns the bytes read.
size_t ReadAll(const std::vector<std::string>& files, std::vector<char>& buffer)
{
    size_t total = 0;
    for (const std::string& path : files) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        for (;;) {
            const ssize_t n = ::read(fd, buffer.data(), buffer.size());
            if (n <= 0)
                break;
            total += static_cast<size_t>(n);
        }
        ::close(fd);
    }
    return total;
}

// Copies every file into folder, as cp would.
size_t CopyAll(const std::vector<std::string>& files, const std::string& folder, std::vector<char>& buffer)
{
    size_t total = 0;
    for (const std::string& path : files) {
        const int in = ::open(path.c_str(), O_RDONLY);
        if (in < 0)
            continue;
        const std::string to = folder + "/" + fs::path(path).filename().string();
        const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            for (;;) {
                const ssize_t n = ::read(in, buffer.data(), buffer.size());
                if (n <= 0 || ::write(out, buffer.data(), static_cast<size_t>(n)) != n)
                    break;
                total += static_cast<size_t>(n);
            }
            ::close(out);
        }
        ::close(in);
    }
    return total;
}

std::string TempFolder(const char* stem)
{
    std::string templ = std::string("/tmp/") + stem + "-XXXXXX";
    return ::mkdtemp(templ.data()) ? templ : std::string();
}

// Times plain() and then op() in every iteration; the benchmark's time is op's.
// untimed() runs first, outside both (freeing what the last op made).
template <typename Untimed, typename Plain, typename Op>
void Beside(benchmark::State& state, Untimed&& untimed, Plain&& plain, Op&& op)
{
    double plainWall = 0, plainCpu = 0, opWall = 0, opCpu = 0;
    for (auto _ : state) {
        untimed();
        const double w0 = WallNow(), c0 = CpuNow();
        plain();
        const double w1 = WallNow(), c1 = CpuNow();
        op();
        const double w2 = WallNow(), c2 = CpuNow();
        plainWall += w1 - w0;
        plainCpu += c1 - c0;
        opWall += w2 - w1;
        opCpu += c2 - c1;
        state.SetIterationTime(w2 - w1);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["base_ms"] = plainWall / n * 1e3;
    state.counters["ratio"] = plainWall > 0 ? opWall / plainWall : 0;
    state.counters["cpu_ratio"] = plainCpu > 0 ? opCpu / plainCpu : 0;
}

const TInstall* InstallOrSkip(benchmark::State& state)
{
    const TInstall& install = TInstall::Get();
    if (install.error.empty())
        return &install;
    state.SkipWithError(install.error.c_str());
    return nullptr;
}

// Load beside reading the files.
void BM_LoadBesideRead(benchmark::State& state)
{
    const TInstall* install = InstallOrSkip(state);
    if (!install)
        return;
    std::vector<char> buffer(1 << 20);
    std::unique_ptr<TCompleteWorld> world;
    Beside(
        state, [&] { world.reset(); }, [&] { benchmark::DoNotOptimize(ReadAll(install->files, buffer)); },
        [&] {
            world = std::make_unique<TCompleteWorld>();
            LoadInstallation(*world, install->dir);
            benchmark::DoNotOptimize(world->Persons().Count());
        });
    state.counters["files_mb"] = static_cast<double>(install->bytes) / 1e6;
}
BENCHMARK(BM_LoadBesideRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// Load and save into another folder beside copying the files.
void BM_LoadSaveBesideCopy(benchmark::State& state)
{
    const TInstall* install = InstallOrSkip(state);
    if (!install)
        return;
    const std::string copyTo = TempFolder("kora-bench-copy");
    const std::string saveTo = TempFolder("kora-bench-save");
    std::vector<char> buffer(1 << 20);
    std::unique_ptr<TCompleteWorld> world;
    bool saved = true;
    Beside(
        state, [&] { world.reset(); }, [&] { benchmark::DoNotOptimize(CopyAll(install->files, copyTo, buffer)); },
        [&] {
            world = std::make_unique<TCompleteWorld>();
            LoadInstallation(*world, install->dir);
            saved = world->Save(nullptr, saveTo) && saved;
        });
    if (!saved)
        state.SkipWithError("the save failed");
    fs::remove_all(copyTo);
    fs::remove_all(saveTo);
}
BENCHMARK(BM_LoadSaveBesideCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The whole master build as the command line runs it (load, names files, build,
// write) beside copying the files.
void BM_MasterBesideCopy(benchmark::State& state)
{
    const TInstall* install = InstallOrSkip(state);
    if (!install)
        return;
    const std::string copyTo = TempFolder("kora-bench-copy");
    const std::string out = TempFolder("kora-bench-master");
    std::vector<char> buffer(1 << 20);
    TMasterBuildOptions options;
    options.m_strOutputPath = out + "/Master.dat";
    CRecordingPrompt prompt;
    bool written = true;
    Beside(
        state, [] {}, [&] { benchmark::DoNotOptimize(CopyAll(install->files, copyTo, buffer)); },
        [&] {
            const TMasterBuildReport report = BuildInstallationMaster(install->dir, options, prompt);
            written = report.m_eResult == MasterBuildResult::Written && written;
        });
    if (!written)
        state.SkipWithError("the build wrote nothing");
    fs::remove_all(copyTo);
    fs::remove_all(out);
}
BENCHMARK(BM_MasterBesideCopy)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

// The problem tool over the loaded world (its own time is what counts) beside
// reading the files.
void BM_ProblemToolBesideRead(benchmark::State& state)
{
    const TInstall* install = InstallOrSkip(state);
    if (!install)
        return;
    TCompleteWorld world;
    LoadInstallation(world, install->dir);
    std::vector<char> buffer(1 << 20);
    Beside(
        state, [] {}, [&] { benchmark::DoNotOptimize(ReadAll(install->files, buffer)); },
        [&] {
            CDatabaseProblemTool tool(world, &world.Competitions());
            CReportModel report;
            tool.Run(report);
            benchmark::DoNotOptimize(report.ItemCount());
        });
}
BENCHMARK(BM_ProblemToolBesideRead)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
