// Exported tables, imports, diffs and change packages on real installations in
// temporary folders: the bundled sample and generated worlds. Commands whose exit
// code matters run as kora-db processes.
#include "common/UserPrompt.h"
#include "competitions/DBLeague.h"
#include "tools/Exchange.h"
#include "tools/WorldDiff.h"
#include "tools/WorldGenerator.h"
#include "world/Country.h"
#include "world/Installation.h"
#include "world/Sponsor.h"
#include "world/World.h"

#include "KoraDbRun.h"
#include "TestUtil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The bundled sample installation. Tests that write to disk copy it first through CopyInstall.
// Tests that read it directly only load it, or change it in memory without saving.
const std::string kSample = std::string(KORA_SOURCE_DIR) + "/data/install";

// Every file of a database folder (the restore points left out), by name.
std::map<std::string, std::string> DatabaseBytes(const std::string& install)
{
    // The iterator does not recurse, and only regular files are kept. So the backup folder that a
    // save creates is left out of every comparison.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(install + "/database"))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = ReadBytes(entry.path().string());
    return files;
}

// The names of the files that differ, and for each the lines that differ.
std::map<std::string, std::vector<std::string>> ChangedLines(const std::map<std::string, std::string>& before,
                                                             const std::map<std::string, std::string>& after)
{
    // Splits on CRLF only; a lone LF stays inside the line. A final CRLF adds no empty line:
    // "a\r\nb\r\n" gives {"a", "b"}, because the loop ends when start reaches the size.
    auto lines = [](const std::string& bytes) {
        std::vector<std::string> out;
        size_t start = 0;
        while (start < bytes.size()) {
            size_t end = bytes.find("\r\n", start);
            end = end == std::string::npos ? bytes.size() : end;
            out.push_back(bytes.substr(start, end - start));
            start = end + 2;
        }
        return out;
    };
    std::map<std::string, std::vector<std::string>> changed;
    // Files whose bytes are equal are skipped. A file that is new in after is compared against an
    // empty line list, so it shows up as "line count 0 -> n".
    for (const auto& [name, bytes] : after) {
        const auto it = before.find(name);
        if (it != before.end() && it->second == bytes)
            continue;
        std::vector<std::string> a = it == before.end() ? std::vector<std::string>() : lines(it->second);
        std::vector<std::string> b = lines(bytes);
        std::vector<std::string>& out = changed[name];
        // When the line counts differ, the lines cannot be paired by index, so only the two counts
        // are recorded for that file.
        if (a.size() != b.size()) {
            out.push_back("line count " + std::to_string(a.size()) + " -> " + std::to_string(b.size()));
            continue;
        }
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i])
                out.push_back(a[i] + " -> " + b[i]);
    }
    // A file that is only in before is marked "removed". An empty result means the two folders
    // hold the same files with the same bytes.
    for (const auto& [name, bytes] : before)
        if (!after.count(name))
            changed[name].push_back("removed");
    return changed;
}

struct TLoaded {
    // The prompt is declared before the world on purpose. Members are built in that order, and the
    // world's initialiser takes the prompt's address.
    CRecordingPrompt prompt;
    std::unique_ptr<TCompleteWorld> world = std::make_unique<TCompleteWorld>(&prompt);
    explicit TLoaded(const std::string& install) { LoadInstallation(*world, install); }
};

std::string CopyInstall(const TempDir& dir, const std::string& name, const std::string& from = kSample)
{
    const fs::path target = dir.Path() / name;
    fs::copy(from, target, fs::copy_options::recursive);
    return target.string();
}

// A table read back from an export, to be changed and written again.
struct TEditableTable {
    // The rows as read from an export. Each cell is a pair whose second member is the value; At
    // and Csv only touch that part.
    TExchangeRows rows;

    explicit TEditableTable(const std::string& bytes)
    {
        std::vector<TImportProblem> problems;
        // A file that will not parse records a test failure but still builds the object, so the
        // test reports the problem and carries on.
        EXPECT_TRUE(ReadExchangeRows(bytes, rows, problems));
    }
    size_t Column(const std::string& name) const
    {
        for (size_t i = 0; i < rows.m_aColumns.size(); ++i)
            if (rows.m_aColumns[i] == name)
                return i;
        // An unknown column records a failure and returns 0. Later edits then land in the first
        // column instead of stopping the test.
        ADD_FAILURE() << "no column " << name;
        return 0;
    }
    // Returns a reference into the row, so assigning to it edits the table that Csv will write.
    std::string& At(size_t row, const std::string& column) { return rows.m_aRows[row][Column(column)].second; }
    // As CSV; values are UTF-8 already, so none is marked as text.
    std::string Csv() const
    {
        TExchangeTable table;
        table.m_aColumns = rows.m_aColumns;
        // Every column is marked as not text, one flag per column, so values are written as they
        // stand without any further encoding.
        table.m_aText.assign(rows.m_aColumns.size(), false);
        for (const auto& row : rows.m_aRows) {
            std::vector<std::string> values;
            for (const auto& cell : row)
                values.push_back(cell.second);
            table.m_aRows.push_back(std::move(values));
        }
        return WriteExchangeCsv(table);
    }
};

// ---- export then import changes nothing ---------------------------------------------------

struct TRoundTrip {
    const char* table;
    const char* format;
};

class ExportImportRoundTrip : public ::testing::TestWithParam<TRoundTrip> {};

TEST_P(ExportImportRoundTrip, ChangesNoByteOfTheSample)
{
    TempDir dir;
    const std::string install = CopyInstall(dir, "install");
    const auto before = DatabaseBytes(install);
    const std::string file = dir.File(std::string("table.") + GetParam().format);
    // Export runs as a separate kora-db process, so its exit code and standard error are checked
    // just as a user would see them.
    const TRun exported = KoraDb(dir, std::string("export ") + install + " --table " + GetParam().table +
                                          " --format " + GetParam().format + " --out " + file);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    const std::string bytes = ReadBytes(file);
    // At least three line ends means a header plus at least two records, so the round trip really
    // has values to compare.
    ASSERT_GT(std::count(bytes.begin(), bytes.end(), '\n'), 2) << "the table has rows";

    const TRun imported = KoraDb(dir, "import " + install + " " + file);
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    // An unchanged file must plan zero changes, leave every byte as it was and make no restore
    // point, because nothing is saved.
    EXPECT_NE(imported.out.find("changed fields: 0"), std::string::npos) << imported.out;
    EXPECT_EQ(ChangedLines(before, DatabaseBytes(install)), (std::map<std::string, std::vector<std::string>>()));
    EXPECT_FALSE(fs::exists(install + "/database/backup")) << "nothing was saved";
}

