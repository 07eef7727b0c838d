/*
 * Drives CDlgCommonReport, a report window that runs an ICommonReportHandler and shows the
 * CReportModel it fills as a tree, with a details pane, a status line, a progress bar and a report
 * menu. CCountryProducer writes a fixed report of three countries with one warning, one error and
 * one info each, plus an empty category. CEndlessProducer keeps adding until the window asks it to
 * close. Fixture builds the window over a temporary folder and a recording prompt. Most tests
 * first wait for ProducerFinished, then use menu commands, HTML export through
 * ReportTemplate.html, close handling and the split keys. ShownHandles and ModelHandles compare
 * the tree's order with the model's.
 */
#include "UiTest.h"

#include "TestUtil.h"
#include "common/UserPrompt.h"
#include "report/ReportModel.h"
#include "ui/report/DlgCommonReport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <atomic>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Fills three country categories with entries of every kind, on whatever thread
// calls it, a little at a time.
class CCountryProducer : public ICommonReportHandler {
public:
    // Starts true, so if Run never happens the test's check that it ran off the GUI thread still
    // fails.
    std::atomic<bool> ranOnGuiThread{true};

    void Run(CReportModel& report) override
    {
        // Measured once at the start of Run by comparing the running thread with the application's
        // thread.
        ranOnGuiThread = QThread::currentThread() == qApp->thread();
        report.SetReportTitle("Analisi database");
        // The range 0..3 matches the three StepProgress(1) calls, one per country.
        report.SetProgressRange(0, 3);
        const char* countries[] = {"Italia", "Germania", "Austria"};
        for (const char* country : countries) {
            report.StepProgress(1);
            const ReportHandle cat = report.AddCategory(0, country);
            // The names start with "Zeta", "Alfa" and "Info", so sorting by name puts "Alfa" first
            // although the warning is added first.
            report.AddEntry(cat, RITYPE_WARNING, std::string("Zeta ") + country, "La squadra ha meno di 14 giocatori");
            // The \r\n is kept in the model; the details pane is expected to show "riga 1\nriga 2"
            // and the HTML export "riga 1<br />\r\nriga 2".
            report.AddEntry(cat, RITYPE_ERROR, std::string("Alfa ") + country, "riga 1\r\nriga 2");
            report.AddEntry(cat, RITYPE_INFO, std::string("Info ") + country, "");
            // With three countries Run lasts at least about 90 ms, so the test can still see it
            // running right after show().
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        // An empty fifth category makes the tree hold four top-level items and gives
        // ID_REMOVE_EMPTY_CATEGORIES something to remove.
        report.AddCategory(0, "Vuota");
    }
};

// Keeps adding until the window asks it to stop.
class CEndlessProducer : public ICommonReportHandler {
public:
    // Set only after the loop ends, so it proves Run returned because a close was requested.
    std::atomic<bool> stopped{false};
    void Run(CReportModel& report) override
    {
        const ReportHandle cat = report.AddCategory(0, "Giocatore");
        // Polled about every 5 ms, so the producer can take that long to notice the request.
        while (!report.IsCloseRequested()) {
            report.AddEntry(cat, RITYPE_WARNING, "x", "");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        stopped = true;
    }
};

// QTreeWidgetItemIterator visits items in pre-order, parents before their children, so categories
// and entries come out in display order.
std::vector<ReportHandle> ShownHandles(QTreeWidget* tree)
{
    std::vector<ReportHandle> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out.push_back(CDlgCommonReport::HandleOf(*it));
    return out;
}

// Items in the order the model's snapshot holds them; equality with ShownHandles means the tree
// shows the same items in the same order.
std::vector<ReportHandle> ModelHandles(CReportModel& model)
{
    std::vector<ReportHandle> out;
    for (const auto& item : model.Snapshot().items)
        out.push_back(item.handle);
    return out;
}

// Only the column-0 texts of top-level items, that is the category headers with their counts.
QStringList TopLevelTexts(QTreeWidget* tree)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        out << tree->topLevelItem(i)->text(0);
    return out;
}

// Members are built in declaration order, so dir and prompt exist before window's initialiser uses
// them. Ownership of the producer passes to the window through the unique_ptr; the raw pointer is
// kept only to read its flag.
struct Fixture {
    TempDir dir;
    CRecordingPrompt prompt;
    CCountryProducer* producer = new CCountryProducer;
    // The window is given the temporary folder; the export tests write ReportTemplate.html into
    // that same folder.
    CDlgCommonReport window{std::unique_ptr<ICommonReportHandler>(producer), dir.Path().string(), &prompt};

