/*
 * Runs the master-file build without a window. It loads an installation, its language lists and
 * its GUI colours, runs a write-database operation on the current thread, and puts the load
 * problems ahead of that operation's report. RunConsoleBuild wraps this build in fixed console
 * output. CConsolePrompt answers every question from the load and the build on a stream, with no
 * user to ask.
 */
#include "app/ConsoleBuild.h"

#include "app/LongtimeWriteDB.h"
#include "app/Paths.h"
#include "app/Startup.h"
#include "common/FileUtil.h"
#include "common/Language.h"
#include "common/Text.h"
#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "world/Installation.h"
#include "world/World.h"

#include <iostream>

TMasterBuildReport BuildInstallationMaster(const std::string& dir, TMasterBuildOptions options, IUserPrompt& prompt)
{
    TCompleteWorld world(&prompt);
    LoadInstallation(world, dir);
    const std::string databaseDir = InstallDatabaseDir(dir);
    CLanguageLists lists;
    lists.Load(databaseDir, LanguageFolderName(dir), &prompt);
    CTabbedConfig guiColours;
    // A missing colour file does not stop the build; the sources then get a null pointer, and the
    // missing file is added to the problems.
    const std::string guiColoursPath = ResolvePathNoCase(databaseDir + "/GUIColors.txt");
    const bool haveGuiColours = guiColours.Load(guiColoursPath);

    options.m_strWorkingDir = dir;
    // world, lists and guiColours are locals of this function, and the operation runs to its end
    // in RunHere before they go out of scope.
    const TMasterBuildSources sources{world,
                                      world.Competitions(),
                                      lists.List(TEXTLIST_TEAM_COLOUR),
                                      lists.List(TEXTLIST_MERCHANDISE_COLOUR),
                                      haveGuiColours ? &guiColours : nullptr};
    // Run on the calling thread: the operation only stores its progress.
    CLongtimeWriteDB operation(sources, options, prompt);
    operation.RunHere();
    TMasterBuildReport report = operation.Report();
    std::vector<std::string> problems;
    for (const TLoadIssue& issue : world.LoadReport().Issues())
        problems.push_back(CLoadReport::Format(issue));
    if (!haveGuiColours)
        problems.push_back(guiColoursPath + ": cannot open; the kits are written without its colours");
    // The load issues, then the colour-file note, are inserted in front of the build's own
    // problems.
    report.m_aProblems.insert(report.m_aProblems.begin(), problems.begin(), problems.end());
    report.m_bLoadProblems = !world.LoadReport().Empty();
    return report;
}

int RunConsoleBuild(const TStartup& startup, std::ostream& out, IUserPrompt& prompt)
{
    const TStartupWords& words = startup.m_eval;
    // The language is printed as its number, 0 to 3 for ger to spa.
    out << StrFormat("Build Master.dat : Language %d\n", words.m_iConsoleLanguage);
    out << StrFormat("Path is %s\n", words.m_strPath.c_str());
    out.flush();

    // The database language is set before the build loads anything, from the same console language
    // that goes into the options.
    SetDatabaseLanguage(words.m_iConsoleLanguage);
    TMasterBuildOptions options;
    options.m_iLanguage = words.m_iConsoleLanguage;
    options.m_bInteractive = false;
    options.m_u32Flags = words.m_u32BuildFlags;
    const TMasterBuildReport report = BuildInstallationMaster(startup.m_strConsoleDir, options, prompt);
    if (report.m_eResult == MasterBuildResult::NoCompletedCountry)
        out << "No completed countries\n";
    out << "Ready\n";
    out.flush();
    // The exit code is the same whether or not anything was built.
    return CONSOLE_BUILD_EXIT_CODE;
}

PromptAnswer CConsolePrompt::Ask(int /*stringId*/, const std::string& text, PromptButtons buttons, PromptIcon /*icon*/,
                                  std::optional<PromptAnswer> /*defaultAnswer*/)
{
    // Line breaks become blanks so that each message takes exactly one line.
    std::string line = Win1252ToUtf8(text);
    for (char& c : line)
        if (c == '\r' || c == '\n')
            c = ' ';
    m_out << line << '\n';
    m_out.flush();
    // Answers Yes to any question that offers it and Ok otherwise; the default answer and the icon
    // are ignored.
    return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                    : PromptAnswer::Ok;
}