// gtest parameter names may only hold letters, digits and underscores, so the lambda below turns
// "free-agents" into "free_agents".
INSTANTIATE_TEST_SUITE_P(Tables, ExportImportRoundTrip,
                         ::testing::Values(TRoundTrip{"players", "csv"}, TRoundTrip{"players", "json"},
                                           TRoundTrip{"staff", "csv"}, TRoundTrip{"free-agents", "json"},
                                           TRoundTrip{"clubs", "csv"}, TRoundTrip{"clubs", "json"},
                                           TRoundTrip{"referees", "csv"}, TRoundTrip{"stadiums", "json"},
                                           TRoundTrip{"countries", "csv"}, TRoundTrip{"competitions", "csv"},
                                           TRoundTrip{"competitions", "json"}),
                         [](const ::testing::TestParamInfo<TRoundTrip>& row) {
                             std::string name = std::string(row.param.table) + "_" + row.param.format;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

// A generated world: every table, both formats, read back in memory.
TEST(ExportImport, GeneratedWorldPlansNoChange)
{
    TempDir dir;
    std::string error;
    // Seed 11 at small scale gives a world that differs from the sample, with values the sample
    // may never hold.
    ASSERT_TRUE(GenerateInstallation(kSample, dir.File("gen"), TWorldGeneration{EWorldScale::Small, 11}, error))
        << error;
    TLoaded loaded(dir.File("gen"));
    for (EExchangeTable table : {EExchangeTable::Players, EExchangeTable::Staff, EExchangeTable::FreeAgents,
                                 EExchangeTable::Clubs, EExchangeTable::Referees, EExchangeTable::Stadiums,
                                 EExchangeTable::Countries, EExchangeTable::Competitions}) {
        TExchangeTable rows;
        // Country 0 is passed here, where the per-country tests pass 18.
        ASSERT_TRUE(BuildExchangeTable(*loaded.world, table, 0, rows, error)) << error;
        for (const std::string& bytes : {WriteExchangeCsv(rows), WriteExchangeJson(rows)}) {
            const TImportPlan plan = PlanImport(*loaded.world, bytes);
            // gtest builds the streamed message only when the check fails, so front() is read only
            // when there is at least one problem.
            EXPECT_TRUE(plan.m_aProblems.empty())
                << ExchangeTableName(table) << ": " << plan.m_aProblems.front().m_strMessage;
            EXPECT_TRUE(plan.m_aChanges.empty()) << ExchangeTableName(table);
        }
    }
}

// ---- import cases ---------------------------------------------------------------------------

struct TImportCase {
    const char* name;
    // Changes the exported players of France (at least two rows); returns the file's bytes.
    std::function<std::string(TEditableTable&)> edit;
    int exitCode;
    const char* message;  // expected in standard error (exit 1) or standard output
    // Checks the database afterwards (changed lines per file, and the world).
    std::function<void(const std::map<std::string, std::vector<std::string>>&, const TCompleteWorld&,
                       const TEditableTable&)>
        check;
};

// As with the check at 529, begin() is only used in the failure message, which is built only when
// the map is not empty.
void NothingWritten(const std::map<std::string, std::vector<std::string>>& changed, const TCompleteWorld&,
                    const TEditableTable&)
{
    EXPECT_TRUE(changed.empty()) << changed.begin()->first;
}

uint32_t FirstId(const TEditableTable& t)
{
    // Row 0's m_iId parsed as an unsigned number. The checks use it to find the edited person in
    // the reloaded world.
    return static_cast<uint32_t>(std::stoul(t.rows.m_aRows[0][t.Column("m_iId")].second));
}

const TImportCase kImportCases[] = {
    {"OneHeight",
     [](TEditableTable& t) {
         // Switching between 182 and 183 makes a change whatever height the sample holds, so
         // exactly one field differs.
         t.At(0, "m_u8Height") = t.At(0, "m_u8Height") == "182" ? "183" : "182";
         return t.Csv();
     },
     0, "changed fields: 1",
     [](const auto& changed, const TCompleteWorld& world, const TEditableTable& t) {
         ASSERT_EQ(changed.size(), 1u);
         EXPECT_EQ(changed.begin()->first, "Country18.sav");
         ASSERT_EQ(changed.begin()->second.size(), 1u) << "only the one line";
         const CPlayer* person = world.Persons().Find(FirstId(t));
         ASSERT_NE(person, nullptr);
         EXPECT_EQ(std::to_string(person->m_u8Height), t.rows.m_aRows[0][t.Column("m_u8Height")].second);
     }},
    {"AccentedText",
     [](TEditableTable& t) {
         // The CSV holds UTF-8. The check at 585 expects the same letters as single Windows-1252
         // bytes in the saved file and in the record.
         t.At(0, "m_szLastName") = "M\xC3\xBCller-Ch\xC3\xA2teau";
         return t.Csv();
     },
     0, "changed fields: 1",
     [](const auto& changed, const TCompleteWorld& world, const TEditableTable& t) {
         ASSERT_EQ(changed.size(), 1u);
         ASSERT_EQ(changed.begin()->second.size(), 1u);
         EXPECT_NE(changed.begin()->second[0].find("M\xFCller-Ch\xE2teau"), std::string::npos)
             << "Windows-1252 in the file";
         EXPECT_STREQ(world.Persons().Find(FirstId(t))->m_szLastName, "M\xFCller-Ch\xE2teau");
     }},
    {"OutOfRange",
     [](TEditableTable& t) {
         t.At(0, "m_szLastName") = "Rossi";  // a good change in the same file is not written either
         t.At(1, "m_u8Height") = "250";
         return t.Csv();
     },
     1, ":3: column 77 (m_u8Height): 250 is out of range 150..220", NothingWritten},
    {"UnknownPerson",
     [](TEditableTable& t) {
         t.At(0, "m_iId") = "999999";
         return t.Csv();
     },
     1, ":2: column 3 (m_iId): no person with the id 999999", NothingWritten},
    {"UnknownColumn",
     [](TEditableTable& t) {
         t.rows.m_aColumns[t.Column("m_u8Weight")] = "m_u8Wieght";
         return t.Csv();
     },
     1, ":1: column 78 (m_u8Wieght): unknown column", NothingWritten},
    {"NotWindows1252",
     [](TEditableTable& t) {
         // The text is valid UTF-8 but cannot be stored in Windows-1252, as the case name says.
         // The import refuses it instead of writing something else.
         t.At(0, "m_szFirstName") = "\xE5\xB1\xB1";
         return t.Csv();
     },
     1, "(m_szFirstName): the text", NothingWritten},
    {"QuotedCommaAndLineBreak",
     [](TEditableTable& t) {
         // The notes of the first row span two lines; the error in the next row is
         // on the file's fourth line.
         t.At(0, "m_strNotes") = "Capitano, poi allenatore\r\n\"il Mister\"";
         t.At(1, "m_u8Weight") = "20";
         return t.Csv();
     },
     1, ":4: column 78 (m_u8Weight): 20 is out of range 50..150", NothingWritten},
    {"QuotedCommaAndLineBreakApplied",
     [](TEditableTable& t) {
         // The same notes with nothing wrong elsewhere: the comma, CRLF and quotes must reach the
         // record unchanged.
         t.At(0, "m_strNotes") = "Capitano, poi allenatore\r\n\"il Mister\"";
         return t.Csv();
     },
     0, "changed fields: 1",
     [](const auto& changed, const TCompleteWorld& world, const TEditableTable& t) {
         ASSERT_EQ(changed.size(), 1u);
         EXPECT_EQ(world.Persons().Find(FirstId(t))->m_strNotes, "Capitano, poi allenatore\r\n\"il Mister\"");
     }},
    {"ByteOrderMark",
     [](TEditableTable& t) {
         // Switches between 80 and 81 so that the file holds a change, then puts a UTF-8 byte
         // order mark in front. The header must still be recognised.
         t.At(0, "m_u8Weight") = t.At(0, "m_u8Weight") == "80" ? "81" : "80";
         return "\xEF\xBB\xBF" + t.Csv();
     },
     0, "changed fields: 1",
     [](const auto& changed, const TCompleteWorld&, const TEditableTable&) {
         ASSERT_EQ(changed.size(), 1u);
         EXPECT_EQ(changed.begin()->second.size(), 1u);
     }},
    {"KeyCannotMove",
     [](TEditableTable& t) {
         // The club column places the person. Changing it would move the record, which an import
         // refuses.
         t.At(0, "club") = "0";
         return t.Csv();
     },
     1, "an import cannot move records", NothingWritten},
};

class ImportCase : public ::testing::TestWithParam<TImportCase> {};

TEST_P(ImportCase, AppliesAllOrNothing)
{
    const TImportCase& c = GetParam();
    TempDir dir;
    const std::string install = CopyInstall(dir, "install");
    const TRun exported = KoraDb(dir, "export " + install + " --table players --country 18");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    TEditableTable table(exported.out);
    // At least two rows are needed because some edits change row 1.
    ASSERT_GE(table.rows.m_aRows.size(), 2u);
    // Pins the column's position so the column numbers in the expected messages (77, 78) stay
    // correct.
    ASSERT_EQ(table.Column("m_u8Height"), 76u);
    WriteBytes(dir.File("edited.csv"), c.edit(table));
    const auto before = DatabaseBytes(install);

    const TRun run = KoraDb(dir, "import " + install + " " + dir.File("edited.csv"));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    // A successful import prints its summary on standard output; a refusal prints on standard
    // error.
    EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.message), std::string::npos) << run.out << run.err;
    TLoaded after(install);
    c.check(ChangedLines(before, DatabaseBytes(install)), *after.world, table);
    // A restore point appears only when a save happened, which is exactly when the import
    // succeeded.
    EXPECT_EQ(fs::exists(install + "/database/backup"), c.exitCode == 0) << "a save makes a restore point";
}