    bool RunToEnd()
    {
        // The spy is made before show(), so a finish signalled straight away is still caught; wait
        // returns false after 10 seconds without it.
        QSignalSpy finished(&window, &CDlgCommonReport::ProducerFinished);
        window.show();
        return finished.wait(10000);
    }
};

}  // namespace

class TestReportDialog : public QObject {
    Q_OBJECT
private slots:
    void AThreadedProducerFillsTheTree()
    {
        Fixture f;
        QSignalSpy finished(&f.window, &CDlgCommonReport::ProducerFinished);
        f.window.show();
        // Right after show() the producer is still running, and the report menu stays disabled
        // until it ends.
        QVERIFY(f.window.ProducerRunning());
        QVERIFY(!f.window.ReportMenu()->menuAction()->isEnabled());
        QVERIFY(finished.wait(10000));
        // The producer ran on a thread other than the GUI thread.
        QVERIFY(!f.producer->ranOnGuiThread);

        QCOMPARE(ShownHandles(f.window.Tree()), ModelHandles(f.window.Model()));
        // Four top-level items: the three countries plus "Vuota".
        QCOMPARE(f.window.Tree()->topLevelItemCount(), 4);
        // A category header counts its own entries: Italia has one warning, one error and one
        // info.
        QCOMPARE(f.window.Tree()->topLevelItem(0)->text(0),
                 QStringLiteral("Italia (0 successi, 1 avvertimenti, 1 errori, 1 informazioni)"));
        QCOMPARE(f.window.windowTitle(), QStringLiteral("Analisi database"));
        // The status line sums over all categories: three of each kind across the three countries.
        QCOMPARE(f.window.StatusText()->text(),
                 QStringLiteral(" (0 successi, 3 avvertimenti, 3 errori, 3 informazioni)"));
        QVERIFY(f.window.StatusText()->isVisible());
        // Once the producer finishes, the status line takes the place of the progress bar and the
        // report menu is enabled.
        QVERIFY(!f.window.ProgressBar()->isVisible());
        QVERIFY(f.window.ReportMenu()->menuAction()->isEnabled());

        // Selecting an entry shows its description.
        f.window.Tree()->setCurrentItem(f.window.Tree()->topLevelItem(0)->child(1));
        // child(1) of Italia is its second entry in insertion order, the error, whose \r\n is
        // shown as a plain line break.
        QCOMPARE(f.window.Details()->toPlainText(), QStringLiteral("riga 1\nriga 2"));
    }

