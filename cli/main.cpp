/*
 * Routes kora-db's command line to one command handler. kCommands holds each command's name,
 * summary, help text and handler. main looks up the first argument there, answers the general and
 * per-command help itself, and otherwise passes the remaining arguments to the handler, whose
 * result becomes the process exit code. PrintUsage builds the general help from the same table, so
 * one row both lists a command and makes it reachable.
 */
#include "cli/Command.h"

#include "common/ExitMemory.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Row order is both the order of the command list in PrintUsage and the lookup order in main.
// Names are matched exactly and case-sensitively. Each usage text is written verbatim by "kora-db
// <command> --help", so it must carry its own final newline. A handler declared in Command.h is
// reachable only through a row here.
const TCliCommand kCommands[] = {
    {"version", "print the program version",
     "Usage: kora-db version\n"
     "\n"
     "Prints the program version.\n",
     RunVersion},
    {"startup-words", "show what the editor's start-up makes of a command line",
     "Usage: kora-db startup-words [WORD...]\n"
     "       kora-db startup-words --raw LINE\n"
     "\n"
     "Shows what the editor's start-up would do with a command line: its words,\n"
     "console build or interactive run, console language, build flags (hex), the\n"
     "\"path\" directory, the modes, the database language and the mapping files\n"
     "it would move aside. Nothing is changed.\n"
     "\n"
     "WORD...    the words after the program (program word: kora-editor)\n"
     "--raw LINE the whole raw command line, program path first, split as the\n"
     "           start-up splits it (quotes, 64 words of 63 characters)\n"
     "\n"
     "The installation is $KORA_INSTALL_DIR, else the current directory.\n",
     RunStartupWords},
    {"info", "load an installation's database and count what it holds",
     "Usage: kora-db info INSTALL\n"
     "\n"
     "Loads the database folder of the installation INSTALL and prints \"key: value\"\n"
     "lines: countries (country files read), complete_countries, clubs,\n"
     "national_teams, players, staff, free_agents, referees, stadiums, leagues,\n"
     "cups, pools. The messages of the load go to standard error.\n",
     RunInfo},
    {"save", "load an installation's database and save it again",
     "Usage: kora-db save INSTALL [--to DIR] [--no-backup] [--force]\n"
     "\n"
     "Loads the database folder of the installation INSTALL and saves it as the\n"
     "editor does: in place, or into DIR (created when missing; countries.sav and\n"
     "Assessment.sav are copied along). The files are replaced all together, only\n"
     "once every one was written completely; otherwise none is. The installation\n"
     "(and DIR) is locked while the command runs: a second writer waits a few\n"
     "seconds, then fails naming the holder. Before any file is replaced, the files\n"
     "the save replaces are copied into the restore point backup/YYYYMMDD-HHMMSS/ of\n"
     "the target folder (the newest 5 are kept); when that copy fails nothing is\n"
     "written. --no-backup saves without a restore point.\n"
     "\n"
     "A damaged database: what the load could not take as it stood is listed on\n"
     "standard error (file, line, what was done). A save in place then refuses and\n"
     "writes nothing, unless --force: then the damaged files are replaced with\n"
     "what was loaded. A file that could not be read at all is never replaced; its\n"
     "country is left out of the save with a message. With --to the original is\n"
     "not touched, so no --force is needed.\n"
     "\n"
     "Exit code: 0 saved from a clean load; 1 when the load reported problems, the\n"
     "save was refused, another writer holds the lock, or the restore point or any\n"
     "file could not be written; 2 when the database cannot be loaded at all or on\n"
     "bad usage.\n"
     "Questions of the load are not asked: each takes its default answer, which\n"
     "is printed with the question.\n",
     RunSave},
    {"master", "build the game's master file from an installation's database",
     "Usage: kora-db master INSTALL [--language N] [--ps2] [--out FILE]\n"
     "\n"
     "Loads the database folder of the installation INSTALL and writes the game's\n"
     "master file as the console build does: \"Master.dat\" in the database folder\n"
     "(\"Master<N>.dat\" with --ps2), or FILE. The names files come from the\n"
     "database folder, the cup allocations from \"script/CupAlloc.txt\".\n"
     "\n"
     "--language N  build language 0..4 (German, English, French, Spanish, Italian)\n"
     "--ps2         the single-language form\n"
     "--out FILE    write here instead\n"
     "\n"
     "A names file or GUIColors.txt that is missing is said on standard error; the\n"
     "file is still built without it.\n"
     "\n"
     "Prints the path and size of the file. Exit code 1 when the load reported\n"
     "problems (the file is still written), or when nothing was written:\n"
     "\"No completed countries\" when no country is complete, a message on standard\n"
     "error otherwise; a master file already there is left as it was. Exit code 2\n"
     "when the database cannot be loaded at all.\n",
     RunMaster},
    {"dump-master", "check a master file and summarise what it holds",
     "Usage: kora-db dump-master FILE\n"
     "\n"
     "Reads the master file FILE and checks it: the \"BFDB\" header, the version,\n"
     "the body size and checksum, every section of the body and the length that\n"
     "every country and club block carries. Prints the countries with their clubs,\n"
     "persons, referees and pool entries, and the number of names per name table.\n"
     "Exit code: 0 when everything adds up, 1 with a message naming the place when\n"
     "anything does not, 2 when FILE cannot be read at all or on bad usage.\n",
     RunDumpMaster},
    {"scripts", "read an installation's script folder and count what it defines",
     "Usage: kora-db scripts INSTALL\n"
     "\n"
     "Reads the script folder of the installation INSTALL as the editor does: the\n"
     "international competitions (EuropeanCup.txt, SouthAmCup.txt, QualiEC.txt,\n"
     "WC.txt), the cup types of CupAlloc.txt and every league system Lg<n>.txt, and\n"
     "prints \"key: value\" lines: international_nodes, marked_days <file> (days of\n"
     "each international file that carry a mark), cup_allocations, and\n"
     "league_system <n> (nodes of each script). The messages go to standard error.\n"
     "\n"
     "Exit code: 0 without messages, 1 when there was any, 2 when there is no script\n"
     "folder or on bad usage.\n",
     RunScripts},
    {"check", "look through an installation's database for problems",
     "Usage: kora-db check INSTALL [--html FILE] [--json FILE] [--severity LEVEL]\n"
     "\n"
     "Loads the database folder of the installation INSTALL and runs the database\n"
     "problem tool over it. Prints the report as text, one line per category and\n"
     "entry with its type, then the counts per type. Every entry names its place\n"
     "(country, club, the country's file): in braces after it in the text and the\n"
     "HTML page, as \"place\" in the JSON.\n"
     "\n"
     "--html FILE      export the report through the installation's ReportTemplate.html\n"
     "--json FILE      write the report tree as JSON\n"
     "--severity LEVEL print only entries of LEVEL or worse: info (default), success,\n"
     "                 warning, error\n"
     "\n"
     "Exit code: 0 without errors, 1 when the report holds errors or the load\n"
     "reported problems (listed on standard error with file and line), 2 on bad\n"
     "usage, a database that cannot be loaded or an export that fails.\n",
     RunCheck},
    {"league-system", "switch a country to a generic pyramid or a league-system script",
     "Usage: kora-db league-system INSTALL --country N (--scheme NAME | --script N)\n"
     "                             [--relegation a,b,c,d,e]\n"
     "\n"
     "Rebuilds the leagues of country N (1..206) as the generic scheme NAME (\"1-2\",\n"
     "\"1-1-3-9\" ...) with the given teams relegated from each league per level, or\n"
     "loads script/Lg<N>.txt (--script 0 drops a script and leaves no leagues). Pools\n"
     "and level names are made anew and the database is saved. A count the scheme\n"
     "cannot share out evenly becomes 0.\n"
     "\n"
     "Exit code: 0 done (or nothing to change) from a clean load, 1 when the load\n"
     "reported problems (the damaged files are kept as they are), no such scheme,\n"
     "script or country competitions, or a failed save, 2 when the database cannot\n"
     "be loaded at all or on bad usage.\n",
     RunLeagueSystem},
    {"fixtures", "fill a country's leagues with the standard schedules",
     "Usage: kora-db fixtures INSTALL --country N [--league I]\n"
     "\n"
     "Gives every league of country N (or only league I) the standard schedule of\n"
     "its size and rounds and saves the database. Sizes 8 to 24 have one.\n"
     "\n"
     "Exit code: 0 done from a clean load, 1 when the load reported problems (the\n"
     "damaged files are kept as they are), a league could not be filled or the save\n"
     "failed, 2 when the database cannot be loaded at all or on bad usage.\n",
     RunFixtures},
    {"generate-world", "write a whole installation with a generated world",
     "Usage: kora-db generate-world --out DIR [--scale small|full] [--seed N] [--from INSTALL]\n"
     "\n"
     "Writes into DIR a whole installation: the install-side files of INSTALL\n"
     "(countries.sav, the names files, GUIColors.txt, database/ita, script/,\n"
     "ReportTemplate.html) and a generated database saved as the editor saves it:\n"
     "league systems with pools, schedules and calendars, a national cup, clubs with\n"
     "invented names, kits and stadiums, squads, staff, referees, youth pools and\n"
     "national coaches. Files already in DIR are replaced.\n"
     "\n"
     "--scale small  eight complete countries with small leagues (default)\n"
     "--scale full   about 60 complete countries, 3,000 clubs and 75,000 persons\n"
     "--seed N       the same seed gives the same bytes (default 2007)\n"
     "--from INSTALL the installation to copy from: $KORA_INSTALL_DIR, else the\n"
     "               current directory\n"
     "\n"
     "Exit code: 0 done, 1 when a source file is missing or a file cannot be\n"
     "written, 2 when there is no folder INSTALL or on bad usage.\n",
     RunGenerateWorld},
    {"import-clubs", "update the clubs of a league from another copy of the country file",
     "Usage: kora-db import-clubs INSTALL --country N --league I --from FILE\n"
     "\n"
     "Every club of league I of country N that FILE (a Country<N>.sav) also holds\n"
     "takes its data from there: names, contacts, finances, statistics, honours,\n"
     "stadium, kit, badge. Squads stay as they are; reserve teams are skipped. The\n"
     "database is saved when a club was updated.\n"
     "\n"
     "Exit code: 0 done from a clean load, 1 when the load reported problems (the\n"
     "damaged files are kept as they are), FILE cannot be read or is not that\n"
     "country's file, or the save failed, 2 when the database cannot be loaded at\n"
     "all or on bad usage.\n",
     RunImportClubs},
    {"search", "find players by name patterns, as the editor's player search does",
     "Usage: kora-db search INSTALL [PATTERN] [--first-name P] [--last-name P]\n"
     "                      [--nickname P] [--json]\n"
     "\n"
     "Lists every club member (clubs of countries 1..206, in that order) and then\n"
     "every free agent whose names match all the patterns given. PATTERN is the\n"
     "last-name pattern (like --last-name). Patterns are upper-cased and compared\n"
     "with the upper-cased name over its whole length: '*' matches any run of\n"
     "characters, '?' exactly one. --nickname matches the nickname, or, when that\n"
     "is empty or does not match, the pseudonym. Without any pattern nothing is\n"
     "found. One line per player, tab-separated: first name, last name, pseudonym,\n"
     "position, date of birth, club, country (a free agent: no club, his\n"
     "nationality); --json gives an array of objects with the ids as well.\n"
     "\n"
     "Exit code: 0 from a clean load (also when nothing is found), 1 when the load\n"
     "reported problems, 2 when the database cannot be loaded at all or on bad\n"
     "usage.\n",
     RunSearch},
    {"duplicates", "list pairs of club players with the same name",
     "Usage: kora-db duplicates INSTALL [--country N] [--same-birth-date] [--json]\n"
     "\n"
     "Sorts every club player of the world (national teams left out) by last and\n"
     "first name and lists each pair of neighbours whose names are equal letter for\n"
     "letter, as the editor's duplicate list does: three equal names give two\n"
     "pairs. --country N keeps the pairs with a player from country N;\n"
     "--same-birth-date the pairs born on the same day. One line per pair,\n"
     "tab-separated: name, club 1, club 2, date of birth 1 and 2, position 1 and 2;\n"
     "--json gives an array of objects with the two person ids as well.\n"
     "\n"
     "Exit code: 0 from a clean load, 1 when the load reported problems, 2 when\n"
     "the database cannot be loaded at all or on bad usage.\n",
     RunDuplicates},
    {"export", "write a table of records as CSV or JSON",
     "Usage: kora-db export INSTALL --table T [--country N] [--format csv|json] [--out FILE]\n"
     "\n"
     "Writes one row (CSV) or one object (JSON) per record of table T: players,\n"
     "staff, free-agents, clubs, referees, stadiums, countries (their own\n"
     "settings) or competitions (the leagues, relegation competitions, pools and\n"
     "cups a country's file keeps). Every field of the record is a column named\n"
     "after the field (m_u8Height, m_aszName[0], ...; a field another kind of\n"
     "competition has is empty), led by the keys that locate it: country and club\n"
     "for persons (the id is m_iId), country for clubs (id m_iId) and countries,\n"
     "country and referee (its number from 1) or stadium (its number), country and\n"
     "competition (its id) for competitions. --country N\n"
     "keeps the records of one country (free agents: of that nationality). Texts are\n"
     "UTF-8; CSV follows RFC 4180 with CR LF line ends. Without --out the table goes\n"
     "to standard output. docs/exchange.md describes the formats.\n"
     "\n"
     "Exit code: 0 written from a clean load; 1 when the load reported problems or\n"
     "the table could not be written; 2 when the database cannot be loaded or on bad\n"
     "usage.\n",
     RunExport},
    {"import", "apply the changed fields of an exported table",
     "Usage: kora-db import INSTALL FILE [--dry-run]\n"
     "\n"
     "Reads FILE, a table written by export (CSV or JSON, with or without a\n"
     "byte-order mark), and applies every field whose value differs from the record\n"
     "the row names. Each changed value is checked against the range the editor\n"
     "allows; texts must fit their field and be writable in Windows-1252. Keys and\n"
     "squads (m_iId, m_iClub, m_u8StaffKind, members) cannot be changed, nor can a\n"
     "competition's ids, links, kind, level, teams, calendars, fixture list and\n"
     "instructions. A new league size or number of rounds empties the league's\n"
     "fixture list, as the league editor does. Every refused\n"
     "value, unknown record and unknown column is listed with its line and column,\n"
     "and then nothing at all is written. Otherwise the changes are one save of the\n"
     "database, with a restore point (backup/YYYYMMDD-HHMMSS/); --dry-run lists them\n"
     "and writes nothing. The installation is locked while the command runs.\n"
     "\n"
     "Exit code: 0 applied (or nothing to apply) from a clean load; 1 when anything\n"
     "was refused, the save failed, another writer holds the lock or the load\n"
     "reported problems; 2 when FILE or the database cannot be read or on bad usage.\n",
     RunImport},
    {"diff", "list what differs between two installations",
     "Usage: kora-db diff A B [--json]\n"
     "\n"
     "Loads both databases and lists, record by record and field by field, what\n"
     "was added, removed or changed from A to B: per country its clubs, referees\n"
     "and stadiums and then its own settings, then persons, the list of persons\n"
     "without a club, competitions, rules, instructions and international days.\n"
     "Records are matched by their ids: clubs by club id, persons by person id,\n"
     "competitions by competition id, referees by their place in the country's\n"
     "list and stadiums by their number; nothing is matched by name. A save numbers\n"
     "the clubs of a country 1..n again when a club was deleted, so after such a\n"
     "save the clubs behind the gap show as changed (each compared with the club\n"
     "that had its id before), the last one as removed, and every reference to\n"
     "them in persons as changed. Competitions are compared by the fields of the\n"
     "competitions table; rules, instructions and international days are named\n"
     "as changed without their fields; a country\n"
     "whose other lists or competition data differ says so. --json writes the\n"
     "list as JSON.\n"
     "\n"
     "Exit code: 0 when the databases are equal, 1 when they differ (or a load\n"
     "reported problems), 2 when either cannot be loaded or on bad usage.\n",
     RunDiff},
    {"patch", "make or apply a change package",
     "Usage: kora-db patch create A B --out P\n"
     "       kora-db patch apply INSTALL P [--dry-run]\n"
     "\n"
     "create writes the differences from A to B as a change package P (JSON, see\n"
     "docs/exchange.md): the old and new value of every changed field of clubs,\n"
     "referees, stadiums, persons, a country's own settings and the settings of\n"
     "its competitions, every field of an added or removed record, and the list of\n"
     "persons without a club. Differences a package cannot carry (a country's other\n"
     "lists and competition data, added or removed competitions and their ids,\n"
     "links, teams and lists, rules) are listed and nothing is written.\n"
     "\n"
     "apply checks that every record exists (or, when added, does not) and that\n"
     "every field still holds the value the package expects; every conflict is\n"
     "listed and then nothing is changed. Otherwise all changes are one save with a\n"
     "restore point; --dry-run checks and writes nothing. The installation is\n"
     "locked while the command runs.\n"
     "\n"
     "Exit code: 0 done from a clean load; 1 on a conflict, a difference a package\n"
     "cannot carry, a failed write or save, a held lock or a load with problems;\n"
     "2 when an input cannot be read or on bad usage.\n",
     RunPatch},
};