INSTANTIATE_TEST_SUITE_P(Cases, ImportCase, ::testing::ValuesIn(kImportCases),
                         [](const ::testing::TestParamInfo<TImportCase>& row) { return row.param.name; });

TEST(Import, DryRunAndJsonReportWithoutWriting)
{
    TempDir dir;
    const std::string install = CopyInstall(dir, "install");
    const TRun exported = KoraDb(dir, "export " + install + " --table stadiums --format json --country 18");
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    std::string json = exported.out;
    const size_t seats = json.find("\"m_aiSeats[0]\": ");
    ASSERT_NE(seats, std::string::npos);
    // value is the offset just past the field name. The first replace swaps the number, up to the
    // next comma, for "-5".
    const size_t value = seats + std::string("\"m_aiSeats[0]\": ").size();
    json.replace(value, json.find(',', value) - value, "-5");
    WriteBytes(dir.File("bad.json"), json);
    const auto before = DatabaseBytes(install);

    const TRun refused = KoraDb(dir, "import " + install + " " + dir.File("bad.json"));
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("record 1, field m_aiSeats[0]: -5 is out of range"), std::string::npos)
        << refused.err;

    // Replaces the two characters "-5" with "77", so the record is now valid and the file differs
    // from the database in one field.
    json.replace(value, 2, "77");
    WriteBytes(dir.File("good.json"), json);
    // The dry run prints the planned change as "field ... -> 77" and must leave every file
    // unchanged.
    const TRun dry = KoraDb(dir, "import " + install + " " + dir.File("good.json") + " --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_NE(dry.out.find("m_aiSeats[0]"), std::string::npos) << dry.out;
    EXPECT_NE(dry.out.find("-> 77"), std::string::npos) << dry.out;
    EXPECT_EQ(DatabaseBytes(install), before);

    const TRun applied = KoraDb(dir, "import " + install + " " + dir.File("good.json"));
    EXPECT_EQ(applied.exitCode, 0) << applied.err;
    // Applying the valid file changes exactly one database file.
    EXPECT_EQ(ChangedLines(before, DatabaseBytes(install)).size(), 1u);
}

