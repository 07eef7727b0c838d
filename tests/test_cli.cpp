// Runs the kora-db program itself and checks exit codes, standard output and errors.
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// exitCode stays -1 when the shell cannot be run or the program did not exit normally, for example
// when killed by a signal.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Wraps s in single quotes for the shell; an embedded quote closes the quoting, adds an escaped
// quote and reopens, so it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (const char c : s) {
        if (c == '\'')
            q += "'\\''";
        else
            q += c;
    }
    return q + "'";
}

// Runs kora-db in folder with the arguments; installDir sets KORA_INSTALL_DIR
// (unset when empty).
RunResult RunKoraDb(const TempDir& folder, const std::vector<std::string>& args,
                    const std::string& installDir = {})
{
    std::string cmd = "cd " + ShellQuote(folder.Path().string()) + " && ";
    // env -u removes any inherited KORA_INSTALL_DIR, so the tester's own environment cannot change
    // which installation the program finds.
    cmd += installDir.empty() ? "env -u KORA_INSTALL_DIR " : "env KORA_INSTALL_DIR=" + ShellQuote(installDir) + " ";
    cmd += ShellQuote(KORA_DB_EXE);
    for (const std::string& a : args)
        cmd += " " + ShellQuote(a);
    const std::string outFile = folder.File(".stdout");
    const std::string errFile = folder.File(".stderr");
    // Both streams go to files in folder and standard input comes from /dev/null, so a program
    // that asks for input reads end of file instead of waiting.
    cmd += " >" + ShellQuote(outFile) + " 2>" + ShellQuote(errFile) + " </dev/null";
    RunResult r;
    const int status = std::system(cmd.c_str());
    // std::system returns -1 when no shell could start; WEXITSTATUS is read only after a normal
    // exit.
    if (status != -1 && WIFEXITED(status))
        r.exitCode = WEXITSTATUS(status);
    r.out = ReadBytes(outFile);
    r.err = ReadBytes(errFile);
    // The capture files are removed so the folder holds only what the program itself left there.
    std::filesystem::remove(outFile);
    std::filesystem::remove(errFile);
    return r;
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(Cli, HelpVersionAndUsageErrors)
{
    TempDir dir;
    const struct {
        std::vector<std::string> args;
        int exitCode;
        const char* inOut;  // expected on stdout ("" = stdout empty)
        const char* inErr;  // expected on stderr ("" = stderr empty)
    } cases[] = {
        {{}, 2, "", "Usage: kora-db <command>"},
        {{"--help"}, 0, "startup-words", ""},
        {{"version"}, 0, "kora-db " KORA_VERSION_STRING "\n", ""},
        {{"version", "--help"}, 0, "Usage: kora-db version", ""},
        {{"version", "extra"}, 2, "", "unexpected argument 'extra'"},
        {{"startup-words", "--help"}, 0, "Usage: kora-db startup-words", ""},
        {{"frobnicate"}, 2, "", "unknown command 'frobnicate'"},
        {{"startup-words", "--raw"}, 2, "", "--raw takes exactly one command line"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunKoraDb(dir, c.args);
        // Failures are labelled by the first argument, or "(none)" for an empty argument list.
        const std::string label = c.args.empty() ? "(none)" : c.args[0];
        EXPECT_EQ(r.exitCode, c.exitCode) << label;
        if (*c.inOut)
            EXPECT_TRUE(Has(r.out, c.inOut)) << label << ": " << r.out;
        else
            EXPECT_EQ(r.out, "") << label;
        if (*c.inErr)
            EXPECT_TRUE(Has(r.err, c.inErr)) << label << ": " << r.err;
        else
            EXPECT_EQ(r.err, "") << label;
    }
}

TEST(Cli, StartupWordsShowsWhatTheStartWouldDo)
{
    TempDir dir;
    // Seven arguments give eight words because word 0 is a program name placed before them, so
    // pathC:\db is word 5.
    const RunResult console =
        RunKoraDb(dir, {"startup-words", "OutputKits", "-master", "spa", "ps2", "pathC:\\db", "-lang", "-ger"});
    EXPECT_EQ(console.exitCode, 0) << console.err;
    EXPECT_EQ(console.err, "");
    for (const char* line : {"words: 8\n", "  [0] kora-editor\n", "  [5] pathC:\\db\n", "mode: console build\n",
                             "console language: 3\n", "build flags: 0x00000009\n", "path: \"C:\\db\"\n",
                             "database language: 0\n", "  Build Master.dat : Language 3\n",
                             "  Path is C:\\db\n"})
        EXPECT_TRUE(Has(console.out, line)) << line << " in\n" << console.out;
    // The console build never looks at the modes.
    EXPECT_FALSE(Has(console.out, "language selector"));

    // With --raw the single string is split as a command line: the quoted path stays one word,
    // giving five words in all.
    const RunResult interactive = RunKoraDb(
        dir, {"startup-words", "--raw",
              "\"C:\\Program Files\\KORA\\Editor.exe\" -MASTER -lang leiysqgnxwpjpu_hqk export"});
    EXPECT_EQ(interactive.exitCode, 0);
    for (const char* line : {"words: 5\n", "  [0] C:\\Program Files\\KORA\\Editor.exe\n", "mode: interactive\n",
                             "build flags: 0x80000000\n", "path: (none)\n", "language selector: on\n",
                             "external: off\n", "internal tools: on\n", "database language: 4\n"})
        EXPECT_TRUE(Has(interactive.out, line)) << line << " in\n" << interactive.out;
}

TEST(Cli, StartupWordsPlansRenamesInTheInstallationWithoutMakingThem)
{
    TempDir cwd;
    TempDir inst;
    WriteBytes(inst.File("MappingTeamIDs.txt"), "teams");
    WriteBytes(inst.File("MappingPlayer.txt"), "players");
    WriteBytes(inst.File("MappingPlayer1.txt"), "older");

    // KORA_INSTALL_DIR points at inst, so the planned renames are worked out there while the
    // command runs in cwd.
    const RunResult r = RunKoraDb(cwd, {"startup-words", "export", "exportLeagues", "exporttoworlddb"},
                                  inst.Path().string());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "installation: " + inst.Path().string() + " (KORA_INSTALL_DIR)\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "export: would move MappingTeamIDs.txt to MappingTeamIDs1.txt\n")) << r.out;
    EXPECT_TRUE(Has(r.out, "exportLeagues: no MappingLeagues.txt to move\n")) << r.out;
    // The next free number is chosen: MappingPlayer1.txt exists, so MappingPlayer.txt would go to
    // MappingPlayer2.txt.
    EXPECT_TRUE(Has(r.out, "exporttoworlddb: would move MappingPlayer.txt to MappingPlayer2.txt\n")) << r.out;
    // The files keep their contents and no numbered copy appears: the command only reports the
    // moves.
    EXPECT_EQ(ReadBytes(inst.File("MappingTeamIDs.txt")), "teams");
    EXPECT_EQ(ReadBytes(inst.File("MappingPlayer.txt")), "players");
    EXPECT_FALSE(std::filesystem::exists(inst.File("MappingTeamIDs1.txt")));

    // A bad installation setting is reported and the start directory used.
    const RunResult bad = RunKoraDb(cwd, {"startup-words"}, inst.File("missing"));
    // A bad setting is not fatal; the command still exits 0.
    EXPECT_EQ(bad.exitCode, 0);
    EXPECT_TRUE(Has(bad.err, "KORA_INSTALL_DIR '" + inst.File("missing") + "' is not a directory")) << bad.err;
    EXPECT_TRUE(Has(bad.out, "installation: " + cwd.Path().string() + " (start directory)\n")) << bad.out;
}