// Prints the general help to the given stream: stdout when help was asked for, stderr when it
// accompanies a usage error, so the stream matches the exit code the caller returns.
void PrintUsage(FILE* out)
{
    std::fputs("Usage: kora-db <command> [options]\n\nCommands:\n", out);
    // Names are padded to 15 characters, so "version" gets eight blanks before the separating
    // blank and the summaries line up. The longest name, "generate-world", has 14 characters; a
    // name of 16 or more would push its summary out of line.
    for (const TCliCommand& c : kCommands)
        std::fprintf(out, "  %-15s %s\n", c.m_szName, c.m_szSummary);
    // The footer states the exit-code rules for all commands. In Command.h, bad usage and an
    // unloadable input share the value 2, so both show up as the same exit code.
    std::fputs("\nRun 'kora-db <command> --help' for the options of a command.\n"
               "\n"
               "Exit codes of every command: 0 clean; 1 when what it read (database,\n"
               "scripts, master file, source installation) was loaded with reported\n"
               "problems (file, line and what was done, on standard error) or the\n"
               "command itself failed (for diff: the databases differ); 2 when its\n"
               "input cannot be loaded at all (no database folder, no country file read,\n"
               "no script folder, an unreadable master file, no source installation) or\n"
               "on bad usage.\n",
               out);
}

}  // namespace

