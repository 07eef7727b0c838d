// Runs kora-db check on installation folders and reads what it prints and writes.
#include "common/FileUtil.h"

#include "KoraDbRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

// Prefixes the check command to args and runs it through KoraDb in dir, returning the exit code
// with captured standard output and error.
TRun Check(const TempDir& dir, const std::string& args)
{
    return KoraDb(dir, "check " + args);
}

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// The world fixture as an installation, with the bundled report template.
void MakeInstall(const TempDir& dir)
{
    fs::create_directories(dir.Path() / "inst");
    // The world test data becomes inst/database, with the report template copied beside it, as the
    // check expects of an installation folder.
    fs::copy(std::string(KORA_TEST_DATA_DIR) + "/world", dir.Path() / "inst" / "database");
    fs::copy_file(std::string(KORA_SOURCE_DIR) + "/data/install/ReportTemplate.html",
                  dir.Path() / "inst" / "ReportTemplate.html");
}

}  // namespace

TEST(CheckCli, PrintsTheReportAndExportsIt)
{
    TempDir dir;
    MakeInstall(dir);
    const std::string inst = dir.File("inst");
    const TRun run = Check(dir, inst + " --html " + dir.File("r.html") + " --json " + dir.File("r.json"));
    // Exit code 1 marks a report that holds errors; a clean world gives 0, and usage, load or
    // export failures give 2.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(run.out.starts_with("Analisi database\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "\n[category] Club (0 successi, 2 avvertimenti, 0 errori, 0 informazioni)\n"));
    EXPECT_TRUE(Has(run.out, "\n    [warning] KF Tirana: La squadra ha meno di 14 giocatori / "));
    // Every entry ends with where it belongs: country, club and the country's file.
    const std::string file = ResolvePathNoCase(inst + "/database/Country1.sav");
    // The file name is resolved without regard to case, so the expected text matches whatever
    // spelling the file has on disk.
    EXPECT_TRUE(Has(run.out, "Erjon Bogdani \xC3\xA8 uguale a Lorik Cana {Albania, " + file + "}\n")) << run.out;
    EXPECT_TRUE(Has(run.out, "si riferisce al passato {Albania, Dinamo Tirana, " + file + "}\n")) << run.out;
    // Indentation follows depth: a category line starts at column 0, a country's entry two spaces
    // in, a club's four and an entry below a club six.
    EXPECT_TRUE(Has(run.out, "\n      [error] Klodian Duro: \xC3\x88 stato selezionato un club non valido per il prestito"));
    // The league of the fixture has neither fixture list nor calendar.
    EXPECT_TRUE(Has(run.out, "\n  [error] Albania: Campionato: Categoria Superiore - Calendario non completo! / "
                             "Campionato: Categoria Superiore - stagione: 2006/2007 - Calendario non completo! / "));
    // Totals close the output in the order errors, warnings, successes, infos; the JSON below
    // lists them the other way round.
    EXPECT_TRUE(run.out.ends_with("errors: 4\nwarnings: 2\nsuccesses: 0\ninfos: 0\n")) << run.out;

    const std::string html = ReadBytes(dir.File("r.html"));
    EXPECT_TRUE(html.starts_with("<!DOCTYPE html>"));
    EXPECT_TRUE(Has(html, "<title>Analisi database</title>"));
    // Standard output carries this letter as a two-byte sequence while the page writes it as a
    // single byte.
    EXPECT_TRUE(Has(html, "Erjon Bogdani \xE8 uguale a Lorik Cana"));  // the page is Windows-1252
    EXPECT_TRUE(Has(html, "RITYPE_ERROR"));
    EXPECT_TRUE(Has(html, "</html>"));
    // The page and the JSON name the same places as the text, an entry's below it.
    EXPECT_TRUE(Has(html, "Erjon Bogdani \xE8 uguale a Lorik Cana<br />\r\n{Albania, " + file + "}")) << html;
    EXPECT_TRUE(Has(html, "si riferisce al passato<br />\r\n{Albania, Dinamo Tirana, " + file + "}")) << html;

    const std::string json = ReadBytes(dir.File("r.json"));
    EXPECT_TRUE(Has(json, "\"totals\": {\"info\": 0, \"success\": 0, \"warning\": 2, \"error\": 4}"));
    EXPECT_TRUE(Has(json, "\"title\": \"Klodian Duro\""));
    EXPECT_TRUE(Has(json, "\\r\\n"));
    // Several messages for one title are joined by CRLF in a single description, escaped as \r\n
    // in the JSON.
    EXPECT_TRUE(Has(json, "\"title\": \"Klodian Duro\", \"description\": \"\xC3\x88 stato selezionato un club non "
                          "valido per il prestito\\r\\nL'ultima data nel curriculum del giocatore si riferisce al "
                          "passato\", \"place\": \"Albania, Dinamo Tirana, " + file + "\"}")) << json;
    EXPECT_TRUE(Has(json, "\"place\": \"" + file + "\"}")) << json;  // the country's own entry

    // Filtering to errors drops warnings and the category that holds only warnings, but the exit
    // code still reports errors.
    const TRun errorsOnly = Check(dir, inst + " --severity error");
    EXPECT_EQ(errorsOnly.exitCode, 1);
    EXPECT_FALSE(Has(errorsOnly.out, "[warning]"));
    EXPECT_FALSE(Has(errorsOnly.out, "[category] Club"));
    EXPECT_TRUE(Has(errorsOnly.out, "[error] Lorik Cana"));
}

TEST(CheckCli, CleanWorldExitsZero)
{
    TempDir dir;
    const TRun run = Check(dir, std::string(KORA_SOURCE_DIR) + "/data/install");
    EXPECT_EQ(run.exitCode, 0) << run.out;
    // A clean installation prints only the title and zero totals, with no category lines.
    EXPECT_EQ(run.out, "Analisi database\nerrors: 0\nwarnings: 0\nsuccesses: 0\ninfos: 0\n");
}

TEST(CheckCli, BadUsageLoadFailuresAndFailedExports)
{
    TempDir dir;
    MakeInstall(dir);
    const std::string inst = dir.File("inst");
    // Each of these exits 2: no folder, --html without a file, an unknown severity, an extra
    // argument and a folder that does not exist.
    for (const std::string& args : {std::string(), inst + " --html", inst + " --severity loud", inst + " extra",
                                   dir.File("nowhere")})
        EXPECT_EQ(Check(dir, args).exitCode, 2) << args;

    // An export file that cannot be written: message 215, and what was there stays.
    fs::create_directories(dir.Path() / "taken");
    const TRun blocked = Check(dir, inst + " --html " + dir.File("taken"));
    EXPECT_EQ(blocked.exitCode, 2);
    EXPECT_TRUE(Has(blocked.err, "Rapporto errore durante l'esportazione"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "taken"));

    // Without a template: message 234 with its path, and no file.
    fs::remove(dir.Path() / "inst" / "ReportTemplate.html");
    const TRun noTemplate = Check(dir, inst + " --html " + dir.File("r.html"));
    EXPECT_EQ(noTemplate.exitCode, 2);
    EXPECT_TRUE(Has(noTemplate.err, "Impossibile aprire il file ")) << noTemplate.err;
    EXPECT_TRUE(Has(noTemplate.err, "ReportTemplate.html"));
    // No report file is created when the template cannot be opened.
    EXPECT_FALSE(fs::exists(dir.File("r.html")));
}
