/*
 * Implements the league-system, fixtures and import-clubs commands, each of which edits one
 * country's competitions in an installation. Each command parses its options through ParseOptions
 * into a TOptions, checks its own combination of options, then loads the installation via Load
 * into a TLoaded. That load takes the writer lock before reading and keeps it until the command
 * returns. The command changes the world in memory and calls the document's Save only when
 * something changed. The exit code joins the command's own result with the load's: a load with
 * problems still lets the command work, and that load code is what a successful command returns.
 */
#include "cli/Command.h"

#include "app/Document.h"
#include "cli/StderrPrompt.h"
#include "cli/WriterLock.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "competitions/CupAlloc.h"
#include "competitions/DBLeague.h"
#include "competitions/StandardFixtures.h"
#include "report/ReportModel.h"
#include "tools/CopyLeagueHandler.h"
#include "world/Installation.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool ParseNumber(const std::string& text, int low, int high, int& out)
{
    char* end = nullptr;
    // For an empty text, strtol returns 0 with end at the terminator, so emptiness is checked
    // separately. Out-of-range input clamps to LONG_MIN or LONG_MAX, which the low and high bounds
    // then reject.
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

// A value of -1 in a number field, or an empty string, means that option was not given.
struct TOptions {
    std::string install;
    int country = -1;
    std::string scheme;
    int script = -1;
    int league = -1;
    std::string relegation;
    std::string from;
};

// INSTALL --country N plus the options named in allowed. False after a message.
bool ParseOptions(const char* command, const std::vector<std::string>& args, const char* allowed, TOptions& o)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Any argument starting with -- is an option. Options other than --country are accepted
        // when their text occurs in allowed.
        if (a.rfind("--", 0) == 0) {
            if (a != "--country" && !std::strstr(allowed, a.c_str())) {
                std::fprintf(stderr, "kora-db %s: unknown option '%s'\n", command, a.c_str());
                return false;
            }
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "kora-db %s: %s needs a value\n", command, a.c_str());
                return false;
            }
            const std::string& v = args[++i];
            bool ok = true;
            // --country must be in 1..COUNTRY_COUNT-1 and --league in 0..COUNTRY_MAX_LEAGUES-1. A
            // repeated option keeps its last value.
            if (a == "--country")
                ok = ParseNumber(v, 1, COUNTRY_COUNT - 1, o.country);
            else if (a == "--script")
                ok = ParseNumber(v, 0, 32767, o.script);
            else if (a == "--league")
                ok = ParseNumber(v, 0, COUNTRY_MAX_LEAGUES - 1, o.league);
            else if (a == "--scheme")
                o.scheme = v;
            else if (a == "--relegation")
                o.relegation = v;
            else if (a == "--from")
                o.from = v;
            if (!ok) {
                std::fprintf(stderr, "kora-db %s: bad value '%s' for %s\n", command, v.c_str(), a.c_str());
                return false;
            }
        } else if (o.install.empty()) {
            o.install = a;
        } else {
            std::fprintf(stderr, "kora-db %s: unexpected argument '%s'\n", command, a.c_str());
            return false;
        }
    }
    // A country still at -1 means --country was never given.
    if (o.install.empty() || o.country < 0) {
        std::fprintf(stderr, "kora-db %s: expected an installation folder and --country N\n", command);
        return false;
    }
    return true;
}

// Reads comma-separated relegation counts, one per level starting at level 0; levels not given
// stay 0. For "3,2", the first pass parses "3" into out[0] and moves pos past the comma. The
// second pass parses "2" into out[1] and returns at the end of the text. An empty piece, as in
// "3,,2" or "3,", fails ParseNumber.
bool ParseRelegations(const std::string& text, std::array<uint8_t, LEAGUE_LEVELS>& out)
{
    // Reset first, so that an empty text yields all zeros.
    out = {};
    if (text.empty())
        return true;
    size_t pos = 0;
    for (int k = 0; k < LEAGUE_LEVELS; ++k) {
        const size_t comma = text.find(',', pos);
        int n = 0;
        if (!ParseNumber(text.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos), 0,
                         LEAGUE_MAX_RELEGATION, n))
            return false;
        out[static_cast<size_t>(k)] = static_cast<uint8_t>(n);
        if (comma == std::string::npos)
            return true;
        pos = comma + 1;
    }
    return false;  // more than five levels
}

// The installation's world with its cup allocations, so that cups read whole.
struct TLoaded {
    // Held from before the load until the command ends.
    CWriterLock lock;
    // Must be declared before document, whose initializer takes its address. Members are destroyed
    // in reverse order, so the lock, declared first, outlives both prompt and document.
    CStderrPrompt prompt;
    // Its save makes a restore point first.
    CDocument document{&prompt};
    // Bound during construction to the document's world, which requires document to be declared
    // above it.
    TCompleteWorld& world = document.World();
    // Copied after the load, for LeagueScriptsIn.
    std::string scriptDir;
};

