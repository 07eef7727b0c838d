/*
 * Tests for the report model, its template parser and its HTML export. The helpers read a
 * ReportSnapshot back by parent or by title, check that a page's tags are balanced, and fill a
 * small sample report. The model tests cover per-category counters and labels, the close request,
 * sorting, removal, and a worker filling the model while the test thread takes snapshots. The
 * export tests cut templates into their five blocks, render through ExportHtml or RenderReportHtml
 * into a TempDir, and compare the bytes written or the CRecordingPrompt messages left after a
 * failure.
 */
#include "report/ReportHtml.h"
#include "report/ReportModel.h"

#include "TestUtil.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>
#include <vector>

namespace {

// Collects the titles of the direct children of parent, in snapshot order; a parent of 0 gives the
// top-level items, as the tests use it.
std::vector<std::string> TitlesAtDepth(const ReportSnapshot& snap, ReportHandle parent)
{
    std::vector<std::string> out;
    for (const auto& it : snap.items)
        if (it.parent == parent)
            out.push_back(it.item.m_strTitle);
    return out;
}

// Returns the first item with that title, or nullptr; callers dereference the result at once, so
// they only ask for titles the report holds.
const ReportSnapshot::Item* Find(const ReportSnapshot& snap, const std::string& title)
{
    for (const auto& it : snap.items)
        if (it.item.m_strTitle == title)
            return &it;
    return nullptr;
}

// Checks that every element the page opens is closed in order (void elements
// aside), the way an XML reader would; returns the first problem or "".
std::string CheckBalanced(const std::string& html)
{
    // Elements that take no closing tag, so they are never pushed on the open stack.
    static const std::set<std::string> kVoid = {"meta", "br", "link", "hr", "img", "input"};
    std::vector<std::string> open;
    size_t i = 0;
    while ((i = html.find('<', i)) != std::string::npos) {
        // A comment is skipped up to its "-->"; the next find then starts inside that terminator
        // and moves past it.
        if (html.compare(i, 4, "<!--") == 0) {
            i = html.find("-->", i);
            if (i == std::string::npos)
                return "unterminated comment";
            continue;
        }
        // Declarations such as a doctype are skipped without being checked.
        if (html.compare(i, 2, "<!") == 0) {
            i = html.find('>', i);
            continue;
        }
        const size_t end = html.find('>', i);
        if (end == std::string::npos)
            return "unterminated tag";
        const bool closing = html[i + 1] == '/';
        const size_t nameStart = i + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        // The name is the run of letters and digits after '<' or '</', so "<h1 class=x>" yields
        // "h1".
        while (nameEnd < end && std::isalnum(static_cast<unsigned char>(html[nameEnd])))
            ++nameEnd;
        const std::string name = html.substr(nameStart, nameEnd - nameStart);
        if (name.empty())
            return "stray '<' at " + std::to_string(i);
        if (closing) {
            if (open.empty() || open.back() != name)
                return "unexpected </" + name + "> at " + std::to_string(i);
            open.pop_back();
        } else if (!kVoid.count(name) && html[end - 1] != '/') {
            open.push_back(name);
            if (name == "style") {  // CSS is not markup
                // Jumps to the matching "</style>" so that any '<' inside the CSS is not read as a
                // tag; the pushed "style" is popped when that closing tag is parsed.
                i = html.find("</style>", end);
                if (i == std::string::npos)
                    return "unterminated style";
                continue;
            }
        }
        i = end + 1;
    }
    // Only the innermost unclosed element is named.
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

// The small report the export tests write: nested and empty categories, an entry
// at the top level, a description with line breaks and texts that need escaping.
void FillSample(CReportModel& report)
{
    // The title holds '<', '>' and '&' so the export tests can check escaping.
    report.SetReportTitle("Analisi <prova> & co");
    const ReportHandle countries = report.AddCategory(0, "Paese");
    report.AddEntry(countries, RITYPE_WARNING, "Italia", "riga 1\r\nriga 2");
    report.AddCategory(countries, "Vuota");
    const ReportHandle clubs = report.AddCategory(countries, "Club");
    // The quotes must come out as &quot;, while the high byte passes through unchanged.
    report.AddEntry(clubs, RITYPE_ERROR, "M\xE9nsk \"A\"", "");
    report.AddEntry(0, RITYPE_INFO, "Fine", "x < y");
    const ReportHandle last = report.AddCategory(0, "Ultima");
    report.AddEntry(last, RITYPE_SUCCESS, "ok", "");
}

// Text outside the five blocks ("preamble", "ignored") never reaches the output. <%=REPORT%> is
// replaced only in HEAD and FOOT and stays literal inside ENTRY, and the output ends with FOOT's
// "]".
constexpr const char* kTinyTemplate =
    "preamble <%=REPORT%>\r\n"
    "<%HEAD%>H[<%=REPORT%>]\n<%/HEAD%>ignored"
    "<%CATEGORYSTART%>CS<%=LEVEL%>(<%=TITLE%>)\n<%/CATEGORYSTART%>"
    "<%ENTRY%>E<%=LEVEL%> <%=TYPE%> <%=TITLE%>: <%=DESCRIPTION%> <%=REPORT%>\n<%/ENTRY%>"
    "<%CATEGORYEND%>CE<%=LEVEL%>\n<%/CATEGORYEND%>"
    "<%FOOT%>F[<%=REPORT%>]<%/FOOT%>";  // no byte after the last marker

}  // namespace

// A category's label appends the success, warning, error and info counts of everything below it.
// Club therefore counts Italia's entries too: 1 success (ok), 1 warning (Milan), 2 errors (Inter,
// Roma) and 0 info.
TEST(ReportModel, CountersAndLabels)
{
    CReportModel report;
    const ReportHandle clubs = report.AddCategory(0, "Club");
    const ReportHandle italy = report.AddCategory(clubs, "Italia");
    report.AddEntry(italy, RITYPE_WARNING, "Milan", "a");
    report.AddEntry(italy, RITYPE_ERROR, "Inter", "b");
    report.AddEntry(italy, RITYPE_ERROR, "Roma", "c");
    report.AddEntry(clubs, RITYPE_SUCCESS, "ok", "");
    report.AddEntry(0, RITYPE_INFO, "note", "");

    // Bad parents and types add nothing.
    EXPECT_EQ(report.AddEntry(9999, RITYPE_ERROR, "x", ""), 0u);
    EXPECT_EQ(report.AddEntry(italy, RITYPE_COUNT, "x", ""), 0u);
    EXPECT_EQ(report.AddEntry(italy, -1, "x", ""), 0u);

    const ReportSnapshot snap = report.Snapshot();
    // Two categories plus five entries; the three rejected adds left nothing behind.
    ASSERT_EQ(snap.items.size(), 7u);
    EXPECT_EQ(Find(snap, "Club")->label, "Club (1 successi, 1 avvertimenti, 2 errori, 0 informazioni)");
    EXPECT_EQ(Find(snap, "Italia")->label, "Italia (0 successi, 1 avvertimenti, 2 errori, 0 informazioni)");
    EXPECT_EQ(Find(snap, "Italia")->depth, 1);
    EXPECT_EQ(Find(snap, "Milan")->label, "Milan");
    EXPECT_EQ(Find(snap, "Milan")->item.m_strDescription, "a");
    // The category slot counts nested categories, here Italia under Club.
    EXPECT_EQ(Find(snap, "Club")->item.m_aiCount[RITYPE_CATEGORY], 1);
    // The status line counts the whole report, so the top-level note makes 1 info.
    EXPECT_EQ(report.StatusText(), " (1 successi, 1 avvertimenti, 2 errori, 1 informazioni)");
    EXPECT_EQ(TitlesAtDepth(snap, 0), (std::vector<std::string>{"Club", "note"}));
}

TEST(ReportModel, ProducerSetsTitleAndProgress)
{
    // Run is called through the ICommonReportHandler reference so that the override is reached
    // virtually.
    struct Producer : ICommonReportHandler {
        void Run(CReportModel& report) override
        {
            report.SetReportTitle("Analisi database");
            report.SetProgressRange(0, 618);
            report.SetProgressPos(5);
            for (int i = 0; i < 3; ++i)
                report.StepProgress(1);
            report.AddCategory(0, "Paese");
        }
    } producer;
    CReportModel report;
    ICommonReportHandler& handler = producer;
    handler.Run(report);
    const ReportSnapshot snap = report.Snapshot();
    EXPECT_EQ(snap.title, "Analisi database");
    EXPECT_EQ(snap.progressLow, 0);
    EXPECT_EQ(snap.progressHigh, 618);
    // SetProgressPos(5) followed by three StepProgress(1) calls gives 5 + 3 = 8.
    EXPECT_EQ(snap.progressPos, 8);
    EXPECT_EQ(snap.items.size(), 1u);
}

TEST(ReportModel, CloseRequestIgnoresFurtherProducerCalls)
{
    CReportModel report;
    report.SetReportTitle("prima");
    report.SetProgressRange(0, 10);
    const ReportHandle cat = report.AddCategory(0, "Paese");
    report.AddEntry(cat, RITYPE_WARNING, "w", "");
    report.RequestClose();
    EXPECT_TRUE(report.IsCloseRequested());

    // Once close is requested, adds return 0 and the setters below change nothing, so the snapshot
    // still shows the state from before RequestClose.
    EXPECT_EQ(report.AddEntry(cat, RITYPE_ERROR, "e", ""), 0u);
    EXPECT_EQ(report.AddCategory(0, "Club"), 0u);
    report.SetReportTitle("dopo");
    report.SetProgressRange(5, 50);
    report.SetProgressPos(7);
    report.StepProgress(2);

    const ReportSnapshot snap = report.Snapshot();
    EXPECT_TRUE(snap.closeRequested);
    EXPECT_EQ(snap.title, "prima");
    EXPECT_EQ(snap.progressLow, 0);
    EXPECT_EQ(snap.progressHigh, 10);
    // The position stays at 0, the value it had before the ignored SetProgressPos(7) and
    // StepProgress(2).
    EXPECT_EQ(snap.progressPos, 0);
    EXPECT_EQ(snap.items.size(), 2u);
    EXPECT_EQ(snap.totals[RITYPE_ERROR], 0);
}

TEST(ReportModel, SortByNameFoldsCaseAndAccents)
{
    // Windows-1252 names in an order that neither byte order nor a case-sensitive
    // comparison reproduces.
    const std::vector<std::string> input = {
        "zeta", "Z\xFCrich", "\xC1lvaro", "alpha", "Oeste", "\x8Cuvre", "Stra\xDF" "e", "Strasse",
        "M\xFCller", "mULLER", "Muller", "1860 M\xFCnchen", "\xC9" "b\xE8ne", "eagle", "\xC9" "be",
    };
    const std::vector<std::string> expected = {
        "1860 M\xFCnchen", "alpha", "\xC1lvaro", "eagle", "\xC9" "be", "\xC9" "b\xE8ne",
        "mULLER", "Muller", "M\xFCller",  // equal but for case: kept in their order
        "Oeste", "\x8Cuvre", "Strasse", "Stra\xDF" "e", "zeta", "Z\xFCrich",
    };
    CReportModel report;
    const ReportHandle nested = report.AddCategory(0, "nested");
    for (const auto& name : input) {
        // Each name goes both to the top level and under nested, so the test can check that
        // sorting reaches every level.
        report.AddEntry(0, RITYPE_INFO, name, "");
        report.AddEntry(nested, RITYPE_ERROR, name, "");
    }
    report.SortByName();
    const ReportSnapshot snap = report.Snapshot();
    std::vector<std::string> top = TitlesAtDepth(snap, 0);
    // The category sorts by its title, not its label.
    auto pos = std::find(top.begin(), top.end(), "nested");
    ASSERT_NE(pos, top.end());
    // Among the merged top level, "nested" falls after the three names that compare as Muller and
    // before "Oeste", at index 9.
    EXPECT_EQ(pos - top.begin(), 9);
    top.erase(pos);
    EXPECT_EQ(top, expected);
    EXPECT_EQ(TitlesAtDepth(snap, nested), expected);
}

TEST(ReportModel, SortByTypeKeepsOrderWithinAType)
{
    CReportModel report;
    // The category item is added through AddEntry with RITYPE_CATEGORY, so it sorts as a type like
    // the others.
    const struct {
        int type;
        const char* title;
    } items[] = {{RITYPE_ERROR, "e"}, {RITYPE_CATEGORY, "c"}, {RITYPE_INFO, "i1"},
                 {RITYPE_WARNING, "w"}, {RITYPE_SUCCESS, "s"}, {RITYPE_INFO, "i2"}};
    const ReportHandle cat = report.AddCategory(0, "top");
    for (const auto& it : items)
        report.AddEntry(cat, it.type, it.title, "");
    report.SortByType();
    // The expected order ranks category, info, success, warning, error, and i1 stays before i2
    // because equal types keep their insertion order.
    EXPECT_EQ(TitlesAtDepth(report.Snapshot(), cat),
              (std::vector<std::string>{"c", "i1", "i2", "s", "w", "e"}));
}

TEST(ReportModel, RemoveTypeThenEmptyCategories)
{
    CReportModel report;
    const ReportHandle clubs = report.AddCategory(0, "Club");
    const ReportHandle italy = report.AddCategory(clubs, "Italia");
    report.AddEntry(italy, RITYPE_WARNING, "w1", "");
    report.AddEntry(italy, RITYPE_WARNING, "w2", "");
    const ReportHandle spain = report.AddCategory(clubs, "Spagna");
    report.AddEntry(spain, RITYPE_ERROR, "e1", "");
    const ReportHandle w3 = report.AddEntry(spain, RITYPE_WARNING, "w3", "");
    report.AddEntry(w3, RITYPE_INFO, "under w3", "");  // goes with its parent
    const ReportHandle players = report.AddCategory(0, "Giocatore");
    const ReportHandle france = report.AddCategory(players, "Francia");
    report.AddEntry(france, RITYPE_WARNING, "w4", "");
    report.AddCategory(0, "Vuota");

    // Categories cannot be removed by type, so this removes nothing.
    EXPECT_EQ(report.RemoveType(RITYPE_CATEGORY), 0);
    // Club, Italia, w1, w2, Spagna, e1, w3, under w3, Giocatore, Francia, w4, Vuota.
    EXPECT_EQ(report.ItemCount(), 12u);
    // The four warnings plus "under w3", which is removed with its parent, make 5, leaving 12 - 5
    // = 7 items.
    EXPECT_EQ(report.RemoveType(RITYPE_WARNING), 5);
    EXPECT_EQ(report.Totals()[RITYPE_WARNING], 0);
    EXPECT_EQ(report.Totals()[RITYPE_INFO], 0);
    EXPECT_EQ(report.ItemCount(), 7u);  // categories stay

    // Francia, then Giocatore emptied by it, Italia and Vuota.
    EXPECT_EQ(report.RemoveEmptyCategories(), 4);
    const ReportSnapshot snap = report.Snapshot();
    std::vector<std::string> titles;
    for (const auto& it : snap.items)
        titles.push_back(it.item.m_strTitle);
    // Only Spagna keeps a child (e1), so it and its parent Club survive.
    EXPECT_EQ(titles, (std::vector<std::string>{"Club", "Spagna", "e1"}));
    EXPECT_EQ(Find(snap, "Club")->label, "Club (0 successi, 0 avvertimenti, 1 errori, 0 informazioni)");
    // Club's category slot now counts only Spagna.
    EXPECT_EQ(Find(snap, "Club")->item.m_aiCount[RITYPE_CATEGORY], 1);
    EXPECT_EQ(report.StatusText(), " (0 successi, 0 avvertimenti, 1 errori, 0 informazioni)");

    // A removed item is no parent any more; the rest still is.
    EXPECT_EQ(report.AddEntry(italy, RITYPE_ERROR, "late", ""), 0u);
    EXPECT_NE(report.AddEntry(spain, RITYPE_ERROR, "late", ""), 0u);
    // e1 and the late entry under Spagna make two errors.
    EXPECT_EQ(report.Totals()[RITYPE_ERROR], 2);
}

TEST(ReportModel, FillOnWorkerWhileReaderLooks)
{
    constexpr int kCountries = 40;
    constexpr int kClubs = 250;

    // The producer lets the reader start a snapshot before each country, so the
    // two really overlap however fast the machine is.
    struct Producer : ICommonReportHandler {
        // Counts the snapshots the reader has begun; the worker waits on it.
        std::atomic<int>* readsStarted = nullptr;
        void Run(CReportModel& report) override
        {
            report.SetProgressRange(0, kCountries);
            const ReportHandle root = report.AddCategory(0, "Club");
            for (int c = 0; c < kCountries; ++c) {
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                // Waits until the reader has started more than c snapshots. The two-second limit
                // lets the worker go on if the reader stalls, so the test cannot hang here.
                while (readsStarted->load() <= c && std::chrono::steady_clock::now() < giveUp)
                    std::this_thread::yield();
                report.StepProgress(1);
                const ReportHandle country = report.AddCategory(root, "Paese " + std::to_string(c));
                for (int i = 0; i < kClubs; ++i)
                    report.AddEntry(country, 1 + (c + i) % 4, "club " + std::to_string(i), "x");
            }
        }
    };
    // Reads the model back from inside the notification: this deadlocks if the
    // model told its listener while still holding its lock.
    struct Listener : IReportListener {
        CReportModel* model = nullptr;
        std::atomic<uint64_t> calls{0};
        // Written on the worker thread and read only after join.
        uint64_t lastSeen = 0;
        void OnReportChanged() override
        {
            ++calls;
            // Calls back into the model from inside the notification.
            lastSeen = model->Revision();
        }
    } listener;

    CReportModel report;
    listener.model = &report;
    report.SetListener(&listener);
    std::atomic<int> readsStarted{0};
    Producer producer;
    producer.readsStarted = &readsStarted;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        producer.Run(report);
        done = true;
    });

    int snapshots = 0;
    std::string problem;
    uint64_t lastRevision = 0;
    while (problem.empty()) {
        // done is read before the snapshot, so when it is true the snapshot that follows sees the
        // finished tree, and the loop checks it once more before stopping.
        const bool finished = done.load();
        ++readsStarted;
        const ReportSnapshot snap = report.Snapshot();
        ++snapshots;
        // Revisions taken in turn must never decrease.
        if (snap.revision < lastRevision)
            problem = "revision went back";
        lastRevision = snap.revision;
        // Every category's counters match what the same snapshot holds below it.
        std::map<ReportHandle, std::array<int32_t, RITYPE_COUNT>> counted;
        std::map<ReportHandle, ReportHandle> parentOf;
        for (const auto& it : snap.items)
            parentOf[it.handle] = it.parent;
        std::array<int32_t, RITYPE_COUNT> totals{};
        for (const auto& it : snap.items) {
            ++totals[static_cast<size_t>(it.item.m_iType)];
            // Adds each item's type to every ancestor's counts. parentOf.at throws if an ancestor
            // is missing, so the snapshot must hold every parent of every item it lists.
            for (ReportHandle up = it.parent; up != 0; up = parentOf.at(up))
                ++counted[up][static_cast<size_t>(it.item.m_iType)];
        }
        if (totals != snap.totals)
            problem = "totals differ";
        for (const auto& it : snap.items)
            if (it.item.m_iType == RITYPE_CATEGORY && counted[it.handle] != it.item.m_aiCount)
                problem = "counters of " + it.item.m_strTitle + " differ";
        int visited = 0;
        // The model only grows here, so a Visit begun after a snapshot must see at least as many
        // items.
        report.Visit([&](const ReportSnapshot::Item&) { ++visited; });
        if (visited < static_cast<int>(snap.items.size()))
            problem = "visit saw fewer items than an earlier snapshot";
        if (finished)
            break;
    }
    worker.join();
    EXPECT_EQ(problem, "");
    // The handshake makes the worker wait for a new snapshot before each of the 40 countries.
    EXPECT_GT(snapshots, kCountries);

    const ReportSnapshot snap = report.Snapshot();
    // One root plus 40 countries, each with 250 clubs: 1 + 40 × 251 = 10041.
    EXPECT_EQ(snap.items.size(), 1u + kCountries * (1u + kClubs));
    EXPECT_EQ(snap.progressPos, kCountries);
    // 250 = 4 × 62 + 2, so each country gives two types 63 entries and two types 62. The shift by
    // c rotates which types these are, and over 40 countries every type gets 40 × 250 / 4 = 2500.
    const int32_t perType = kCountries * kClubs / 4;
    // Slot 0 holds the 41 categories: the root and the 40 countries.
    EXPECT_EQ(snap.totals, (std::array<int32_t, RITYPE_COUNT>{kCountries + 1, perType, perType, perType, perType}));
    // One notification per revision, and the last notification already saw the final revision.
    EXPECT_EQ(listener.calls.load(), snap.revision);
    EXPECT_EQ(listener.lastSeen, snap.revision);
}

