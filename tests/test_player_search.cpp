/*
 * Tests player search and duplicate finding over a small world. A pattern matcher anchors to the
 * whole text, with '*' for any run and '?' for one byte. Names and criteria are both upper-cased,
 * so matching ignores case. SearchPlayers walks country by country and club by club, then the free
 * agents, and reports hits to a callback that can cancel. CPlayerSearchWorker runs the same search
 * on a thread and hands over hits in portions through Take. The duplicate tools collect club
 * players, pair neighbouring equal names, then turn pairs into rows for export or removal.
 */
#include "common/Date.h"
#include "tools/PlayerDoubles.h"
#include "tools/PlayerSearch.h"
#include "world/World.h"

#include "TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// One matcher case: the text, the pattern, and whether they should match.
struct MatchCase {
    const char* text;
    const char* pattern;
    bool match;
};

TEST(PlayerSearchMatch, PatternsOverTheWholeText)
{
    // An empty pattern matches only empty text, and '*' also matches an empty run.
    const MatchCase cases[] = {
        {"MILLER", "M*R", true},
        {"MR", "M*R", true},
        {"MILLERS", "M*R", false},
        {"MILLER", "MILLER", true},
        {"MILLER", "MILLE", false},     // the whole text, not a prefix
        {"MILLER", "ILLER", false},     // nor a suffix
        {"MILLER", "*ILL*", true},
        {"MILLER", "*", true},
        {"", "*", true},
        {"", "", true},
        {"A", "", false},
        {"", "?", false},
        {"MAX", "M?X", true},
        {"MX", "M?X", false},           // "?" needs exactly one character
        {"MAAX", "M?X", false},
        {"MAAX", "M??X", true},
        {"ABCABCABD", "*ABD", true},    // the star has to give back what it took
        {"ABCABCABD", "A*C*D", true},
        {"ABCABCABE", "A*C*D", false},
        {"AB", "**A**B**", true},
        {"A?B", "A?B", true},
        {"M\xDCLLER", "M\xDC*", true},  // accented letters match themselves
        {"MULLER", "M\xDC*", false},
        {"M\xDCLLER", "M?LLER", true},  // one byte, one character
    };
    // Each failure message prints the text and pattern that disagree.
    for (const MatchCase& c : cases)
        EXPECT_EQ(MatchPattern(c.text, c.pattern), c.match) << "'" << c.text << "' ~ '" << c.pattern << "'";
}

