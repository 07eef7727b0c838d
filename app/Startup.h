#pragma once

#include "app/CommandLine.h"
#include "app/Paths.h"

#include <string>
#include <string_view>
#include <vector>

// Everything the start-up settles before any window or lock: the words of the
// command line, the installation and its paths, the console build's directory
// and the mapping files moved aside.
struct TStartup {
    TCommandLineWords m_words;
    TStartupWords m_eval;
    TInstallDir m_install;
    TAppPaths m_paths;
    std::string m_strConsoleDir;            // where "-master" builds
    std::string m_strRenameDir;             // where the mapping files are moved aside
    std::vector<TRenameResult> m_renames;   // done, or only planned
};

// Splits rawLine and evaluates its words, finds the installation (the
// environment, then settingsValue, then startDir) and, when performRenames is
// set, moves the mapping files of the export words aside, interactive run or
// not. Without it the renames are only planned.
TStartup PrepareStartup(std::string_view rawLine, const std::string& settingsValue,
                        const std::string& startDir, bool performRenames);