TEST(ReportTemplate, BlocksAreCutInOrderAndWhole)
{
    const std::string big(40000, 'x');  // larger than any fixed buffer would hold
    const struct {
        const char* name;
        std::string text;
        std::array<std::string, 5> blocks;
    } cases[] = {
        {"all", "<%HEAD%>h<%/HEAD%> <%CATEGORYSTART%>cs<%/CATEGORYSTART%><%ENTRY%>e<%/ENTRY%>"
                "<%CATEGORYEND%>ce<%/CATEGORYEND%><%FOOT%>f<%/FOOT%>",
         {"h", "cs", "e", "ce", "f"}},
        {"missing block ends the rest", "<%HEAD%>h<%/HEAD%><%ENTRY%>e<%/ENTRY%><%FOOT%>f<%/FOOT%>",
         {"h", "", "", "", ""}},
        {"end marker missing", "<%HEAD%>h<%/HEAD%><%CATEGORYSTART%>cs<%ENTRY%>e<%/ENTRY%>",
         {"h", "", "", "", ""}},
        {"searched after the previous block",
         "<%FOOT%>early<%/FOOT%><%HEAD%>h<%/HEAD%><%CATEGORYSTART%><%/CATEGORYSTART%>"
         "<%ENTRY%><%/ENTRY%><%CATEGORYEND%><%/CATEGORYEND%><%FOOT%>late<%/FOOT%>",
         {"h", "", "", "", "late"}},
        {"large block", "<%HEAD%>" + big + "<%/HEAD%><%CATEGORYSTART%><%/CATEGORYSTART%><%ENTRY%><%/ENTRY%>"
                        "<%CATEGORYEND%><%/CATEGORYEND%><%FOOT%>f<%/FOOT%>",
         {big, "", "", "", "f"}},
    };
    for (const auto& c : cases) {
        const CReportTemplate t = CReportTemplate::Parse(c.text);
        EXPECT_EQ((std::array<std::string, 5>{t.m_strHead, t.m_strCategoryStart, t.m_strEntry,
                                              t.m_strCategoryEnd, t.m_strFoot}),
                  c.blocks)
            << c.name;
    }
}