// ---- CSV reading ------------------------------------------------------------------------------

struct TCsvCase {
    const char* name;
    const char* bytes;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // The line on which each record starts. A record that spans lines moves the next one down.
    std::vector<int> lines;  // header first
    bool ok;
};

class CsvReading : public ::testing::TestWithParam<TCsvCase> {};

TEST_P(CsvReading, ReadsFieldsAndLines)
{
    const TCsvCase& c = GetParam();
    TExchangeRows rows;
    std::vector<TImportProblem> problems;
    EXPECT_EQ(ReadExchangeRows(c.bytes, rows, problems), c.ok);
    if (!c.ok) {
        EXPECT_FALSE(problems.empty());
        return;
    }
    EXPECT_EQ(rows.m_aColumns, c.columns);
    std::vector<std::vector<std::string>> values;
    for (const auto& row : rows.m_aRows) {
        values.emplace_back();
        for (const auto& cell : row)
            values.back().push_back(cell.second);
    }
    EXPECT_EQ(values, c.rows);
    EXPECT_EQ(rows.m_aLines, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CsvReading,
    ::testing::Values(
        TCsvCase{"Plain", "a,b\r\n1,2\r\n", {"a", "b"}, {{"1", "2"}}, {1, 2}, true},
        TCsvCase{"LfOnlyAndNoLastLineEnd", "a,b\n1,2\n3,4", {"a", "b"}, {{"1", "2"}, {"3", "4"}}, {1, 2, 3}, true},
        TCsvCase{"QuotesAndDoubledQuotes", "a,b\r\n\"x, y\",\"say \"\"hi\"\"\"\r\n", {"a", "b"},
                 {{"x, y", "say \"hi\""}}, {1, 2}, true},
        TCsvCase{"LineBreakInsideAField", "a,b\r\n\"one\r\ntwo\",3\r\n4,5\r\n", {"a", "b"},
                 {{"one\r\ntwo", "3"}, {"4", "5"}}, {1, 2, 4}, true},
        TCsvCase{"BlanksKept", "a,b\r\nStadio di , x\r\n", {"a", "b"}, {{"Stadio di ", " x"}}, {1, 2}, true},
        TCsvCase{"ByteOrderMark", "\xEF\xBB\xBFm_iId\r\n7\r\n", {"m_iId"}, {{"7"}}, {1, 2}, true},
        TCsvCase{"UnclosedQuote", "a\r\n\"open\r\n", {}, {}, {}, false},
        TCsvCase{"QuoteInsideUnquotedField", "a\r\nx\"y\r\n", {}, {}, {}, false}),
    [](const ::testing::TestParamInfo<TCsvCase>& row) { return row.param.name; });

// ---- diff -----------------------------------------------------------------------------------

TEST(Diff, SampleWithItselfIsEmpty)
{
    TempDir dir;
    const std::string copy = CopyInstall(dir, "copy");
    // An unchanged copy gives exit code 0 and no text at all. The --json form still prints an
    // empty "differences" array.
    const TRun run = KoraDb(dir, "diff " + kSample + " " + copy);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const TRun json = KoraDb(dir, "diff " + kSample + " " + copy + " --json");
    EXPECT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"differences\": []"), std::string::npos) << json.out;
}

TEST(Diff, GeneratedWorldWithItselfIsEmptyAndOtherSeedDiffers)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(GenerateInstallation(kSample, dir.File("a"), TWorldGeneration{EWorldScale::Small, 5}, error)) << error;
    ASSERT_TRUE(GenerateInstallation(kSample, dir.File("b"), TWorldGeneration{EWorldScale::Small, 6}, error)) << error;
    // The same folder loaded twice must give no difference. Two seeds give worlds that differ, and
    // listing the differences twice gives the same JSON.
    TLoaded a(dir.File("a")), again(dir.File("a")), b(dir.File("b"));
    EXPECT_TRUE(DiffWorlds(*a.world, *again.world).empty());
    const std::vector<TRecordDiff> diff = DiffWorlds(*a.world, *b.world);
    ASSERT_FALSE(diff.empty());
    // Stable: the same two worlds give the same list.
    EXPECT_EQ(DiffToJson(diff), DiffToJson(DiffWorlds(*a.world, *b.world)));
}

// ---- change packages ---------------------------------------------------------------------

// Edits that touch every part a package carries: a field, an accent, a person added
// to a club and one removed from the world, a club's name, a referee dropped and one
// changed, a stadium added and one changed, the without-club list and a setting of
// the country.
void EditWorld(TCompleteWorld& world, int country)
{
    CCountry& c = world.Country(country);
    CClub* found = nullptr;
    // Takes the first club in the map that is not a national team and has a member. The club found
    // depends on the map's order.
    for (const auto& [id, candidate] : c.Clubs())
        if (!found && !candidate->IsNationalTeam() && candidate->MemberCount() > 0)
            found = candidate.get();
    ASSERT_NE(found, nullptr);
    CClub& club = *found;
    CPlayer* first = world.Persons().Find(club.Member(0));
    ASSERT_NE(first, nullptr);
    // Switching between 190 and 191 makes sure the height really changes.
    first->m_u8Height = static_cast<uint8_t>(first->m_u8Height == 190 ? 191 : 190);
    // The name is written directly in Windows-1252, as records hold text. The diff at 860 must
    // show it as UTF-8.
    std::snprintf(first->m_szLastName, sizeof first->m_szLastName, "%s", "Ni\xF1o");
    std::snprintf(club.m_aszName[4], sizeof club.m_aszName[4], "%s", "Citt\xE0 Nuova");

    CPlayer* added = world.Persons().Create(0, 0, static_cast<uint8_t>(country), &world);
    ASSERT_NE(added, nullptr);
    std::snprintf(added->m_szLastName, sizeof added->m_szLastName, "%s", "Nuovo");
    added->m_iClub = club.m_iId;
    added->m_aHistory.push_back(TPlayerHistory{1, 0, club.m_iId, 2450000, 2451000, 12, 3});
    // The new person is tied to the club three ways: through its own club field, a history entry
    // and the club's member list.
    ASSERT_TRUE(club.AddMember(added->m_iId));

    // Removes the last person without a club from both the list and the world, so a removal shows
    // up in the package.
    if (!world.m_aWithoutClub.empty()) {
        const uint32_t gone = world.m_aWithoutClub.back();
        world.m_aWithoutClub.pop_back();
        world.Persons().Remove(gone);
    }
    // Needs two referees so that one is removed and another one changed.
    ASSERT_GE(c.Referees().size(), 2u);
    c.Referees().pop_back();
    // Steps the peculiarity within 0..6, the range the referee import accepts.
    c.Referees().front().m_u8Peculiarity = static_cast<uint8_t>((c.Referees().front().m_u8Peculiarity + 1) % 7);
    CStadium stadium = DefaultStadium();
    std::snprintf(stadium.m_szName, sizeof stadium.m_szName, "%s", "Stadio Nuovo");
    stadium.m_aiSeats[0] = 1234;
    // Adds the stadium under key 499. The load numbers stadiums 1..n again, which the diff reports
    // as an added stadium.
    c.Stadiums()[499] = stadium;
    // Never empty, since 499 was just added. begin() is the lowest key, so an existing stadium is
    // changed when there is one.
    if (!c.Stadiums().empty())
        c.Stadiums().begin()->second.m_aiVip[2] += 10;
    // Switching between 185 and 186 changes a country setting, which a package carries.
    c.m_u8YouthHeight = static_cast<uint8_t>(c.m_u8YouthHeight == 185 ? 186 : 185);
}