// The exit code is either a usage code decided here before any handler runs, or the value the
// chosen handler returns.
int main(int argc, char** argv)
{
    // Every command ends the process: what it loaded is left to the system.
    SetLeaveMemoryAtExit(true);
    // With no command word at all, the help goes to stderr and the exit code is 2, so a bare
    // "kora-db" in a script reads as a failed call.
    if (argc < 2) {
        PrintUsage(stderr);
        return kExitUsage;
    }
    const std::string cmd = argv[1];
    // The three help spellings are recognised only as the first word. They print to stdout and
    // exit 0, unlike the error paths.
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        PrintUsage(stdout);
        return kExitOk;
    }
    // "--version" is accepted only as the first word and calls the version handler with no
    // arguments, so later words are ignored. "kora-db --version x" prints the version, whereas
    // "kora-db version x" is a usage error.
    if (cmd == "--version")
        return RunVersion({});
    // A linear search: the first row whose name equals the word runs, so a later row with the same
    // name would never be reached.
    for (const TCliCommand& c : kCommands) {
        if (cmd != c.m_szName)
            continue;
        // The handler sees only what follows the command word. For "kora-db save DIR --force" it
        // gets {"DIR", "--force"}.
        std::vector<std::string> args(argv + 2, argv + argc);
        // Per-command help is recognised only directly after the command word, and only as --help
        // or -h. Elsewhere it reaches the handler as an ordinary argument, so save takes "kora-db
        // save DIR --help" as a second folder and refuses it as unexpected.
        if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
            std::fputs(c.m_szUsage, stdout);
            return kExitOk;
        }
        return c.m_pfnRun(args);
    }
    // An unknown command word is named on stderr, followed by the full help, with exit code 2.
    std::fprintf(stderr, "kora-db: unknown command '%s'\n", cmd.c_str());
    PrintUsage(stderr);
    return kExitUsage;
}
