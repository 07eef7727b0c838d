/*
 * Shows, without changing anything, what the editor's start-up makes of a command line.
 * RunStartupWords either takes the single raw line after --raw or joins the given words behind a
 * fixed program word. It then runs PrepareStartup once with the start directory and prints what
 * that one TStartup value holds: the split words, the mode, the directories and the planned moves
 * of mapping files. The helpers in the anonymous namespace only turn values into printed text.
 */
#include "app/Startup.h"
#include "cli/Command.h"

#include <cstdio>
#include <filesystem>

namespace {

const char* OnOff(bool on)
{
    return on ? "on" : "off";
}

// Names where the installation folder came from. StartDirectory leaves the switch and reaches the
// final return, which also covers any value outside the three cases, so a text is always returned.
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

// Keeps only the last path component for the move lines, so "db/map/A.txt" prints as "A.txt".
std::string FileName(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

}  // namespace

int RunStartupWords(const std::vector<std::string>& args)
{
    std::string line;
    // --raw counts only as the first argument; anywhere else it is passed on as an ordinary word.
    if (!args.empty() && args[0] == "--raw") {
        // Exactly one line must follow --raw: "--raw" alone or "--raw a b" both give the usage
        // exit code 2.
        if (args.size() != 2) {
            std::fputs("kora-db startup-words: --raw takes exactly one command line\n", stderr);
            return kExitUsage;
        }
        line = args[1];
    } else {
        // The program word goes first so that word 0 is the program, as in a raw line, and the
        // user's words start at word 1.
        std::vector<std::string> all{"kora-editor"};
        all.insert(all.end(), args.begin(), args.end());
        line = JoinCommandLine(all);
    }

    // A dry run: the mapping files are only looked at.
    const TStartup start = PrepareStartup(line, std::string(), GetStartDirectory(), false);
    const TCommandLineWords& words = start.m_words;
    const TStartupWords& s = start.m_eval;
    const TInstallDir& install = start.m_install;
    // Each rejected environment value is reported together with the folder actually used; the
    // report still goes on and the exit code stays 0.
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
    // In a console build the database directory is the console directory plus "/database". The
    // temporary string lives until the end of the printf call, so its c_str stays valid.
    std::printf("database directory: %s\n",
                s.m_bMaster ? (start.m_strConsoleDir + "/database").c_str() : start.m_paths.m_strDatabaseDir.c_str());
    std::printf("language folder: %s\n", start.m_paths.m_strLanguageFolder.c_str());

    if (s.m_bMaster) {
        std::printf("console build directory: %s\n", start.m_strConsoleDir.c_str());
        std::printf("console output:\n");
        std::printf("  Build Master.dat : Language %d\n", s.m_iConsoleLanguage);
        std::printf("  Path is %s\n", s.m_strPath.c_str());
    }

    // The heading is printed only when there is at least one mapping-file result.
    if (!start.m_renames.empty())
        std::printf("mapping files in %s:\n", start.m_strRenameDir.c_str());
    for (const TRenameResult& r : start.m_renames) {
        const char* word = r.m_pRename->m_szWord;
        switch (r.m_eOutcome) {
        // Renamed and RenamedNumbered print the same line. Only the file names of source and
        // target are shown.
        case RenameOutcome::Renamed:
        case RenameOutcome::RenamedNumbered:
            std::printf("  %s: would move %s to %s\n", word, FileName(r.m_strFrom).c_str(),
                        FileName(r.m_strTo).c_str());
            break;
        case RenameOutcome::NoSource:
            // With no source, the configured source name is printed as it stands, since no path
            // was resolved.
            std::printf("  %s: no %s to move\n", word, r.m_pRename->m_szFrom);
            break;
        case RenameOutcome::Failed:
            std::printf("  %s: %s would stay (no free backup name)\n", word, FileName(r.m_strFrom).c_str());
            break;
        }
    }
    // Reaching this point always gives exit code 0; only a wrong use of --raw fails.
    return kExitOk;
}