// Loads the installation. False when the command cannot go on, with exit holding
// its exit code; otherwise exit holds what the load alone earns (kExitOk or
// kExitFailure): a load with problems is still worked on, and its damaged files
// are kept as they are at the save.
bool Load(const char* command, const std::string& install, TLoaded& loaded, int& exit)
{
    // The database folder name is matched without regard to case.
    const std::string dir = ResolvePathNoCase(install + "/database");
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        std::fprintf(stderr, "kora-db %s: no database folder in '%s'\n", command, install.c_str());
        exit = kExitNotLoaded;
        return false;
    }
    // Locking before LoadInstallation means the lock already covers the files when they are read.
    if (!loaded.lock.Acquire(command, {dir})) {
        exit = kExitFailure;
        return false;
    }
    LoadInstallation(loaded.world, install);
    loaded.scriptDir = loaded.world.m_strScriptDir;
    exit = ReportLoad(command, loaded.world);
    // Only kExitNotLoaded stops the command. kExitFailure is passed back through exit, for the
    // caller to return when its own work succeeds.
    return exit != kExitNotLoaded;
}

bool HasRoot(const char* command, TLoaded& loaded, int country)
{
    // A country counts as having competitions when its root node, index 0, exists.
    if (loaded.world.Competitions().Find(country, COMP_ROOT, 0))
        return true;
    std::fprintf(stderr, "kora-db %s: country %d has no competitions\n", command, country);
    return false;
}

void PrintLevels(const CCompetitionRegistry& registry, int country)
{
    const LevelCounts counts = CountLeaguesPerLevel(registry, country);
    // Printing stops at the first level with no leagues, so no level after an empty one is listed.
    for (int k = 0; k < LEAGUE_LEVELS && counts[k] > 0; ++k)
        std::printf("level %d: %d league%s\n", k, counts[k], counts[k] == 1 ? "" : "s");
}

}  // namespace

int RunLeagueSystem(const std::vector<std::string>& args)
{
    const char* cmd = "league-system";
    TOptions o;
    if (!ParseOptions(cmd, args, "--scheme --script --relegation", o))
        return kExitUsage;
    // This is true both when neither option is given and when both are, so exactly one of them is
    // required.
    if (o.scheme.empty() == (o.script < 0)) {
        std::fprintf(stderr, "kora-db %s: give either --scheme NAME or --script N\n", cmd);
        return kExitUsage;
    }
    // Relegations are parsed before loading, so a bad list never takes the lock or reads the
    // installation.
    std::array<uint8_t, LEAGUE_LEVELS> relegations{};
    if (!ParseRelegations(o.relegation, relegations)) {
        std::fprintf(stderr, "kora-db %s: --relegation takes up to five counts 0..5, e.g. 3,2\n", cmd);
        return kExitUsage;
    }
    // With --script the scheme stays 0, and with --scheme the script passed on is 0.
    int scheme = 0;
    if (!o.scheme.empty()) {
        scheme = FindLeagueScheme(o.scheme);
        if (scheme < 0) {
            std::fprintf(stderr, "kora-db %s: no scheme '%s' (schemes:", cmd, o.scheme.c_str());
            for (const TLeagueScheme& s : LeagueSchemes())
                std::fprintf(stderr, " %s", s.m_szName);
            std::fputs(")\n", stderr);
            return kExitFailure;
        }
    }

    TLoaded loaded;
    int load = kExitOk;
    if (!Load(cmd, o.install, loaded, load))
        return load;
    if (!HasRoot(cmd, loaded, o.country))
        return kExitFailure;
    CCountry& country = loaded.world.Country(o.country);
    TLeagueSystemCountry settings = LeagueSettingsOf(country);
    CCompetitionRegistry& registry = loaded.world.Competitions();
    const ELeagueSystemResult result =
        ApplyLeagueSystemPage(registry, settings, o.script < 0 ? 0 : o.script, scheme, relegations,
                              LeagueScriptsIn(loaded.scriptDir, &loaded.prompt));
    // Unchanged returns without storing settings or saving. ScriptFailed falls through with
    // Changed, so whatever was applied is still stored and saved before the failure is reported.
    switch (result) {
    case ELeagueSystemResult::Unchanged:
        std::printf("unchanged\n");
        PrintLevels(registry, o.country);
        return load;
    case ELeagueSystemResult::NoRoot:
        std::fprintf(stderr, "kora-db %s: country %d has no competitions\n", cmd, o.country);
        return kExitFailure;
    case ELeagueSystemResult::ScriptMissing:
        std::fprintf(stderr, "kora-db %s: script %d cannot be read; nothing changed\n", cmd, o.script);
        return kExitFailure;
    case ELeagueSystemResult::ScriptFailed:
    case ELeagueSystemResult::Changed:
        break;
    }
    // Settings are written back to the country before Save, so the save includes them.
    StoreLeagueSettings(settings, country);
    if (!loaded.document.Save())
        return kExitFailure;
    if (result == ELeagueSystemResult::ScriptFailed) {
        std::fprintf(stderr, "kora-db %s: script %d could not be read whole\n", cmd, o.script);
        return kExitFailure;
    }
    PrintLevels(registry, o.country);
    return load;
}