TEST(ReportExport, TinyTemplateExactOutput)
{
    TempDir dir;
    // ReportTemplatePath of the folder has to name the file written here, or the export would find
    // no template.
    WriteBytes(dir.File("ReportTemplate.html"), kTinyTemplate);
    CReportModel report;
    FillSample(report);
    CRecordingPrompt prompt;
    ASSERT_TRUE(ExportHtml(report, ReportTemplatePath(dir.Path().string()), dir.File("out.html"), prompt));
    // A successful export leaves no message.
    EXPECT_TRUE(prompt.Messages().empty());
    EXPECT_EQ(ReadBytes(dir.File("out.html")),
              "H[Analisi &lt;prova&gt; &amp; co]\n"
              "CS1(Paese (0 successi, 1 avvertimenti, 1 errori, 0 informazioni))\n"
              "E1 RITYPE_WARNING Italia: riga 1<br />\r\nriga 2 <%=REPORT%>\n"
              "CS2(Vuota (0 successi, 0 avvertimenti, 0 errori, 0 informazioni))\n"
              "CE2\n"
              "CS2(Club (0 successi, 0 avvertimenti, 1 errori, 0 informazioni))\n"
              "E2 RITYPE_ERROR M\xE9nsk &quot;A&quot;:  <%=REPORT%>\n"
              "CE2\n"
              "CE1\n"
              "E0 RITYPE_INFO Fine: x &lt; y <%=REPORT%>\n"
              "CS1(Ultima (1 successi, 0 avvertimenti, 0 errori, 0 informazioni))\n"
              "E1 RITYPE_SUCCESS ok:  <%=REPORT%>\n"
              "CE1\n"
              "F[Analisi &lt;prova&gt; &amp; co]");
}

