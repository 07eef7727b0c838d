// Every kora-db command that reads a database or other input exits 0 on a clean
// copy of the bundled installation, 1 on a copy with one damaged file (it reports
// the problem), and 2 when its input is not there at all.
#include "KoraDbRun.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace fs = std::filesystem;

namespace {

// A count line that no longer agrees with the records of a country the commands
// below do not edit.
void DamageEngland(const std::string& install)
{
    const std::string path = install + "/database/Country14.sav";
    std::string bytes = ReadBytes(path);
    const std::string after = "%INDEX%CLUBS\r\n";
    const size_t start = bytes.find(after);
    ASSERT_NE(start, std::string::npos);
    const size_t value = start + after.size();
    bytes.replace(value, bytes.find("\r\n", value) - value, "-1");
    WriteBytes(path, bytes);
}

struct TCommandRow {
    const char* name;
    // The command line for an installation folder (which may not exist).
    std::function<std::string(const std::string& install, const TempDir& dir)> args;
    // What makes the copy damaged; the default damages a country file.
    std::function<void(const std::string& install, const TempDir& dir)> damage = nullptr;
    // Run on the clean and on the damaged copy before the command.
    std::function<void(const std::string& install, const TempDir& dir)> prepare = nullptr;
};

std::string MasterOf(const std::string& install)
{
    return install + "/Master.built";
}

const TCommandRow kRows[] = {
    {"info", [](const std::string& i, const TempDir&) { return "info " + i; }},
    {"save", [](const std::string& i, const TempDir&) { return "save " + i + " --no-backup"; }},
    {"check", [](const std::string& i, const TempDir&) { return "check " + i; }},
    {"master", [](const std::string& i, const TempDir&) { return "master " + i + " --out " + MasterOf(i); }},
    {"league-system",
     [](const std::string& i, const TempDir&) { return "league-system " + i + " --country 18 --scheme 1-2"; }},
    {"fixtures", [](const std::string& i, const TempDir&) { return "fixtures " + i + " --country 18 --league 0"; }},
    {"import-clubs",
     [](const std::string& i, const TempDir& dir) {
         return "import-clubs " + i + " --country 18 --league 0 --from " + dir.File("France.sav");
     }},
    {"search", [](const std::string& i, const TempDir&) { return "search " + i + " 'm*'"; }},
    {"duplicates", [](const std::string& i, const TempDir&) { return "duplicates " + i + " --country 14"; }},
    {"scripts", [](const std::string& i, const TempDir&) { return "scripts " + i; },
     [](const std::string& i, const TempDir&) {
         const std::string path = i + "/script/CupAlloc.txt";
         const std::string bytes = ReadBytes(path);
         WriteBytes(path, bytes.substr(0, bytes.size() / 3));
     }},
    {"dump-master", [](const std::string& i, const TempDir&) { return "dump-master " + MasterOf(i); },
     [](const std::string& i, const TempDir&) {
         std::string bytes = ReadBytes(MasterOf(i));
         bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x10);
         WriteBytes(MasterOf(i), bytes);
     },
     [](const std::string& i, const TempDir& dir) {
         ASSERT_EQ(KoraDb(dir, "master " + i + " --out " + MasterOf(i)).exitCode, 0);
     }},
    {"generate-world",
     [](const std::string& i, const TempDir& dir) {
         return "generate-world --out " + dir.File("generated") + " --from " + i;
     },
     [](const std::string& i, const TempDir&) { fs::remove(i + "/database/GUIColors.txt"); }},
    {"export", [](const std::string& i, const TempDir& dir) {
         return "export " + i + " --table players --out " + dir.File("players.csv");
     }},
    {"import", [](const std::string& i, const TempDir& dir) { return "import " + i + " " + dir.File("referees.csv"); },
     nullptr,
     [](const std::string&, const TempDir& dir) { WriteBytes(dir.File("referees.csv"), "country,referee\r\n"); }},
    {"diff", [](const std::string& i, const TempDir&) { return "diff " + i + " " + i; }},
    {"patch_apply", [](const std::string& i, const TempDir& dir) { return "patch apply " + i + " " + dir.File("p.json"); },
     nullptr,
     [](const std::string&, const TempDir& dir) {
         WriteBytes(dir.File("p.json"), "{\"format\": \"kora-db change package\", \"version\": 1, \"changes\": []}");
     }},
};

class CommandExitCode : public ::testing::TestWithParam<TCommandRow> {
protected:
    // A fresh copy of the bundled installation, plus France's file kept aside as
    // the source of import-clubs.
    std::string Copy(const std::string& name)
    {
        const fs::path install = m_dir.Path() / name;
        fs::copy(fs::path(KORA_SOURCE_DIR) / "data/install", install, fs::copy_options::recursive);
        fs::copy_file(install / "database/Country18.sav", m_dir.File("France.sav"),
                      fs::copy_options::overwrite_existing);
        if (GetParam().prepare)
            GetParam().prepare(install.string(), m_dir);
        return install.string();
    }

    TempDir m_dir;
};

}  // namespace

TEST_P(CommandExitCode, CleanIsZeroDamagedIsOneMissingIsTwo)
{
    const TCommandRow& row = GetParam();

    const std::string clean = Copy("clean");
    const TRun ok = KoraDb(m_dir, row.args(clean, m_dir));
    EXPECT_EQ(ok.exitCode, 0) << row.name << ": " << ok.err;

    const std::string damaged = Copy("damaged");
    if (row.damage)
        row.damage(damaged, m_dir);
    else
        DamageEngland(damaged);
    const std::string england = damaged + "/database/Country14.sav";
    const std::string damagedBytes = ReadBytes(england);
    const TRun reported = KoraDb(m_dir, row.args(damaged, m_dir));
    EXPECT_EQ(reported.exitCode, 1) << row.name << ": " << reported.err;
    EXPECT_FALSE(reported.err.empty()) << row.name << ": the problem is said";
    if (!row.damage) {
        EXPECT_NE(reported.err.find("Country14.sav"), std::string::npos) << row.name << ": " << reported.err;
    }
    // Whatever the command saved, the damaged file stays as it was on disk.
    EXPECT_EQ(ReadBytes(england), damagedBytes) << row.name;

    const TRun missing = KoraDb(m_dir, row.args(m_dir.File("nowhere"), m_dir));
    EXPECT_EQ(missing.exitCode, 2) << row.name << ": " << missing.err;
    EXPECT_FALSE(missing.err.empty()) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandExitCode, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<TCommandRow>& row) {
                             std::string name = row.param.name;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });
