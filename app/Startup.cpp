/*
 * Runs the start-up steps in order: command-line words first, then the installation that the paths
 * and the console and rename directories are derived from, then the mapping renames, either
 * carried out or only planned.
 */
#include "app/Startup.h"

TStartup PrepareStartup(std::string_view rawLine, const std::string& settingsValue,
                        const std::string& startDir, bool performRenames)
{
    TStartup s;
    SplitCommandLine(rawLine, s.m_words);
    s.m_eval = EvaluateStartupWords(s.m_words);
    s.m_install = ResolveInstallDir(settingsValue, startDir);
    s.m_paths = MakeAppPaths(startDir, s.m_install.m_strPath);
    s.m_strConsoleDir = ConsoleBuildDirectory(s.m_install.m_strPath, s.m_eval);
    s.m_strRenameDir = MappingRenameDirectory(s.m_install.m_strPath, s.m_eval);
    // Both branches produce the same result list; only performRenames decides whether files are
    // actually moved.
    s.m_renames = performRenames ? PerformMappingRenames(s.m_strRenameDir, s.m_eval.m_u32BuildFlags)
                                 : PlanMappingRenames(s.m_strRenameDir, s.m_eval.m_u32BuildFlags);
    return s;
}
