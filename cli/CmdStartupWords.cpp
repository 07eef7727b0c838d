#include "app/CommandLine.h"
#include "app/Paths.h"
#include "cli/Command.h"

#include <cstdio>
#include <filesystem>

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

const char* SourceName(InstallDirSource source)
{
    switch (source) {
    case InstallDirSource::Environment:
        return kInstallDirEnvironment;
    case InstallDirSource::Settings:
        return "settings";
    case InstallDirSource::StartDirectory:
        break;
    }
    return "start directory";
}

std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

}  // namespace

int RunStartupWords(const std::vector<std::string>& args)
{
    std::string line;
    if (!args.empty() && args[0] == "--raw") {
        if (args.size() != 2) {
            std::fputs("kora-db startup-words: --raw takes exactly one command line\n", stderr);
            return kExitUsage;
        }
        line = args[1];
    } else {
        std::vector<std::string> all{"kora-editor"};
        all.insert(all.end(), args.begin(), args.end());
        line = JoinCommandLine(all);
    }

    TCommandLineWords words;
    SplitCommandLine(line, words);
    const TStartupWords s = EvaluateStartupWords(words);

    const TInstallDir install = ResolveInstallDir(std::string(), GetStartDirectory());
    for (const std::string& rejected : install.m_rejected)
        std::fprintf(stderr, "kora-db: %s '%s' is not a directory; using %s\n", kInstallDirEnvironment,
                     rejected.c_str(), install.m_strPath.c_str());

    std::printf("words: %d\n", words.m_iWordCount);
    for (int i = 0; i < words.m_iWordCount; ++i)
        std::printf("  [%d] %s\n", i, words.m_aszWord[i]);
    std::printf("mode: %s\n", s.m_bMaster ? "console build" : "interactive");
    std::printf("console language: %d\n", s.m_iConsoleLanguage);
    std::printf("build flags: 0x%08X\n", s.m_u32BuildFlags);
    if (s.m_bHasPath)
        std::printf("path: \"%s\"\n", s.m_strPath.c_str());
    else
        std::printf("path: (none)\n");
    // The console build ends the start-up before the modes are looked at.
    if (!s.m_bMaster) {
        std::printf("language selector: %s\n", OnOff(s.m_bLanguageSelector));
        std::printf("external: %s\n", OnOff(s.m_bExternal));
        std::printf("internal tools: %s\n", OnOff(s.m_bInternalTools));
    }
    std::printf("database language: %d\n", s.m_iDatabaseLanguage);
    std::printf("installation: %s (%s)\n", install.m_strPath.c_str(), SourceName(install.m_eSource));

    if (s.m_bMaster) {
        std::printf("console build directory: %s\n", ConsoleBuildDirectory(install.m_strPath, s).c_str());
        std::printf("console output:\n");
        std::printf("  Build Master.dat : Language %d\n", s.m_iConsoleLanguage);
        std::printf("  Path is %s\n", s.m_strPath.c_str());
    }

    const std::string renameDir = MappingRenameDirectory(install.m_strPath, s);
    const auto plan = PlanMappingRenames(renameDir, s.m_u32BuildFlags);
    if (!plan.empty())
        std::printf("mapping files in %s:\n", renameDir.c_str());
    for (const TRenameResult& r : plan) {
        const char* word = r.m_pRename->m_szWord;
        switch (r.m_eOutcome) {
        case RenameOutcome::Renamed:
        case RenameOutcome::RenamedNumbered:
            std::printf("  %s: would move %s to %s\n", word, FileName(r.m_strFrom).c_str(),
                        FileName(r.m_strTo).c_str());
            break;
        case RenameOutcome::NoSource:
            std::printf("  %s: no %s to move\n", word, r.m_pRename->m_szFrom);
            break;
        case RenameOutcome::Failed:
            std::printf("  %s: %s would stay (no free backup name)\n", word, FileName(r.m_strFrom).c_str());
            break;
        }
    }
    return kExitOk;
}