TEST(ReportExport, EmptyReportWritesHeadAndFoot)
{
    TempDir dir;
    WriteBytes(dir.File("t.html"), kTinyTemplate);
    CReportModel report;
    report.SetReportTitle("Vuoto");
    CRecordingPrompt prompt;
    ASSERT_TRUE(ExportHtml(report, dir.File("t.html"), dir.File("out.html"), prompt));
    // With no items, only HEAD and FOOT are written; the template file may have any name.
    EXPECT_EQ(ReadBytes(dir.File("out.html")), "H[Vuoto]\nF[Vuoto]");
}

TEST(ReportExport, DeepTreeStopsAtDepth62)
{
    CReportModel report;
    ReportHandle parent = 0;
    for (int d = 0; d < 70; ++d)
        parent = report.AddCategory(parent, "c");
    CReportTemplate t;
    t.m_strCategoryStart = "<<%=LEVEL%>";
    t.m_strCategoryEnd = "<%=LEVEL%>>";
    std::string expected;
    // Only levels 1 to 63, that is depths 0 to 62, are rendered; the seven deeper categories write
    // nothing. The empty head, entry and foot blocks add no text.
    for (int level = 1; level <= 63; ++level)
        expected += "<" + std::to_string(level);
    for (int level = 63; level >= 1; --level)
        expected += std::to_string(level) + ">";
    EXPECT_EQ(RenderReportHtml(report.Snapshot(), t), expected);
}

