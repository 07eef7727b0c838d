// kora-db search and duplicates on the bundled installation, against the core.
#include "KoraDbRun.h"

#include "common/Language.h"
#include "common/Text.h"
#include "tools/PlayerDoubles.h"
#include "tools/PlayerSearch.h"
#include "world/Installation.h"
#include "world/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both the CLI and the in-process core read this same bundled installation, so their results can
// be compared directly.
const std::string kInstall = std::string(KORA_SOURCE_DIR) + "/data/install";

// Splits on '\n' and keeps only newline-terminated lines: "a\nb\n" gives {"a","b"}, "a\nb" gives
// {"a"}, and "" gives an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t s = 0, e;
    while ((e = text.find('\n', s)) != std::string::npos) {
        lines.push_back(text.substr(s, e - s));
        s = e + 1;
    }
    return lines;
}

class SearchCli : public ::testing::Test {
protected:
    // The world is loaded once and shared by every test in the suite, so tests must only read it.
    static void SetUpTestSuite()
    {
        world = new TCompleteWorld();
        LoadInstallation(*world, kInstall);
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static TCompleteWorld* world;
    TempDir dir;
};
TCompleteWorld* SearchCli::world = nullptr;

TEST_F(SearchCli, FindsWhatTheCoreFinds)
{
    struct Case {
        const char* args;
        TSearchCriteria criteria;
        bool finds;  // the bundled data has players it matches
    };
    const Case cases[] = {
        {"'m*'", {"", "M*", ""}, true},
        {"--first-name 'a*' --last-name '*e*'", {"A*", "*E*", ""}, true},
        {"--nickname '*'", {"", "", "*"}, false},
        {"'?" "?" "?" "?" "?'", {"", "?" "?" "?" "?" "?", ""}, true},
    };
    for (const Case& c : cases) {
        const TRun run = KoraDb(dir, "search " + kInstall + " " + c.args);
        EXPECT_EQ(run.exitCode, 0) << c.args << run.err;
        std::vector<std::string> want;
        for (const TSearchHit& hit : SearchPlayers(*world, c.criteria)) {
            const TSearchRow row = MakeSearchRow(*world, hit, GetDatabaseLanguage());
            std::string line;
            // Each expected line joins the columns with tabs and converts every cell from
            // Windows-1252 to UTF-8, so the CLI must print them in this column order.
            for (size_t k = 0; k < SEARCHCOL_COUNT; ++k)
                line += (k ? "\t" : "") + Win1252ToUtf8(row.m_astrText[k]);
            want.push_back(line);
        }
        // Guards against a vacuous pass: two empty lists would also compare equal.
        EXPECT_EQ(!want.empty(), c.finds) << c.args;
        EXPECT_EQ(Lines(run.out), want) << c.args;
    }
    // Without a pattern nothing is found, and that is no failure.
    const TRun none = KoraDb(dir, "search " + kInstall);
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
}

TEST_F(SearchCli, JsonCarriesTheIds)
{
    const auto hits = SearchPlayers(*world, {"", "M*", ""});
    ASSERT_FALSE(hits.empty());
    const TRun run = KoraDb(dir, "search " + kInstall + " 'm*' --json");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.front(), '[');
    // The first hit's ids must open a JSON object with exactly this key order and spacing.
    EXPECT_NE(run.out.find(StrFormat("{\"person_id\": %u, \"club_id\": %u", hits[0].m_uPersonId,
                                     hits[0].m_uClubId)),
              std::string::npos);
    size_t objects = 0;
    // Searching from p + 1 moves past each match; the count of "person_id" keys must equal the
    // number of core hits.
    for (size_t p = run.out.find("\"person_id\""); p != std::string::npos; p = run.out.find("\"person_id\"", p + 1))
        ++objects;
    EXPECT_EQ(objects, hits.size());
    // No matches still prints a JSON array, "[]" plus a newline.
    EXPECT_EQ(KoraDb(dir, "search " + kInstall + " 'zzzz*' --json").out, "[]\n");
}

TEST_F(SearchCli, DuplicatesAsTheCoreFindsThem)
{
    // The empty braces pass default options; the CLI is expected to print one line per pair.
    const auto pairs = FindDoublePairs(*world, CollectDoubleEntries(*world), {});
    const TRun run = KoraDb(dir, "duplicates " + kInstall);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), pairs.size());
    // Only the exit code and the opening bracket are checked, not the pairs for country 1.
    const TRun json = KoraDb(dir, "duplicates " + kInstall + " --country 1 --json");
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_EQ(json.out.front(), '[');
}

TEST_F(SearchCli, BadUsageAndMissingDatabase)
{
    const char* bad[] = {
        "search",
        "search INST --first-name",
        "search INST --bogus",
        "search INST a b",
        "duplicates",
        "duplicates INST --country",
        "duplicates INST --country 0",
        "duplicates INST --country 207",
        "duplicates INST --country x1",
    };
    // args is taken by value so that INST can be replaced in place. Every usage error must exit
    // with 2; country 0 and 207 are rejected, while 1 is accepted above.
    for (std::string args : bad) {
        const size_t at = args.find("INST");
        if (at != std::string::npos)
            args.replace(at, 4, kInstall);
        EXPECT_EQ(KoraDb(dir, args).exitCode, 2) << args;
    }
    // A database path that does not exist also gives exit code 2, the same as a usage error.
    EXPECT_EQ(KoraDb(dir, "search " + dir.File("nowhere") + " 'm*'").exitCode, 2);
    EXPECT_EQ(KoraDb(dir, "duplicates " + dir.File("nowhere")).exitCode, 2);
}

}  // namespace
