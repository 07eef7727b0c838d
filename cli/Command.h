#pragma once

#include <string>
#include <vector>

// One kora-db command: its name, a one-line summary for the command list, the
// usage text of "kora-db <command> --help", and the handler, which gets the
// arguments after the command name and returns the exit code.
struct TCliCommand {
    const char* m_szName;
    const char* m_szSummary;
    const char* m_szUsage;
    int (*m_pfnRun)(const std::vector<std::string>& args);
};

int RunVersion(const std::vector<std::string>& args);
int RunStartupWords(const std::vector<std::string>& args);
int RunInfo(const std::vector<std::string>& args);
int RunSave(const std::vector<std::string>& args);
int RunMaster(const std::vector<std::string>& args);
int RunDumpMaster(const std::vector<std::string>& args);
int RunScripts(const std::vector<std::string>& args);
int RunCheck(const std::vector<std::string>& args);
int RunLeagueSystem(const std::vector<std::string>& args);
int RunFixtures(const std::vector<std::string>& args);
int RunGenerateWorld(const std::vector<std::string>& args);
int RunImportClubs(const std::vector<std::string>& args);
int RunSearch(const std::vector<std::string>& args);
int RunDuplicates(const std::vector<std::string>& args);
int RunExport(const std::vector<std::string>& args);
int RunImport(const std::vector<std::string>& args);
int RunDiff(const std::vector<std::string>& args);
int RunPatch(const std::vector<std::string>& args);

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;
// A database that could not be loaded at all (no database folder, no country file
// read) gives 2, like bad usage.
constexpr int kExitNotLoaded = 2;

class TCompleteWorld;
// After a load: prints what the load could not take as it stood on standard error
// and returns the exit code the load alone earns: kExitOk when clean,
// kExitFailure when anything was reported, kExitNotLoaded when nothing was loaded.
int ReportLoad(const char* command, const TCompleteWorld& world);