void SaveEdited(const std::string& install, int country)
{
    {
        TLoaded loaded(install);
        EditWorld(*loaded.world, country);
        ASSERT_TRUE(loaded.world->Save());
    }
    // Loading repairs what the edits left open (the new person's positions and
    // numbers); saved once more, the copy reads back as it is on disk, as a copy
    // saved by the editor does.
    TLoaded settled(install);
    ASSERT_TRUE(settled.world->Save());
}

void ExpectSameDatabase(const std::string& a, const std::string& b)
{
    std::map<std::string, std::string> left = DatabaseBytes(a), right = DatabaseBytes(b);
    // The arguments are swapped, so a difference reads as "b's line -> a's line".
    EXPECT_EQ(ChangedLines(right, left), (std::map<std::string, std::vector<std::string>>()));
}

TEST(Patch, CreateThenApplyGivesTheSameFiles)
{
    TempDir dir;
    const std::string a = CopyInstall(dir, "a");
    const std::string b = CopyInstall(dir, "b");
    SaveEdited(b, 18);
    const TRun diff = KoraDb(dir, "diff " + a + " " + b);
    // diff exits 1 when the installations differ, and 0 when they are equal (876).
    EXPECT_EQ(diff.exitCode, 1) << diff.err;
    EXPECT_NE(diff.out.find("m_szLastName: "), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("-> Ni\xC3\xB1o"), std::string::npos) << "UTF-8 in the output";
    EXPECT_NE(diff.out.find("removed referee 18/"), std::string::npos) << diff.out;
    // Stadiums are numbered 1..n again by the load.
    EXPECT_NE(diff.out.find("added stadium 18/"), std::string::npos) << diff.out;

    const TRun create = KoraDb(dir, "patch create " + a + " " + b + " --out " + dir.File("p.json"));
    ASSERT_EQ(create.exitCode, 0) << create.err;
    const auto untouched = DatabaseBytes(a);
    // The dry run must not touch the target. Only the real apply below writes, and it leaves a
    // restore point.
    const TRun dry = KoraDb(dir, "patch apply " + a + " " + dir.File("p.json") + " --dry-run");
    EXPECT_EQ(dry.exitCode, 0) << dry.err;
    EXPECT_EQ(DatabaseBytes(a), untouched);

    const TRun apply = KoraDb(dir, "patch apply " + a + " " + dir.File("p.json"));
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    // After applying, a holds exactly b's bytes, so the package carried every part EditWorld
    // touched.
    ExpectSameDatabase(a, b);
    EXPECT_TRUE(fs::exists(a + "/database/backup")) << "the save made a restore point";
    EXPECT_EQ(KoraDb(dir, "diff " + a + " " + b).exitCode, 0);
}

TEST(Patch, GeneratedWorldRoundTripsInMemory)
{
    TempDir dir;
    std::string error;
    ASSERT_TRUE(GenerateInstallation(kSample, dir.File("a"), TWorldGeneration{EWorldScale::Small, 9}, error)) << error;
    fs::copy(dir.File("a"), dir.File("b"), fs::copy_options::recursive);
    TLoaded probe(dir.File("a"));
    int country = 0;
    // Looks for the first country with a club that is not a national team and with two referees.
    // These are what EditWorld's assertions need.
    for (int c = 1; c < COUNTRY_COUNT && !country; ++c)
        if (probe.world->Country(c).ClubCountWithoutNational() > 0 && probe.world->Country(c).Referees().size() >= 2)
            country = c;
    ASSERT_NE(country, 0);
    SaveEdited(dir.File("b"), country);

    TLoaded a(dir.File("a")), b(dir.File("b"));
    std::string json;
    // The same steps as patch create and patch apply, done in memory, then saved so the files can
    // be compared with b.
    ASSERT_TRUE(MakePatch(DiffWorlds(*a.world, *b.world), json, error)) << error;
    std::vector<TRecordDiff> changes;
    std::vector<TPatchProblem> problems;
    ASSERT_TRUE(ReadPatch(json, changes, problems));
    ASSERT_TRUE(ApplyPatch(*a.world, changes, problems, false)) << problems.front().m_strMessage;
    ASSERT_TRUE(a.world->Save());
    ExpectSameDatabase(dir.File("a"), dir.File("b"));
}

