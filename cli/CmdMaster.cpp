/*
 * Implements the master command. It parses a language number, a PS2 flag, an output file and one
 * installation folder, checks that the folder has a database subfolder, and hands the build to
 * BuildInstallationMaster with a prompt that writes to stderr. Every problem the build reports is
 * printed to stderr whatever the result, and the result then chooses the summary line and the exit
 * code.
 */
#include "cli/Command.h"

#include "app/CommandLine.h"
#include "app/ConsoleBuild.h"
#include "common/FileUtil.h"
#include "master/MasterBuild.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

bool ParseLanguage(const std::string& text, int& language)
{
    char* end = nullptr;
    // The empty check is separate because strtol returns 0 for an empty text. Only 0 through 4 are
    // accepted.
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 4)
        return false;
    language = static_cast<int>(value);
    return true;
}

}  // namespace

int RunMaster(const std::vector<std::string>& args)
{
    std::string install;
    TMasterBuildOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value is checked before i advances, so a missing value and a bad value give the same
        // usage message.
        if (arg == "--language") {
            if (i + 1 >= args.size() || !ParseLanguage(args[i + 1], options.m_iLanguage)) {
                std::fputs("kora-db master: --language needs a number 0..4\n", stderr);
                return kExitUsage;
            }
            ++i;
        } else if (arg == "--ps2") {
            options.m_u32Flags |= BUILDFLAG_PS2;
        } else if (arg == "--out") {
            if (i + 1 >= args.size()) {
                std::fputs("kora-db master: --out needs a file\n", stderr);
                return kExitUsage;
            }
            options.m_strOutputPath = args[++i];
        } else if (install.empty() && arg.rfind("--", 0) != 0) {
            install = arg;
        } else {
            std::fprintf(stderr, "kora-db master: unexpected argument '%s'\n", arg.c_str());
            return kExitUsage;
        }
    }
    if (install.empty()) {
        std::fputs("kora-db master: expected an installation folder\n", stderr);
        return kExitUsage;
    }
    const std::string databaseDir = ResolvePathNoCase(install + "/database");
    std::error_code ec;
    // The database folder is looked up without regard to case. Without it nothing is built and the
    // exit is kExitNotLoaded.
    if (!std::filesystem::is_directory(databaseDir, ec)) {
        std::fprintf(stderr, "kora-db master: no database folder in '%s'\n", install.c_str());
        return kExitNotLoaded;
    }

    // Messages go to stderr; nobody can be asked.
    CConsolePrompt prompt(std::cerr);
    // Problems are printed before the result is examined, so they appear even when the master file
    // was written.
    const TMasterBuildReport report = BuildInstallationMaster(install, options, prompt);
    for (const std::string& problem : report.m_aProblems)
        std::fprintf(stderr, "kora-db master: %s\n", problem.c_str());
    switch (report.m_eResult) {
    case MasterBuildResult::Written:
        // The size printed is the body size plus 16 bytes.
        std::printf("%s: %zu bytes, %zu complete countries\n", report.m_strPath.c_str(), report.m_uBodySize + 16,
                    report.m_aCompleted.size());
        // A names or colour file missing is said, but the database itself loaded.
        return report.m_bLoadProblems ? kExitFailure : kExitOk;
    case MasterBuildResult::NoCompletedCountry:
        std::fputs("No completed countries\n", stdout);
        return kExitFailure;
    case MasterBuildResult::Busy:
        std::fputs("kora-db master: another build is running\n", stderr);
        return kExitFailure;
    // Any other result is reported as the master file not being written.
    default:
        std::fputs("kora-db master: the master file was not written\n", stderr);
        return kExitFailure;
    }
}
