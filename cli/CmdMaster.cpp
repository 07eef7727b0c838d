#include "cli/Command.h"

#include "app/CommandLine.h"
#include "app/Paths.h"
#include "common/FileUtil.h"
#include "common/Progress.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "competitions/CompetitionRegistry.h"
#include "persistence/MasterBuild.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/Installation.h"
#include "world/World.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Messages go to stderr, one line each, in UTF-8; nobody can be asked.
class CMasterPrompt : public IUserPrompt {
public:
    PromptAnswer Ask(int /*stringId*/, const std::string& text, PromptButtons buttons, PromptIcon /*icon*/) override
    {
        std::string line = Win1252ToUtf8(text);
        for (char& c : line)
            if (c == '\r' || c == '\n')
                c = ' ';
        std::fprintf(stderr, "%s\n", line.c_str());
        return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                        : PromptAnswer::Ok;
    }
};

bool ParseLanguage(const std::string& text, int& language)
{
    char* end = nullptr;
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
    if (!std::filesystem::is_directory(databaseDir, ec)) {
        std::fprintf(stderr, "kora-db master: no database folder in '%s'\n", install.c_str());
        return kExitFailure;
    }

    CMasterPrompt prompt;
    TCompleteWorld world(&prompt);
    LoadInstallation(world, install);
    const CCompetitionRegistry& competitions = world.Competitions();
    CLanguageLists lists;
    lists.Load(databaseDir, LanguageFolderName(install), &prompt);
    CTabbedConfig guiColours;
    const bool haveGuiColours = guiColours.Load(ResolvePathNoCase(databaseDir + "/GUIColors.txt"));

    options.m_strWorkingDir = install;
    const TMasterBuildSources sources{world,
                                      competitions,
                                      lists.List(TEXTLIST_TEAM_COLOUR),
                                      lists.List(TEXTLIST_MERCHANDISE_COLOUR),
                                      haveGuiColours ? &guiColours : nullptr};
    CNullProgress progress;
    const TMasterBuildReport report = BuildMasterFile(sources, options, prompt, progress);
    switch (report.m_eResult) {
    case MasterBuildResult::Written:
        std::printf("%s: %zu bytes, %zu complete countries\n", report.m_strPath.c_str(), report.m_uBodySize + 16,
                    report.m_aCompleted.size());
        return kExitOk;
    case MasterBuildResult::NoCompletedCountry:
        std::fputs("No completed countries\n", stdout);
        return kExitFailure;
    case MasterBuildResult::Busy:
        std::fputs("kora-db master: another build is running\n", stderr);
        return kExitFailure;
    default:
        std::fputs("kora-db master: the master file was not written\n", stderr);
        return kExitFailure;
    }
}