    void SortingAndPruningFollowTheMenu()
    {
        Fixture f;
        QVERIFY(f.RunToEnd());
        QTreeWidget* tree = f.window.Tree();
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_SORT_BY_NAME));
        // By name: Austria, Germania, Italia, Vuota; inside Austria, "Alfa" comes before "Info"
        // and "Zeta".
        QCOMPARE(TopLevelTexts(tree)[0].left(7), QStringLiteral("Austria"));
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Alfa Austria"));
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_SORT_BY_TYPE));
        // Sorting by type puts the info entry first in the category.
        QCOMPARE(tree->topLevelItem(0)->child(0)->text(0), QStringLiteral("Info Austria"));
        // The sort commands reorder the model as well, since tree and model order still agree.
        QCOMPARE(ShownHandles(tree), ModelHandles(f.window.Model()));

        // Removing every warning, information and error, then the empty
        // categories, leaves nothing.
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_REMOVE_WARNING));
        // Removing warnings drops all three from the total and leaves the errors and infos.
        QCOMPARE(f.window.StatusText()->text(),
                 QStringLiteral(" (0 successi, 0 avvertimenti, 3 errori, 3 informazioni)"));
        // Austria keeps its error and its info.
        QCOMPARE(tree->topLevelItem(0)->childCount(), 2);
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_REMOVE_EMPTY_CATEGORIES));
        // Only "Vuota" is empty at this point, so three categories remain.
        QCOMPARE(tree->topLevelItemCount(), 3);  // "Vuota" went
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_REMOVE_INFO));
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_REMOVE_ERROR));
        QVERIFY(f.window.OnCommand(CDlgCommonReport::ID_REMOVE_EMPTY_CATEGORIES));
        QCOMPARE(tree->topLevelItemCount(), 0);
        // The remove commands act on the model, not just on the tree.
        QCOMPARE(f.window.Model().ItemCount(), size_t(0));
    }

    void ExportWritesThroughTheTemplate()
    {
        Fixture f;
        QVERIFY(f.RunToEnd());
        // A template with HEAD, CATEGORYSTART, ENTRY, CATEGORYEND and FOOT sections; the
        // placeholders inside are filled from the report.
        WriteBytes(f.dir.File("ReportTemplate.html"),
                   "<%HEAD%><h1><%=REPORT%></h1><%/HEAD%>"
                   "<%CATEGORYSTART%><div l=<%=LEVEL%>><%=TITLE%><%/CATEGORYSTART%>"
                   "<%ENTRY%><p class=<%=TYPE%>><%=TITLE%>: <%=DESCRIPTION%></p><%/ENTRY%>"
                   "<%CATEGORYEND%></div><%/CATEGORYEND%>"
                   "<%FOOT%><%/FOOT%>");
        const std::string out = f.dir.File("rapporto.html");
        QString opened;
        // The chooser and opener are injected, so no file dialog or outside viewer is shown.
        f.window.SetFileNameChooser([&] { return QString::fromStdString(out); });
        f.window.SetFileOpener([&](const QString& path) {
            opened = path;
            return true;
        });
        // true asks for the file to be opened after writing; the opener receives the chosen path.
        QVERIFY(f.window.ExportHtml(true));
        QCOMPARE(opened, QString::fromStdString(out));
        const std::string html = ReadBytes(out);
        // rfind at position 0 tests that the file starts with the filled HEAD section.
        QVERIFY(html.rfind("<h1>Analisi database</h1>", 0) == 0);
        // TYPE is written as the enum name, and each \r\n in a description becomes "<br />"
        // followed by the line break.
        QVERIFY(html.find("<p class=RITYPE_ERROR>Alfa Italia: riga 1<br />\r\nriga 2</p>") != std::string::npos);
        QVERIFY(f.prompt.Messages().empty());

        // Cancelling the file choice writes nothing.
        f.window.SetFileNameChooser([] { return QString(); });
        // An empty path from the chooser counts as cancel: ExportHtml returns false.
        QVERIFY(!f.window.ExportHtml(false));
    }

    void ExportAndViewWithoutAViewerSaysWhereTheFileIs()
    {
        Fixture f;
        QVERIFY(f.RunToEnd());
        WriteBytes(f.dir.File("ReportTemplate.html"), "<%HEAD%><%=REPORT%><%/HEAD%><%FOOT%><%/FOOT%>");
        const std::string out = f.dir.File("rapporto.html");
        f.window.SetFileNameChooser([&] { return QString::fromStdString(out); });
        // The opener reports failure, as when no viewer is available.
        f.window.SetFileOpener([](const QString&) { return false; });
        QVERIFY(f.window.ExportHtml(true));
        QVERIFY(fs::exists(out));
        // The file is still written, and exactly one message is given that contains the full
        // output path.
        QCOMPARE(f.prompt.Messages().size(), size_t(1));
        const std::string& said = f.prompt.Messages()[0].text;
        QVERIFY2(said.find(out) != std::string::npos, said.c_str());
        QVERIFY2(said.find("non \xE8 stato possibile aprirlo") != std::string::npos, said.c_str());

        // Without viewing, nobody needs to be told.
        f.prompt.Clear();
        // Without viewing, a successful export gives no message.
        QVERIFY(f.window.ExportHtml(false));
        QVERIFY(f.prompt.Messages().empty());
    }

    void ExportWithoutTemplateSaysSoAndAsksNothing()
    {
        Fixture f;
        QVERIFY(f.RunToEnd());
        bool asked = false;
        f.window.SetFileNameChooser([&] {
            asked = true;
            return QString();
        });
        // With no template file the export fails before the chooser is called, with one message of
        // string id 234 that names ReportTemplate.html.
        QVERIFY(!f.window.ExportHtml(false));
        QVERIFY(!asked);
        QCOMPARE(f.prompt.Messages().size(), size_t(1));
        QCOMPARE(f.prompt.Messages()[0].stringId, 234);
        QVERIFY(f.prompt.Messages()[0].text.find("ReportTemplate.html") != std::string::npos);

        // An empty template ends the export without a word.
        WriteBytes(f.dir.File("ReportTemplate.html"), "");
        // An empty template also ends the export before the chooser, and adds no message.
        QVERIFY(!f.window.ExportHtml(false));
        QVERIFY(!asked);
        QCOMPARE(f.prompt.Messages().size(), size_t(1));
    }

    void ClosingWhileRunningStopsTheProducerFirst()
    {
        auto* producer = new CEndlessProducer;
        // No prompt is given and the folder is empty; this test never exports.
        CDlgCommonReport window{std::unique_ptr<ICommonReportHandler>(producer), std::string()};
        QSignalSpy finished(&window, &CDlgCommonReport::ProducerFinished);
        window.show();
        // QTRY_VERIFY keeps processing events until more than three entries exist, so the
        // producer's loop is surely running.
        QTRY_VERIFY(window.Model().ItemCount() > 3);
        // Rejecting while the producer runs only records the close request.
        window.reject();
        QVERIFY(window.CloseRequested());
        // Either the window stays visible until the producer stops, or the producer has already
        // stopped.
        QVERIFY(window.isVisible() || producer->stopped);
        QVERIFY(finished.wait(10000));
        QVERIFY(producer->stopped);
        // After the producer finishes, the pending close hides the window.
        QVERIFY(!window.isVisible());
    }

    void SplitRatioKeysDoWhatTheMenuSays()
    {
        Fixture f;
        QVERIFY(f.RunToEnd());
        // Each entry names its key; that key does what the entry says.
        QStringList texts;
        // Menu actions carry their command id in data(); only the two split commands are
        // collected.
        for (QAction* action : f.window.ReportMenu()->actions())
            if (action->data().toInt() == CDlgCommonReport::ID_DETAILS_SMALLER ||
                action->data().toInt() == CDlgCommonReport::ID_DETAILS_LARGER)
                texts << action->text();
        // The text after the tab names the shortcut that the rest of the test presses.
        QCOMPARE(texts, (QStringList{QStringLiteral("Riduci la finestra con i dettagli\tCtrl + su"),
                                     QStringLiteral("Aumenta le dimensioni della finestra con i dettagli\tCtrl + gi\u00F9")}));

        // A fixed size gives the panes measurable heights.
        f.window.resize(500, 400);
        const int before = f.window.Details()->height();
        QTest::keyClick(&f.window, Qt::Key_Up, Qt::ControlModifier);
        // One Ctrl+Up takes the ratio to 0.8 and shrinks the details pane.
        QCOMPARE(f.window.SplitRatio(), 0.8f);
        QVERIFY(f.window.Details()->height() < before);
        for (int i = 0; i < 10; ++i)
            f.window.OnCommand(CDlgCommonReport::ID_DETAILS_SMALLER);
        // Ten more steps stop at 0.9, the upper bound.
        QCOMPARE(f.window.SplitRatio(), 0.9f);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(&f.window, Qt::Key_Down, Qt::ControlModifier);
        // Thirty Ctrl+Down steps stop at 0.1, the lower bound; the comparison allows for rounding
        // from the repeated float steps.
        QVERIFY(qAbs(f.window.SplitRatio() - 0.1f) < 1e-4f);
        // A lower ratio gives the details pane more room: at 0.1 it is taller than the tree.
        QVERIFY(f.window.Details()->height() > f.window.Tree()->height());
        // Never smaller than 300 x 300.
        f.window.resize(100, 100);
        // Asking for 100 x 100 still leaves the window at least 300 on each side.
        QVERIFY(f.window.width() >= 300 && f.window.height() >= 300);
    }
};

KORA_UI_TEST(TestReportDialog);
#include "test_report_dialog.moc"