TEST(PlayerSearchMatch, ManyStarsStayFast)
{
    // A naive recursive matcher takes exponential time on this.
    const std::string text(2000, 'A');
    std::string pattern;
    // The pattern is forty "*A" followed by a 'B' that the text never has. Every way of spreading
    // the stars must therefore fail, and the check bounds the time at two seconds.
    for (int i = 0; i < 40; ++i)
        pattern += "*A";
    pattern += "B";
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(MatchPattern(text, pattern));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(PlayerSearchMatch, UpperCasingOfTheCodePage)
{
    const std::pair<const char*, const char*> cases[] = {
        {"miller", "MILLER"},
        {"M\xFCller", "M\xDCLLER"},                        // ü -> Ü
        {"\xE0\xE9\xEE\xF5\xF1\xE7\xF8\xFE", "\xC0\xC9\xCE\xD5\xD1\xC7\xD8\xDE"},
        {"\xF7", "\xF7"},                                   // division sign has no capital
        {"\xDF", "\xDF"},                                   // ß stays
        {"\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},            // š œ ž ÿ
        {"123 -'.", "123 -'."},
    };
    // Every case passes its input string through UpperCase1252 and compares the result byte for
    // byte.
    for (const auto& [in, out] : cases)
        EXPECT_EQ(UpperCase1252(in), out) << in;
}

TEST(PlayerSearchMatch, CriteriaAreUpperCasedAndCut)
{
    // The fields are first name, last name and pseudonym, in that order. The 200-character last
    // name is longer than the limit.
    TSearchCriteria c{"m\xFC*", std::string(200, 'x'), ""};
    const TSearchCriteria n = c.Normalised();
    EXPECT_EQ(n.m_strFirstName, "M\xDC*");
    // The cut keeps SEARCH_CRITERION_MAX characters, upper-cased.
    EXPECT_EQ(n.m_strLastName, std::string(SEARCH_CRITERION_MAX, 'X'));
    EXPECT_TRUE(n.m_strPseudonym.empty());
}

// A small world: two countries, three clubs, a national team and free agents.
class SearchWorld : public ::testing::Test {
protected:
    // Country 1 ("Alpha") holds clubs a and b and the national team; country 2 ("Beta") holds club
    // c.
    void SetUp() override
    {
        std::strcpy(world.Country(1).m_aszName[0], "Alpha");
        std::strcpy(world.Country(2).m_aszName[0], "Beta");
        a = world.Country(1).AddClub();
        b = world.Country(1).AddClub();
        c = world.Country(2).AddClub();
        std::strcpy(a->m_aszName[0], "Aclub");
        std::strcpy(b->m_aszName[0], "Bclub");
        std::strcpy(c->m_aszName[0], "Cclub");
        national = &world.Country(1).EnsureNationalTeam();
    }

    // A non-zero staffKind makes staff. A birth of 0 falls back to 1 January 1980, and position 1
    // shows as "P" in rows.
    CPlayer& Add(CClub* club, const char* first, const char* last, const char* nick = "", const char* pseudo = "",
                 int32_t birth = 0, int staffKind = 0)
    {
        CPlayer* p = world.Persons().Create(0, static_cast<uint8_t>(staffKind), 1);
        std::strcpy(p->m_szFirstName, first);
        std::strcpy(p->m_szLastName, last);
        std::strcpy(p->m_szNickname, nick);
        std::strcpy(p->m_szPseudonym, pseudo);
        p->m_BirthDate = birth ? birth : DayNumber(1980, 1, 1);
        p->m_au8Position[0] = 1;
        if (club) {
            club->AddMember(p->m_iId);
            p->m_iClub = club->m_iId;
        } else {
            world.m_aWithoutClub.push_back(p->m_iId);
        }
        return *p;
    }

    // Keeps only the person ids, in the order SearchPlayers returned them.
    std::vector<uint32_t> Ids(const TSearchCriteria& criteria)
    {
        std::vector<uint32_t> ids;
        for (const TSearchHit& h : SearchPlayers(world, criteria))
            ids.push_back(h.m_uPersonId);
        return ids;
    }

    TCompleteWorld world;
    CClub* a = nullptr;
    CClub* b = nullptr;
    CClub* c = nullptr;
    CClub* national = nullptr;
};

TEST_F(SearchWorld, CriteriaOverTheWorld)
{
    const uint32_t miller = Add(a, "Tom", "Miller").m_iId;
    const uint32_t mr = Add(c, "Ann", "Mr").m_iId;
    const uint32_t millers = Add(b, "Tom", "Millers").m_iId;
    const uint32_t nick = Add(b, "Jo", "Silva", "Zico", "").m_iId;
    const uint32_t pseudo = Add(c, "Ed", "Santos", "", "Zico").m_iId;
    const uint32_t both = Add(a, "Al", "Costa", "Pel\xE9", "Zico").m_iId;  // nickname fails, pseudonym matches
    const uint32_t free = Add(nullptr, "Tim", "Moor").m_iId;
    const uint32_t coach = Add(a, "Max", "Mar", "", "", 0, 1).m_iId;

    struct Case {
        TSearchCriteria criteria;
        std::vector<uint32_t> ids;
    };
    // The third criterion matches either the nickname or the pseudonym. The coach appears under
    // "m*r" because the search does not exclude staff. The lower-case "millers" finds "Millers"
    // because both sides are compared upper-cased.
    const Case cases[] = {
        {{"", "", ""}, {}},                                // nothing asked, nothing found
        {{"", "m*r", ""}, {miller, coach, mr, free}},      // clubs of country 1 first, free agents last
        {{"t*", "m*r", ""}, {miller, free}},               // every criterion must match
        {{"", "", "zico"}, {nick, both, pseudo}},
        {{"", "", "pel?"}, {both}},                        // "?" takes the accented letter
        {{"", "", "pel"}, {}},
        {{"", "", "pel\xC9"}, {both}},
        {{"", "", "pel\xE9"}, {both}},                     // the criterion is upper-cased too
        {{"", "", "*"}, {nick, both, pseudo}},             // needs a non-empty nickname or pseudonym
        {{"", "millers", ""}, {millers}},
    };
    for (const Case& cs : cases) {
        std::vector<uint32_t> got = Ids(cs.criteria);
        std::vector<uint32_t> want = cs.ids;
        // Both lists are sorted, so each case checks membership only; the order is checked
        // separately below.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << cs.criteria.m_strFirstName << "/" << cs.criteria.m_strLastName << "/"
                             << cs.criteria.m_strPseudonym;
    }
    // Order: country by country, club by club, free agents at the end.
    const auto hits = SearchPlayers(world, {"", "m*r", ""});
    ASSERT_EQ(hits.size(), 4u);
    // The free agent comes last and carries club id 0.
    EXPECT_EQ(hits.back().m_uPersonId, free);
    EXPECT_EQ(hits.back().m_uClubId, 0u);
    // Mr is at index 2 because Miller and Mar in club a come first, and Millers in club b matches
    // neither criterion. Mr's club c belongs to country 2.
    EXPECT_EQ(hits[2].m_uPersonId, mr);
    EXPECT_EQ(hits[2].m_iCountry, 2);
}

TEST_F(SearchWorld, CancelStopsBeforeTheNextClub)
{
    Add(a, "A", "X");
    Add(b, "B", "X");
    std::atomic<bool> cancel{false};
    int seen = 0;
    // The callback overload returns whether the walk finished. Setting the cancel flag on the
    // first hit stops the walk before club b is read.
    const bool complete = SearchPlayers(world, {"", "X", ""}, [&](const TSearchHit&) {
        ++seen;
        cancel = true;
    }, &cancel);
    EXPECT_FALSE(complete);
    // Only club a's hit was delivered.
    EXPECT_EQ(seen, 1);
}

TEST_F(SearchWorld, RowsAndSorting)
{
    Add(a, "\xC9mile", "Zola", "", "", DayNumber(1975, 5, 2));
    Add(c, "adam", "Berg", "", "", DayNumber(1990, 12, 31));
    // Position 0 on the free agent shows as "-".
    Add(nullptr, "Bob", "Avery", "", "", DayNumber(1985, 7, 9)).m_au8Position[0] = 0;
    std::vector<TSearchRow> rows;
    // The pattern "*" matches all three first names, and the hits come in search order: Zola (club
    // a), Berg (club c), then Avery.
    for (const TSearchHit& h : SearchPlayers(world, {"*", "", ""}))
        rows.push_back(MakeSearchRow(world, h, 0));
    ASSERT_EQ(rows.size(), 3u);
    // Dates are shown as DD.MM.YYYY.
    EXPECT_EQ(rows[0].m_astrText[SEARCHCOL_BIRTH_DATE], "02.05.1975");
    EXPECT_EQ(rows[0].m_astrText[SEARCHCOL_CLUB], "Aclub");
    EXPECT_EQ(rows[0].m_astrText[SEARCHCOL_COUNTRY], "Alpha");
    EXPECT_EQ(rows[0].m_astrText[SEARCHCOL_POSITION], "P");
    EXPECT_EQ(rows[2].m_astrText[SEARCHCOL_POSITION], "-");
    // A free agent has an empty club column.
    EXPECT_EQ(rows[2].m_astrText[SEARCHCOL_CLUB], "");

    auto firstNames = [&] {
        std::string s;
        for (const auto& r : rows)
            s += r.m_astrText[SEARCHCOL_FIRST_NAME] + ",";
        return s;
    };
    SortSearchRows(rows, SEARCHCOL_FIRST_NAME, true);  // case and accents folded: adam, Bob, Émile
    EXPECT_EQ(firstNames(), "adam,Bob,\xC9mile,");
    SortSearchRows(rows, SEARCHCOL_FIRST_NAME, false);
    EXPECT_EQ(firstNames(), "\xC9mile,Bob,adam,");
    // The birth days are 1975, 1985 and 1990, which gives Émile, Bob, adam.
    SortSearchRows(rows, SEARCHCOL_BIRTH_DATE, true);  // by day, not by the text
    EXPECT_EQ(firstNames(), "\xC9mile,Bob,adam,");
    SortSearchRows(rows, SEARCHCOL_CLUB, true);
    // Bob's empty club sorts before "Aclub" and "Cclub".
    EXPECT_EQ(firstNames(), "Bob,\xC9mile,adam,");
}

TEST_F(SearchWorld, WorkerHandsOverEveryMatchInPortions)
{
    for (int i = 0; i < 50; ++i)
        Add(i % 2 ? a : c, "P", "X");
    // With a zero interval, the worker waits until each portion has been taken before going on.
    CPlayerSearchWorker worker(std::chrono::milliseconds(0));
    std::atomic<int> notified{0};
    // The fifty matches are split between club a and club c. The callback counts how often the
    // worker reports new hits.
    worker.Start(world, {"", "x", ""}, [&] { ++notified; });
    std::vector<TSearchHit> all;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The ten-second deadline turns a worker that never finishes into a failure rather than a hung
    // test.
    while (worker.Running() && std::chrono::steady_clock::now() < deadline) {
        for (const auto& h : worker.Take())
            all.push_back(h);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One more Take after the worker stops collects the last portion.
    for (const auto& h : worker.Take())
        all.push_back(h);
    EXPECT_FALSE(worker.Running());
    EXPECT_EQ(all.size(), 50u);
    // With a zero interval the worker waited for every portion to be taken.
    EXPECT_GT(notified.load(), 1);
}

TEST_F(SearchWorld, StoppingAWaitingWorkerEndsIt)
{
    Add(a, "P", "X");
    Add(b, "P", "X");
    Add(c, "P", "X");
    CPlayerSearchWorker worker(std::chrono::milliseconds(0));
    std::atomic<int> notified{0};
    worker.Start(world, {"", "x", ""}, [&] { ++notified; });
    // Nobody takes: the worker waits after the first match until stopped.
    while (notified == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The worker still counts as running while it waits for its first portion to be taken.
    EXPECT_TRUE(worker.Running());
    worker.Stop();
    // Stop returns only after the thread has ended, so Running is already false.
    EXPECT_FALSE(worker.Running());
    // Stopped, it looked at no further club.
    EXPECT_EQ(worker.Take().size(), 1u);
}

// ---- duplicates --------------------------------------------------------------------------

TEST_F(SearchWorld, DuplicatePairsOfNeighbours)
{
    // Default births are 1 January 1980, which is d1, so s1, s3 and the Garcias share a day.
    const int32_t d1 = DayNumber(1980, 1, 1), d2 = DayNumber(1981, 2, 2);
    const uint32_t s1 = Add(a, "John", "Smith", "", "", d1).m_iId;
    const uint32_t s2 = Add(c, "John", "Smith", "", "", d2).m_iId;
    const uint32_t s3 = Add(b, "John", "Smith", "", "", d1).m_iId;
    // This is the all-caps variant of the Smith name, which the comparison keeps apart from them.
    const uint32_t upper = Add(a, "JOHN", "SMITH").m_iId;  // sorts with them, is not theirs
    Add(a, "Jon", "Smith");
    Add(national, "John", "Smith");                        // national teams are left out
    Add(nullptr, "John", "Smith");                         // and free agents
    Add(b, "John", "Smith", "", "", 0, 1);                 // and staff
    const uint32_t r1 = Add(c, "Ra\xFAl", "Garc\xED" "a").m_iId;
    const uint32_t r2 = Add(c, "Ra\xFAl", "Garc\xED" "a").m_iId;
    Add(c, "Raul", "Garcia");                              // accents differ: no pair

    // Eight entries remain: s1, s2, s3, upper, Jon Smith, r1, r2 and Raul Garcia. National team,
    // free agent and staff are not collected.
    const auto sorted = CollectDoubleEntries(world);
    EXPECT_EQ(sorted.size(), 8u);
    auto pairIds = [&](const TDoubleFilter& f) {
        // Each pair is reduced to its two person ids.
        std::vector<std::pair<uint32_t, uint32_t>> ids;
        for (const TDoublePair& p : FindDoublePairs(world, sorted, f))
            ids.emplace_back(p.m_First.m_uPersonId, p.m_Second.m_uPersonId);
        return ids;
    };
    using Pairs = std::vector<std::pair<uint32_t, uint32_t>>;
    TDoubleFilter all;
    // A country or club filter keeps a pair when either person belongs to it. For example, {s3,
    // s2} passes the club b filter through s3 and the country 2 filter through s2.
    TDoubleFilter country2{TDoubleFilter::Country, 2, 0, false};
    TDoubleFilter clubB{TDoubleFilter::Club, 0, b->m_iId, false};
    // Pairs join neighbours in the sorted list. The three Smiths, ordered s1, s3, s2, give {s1,
    // s3} and {s3, s2}, never {s1, s2}. The Garcias sort before the Smiths.
    TDoubleFilter sameBirth{TDoubleFilter::All, 0, 0, true};
    // Equal names keep the world's order: country 1 (clubs a, b) before country 2.
    EXPECT_EQ(pairIds(all), (Pairs{{r1, r2}, {s1, s3}, {s3, s2}}));  // three equal names, two pairs
    EXPECT_EQ(pairIds(country2), (Pairs{{r1, r2}, {s3, s2}}));
    EXPECT_EQ(pairIds(clubB), (Pairs{{s1, s3}, {s3, s2}}));
    // {s3, s2} drops out here because s2 was born on d2.
    EXPECT_EQ(pairIds(sameBirth), (Pairs{{r1, r2}, {s1, s3}}));
    (void)upper;
}

TEST_F(SearchWorld, CaseVariantBetweenEqualNamesDoesNotHideThem)
{
    // In world order the case variant stands between the two equal names.
    const uint32_t x1 = Add(a, "Ana", "Lopez").m_iId;
    Add(a, "ANA", "LOPEZ");
    const uint32_t x2 = Add(b, "Ana", "Lopez").m_iId;
    // Even with "ANA LOPEZ" added between them in the world, the two equal names still form the
    // only pair.
    const auto pairs = FindDoublePairs(world, CollectDoubleEntries(world), {});
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].m_First.m_uPersonId, x1);
    EXPECT_EQ(pairs[0].m_Second.m_uPersonId, x2);
}

TEST_F(SearchWorld, DuplicateRowsExportAndRemoval)
{
    // The tab inside the last name tests each export's handling of a tab in the data.
    const uint32_t p1 = Add(a, "Jos\xE9", "Tab\tle", "", "", DayNumber(1979, 3, 4)).m_iId;
    const uint32_t p2 = Add(c, "Jos\xE9", "Tab\tle").m_iId;
    const auto pairs = FindDoublePairs(world, CollectDoubleEntries(world), {});
    ASSERT_EQ(pairs.size(), 1u);
    std::vector<TDoubleRow> rows{MakeDoubleRow(world, pairs[0], 0)};
    // The name column reads "last, first", and a club is shown with its country in brackets.
    EXPECT_EQ(rows[0].m_astrText[DOUBLECOL_NAME], "Tab\tle, Jos\xE9");
    EXPECT_EQ(rows[0].m_astrText[DOUBLECOL_CLUB1], "Aclub (Alpha)");
    EXPECT_EQ(rows[0].m_astrText[DOUBLECOL_CLUB2], "Cclub (Beta)");
    EXPECT_EQ(rows[0].m_astrText[DOUBLECOL_BIRTH1], "04.03.1979");
    EXPECT_EQ(DoubleHeaders()[DOUBLECOL_BIRTH2], "Data di nascita 2");

    // The text has the title, an empty line, the header and the rows, each ended by CRLF. The tab
    // in the name becomes a space, so it cannot split a column.
    const std::string tabs = DoubleListText(rows, "T", DOUBLEEXPORT_TABS);
    EXPECT_EQ(tabs, "T\r\n\r\nNome\tClub 1\tClub 2\tData di nascita 1\tData di nascita 2\tPos 1\tPos 2\r\n"
                    "Tab le, Jos\xE9\tAclub (Alpha)\tCclub (Beta)\t04.03.1979\t01.01.1980\tP\tP\r\n");
    const std::string spaces = DoubleListText(rows, "T", DOUBLEEXPORT_SPACES);
    // Every column starts at the same place in the header and the row.
    const auto lines = [&] {
        std::vector<std::string> l;
        size_t s = 0, e;
        // The text is split at each CRLF. Text after the last CRLF would be dropped, but here
        // there is none.
        while ((e = spaces.find("\r\n", s)) != std::string::npos) {
            l.push_back(spaces.substr(s, e - s));
            s = e + 2;
        }
        return l;
    }();
    // The lines are title, empty line, header and row.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].find("Club 1"), lines[3].find("Aclub"));
    // Searching from the end finds the row's last "P", which is the value under "Pos 2".
    EXPECT_EQ(lines[2].find("Pos 2"), lines[3].rfind("P"));
    const std::string xml = DoubleListText(rows, "A & <B>", DOUBLEEXPORT_XML);
    // The title is XML-escaped inside its attribute.
    EXPECT_NE(xml.find("title=\"A &amp; &lt;B&gt;\""), std::string::npos);
    EXPECT_NE(xml.find("<club2>Cclub (Beta)</club2>"), std::string::npos);

    world.m_aWithoutClub.push_back(p2);  // a stray reference too
    // Removal takes the person out of the club and also clears the stray entry on the without-club
    // list.
    EXPECT_TRUE(RemoveDuplicatePlayer(world, p2));
    EXPECT_EQ(world.Persons().Find(p2), nullptr);
    EXPECT_EQ(c->MemberCount(), 0);
    EXPECT_TRUE(world.m_aWithoutClub.empty());
    EXPECT_EQ(a->MemberCount(), 1);
    // A second removal finds no such person and fails.
    EXPECT_FALSE(RemoveDuplicatePlayer(world, p2));
    // With only p1 left, there is nothing to pair.
    EXPECT_TRUE(FindDoublePairs(world, CollectDoubleEntries(world), {}).empty());
    (void)p1;
}

}  // namespace