TEST(ReportExport, TemplateAndOutputFailures)
{
    TempDir dir;
    const std::string out = dir.File("out.html");
    CReportModel report;
    FillSample(report);

    {
        CRecordingPrompt prompt;
        const std::string missing = dir.File("ReportTemplate.html");
        // A missing template gives one IDS_CANNOT_OPEN_FILE message naming the path, and no output
        // file is created.
        EXPECT_FALSE(ExportHtml(report, missing, out, prompt));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].stringId, IDS_CANNOT_OPEN_FILE);
        EXPECT_EQ(prompt.Messages()[0].text, "Impossibile aprire il file " + missing);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    {
        CRecordingPrompt prompt;
        WriteBytes(dir.File("empty.html"), "");
        // An empty template fails without any message and without creating the output.
        EXPECT_FALSE(ExportHtml(report, dir.File("empty.html"), out, prompt));
        EXPECT_TRUE(prompt.Messages().empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    {
        // The target is a folder with a file in it: the export fails and both stay.
        CRecordingPrompt prompt;
        WriteBytes(dir.File("t.html"), kTinyTemplate);
        std::filesystem::create_directory(out);
        WriteBytes(out + "/keep.txt", "keep");
        // Writing fails with IDS_REPORT_EXPORT_ERROR, and the folder's contents are left as they
        // were.
        EXPECT_FALSE(ExportHtml(report, dir.File("t.html"), out, prompt));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].stringId, IDS_REPORT_EXPORT_ERROR);
        EXPECT_EQ(prompt.Messages()[0].text, "Rapporto errore durante l'esportazione");
        EXPECT_EQ(ReadBytes(out + "/keep.txt"), "keep");
    }
    {
        CRecordingPrompt prompt;
        // A target in a folder that does not exist gives the same export error.
        EXPECT_FALSE(ExportHtml(report, dir.File("t.html"), dir.File("no/such/folder/out.html"), prompt));
        ASSERT_EQ(prompt.Messages().size(), 1u);
        EXPECT_EQ(prompt.Messages()[0].stringId, IDS_REPORT_EXPORT_ERROR);
    }
}

