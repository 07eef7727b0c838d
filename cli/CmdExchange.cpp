/*
 * Implements the export, import, diff and patch commands. Each command splits its arguments with
 * SplitArgs into positional words, valued options and flags, then loads one or two installations.
 * Reading commands use LoadForReading, while import and patch apply use LoadForWriting, which
 * acquires a writer lock and loads into a CDocument, so that the change runs inside Edit and is
 * written by Save. Input files go through ReadInput, and output goes to a file or stdout through
 * WriteOutput. A command that otherwise succeeds returns the load's exit code, so load problems
 * still show in the result.
 */
#include "cli/Command.h"

#include "app/Document.h"
#include "cli/StderrPrompt.h"
#include "cli/WriterLock.h"
#include "common/CountrySlots.h"
#include "common/FileUtil.h"
#include "common/Text.h"
#include "tools/Exchange.h"
#include "tools/WorldDiff.h"
#include "world/Installation.h"
#include "world/World.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// Exported tables and change packages are read whole; larger files are refused.
constexpr size_t kMaxInputBytes = size_t{512} << 20;

std::string DatabaseDir(const std::string& install)
{
    return ResolvePathNoCase(install + "/database");
}

bool HasDatabase(const char* command, const std::string& install)
{
    std::error_code ec;
    if (std::filesystem::is_directory(DatabaseDir(install), ec))
        return true;
    std::fprintf(stderr, "kora-db %s: no database folder in '%s'\n", command, install.c_str());
    return false;
}

bool ReadInput(const char* command, const std::string& path, std::string& bytes)
{
    switch (ReadWholeFile(path, bytes, kMaxInputBytes)) {
    case ReadResult::Ok: return true;
    case ReadResult::TooLarge:
        // The limit is printed in MiB by shifting out 20 bits, which gives 512.
        std::fprintf(stderr, "kora-db %s: '%s' is larger than %zu MiB\n", command, path.c_str(), kMaxInputBytes >> 20);
        return false;
    default:
        std::fprintf(stderr, "kora-db %s: cannot read '%s'\n", command, path.c_str());
        return false;
    }
}

// Writes to FILE through a temporary file, or to standard output when none.
bool WriteOutput(const char* command, const std::string& path, const std::string& bytes)
{
    // An empty path means stdout, and a failing flush is reported as a failed write.
    if (path.empty()) {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        return std::fflush(stdout) == 0;
    }
    if (WriteWholeFile(path, bytes))
        return true;
    std::fprintf(stderr, "kora-db %s: cannot write '%s'\n", command, path.c_str());
    return false;
}

// A world loaded for reading. Exit holds the load's exit code.
bool LoadForReading(const char* command, const std::string& install, TCompleteWorld& world, int& exit)
{
    if (!HasDatabase(command, install)) {
        exit = kExitNotLoaded;
        return false;
    }
    LoadInstallation(world, install);
    // Any code other than kExitNotLoaded means the world is usable, possibly with problems, and
    // the code is kept for the caller to return.
    exit = ReportLoad(command, world);
    return exit != kExitNotLoaded;
}

// A database opened for a change: locked, loaded into a document with its history
// started, saved with a restore point.
struct TWritable {
    CWriterLock lock;
    CStderrPrompt prompt;
    // Members are built in declaration order, so prompt exists before document takes its address,
    // and lock comes first of all.
    CDocument document{&prompt};
};

bool LoadForWriting(const char* command, const std::string& install, TWritable& w, int& exit)
{
    if (!HasDatabase(command, install)) {
        exit = kExitNotLoaded;
        return false;
    }
    // The lock on the database folder is acquired before anything is loaded; if it cannot be, the
    // command fails without loading.
    if (!w.lock.Acquire(command, {DatabaseDir(install)})) {
        exit = kExitFailure;
        return false;
    }
    LoadInstallation(w.document.World(), install);
    exit = ReportLoad(command, w.document.World());
    if (exit == kExitNotLoaded)
        return false;
    // Files the load could not take as they stood are kept as they are on disk.
    w.document.SetReplaceDamaged(false);
    w.document.Reset();
    return true;
}