TEST(Patch, StaleOldValueIsAConflictAndChangesNothing)
{
    TempDir dir;
    const std::string a = CopyInstall(dir, "a");
    const std::string b = CopyInstall(dir, "b");
    SaveEdited(b, 18);
    ASSERT_EQ(KoraDb(dir, "patch create " + a + " " + b + " --out " + dir.File("p.json")).exitCode, 0);

    // Someone changed the same player's height in A meanwhile.
    {
        TLoaded loaded(a);
        CClub& club = *loaded.world->Country(18).Clubs().begin()->second;
        // 155 differs from both the old and the new height in the package (190 or 191). The
        // package's expected old value is now stale.
        loaded.world->Persons().Find(club.Member(0))->m_u8Height = 155;
        ASSERT_TRUE(loaded.world->Save());
    }
    const auto before = DatabaseBytes(a);
    const TRun apply = KoraDb(dir, "patch apply " + a + " " + dir.File("p.json"));
    // A conflict refuses the whole package: exit code 1, no byte changed and no restore point.
    EXPECT_EQ(apply.exitCode, 1);
    EXPECT_NE(apply.err.find("m_u8Height is '155', the package expects"), std::string::npos) << apply.err;
    EXPECT_NE(apply.err.find("nothing was changed"), std::string::npos) << apply.err;
    EXPECT_EQ(DatabaseBytes(a), before);
    EXPECT_FALSE(fs::exists(a + "/database/backup"));
}

TEST(Patch, CarriesCountrySettingsButNotTheirLists)
{
    TempDir dir;
    const std::string a = CopyInstall(dir, "a");
    const std::string settings = CopyInstall(dir, "settings");
    const std::string lists = CopyInstall(dir, "lists");
    {
        TLoaded loaded(settings);
        loaded.world->Country(18).m_u8GeneratedRating = 11;
        // Writes at most 28 characters plus the terminator, the length the level-name import
        // accepts.
        std::snprintf(loaded.world->Country(18).m_aaszLevelName[0][4], 29, "%s", "Serie \xC0");
        ASSERT_TRUE(loaded.world->Save());
    }
    {
        TLoaded loaded(lists);
        CSponsor sponsor;
        std::snprintf(sponsor.m_szName, sizeof sponsor.m_szName, "%s", "Nuovo sponsor");
        // A sponsor belongs to the country's lists, which a package does not carry.
        loaded.world->Country(18).Sponsors().push_back(sponsor);
        ASSERT_TRUE(loaded.world->Save());
    }
    const TRun diff = KoraDb(dir, "diff " + a + " " + settings);
    EXPECT_EQ(diff.exitCode, 1);
    // rfind with position 0 checks that the output starts with this text, so the country is the
    // first and only reported record.
    EXPECT_EQ(diff.out.rfind("changed country 18\n", 0), 0u) << diff.out;
    EXPECT_NE(diff.out.find("  m_u8GeneratedRating: "), std::string::npos) << diff.out;
    EXPECT_NE(diff.out.find("-> Serie \xC3\x80\n"), std::string::npos) << diff.out;
    ASSERT_EQ(KoraDb(dir, "patch create " + a + " " + settings + " --out " + dir.File("p.json")).exitCode, 0);
    const TRun apply = KoraDb(dir, "patch apply " + a + " " + dir.File("p.json"));
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    ExpectSameDatabase(a, settings);

    const TRun listsDiff = KoraDb(dir, "diff " + settings + " " + lists);
    // The diff still reports the change, noting that it lies in the lists. patch create refuses it
    // with exit code 1 and writes no file.
    EXPECT_NE(listsDiff.out.find("changed country 18 (and its lists or competition data)"), std::string::npos)
        << listsDiff.out;
    const TRun create = KoraDb(dir, "patch create " + settings + " " + lists + " --out " + dir.File("q.json"));
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_NE(create.err.find("changed country 18"), std::string::npos) << create.err;
    EXPECT_FALSE(fs::exists(dir.File("q.json")));
}

TEST(Patch, MalformedPackagesAreRefused)
{
    // Refused texts: empty, not an object, version 2, an unknown part, an unknown action, and a
    // field with an old value but no new one.
    const char* const cases[] = {
        "",
        "[]",
        "{\"format\": \"kora-db change package\", \"version\": 2, \"changes\": []}",
        "{\"format\": \"kora-db change package\", \"version\": 1, \"changes\": [{\"part\": \"rules\", \"key\": "
        "\"1\", \"action\": \"changed\", \"fields\": []}]}",
        "{\"format\": \"kora-db change package\", \"version\": 1, \"changes\": [{\"part\": \"person\", \"key\": "
        "\"1\", \"action\": \"moved\", \"fields\": []}]}",
        "{\"format\": \"kora-db change package\", \"version\": 1, \"changes\": [{\"part\": \"person\", \"key\": "
        "\"1\", \"action\": \"changed\", \"fields\": [{\"field\": \"m_u8Height\", \"old\": 180}]}]}",
    };
    for (const char* text : cases) {
        std::vector<TRecordDiff> changes;
        std::vector<TPatchProblem> problems;
        EXPECT_FALSE(ReadPatch(text, changes, problems)) << text;
        EXPECT_FALSE(problems.empty()) << text;
    }
}

}  // namespace