TEST(ReportExport, BundledTemplateGivesBalancedPage)
{
    const std::string installDir = std::string(KORA_SOURCE_DIR) + "/data/install";
    CReportTemplate tmpl;
    ASSERT_EQ(LoadReportTemplate(ReportTemplatePath(installDir), tmpl), TemplateLoad::Ok);
    for (const std::string* block : {&tmpl.m_strHead, &tmpl.m_strCategoryStart, &tmpl.m_strEntry,
                                     &tmpl.m_strCategoryEnd, &tmpl.m_strFoot})
        EXPECT_FALSE(block->empty());
    // Works offline: nothing fetched, nothing run.
    EXPECT_EQ(tmpl.m_strHead.find("http"), std::string::npos);
    EXPECT_EQ(tmpl.m_strHead.find("<script"), std::string::npos);

    CReportModel report;
    FillSample(report);
    TempDir dir;
    CRecordingPrompt prompt;
    ASSERT_TRUE(ExportHtml(report, ReportTemplatePath(installDir), dir.File("r.html"), prompt));
    const std::string html = ReadBytes(dir.File("r.html"));
    EXPECT_EQ(CheckBalanced(html), "");
    EXPECT_NE(html.find("<title>Analisi &lt;prova&gt; &amp; co</title>"), std::string::npos);
    EXPECT_NE(html.find("<summary>Club (0 successi, 0 avvertimenti, 1 errori, 0 informazioni)</summary>"),
              std::string::npos);
    // The entry's class carries the type name and its LEVEL, 2 for the entry inside Club.
    EXPECT_NE(html.find("class=\"entry RITYPE_ERROR level2\""), std::string::npos);
    EXPECT_NE(html.find("riga 1<br />\r\nriga 2"), std::string::npos);

    // An empty report too.
    CReportModel empty;
    ASSERT_TRUE(ExportHtml(empty, ReportTemplatePath(installDir), dir.File("e.html"), prompt));
    EXPECT_EQ(CheckBalanced(ReadBytes(dir.File("e.html"))), "");
}