bool SaveDocument(const char* command, TWritable& w)
{
    if (w.document.Save())
        return true;
    // On a failed save, each file error the world recorded is printed with its path and reason.
    for (const TFileError& error : w.document.World().SaveErrors())
        std::fprintf(stderr, "kora-db %s: could not write %s: %s\n", command, error.m_strPath.c_str(),
                     error.m_strReason.c_str());
    std::fprintf(stderr, "kora-db %s: the database was not saved\n", command);
    return false;
}

bool ParseCountry(const std::string& text, int& country)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // Empty text, trailing characters and values outside 1 to LAST_COUNTRY_SLOT are all rejected;
    // for example, "12x" fails because end stops at 'x', and "0" fails the range check.
    if (text.empty() || *end != '\0' || v < 1 || v > LAST_COUNTRY_SLOT)
        return false;
    country = static_cast<int>(v);
    return true;
}

// Splits args into positional words and the values of the options named in
// withValue and the flags named in flags. False after a message.
struct TArgs {
    std::vector<std::string> words;
    std::vector<std::pair<std::string, std::string>> options;
    std::vector<std::string> flags;

    // A linear search that returns the first match, so when an option is repeated, the first value
    // wins.
    const std::string* Option(const std::string& name) const
    {
        for (const auto& [key, value] : options)
            if (key == name)
                return &value;
        return nullptr;
    }
    bool Flag(const std::string& name) const
    {
        for (const std::string& flag : flags)
            if (flag == name)
                return true;
        return false;
    }
};