namespace {

// The other tables go through the same checks: one accepted and one refused change each.
struct TTableCase {
    EExchangeTable table;
    const char* column;
    const char* good;  // UTF-8
    const char* goodStored;  // Windows-1252, as the record holds it
    const char* bad;
    const char* badMessage;
};

class ImportTable : public ::testing::TestWithParam<TTableCase> {};

TEST_P(ImportTable, AcceptsInRangeAndRefusesOutOfRange)
{
    const TTableCase& c = GetParam();
    // Loads the sample in memory. Nothing here saves, so the bundled files are never changed.
    TLoaded loaded(kSample);
    TExchangeTable exported;
    std::string error;
    ASSERT_TRUE(BuildExchangeTable(*loaded.world, c.table, 18, exported, error)) << error;
    ASSERT_FALSE(exported.m_aRows.empty());
    TEditableTable table(WriteExchangeCsv(exported));

    table.At(0, c.column) = c.good;
    // The accepted value plans exactly one change, whose new value is stored in Windows-1252.
    // Applying it and exporting again shows the stored form.
    const TImportPlan good = PlanImport(*loaded.world, table.Csv());
    ASSERT_TRUE(good.m_aProblems.empty()) << good.m_aProblems.front().m_strMessage;
    ASSERT_EQ(good.m_aChanges.size(), 1u);
    EXPECT_EQ(good.m_aChanges[0].m_strNew, c.goodStored);
    ApplyImport(*loaded.world, good);
    TExchangeTable after;
    ASSERT_TRUE(BuildExchangeTable(*loaded.world, c.table, 18, after, error));
    EXPECT_EQ(after.m_aRows[0][table.Column(c.column)], c.goodStored);

    table.At(0, c.column) = c.bad;
    const TImportPlan bad = PlanImport(*loaded.world, table.Csv());
    ASSERT_EQ(bad.m_aProblems.size(), 1u);
    EXPECT_EQ(bad.m_aProblems[0].m_iLine, 2);
    EXPECT_EQ(bad.m_aProblems[0].m_strColumn, c.column);
    EXPECT_NE(bad.m_aProblems[0].m_strMessage.find(c.badMessage), std::string::npos)
        << bad.m_aProblems[0].m_strMessage;
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ImportTable,
    ::testing::Values(
        TTableCase{EExchangeTable::Clubs, "m_aszName[4]", "Citt\xC3\xA0", "Citt\xE0", "Nome \"vero\"", "double quotes"},
        TTableCase{EExchangeTable::Clubs, "m_u16FoundingYear", "1899", "1899", "2007", "out of range 1800..2006"},
        TTableCase{EExchangeTable::Countries, "m_u8YouthHeight", "190", "190", "230", "out of range 150..220"},
        TTableCase{EExchangeTable::Countries, "m_aaszLevelName[0][4]", "Serie \xC3\x80", "Serie \xC0",
                   "Una serie dal nome troppo lungo", "at most 28 fit"},
        TTableCase{EExchangeTable::Referees, "m_u8Peculiarity", "0", "0", "7", "out of range 0..6"},
        TTableCase{EExchangeTable::Stadiums, "m_szTown", "S\xC3\xA8te", "S\xE8te", "Riga\tdue", "tabs"},
        TTableCase{EExchangeTable::Competitions, "m_aszName[4]", "Ligue \xC3\xA9t\xC3\xA9", "Ligue \xE9t\xE9",
                   "\"Ligue\"", "double quotes"},
        TTableCase{EExchangeTable::Competitions, "m_u8AttendanceMultiplier", "150", "150", "251",
                   "out of range 0..250"},
        TTableCase{EExchangeTable::Competitions, "m_aiMoney[1]", "500000", "500000", "-1", "out of range 0..2000000000"},
        TTableCase{EExchangeTable::Competitions, "m_u8RelegationRule", "131", "131", "6", "not an allowed value"}),
    [](const ::testing::TestParamInfo<TTableCase>& row) {
        // Several cases share a table, so the index keeps the generated test names distinct.
        return std::string(ExchangeTableName(row.param.table)) + "_" + std::to_string(row.index);
    });

}  // namespace

namespace {

// ---- competitions ---------------------------------------------------------------------------

// The first (or a later) row of that kind in the table of country 18.
size_t FirstRowOfKind(const TEditableTable& t, int kind, int skip = 0)
{
    for (size_t r = 0; r < t.rows.m_aRows.size(); ++r)
        if (t.rows.m_aRows[r][t.Column("m_iKind")].second == std::to_string(kind) && skip-- == 0)
            return r;
    ADD_FAILURE() << "no competition of kind " << kind;
    return 0;
}

TEST(ImportCompetitions, OneNameChangesOnlyItsLine)
{
    TempDir dir;
    const std::string install = CopyInstall(dir, "install");
    const auto before = DatabaseBytes(install);
    const std::string file = dir.File("competitions.csv");
    const TRun exported = KoraDb(dir, "export " + install + " --table competitions --country 18 --out " + file);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The export is read back from the file written with --out, not from standard output.
    TEditableTable table(ReadBytes(file));
    // The second league: the first one's names are also written ahead of the competitions.
    const size_t league = FirstRowOfKind(table, 1, 1);
    table.At(league, "m_aszName[1]") = "Premi\xC3\xA8re Ligue";
    WriteBytes(file, table.Csv());

    const TRun imported = KoraDb(dir, "import " + install + " " + file);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(imported.out.find("changed fields: 1"), std::string::npos) << imported.out;
    const auto changed = ChangedLines(before, DatabaseBytes(install));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed.begin()->first, "Country18.sav");
    // Only the league's names line in Country18.sav changes. The name is stored there in
    // Windows-1252 inside quotes.
    ASSERT_EQ(changed.begin()->second.size(), 1u) << "only the names line of the league";
    EXPECT_NE(changed.begin()->second[0].find("\"Premi\xE8re Ligue\""), std::string::npos)
        << changed.begin()->second[0];

    // The diff names the field, and a change package carries it to another copy.
    const TRun diff = KoraDb(dir, "diff " + kSample + " " + install);
    EXPECT_EQ(diff.exitCode, 1);
    EXPECT_NE(diff.out.find("changed competition "), std::string::npos) << diff.out;
    // The diff against the untouched sample shows the old name and the new one in UTF-8.
    EXPECT_NE(diff.out.find("\n  m_aszName[1]: Division 2 -> Premi\xC3\xA8re Ligue\n"), std::string::npos) << diff.out;
    const TRun create = KoraDb(dir, "patch create " + kSample + " " + install + " --out " + dir.File("p.json"));
    ASSERT_EQ(create.exitCode, 0) << create.err;
    const std::string other = CopyInstall(dir, "other");
    const TRun apply = KoraDb(dir, "patch apply " + other + " " + dir.File("p.json"));
    ASSERT_EQ(apply.exitCode, 0) << apply.err;
    ExpectSameDatabase(other, install);
    // Applied again, the old name no longer matches: a conflict, nothing changes.
    const auto applied = DatabaseBytes(other);
    // The second apply expects the old name, but the copy already has the new one. This is a
    // conflict, and nothing is written.
    const TRun again = KoraDb(dir, "patch apply " + other + " " + dir.File("p.json"));
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_NE(again.err.find("the package expects 'Division 2'"), std::string::npos) << again.err;
    EXPECT_EQ(ChangedLines(applied, DatabaseBytes(other)), (std::map<std::string, std::vector<std::string>>()));
}