int RunFixtures(const std::vector<std::string>& args)
{
    const char* cmd = "fixtures";
    TOptions o;
    if (!ParseOptions(cmd, args, "--league", o))
        return kExitUsage;
    TLoaded loaded;
    int load = kExitOk;
    if (!Load(cmd, o.install, loaded, load))
        return load;
    if (!HasRoot(cmd, loaded, o.country))
        return kExitFailure;
    CCompetitionRegistry& registry = loaded.world.Competitions();
    int filled = 0, failed = 0;
    // With --league, only that index is visited. Otherwise every league slot is visited, and slots
    // without a league are skipped silently.
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        if (o.league >= 0 && i != o.league)
            continue;
        auto* league = registry.FindAs<CDBLeague>(MakeCompetitionId(o.country, COMP_LEAGUE, i));
        if (!league) {
            if (o.league >= 0) {
                std::fprintf(stderr, "kora-db %s: country %d has no league %d\n", cmd, o.country, i);
                ++failed;
            }
            continue;
        }
        // A list still shaped for other rounds is made to fit first.
        CDBFixturelist before;
        // The old list is kept so that a failed fill can put it back unchanged.
        before.CopyFrom(league->Fixture());
        league->ResetFixture();
        // On failure the league gets its earlier list back and counts as failed, without stopping
        // the other leagues.
        if (!FillStandardFixture(*league)) {
            league->Fixture().CopyFrom(before);
            std::fprintf(stderr, "kora-db %s: league %d has %d teams; standard schedules exist for %d to %d\n", cmd, i,
                         league->GetSize(), STANDARD_FIXTURE_MIN_SIZE, STANDARD_FIXTURE_MAX_SIZE);
            ++failed;
            continue;
        }
        std::printf("league %d: %d matchdays\n", i, league->Fixture().Rows());
        ++filled;
    }
    // The save happens when at least one league was filled, even if others failed.
    if (filled > 0 && !loaded.document.Save())
        return kExitFailure;
    // Example: if one league fills and another fails, filled is 1 and failed is 1, so the save
    // happens but the exit is kExitFailure. A country with no leagues gives filled 0, which also
    // fails.
    return failed > 0 || filled == 0 ? kExitFailure : load;
}

int RunImportClubs(const std::vector<std::string>& args)
{
    const char* cmd = "import-clubs";
    TOptions o;
    if (!ParseOptions(cmd, args, "--league --from", o))
        return kExitUsage;
    // Unlike the other two commands, there is no root check here. The handler gets the target
    // league id and the source file.
    if (o.league < 0 || o.from.empty()) {
        std::fprintf(stderr, "kora-db %s: expected --league I and --from FILE\n", cmd);
        return kExitUsage;
    }
    TLoaded loaded;
    int load = kExitOk;
    if (!Load(cmd, o.install, loaded, load))
        return load;
    CReportModel report;
    CCopyLeagueHandler handler(loaded.world, MakeCompetitionId(o.country, COMP_LEAGUE, o.league), o.from);
    handler.Run(report);

    // Indexed by the item's m_iType, so the order must follow the report item type values.
    static const char* const kWords[] = {"category", "info", "success", "warning", "error"};
    const ReportSnapshot snap = report.Snapshot();
    for (const ReportSnapshot::Item& it : snap.items) {
        // Error items go to stderr and all others to stdout, with titles converted from
        // Windows-1252 to UTF-8.
        std::FILE* out = it.item.m_iType == RITYPE_ERROR ? stderr : stdout;
        std::fprintf(out, "[%s] %s\n", kWords[it.item.m_iType], Win1252ToUtf8(it.item.m_strTitle).c_str());
    }
    // The save runs only if at least one club was imported, but the count is printed either way.
    if (handler.ImportedCount() > 0 && !loaded.document.Save())
        return kExitFailure;
    std::printf("imported: %d\n", handler.ImportedCount());
    // Any error item in the report makes the exit kExitFailure, even when clubs were imported and
    // saved.
    return snap.totals[RITYPE_ERROR] > 0 ? kExitFailure : load;
}