bool SplitArgs(const char* command, const std::vector<std::string>& args, std::initializer_list<const char*> withValue,
               std::initializer_list<const char*> flags, TArgs& out)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Anything not starting with "--" is positional, including a lone "-" or "-x".
        if (a.rfind("--", 0) != 0) {
            out.words.push_back(a);
            continue;
        }
        bool known = false;
        // A valued option takes the next argument whatever it looks like; for example, "--out
        // --dry-run" takes "--dry-run" as the output path.
        for (const char* name : withValue) {
            if (a == name) {
                if (i + 1 >= args.size()) {
                    std::fprintf(stderr, "kora-db %s: %s needs a value\n", command, a.c_str());
                    return false;
                }
                out.options.emplace_back(a, args[++i]);
                known = true;
            }
        }
        for (const char* name : flags) {
            if (a == name) {
                out.flags.push_back(a);
                known = true;
            }
        }
        if (!known) {
            std::fprintf(stderr, "kora-db %s: unknown option '%s'\n", command, a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int RunExport(const std::vector<std::string>& args)
{
    const char* cmd = "export";
    TArgs a;
    if (!SplitArgs(cmd, args, {"--table", "--country", "--format", "--out"}, {}, a))
        return kExitUsage;
    // Exactly one positional word, the installation, is required together with --table.
    if (a.words.size() != 1 || !a.Option("--table")) {
        std::fputs("kora-db export: expected an installation folder and --table T\n", stderr);
        return kExitUsage;
    }
    EExchangeTable table;
    if (!ParseExchangeTable(*a.Option("--table"), table)) {
        std::fprintf(stderr, "kora-db export: unknown table '%s'\n", a.Option("--table")->c_str());
        return kExitUsage;
    }
    int country = 0;
    // country stays 0 when --country is absent, and that value goes to BuildExchangeTable
    // unchanged.
    if (const std::string* value = a.Option("--country"); value && !ParseCountry(*value, country)) {
        std::fprintf(stderr, "kora-db export: bad value '%s' for --country\n", value->c_str());
        return kExitUsage;
    }
    const std::string* format = a.Option("--format");
    if (format && *format != "csv" && *format != "json") {
        std::fprintf(stderr, "kora-db export: the format is csv or json, not '%s'\n", format->c_str());
        return kExitUsage;
    }
    CStderrPrompt prompt;
    TCompleteWorld world(&prompt);
    int exit = kExitOk;
    if (!LoadForReading(cmd, a.words[0], world, exit))
        return exit;
    TExchangeTable rows;
    std::string error;
    if (!BuildExchangeTable(world, table, country, rows, error)) {
        std::fprintf(stderr, "kora-db export: %s\n", error.c_str());
        return kExitFailure;
    }
    // CSV is written unless --format json was given.
    const std::string bytes = format && *format == "json" ? WriteExchangeJson(rows) : WriteExchangeCsv(rows);
    const std::string* out = a.Option("--out");
    if (!WriteOutput(cmd, out ? *out : std::string(), bytes))
        return kExitFailure;
    return exit;
}

int RunImport(const std::vector<std::string>& args)
{
    const char* cmd = "import";
    TArgs a;
    if (!SplitArgs(cmd, args, {}, {"--dry-run"}, a))
        return kExitUsage;
    if (a.words.size() != 2) {
        std::fputs("kora-db import: expected an installation folder and a file\n", stderr);
        return kExitUsage;
    }
    const bool dryRun = a.Flag("--dry-run");
    std::string bytes;
    // The input file is read before the lock and the load, so an unreadable or oversized file
    // fails early without touching the database.
    if (!ReadInput(cmd, a.words[1], bytes))
        return kExitNotLoaded;
    TWritable w;
    int exit = kExitOk;
    if (!LoadForWriting(cmd, a.words[0], w, exit))
        return exit;
    const TImportPlan plan = PlanImport(w.document.World(), bytes);
    // Any problem in the plan stops the command before the document is edited, so nothing is
    // written.
    if (!plan.m_aProblems.empty()) {
        for (const TImportProblem& p : plan.m_aProblems) {
            std::string where = a.words[1];
            if (p.m_iLine > 0)
                where += (plan.m_bJson ? ": record " : ":") + std::to_string(p.m_iLine);
            // A JSON record names its fields; a CSV line has numbered columns.
            if (plan.m_bJson && !p.m_strColumn.empty())
                where += (p.m_iLine > 0 ? ", field " : ": field ") + p.m_strColumn;
            else if (p.m_iColumn > 0)
                where += ": column " + std::to_string(p.m_iColumn) + " (" + p.m_strColumn + ")";
            std::fprintf(stderr, "%s: %s\n", where.c_str(), Win1252ToUtf8(p.m_strMessage).c_str());
        }
        std::fprintf(stderr, "kora-db import: %zu problem(s); nothing was written\n", plan.m_aProblems.size());
        return kExitFailure;
    }
    for (const TImportChange& change : plan.m_aChanges)
        std::printf("%s %s: %s -> %s\n", change.m_strRecord.c_str(), change.m_strField.c_str(),
                    Win1252ToUtf8(change.m_strOld).c_str(), Win1252ToUtf8(change.m_strNew).c_str());
    std::printf("changed fields: %zu%s\n", plan.m_aChanges.size(), dryRun ? " (dry run, nothing written)" : "");
    // A dry run or a plan with no changes returns without editing or saving.
    if (dryRun || plan.m_aChanges.empty())
        return exit;
    // The import runs inside an Edit labelled with the file's name, and only then is the document
    // saved.
    w.document.Edit("Import " + std::filesystem::path(a.words[1]).filename().string(),
                    [&plan](TCompleteWorld& world) { ApplyImport(world, plan); });
    if (!SaveDocument(cmd, w))
        return kExitFailure;
    return exit;
}

namespace {

// Loads both installations; false with exit set when either cannot be loaded.
bool LoadPair(const char* cmd, const std::string& first, const std::string& second, CStderrPrompt& prompt,
              std::unique_ptr<TCompleteWorld>& a, std::unique_ptr<TCompleteWorld>& b, int& exit)
{
    // Both worlds report through the same prompt, and the second installation is loaded only when
    // the first succeeded.
    a = std::make_unique<TCompleteWorld>(&prompt);
    b = std::make_unique<TCompleteWorld>(&prompt);
    int loadA = kExitOk, loadB = kExitOk;
    if (!LoadForReading(cmd, first, *a, loadA)) {
        exit = loadA;
        return false;
    }
    if (!LoadForReading(cmd, second, *b, loadB)) {
        exit = loadB;
        return false;
    }
    // Returns the larger of the two load codes.
    exit = std::max(loadA, loadB);
    return true;
}

}  // namespace

int RunDiff(const std::vector<std::string>& args)
{
    const char* cmd = "diff";
    TArgs a;
    if (!SplitArgs(cmd, args, {}, {"--json"}, a))
        return kExitUsage;
    if (a.words.size() != 2) {
        std::fputs("kora-db diff: expected two installation folders\n", stderr);
        return kExitUsage;
    }
    CStderrPrompt prompt;
    std::unique_ptr<TCompleteWorld> worldA, worldB;
    int exit = kExitOk;
    if (!LoadPair(cmd, a.words[0], a.words[1], prompt, worldA, worldB, exit))
        return exit;
    // A non-empty difference makes the command fail, and an empty one returns the load code.
    const std::vector<TRecordDiff> diff = DiffWorlds(*worldA, *worldB);
    const std::string text = a.Flag("--json") ? DiffToJson(diff) : DiffToText(diff);
    std::fwrite(text.data(), 1, text.size(), stdout);
    // A load with problems may hide differences: it says so through its exit code.
    return diff.empty() ? exit : kExitFailure;
}

int RunPatch(const std::vector<std::string>& args)
{
    const char* cmd = "patch";
    TArgs a;
    if (!SplitArgs(cmd, args, {"--out"}, {"--dry-run"}, a))
        return kExitUsage;
    // The first word chooses the subcommand, and any other shape falls through to the usage
    // message at the end.
    if (a.words.size() == 3 && a.words[0] == "create") {
        const std::string* out = a.Option("--out");
        // create requires --out and does not accept --dry-run.
        if (!out || a.Flag("--dry-run")) {
            std::fputs("kora-db patch create: expected A B --out P\n", stderr);
            return kExitUsage;
        }
        CStderrPrompt prompt;
        std::unique_ptr<TCompleteWorld> worldA, worldB;
        int exit = kExitOk;
        if (!LoadPair(cmd, a.words[1], a.words[2], prompt, worldA, worldB, exit))
            return exit;
        std::string json, error;
        // The package is built from the differences of A against B.
        if (!MakePatch(DiffWorlds(*worldA, *worldB), json, error)) {
            std::fprintf(stderr, "kora-db patch create: nothing was written: %s", error.c_str());
            return kExitFailure;
        }
        if (!WriteOutput(cmd, *out, json))
            return kExitFailure;
        return exit;
    }
    if (a.words.size() == 3 && a.words[0] == "apply") {
        if (a.Option("--out")) {
            std::fputs("kora-db patch apply: --out belongs to patch create\n", stderr);
            return kExitUsage;
        }
        const bool dryRun = a.Flag("--dry-run");
        std::string bytes;
        if (!ReadInput(cmd, a.words[2], bytes))
            return kExitNotLoaded;
        std::vector<TRecordDiff> changes;
        std::vector<TPatchProblem> problems;
        // Prints each problem, with its change number when m_iChange is positive, then the count
        // with the given label.
        auto report = [&](const char* what) {
            for (const TPatchProblem& p : problems) {
                if (p.m_iChange > 0)
                    std::fprintf(stderr, "%s: change %zu: %s\n", a.words[2].c_str(), p.m_iChange, p.m_strMessage.c_str());
                else
                    std::fprintf(stderr, "%s: %s\n", a.words[2].c_str(), p.m_strMessage.c_str());
            }
            std::fprintf(stderr, "kora-db patch apply: %zu %s; nothing was changed\n", problems.size(), what);
        };
        // The package is parsed before the lock and the load, so a bad package never opens the
        // database.
        if (!ReadPatch(bytes, changes, problems)) {
            report("problem(s) in the package");
            return kExitFailure;
        }
        TWritable w;
        int exit = kExitOk;
        if (!LoadForWriting(cmd, a.words[1], w, exit))
            return exit;
        bool applied = true;
        // A dry run applies the changes to the loaded world outside any Edit, passing true as the
        // last argument. Otherwise ApplyPatch runs inside Edit and sets applied through the
        // captured reference.
        if (dryRun) {
            applied = ApplyPatch(w.document.World(), changes, problems, true);
        } else {
            w.document.Edit("Apply " + std::filesystem::path(a.words[2]).filename().string(),
                            [&](TCompleteWorld& world) { applied = ApplyPatch(world, changes, problems, false); });
        }
        if (!applied) {
            report("conflict(s)");
            return kExitFailure;
        }
        std::printf("changes: %zu%s\n", changes.size(), dryRun ? " (dry run, nothing written)" : "");
        // The database is saved only after a real application that carried at least one change.
        if (dryRun || changes.empty())
            return exit;
        if (!SaveDocument(cmd, w))
            return kExitFailure;
        return exit;
    }
    std::fputs("kora-db patch: expected 'create A B --out P' or 'apply INSTALL P [--dry-run]'\n", stderr);
    return kExitUsage;
}
