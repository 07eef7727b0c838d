#pragma once

// A full-size installation written by the world generator (about 60 complete
// countries, 3,000 clubs and 75,000 persons), made once per benchmark program in a
// temporary folder from the bundled installation's install-side files.

#include "tools/WorldGenerator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

struct TGeneratedInstall {
    std::string dir;
    std::string error;
    size_t databaseBytes = 0;  // the files a save writes

    TGeneratedInstall()
    {
        char templ[] = "/tmp/kora-bench-install-XXXXXX";
        dir = ::mkdtemp(templ) ? templ : "/tmp/kora-bench-install";
        TWorldGeneration options;
        options.m_eScale = EWorldScale::Full;
        if (!GenerateInstallation(std::string(KORA_SOURCE_DIR) + "/data/install", dir, options, error))
            return;
        for (const auto& entry : std::filesystem::directory_iterator(dir + "/database")) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("Country", 0) == 0 || name == "Rules.sav" || name == "Without.sav")
                databaseBytes += static_cast<size_t>(entry.file_size());
        }
    }
    ~TGeneratedInstall()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TGeneratedInstall(const TGeneratedInstall&) = delete;
    TGeneratedInstall& operator=(const TGeneratedInstall&) = delete;

    bool Ok() const { return error.empty(); }
    std::string Database() const { return dir + "/database"; }

    static TGeneratedInstall& Get()
    {
        static TGeneratedInstall install;
        return install;
    }

    // The shared installation, or null after telling the benchmark why it cannot run.
    static const TGeneratedInstall* GetOrSkip(benchmark::State& state)
    {
        const TGeneratedInstall& install = Get();
        if (install.Ok())
            return &install;
        state.SkipWithError(install.error.c_str());
        return nullptr;
    }
};
