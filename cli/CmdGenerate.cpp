/*
 * Parses the generate-world command line, checks that the source installation folder exists, takes
 * the writer lock on the output's database folder and then has GenerateInstallation build the new
 * installation from the source. Usage errors return kExitUsage before anything is touched. A
 * missing source folder returns kExitNotLoaded, and a failed lock or generation returns
 * kExitFailure. On success only the output path is printed to stdout.
 */
#include "cli/Command.h"

#include "app/Paths.h"
#include "cli/WriterLock.h"
#include "common/FileUtil.h"
#include "tools/WorldGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool ParseSeed(const std::string& text, uint32_t& out)
{
    char* end = nullptr;
    // strtoull accepts leading blanks and a plus sign. For "" it returns 0 with end at the
    // terminator, so the empty check below is what refuses an empty seed.
    const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    // A leading minus is refused explicitly because strtoull negates such input rather than
    // failing. Values above 4294967295, including strtoull's overflow result, fail the upper
    // bound.
    if (text.empty() || text[0] == '-' || *end != '\0' || v > 0xFFFFFFFFull)
        return false;
    out = static_cast<uint32_t>(v);
    return true;
}

}  // namespace

int RunGenerateWorld(const std::vector<std::string>& args)
{
    std::string out, from;
    TWorldGeneration options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Only these four options are recognised, and bare arguments are not accepted at all.
        if (a != "--out" && a != "--scale" && a != "--seed" && a != "--from") {
            std::fprintf(stderr, "kora-db generate-world: unexpected argument '%s'\n", a.c_str());
            return kExitUsage;
        }
        // Every accepted option takes a value, so an option given as the last argument is a usage
        // error. A repeated option keeps its last value.
        if (i + 1 >= args.size()) {
            std::fprintf(stderr, "kora-db generate-world: %s needs a value\n", a.c_str());
            return kExitUsage;
        }
        const std::string& v = args[++i];
        if (a == "--out") {
            out = v;
        } else if (a == "--from") {
            from = v;
        } else if (a == "--scale") {
            if (v == "small")
                options.m_eScale = EWorldScale::Small;
            else if (v == "full")
                options.m_eScale = EWorldScale::Full;
            else {
                std::fprintf(stderr, "kora-db generate-world: --scale is small or full, not '%s'\n", v.c_str());
                return kExitUsage;
            }
        } else if (!ParseSeed(v, options.m_u32Seed)) {
            std::fprintf(stderr, "kora-db generate-world: --seed takes a number 0..4294967295, not '%s'\n",
                         v.c_str());
            return kExitUsage;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "kora-db generate-world: expected --out DIR\n");
        return kExitUsage;
    }
    // Without --from, the source is the installation folder resolved from the start directory.
    if (from.empty())
        from = ResolveInstallDir(std::string(), GetStartDirectory()).m_strPath;
    std::error_code ec;
    if (!std::filesystem::is_directory(from, ec)) {
        std::fprintf(stderr, "kora-db generate-world: no installation folder '%s' to copy from\n", from.c_str());
        return kExitNotLoaded;
    }

    CWriterLock lock;
    // The lock covers out/database before anything is generated there, and it is held until the
    // function returns.
    if (!lock.Acquire("generate-world", {ResolvePathNoCase(out + "/database")}))
        return kExitFailure;
    std::string error;
    if (!GenerateInstallation(from, out, options, error)) {
        std::fprintf(stderr, "kora-db generate-world: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("%s\n", out.c_str());
    return kExitOk;
}
