#pragma once

#include "common/UserPrompt.h"
#include "master/MasterBuild.h"

#include <ostream>
#include <string>

struct TStartup;

// The process exit code of the console build. The editor's start-up ends with 1 on
// every path, a finished build included, and callers of the console build know it so.
constexpr int CONSOLE_BUILD_EXIT_CODE = 1;

// Loads the installation in dir (its "database" and "script" folders, the lists of its
// language folder, "database/GUIColors.txt") and builds its master file with the
// given options, the working directory being dir, through a write-database operation
// run on the calling thread. Messages of the load and the build go to the prompt.
TMasterBuildReport BuildInstallationMaster(const std::string& dir, TMasterBuildOptions options, IUserPrompt& prompt);

// The console build of a start-up with "-master", run before any window exists: prints
// "Build Master.dat : Language %d" and "Path is %s" to out, builds the master file of
// the console directory in the console language with the build flags, prints
// "No completed countries" when there was nothing to build and "Ready" at the end.
// Nothing else goes to out; messages go to the prompt. Returns the exit code.
int RunConsoleBuild(const TStartup& startup, std::ostream& out, IUserPrompt& prompt);

// Where the console build's messages go: one line each on a stream (standard error),
// in UTF-8. Nobody can be asked: questions get Yes (Ok where there is no Yes).
class CConsolePrompt : public IUserPrompt {
public:
    explicit CConsolePrompt(std::ostream& out) : m_out(out) {}
    PromptAnswer Ask(int stringId, const std::string& text, PromptButtons buttons, PromptIcon icon,
                     std::optional<PromptAnswer> defaultAnswer = std::nullopt) override;

private:
    std::ostream& m_out;
};