// A new size empties the fixture list: a package cannot carry that.
TEST(PatchCompetitions, StructureIsNotCarried)
{
    TempDir dir;
    const std::string changed = CopyInstall(dir, "changed");
    {
        TLoaded loaded(changed);
        auto* league = loaded.world->Competitions().FindAs<CDBLeague>(MakeCompetitionId(18, COMP_LEAGUE, 0));
        ASSERT_NE(league, nullptr);
        // Changing the size empties the fixture list. patch create refuses the change, naming the
        // competition, and writes no file.
        league->SetSize(12);
        ASSERT_TRUE(loaded.world->Save());
    }
    const TRun create = KoraDb(dir, "patch create " + kSample + " " + changed + " --out " + dir.File("p.json"));
    EXPECT_EQ(create.exitCode, 1);
    EXPECT_NE(create.err.find("changed competition { 18, LEAGUE, 0 }"), std::string::npos) << create.err;
    EXPECT_FALSE(fs::exists(dir.File("p.json")));
}

// Refused rows: nothing is written, every problem names its line and column.
struct TCompetitionRefusal {
    const char* name;
    std::function<void(TEditableTable&)> edit;
    const char* message;
};

const TCompetitionRefusal kCompetitionRefusals[] = {
    {"OutOfRange", [](TEditableTable& t) { t.At(FirstRowOfKind(t, 1), "m_u8Substitutions") = "12"; },
     "(m_u8Substitutions): 12 is out of range 0..11"},
    {"SizeOutOfRange", [](TEditableTable& t) { t.At(FirstRowOfKind(t, 1), "m_iSize") = "25"; },
     "(m_iSize): 25 is out of range 8..24"},
    {"TeamListIsAKey", [](TEditableTable& t) { t.At(FirstRowOfKind(t, 1), "m_au32Team") = "1179649"; },
     "(m_au32Team): 'm_au32Team' cannot be changed by an import"},
    {"LevelIsAKey", [](TEditableTable& t) { t.At(FirstRowOfKind(t, 1), "m_u8Level") = "3"; },
     "(m_u8Level): 'm_u8Level' cannot be changed by an import"},
    {"FieldOfAnotherKind", [](TEditableTable& t) { t.At(FirstRowOfKind(t, 1), "m_u16SortMode") = "2"; },
     "(m_u16SortMode): this record has no field 'm_u16SortMode'"},
    {"TooManyMatchdays",
     [](TEditableTable& t) {
         const size_t r = FirstRowOfKind(t, 1);
         // 24 teams over 3 rounds give (24 - 1) * 3 = 69 matchdays, more than the 46 allowed. Each
         // value alone is in range; only the pair fails.
         t.At(r, "m_iSize") = "24";
         t.At(r, "m_s8Rounds") = "3";
     },
     "size 24 and 3 rounds give 69 matchdays, at most 46 fit"},
    {"UnknownCompetition", [](TEditableTable& t) { t.At(0, "competition") = "4294967295"; },
     "(competition): no competition with the id 4294967295 in country 18"},
    {"RootIsNotImportable", [](TEditableTable& t) { t.At(0, "competition") = std::to_string(18u << 24); },
     "no competition with the id 301989888 in country 18"},
};

class CompetitionRefusal : public ::testing::TestWithParam<TCompetitionRefusal> {};

TEST_P(CompetitionRefusal, NothingIsWritten)
{
    TempDir dir;
    const std::string install = CopyInstall(dir, "install");
    const auto before = DatabaseBytes(install);
    const std::string file = dir.File("competitions.csv");
    ASSERT_EQ(KoraDb(dir, "export " + install + " --table competitions --country 18 --out " + file).exitCode, 0);
    TEditableTable table(ReadBytes(file));
    // A good change in the same file is not written either.
    table.At(FirstRowOfKind(table, 1), "m_aszName[0]") = "Erste Liga";
    GetParam().edit(table);
    WriteBytes(file, table.Csv());

    const TRun imported = KoraDb(dir, "import " + install + " " + file);
    EXPECT_EQ(imported.exitCode, 1);
    EXPECT_NE(imported.err.find(GetParam().message), std::string::npos) << imported.err;
    EXPECT_NE(imported.err.find("nothing was written"), std::string::npos) << imported.err;
    EXPECT_EQ(ChangedLines(before, DatabaseBytes(install)), (std::map<std::string, std::vector<std::string>>()));
}

INSTANTIATE_TEST_SUITE_P(Cases, CompetitionRefusal, ::testing::ValuesIn(kCompetitionRefusals),
                         [](const ::testing::TestParamInfo<TCompetitionRefusal>& row) { return row.param.name; });

// Size and rounds reshape the fixture list, as the league editor does; other fields
// of the node stay.
TEST(ImportCompetitions, SizeAndRoundsTogether)
{
    TLoaded loaded(kSample);
    TExchangeTable exported;
    std::string error;
    ASSERT_TRUE(BuildExchangeTable(*loaded.world, EExchangeTable::Competitions, 18, exported, error)) << error;
    TEditableTable table(WriteExchangeCsv(exported));
    const size_t r = FirstRowOfKind(table, 1);
    const CompetitionId id = static_cast<CompetitionId>(std::stoul(table.At(r, "competition")));
    // Smaller first in the row's order, then more rounds: only the pair is checked.
    table.At(r, "m_iSize") = "10";
    table.At(r, "m_s8Rounds") = "4";
    const TImportPlan plan = PlanImport(*loaded.world, table.Csv());
    ASSERT_TRUE(plan.m_aProblems.empty()) << plan.m_aProblems.front().m_strMessage;
    const std::string teams = table.At(r, "m_au32Team");
    ApplyImport(*loaded.world, plan);
    const auto* league = loaded.world->Competitions().FindAs<CDBLeague>(id);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->GetSize(), 10);
    EXPECT_EQ(league->GetRounds(), 4);
    // 10 teams over 4 rounds give (10 - 1) * 4 = 36 matchdays. The fixture has one row per
    // matchday and 10 / 2 = 5 matches in each.
    EXPECT_EQ(league->GetMatchdayCount(), 36);
    EXPECT_EQ(league->Fixture().Rows(), 36);
    EXPECT_EQ(league->Fixture().Columns(), 5);
    TExchangeTable after;
    ASSERT_TRUE(BuildExchangeTable(*loaded.world, EExchangeTable::Competitions, 18, after, error));
    // The team list is exported exactly as before, so reshaping the fixture leaves the league's
    // teams untouched.
    EXPECT_EQ(after.m_aRows[r][table.Column("m_au32Team")], teams);
}

}  // namespace
