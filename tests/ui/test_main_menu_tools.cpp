/*
 * Tests how the main window feeds the tools and hotfix machinery: the tools context built from the
 * current country and club, the tools folder taken from an environment variable or a default, the
 * Hotfixes menu with its create-mode toggle, a badge hotfix run end to end with its report and
 * undo step, and a hidden report that finishes without the user. BuildToolsWorld supplies two
 * countries so that a change of selection shows in the context. The file chooser and the report
 * runner are set on the window before a command runs, so the test decides which file is picked and
 * handles the report window itself.
 */
#include "UiTest.h"

#include "TestUtil.h"
#include "ToolsMenuTest.h"
#include "common/UserPrompt.h"
#include "report/ReportModel.h"
#include "tools/HotfixManager.h"
#include "tools/ToolsContext.h"
#include "ui/common/MenuTemplate.h"
#include "ui/main/DlgMainMenu.h"
#include "ui/report/DlgCommonReport.h"
#include "world/World.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <atomic>
#include <cstdlib>

namespace {

// Two countries of Europe, the first with two clubs.
void BuildToolsWorld(TCompleteWorld& w)
{
    AddToolsCountry(w, 1, "Alfa", {"Aquile", "Bisonti"});
    AddToolsCountry(w, 2, "Beta", {});
}

TMainMenuOptions ToolsOptions(IUserPrompt& prompt, const std::string& toolsDir)
{
    return InternalToolsOptions(prompt, BuildToolsWorld, toolsDir);
}

// A hotfix that runs with its report window hidden and notes that it ran.
class CHiddenHotfix : public CBaseHotfix {
public:
    // Registered with HF_HIDE_REPORT, so its report window must never appear on screen.
    explicit CHiddenHotfix(std::atomic<int>& runs) : CBaseHotfix("Hidden", 1, HF_HIDE_REPORT), m_runs(runs) {}
    // Adds one info entry and bumps the counter the test reads after the command.
    void Apply(TToolsContext&, CHotfixFile*, CReportModel& report) override
    {
        report.AddEntry(0, RITYPE_INFO, "ran", std::string());
        ++m_runs;
    }
    void Create(TToolsContext&, CHotfixFile*, CReportModel&) override {}

private:
    std::atomic<int>& m_runs;
};

}  // namespace

class TestMainMenuTools : public QObject {
    Q_OBJECT
private slots:
    void ContextOfTheCurrentSelection()
    {
        TempDir dir;
        CRecordingPrompt prompt;
        CScriptedFileChooser files;
        DlgMainMenu w(ToolsOptions(prompt, dir.File("tools")));
        w.SetToolsFileChooser(&files);
        // Row 2 is a club of country 1, so the context reports country 1 and that club.
        w.SelectClubRow(2);
        const TToolsContext context = w.ToolsContext();
        QCOMPARE(context.m_pWorld, &w.World());
        QCOMPARE(context.m_pPrompt, static_cast<IUserPrompt*>(&prompt));
        QCOMPARE(context.m_pFiles, static_cast<IFileChooser*>(&files));
        // The install folder comes from InternalToolsOptions and points at a path that does not
        // exist.
        QCOMPARE(context.m_strInstallDir, std::string("/nonexistent-kora-install"));
        QCOMPARE(context.m_strToolsDir, dir.File("tools"));
        QCOMPARE(context.m_iCurrentCountry, 1);
        QCOMPARE(context.m_uCurrentClub, w.CurrentClub());
        QVERIFY(context.m_uCurrentClub != 0);
        // Changing the country alone updates the context's current country.
        w.SelectCountry(2);
        QCOMPARE(w.ToolsContext().m_iCurrentCountry, 2);
    }

    void ToolsFolderFromTheEnvironment()
    {
        // The variable is saved and put back afterwards, so other tests see the same environment;
        // if it was empty before, it stays unset.
        const QByteArray saved = qgetenv("KORA_TOOLS_DIR");
        qputenv("KORA_TOOLS_DIR", "/tmp/kora-tools-from-env");
        const std::string fromEnvironment = DefaultToolsDir();
        qunsetenv("KORA_TOOLS_DIR");
        const std::string fallback = DefaultToolsDir();
        if (!saved.isEmpty())
            qputenv("KORA_TOOLS_DIR", saved);
        QCOMPARE(fromEnvironment, std::string("/tmp/kora-tools-from-env"));
        // Without the variable, the default ends in the fixed tools folder name.
        QVERIFY(QString::fromStdString(fallback).endsWith(QStringLiteral("/KORA Manager 07 Tools")));

        CRecordingPrompt prompt;
        // An empty tools folder in the options makes the window use DefaultToolsDir.
        DlgMainMenu w(ToolsOptions(prompt, std::string()));
        QCOMPARE(w.ToolsDir(), DefaultToolsDir());
    }

    void HotfixesMenuOnlyInInternalToolsMode()
    {
        CRecordingPrompt prompt;
        TMainMenuOptions options = ToolsOptions(prompt, std::string());
        options.m_bInternalTools = false;
        DlgMainMenu plain(options);
        QVERIFY(!TopMenu(plain.MenuBar(), QStringLiteral("Hotfixes")));

        DlgMainMenu w(ToolsOptions(prompt, std::string()));
        QMenu* menu = TopMenu(w.MenuBar(), QStringLiteral("Hotfixes"));
        QVERIFY(menu);
        // Hotfixes is the last top menu.
        QCOMPARE(w.MenuBar()->actions().last()->menu(), menu);
        QMap<int, QString> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items[MenuCommandId(action)] = action->text();
        QCOMPARE(items.value(56790), QStringLiteral("Fix badge filenames"));
        QCOMPARE(items.value(56791), QStringLiteral("Fix empics ids"));
        QCOMPARE(items.value(56792), QStringLiteral("Legal - List with Names, Stadium"));
        QCOMPARE(items.value(56793), QStringLiteral("Fix database for final build (legal)"));
        QCOMPARE(items.value(56794), QStringLiteral("Fix original Shirt name files"));
        QCOMPARE(items.value(56795), QStringLiteral("Show players with contract"));
        QCOMPARE(items.value(56796), QStringLiteral("Various Lists/Fixes"));
        // The seven named fixes plus the create entry 56798 make eight.
        QCOMPARE(items.size(), 8);  // not 56789 nor 56797: expert only
        QAction* create = menu->actions().last();
        QCOMPARE(MenuCommandId(create), 56798);
        QCOMPARE(create->text(), QStringLiteral("Create hotfix"));
        QVERIFY(create->isCheckable() && !create->isChecked());
        // A separator sets the checkable create entry apart from the fixes.
        QVERIFY(menu->actions().at(menu->actions().size() - 2)->isSeparator());

        // The check mark follows create mode, from the menu and from the command.
        create->trigger();
        // Triggering the menu entry turns create mode on and checks the entry; the command below
        // turns it off and unchecks it.
        QVERIFY(w.Hotfixes().CreateMode());
        QVERIFY(create->isChecked());
        w.OnCommand(56798);
        QVERIFY(!w.Hotfixes().CreateMode());
        QVERIFY(!create->isChecked());
    }

    // The badge fix of the current country, its file from a prepared chooser, its
    // report through the window's report runner.
    void HotfixRunsThroughTheWindow()
    {
        TempDir dir;
        CRecordingPrompt prompt;
        DlgMainMenu w(ToolsOptions(prompt, dir.File("tools")));
        CClub& aquile = *w.World().Country(1).Clubs().begin()->second;
        // The list file has a header of manager version, fix name and version, then the club id
        // and its new badge path, with CRLF line endings and an [EOF] terminator.
        const std::string list = "HotfixManagerVersion: 2\r\nName: Fix badge filenames\r\nVersion: 1\r\n" +
                                 std::to_string(aquile.m_iId) + "\r\nnew\\aquile.tga\r\n[EOF]";
        WriteBytes(dir.File("badges.txt"), list);
        // The chooser answers the first browse with the prepared list file.
        CScriptedFileChooser files({dir.File("badges.txt")});
        w.SetToolsFileChooser(&files);
        QStringList titles;
        QStringList details;
        // The runner shows the report, waits up to 10 s for its producer to finish, keeps the
        // title and every success description, and then closes the window.
        w.SetReportRunner([&](CDlgCommonReport& report) {
            report.show();
            QTRY_VERIFY_WITH_TIMEOUT(!report.ProducerRunning(), 10000);
            titles << report.windowTitle();
            for (const auto& item : report.Model().Snapshot().items)
                if (item.item.m_iType == RITYPE_SUCCESS)
                    details << QString::fromStdString(item.item.m_strDescription);
            report.close();
        });
        prompt.Clear();  // what the start-up said about the missing installation
        w.OnCommand(56790);
        // Exactly one browse is asked for, with the hotfix file title.
        QCOMPARE(files.Titles(), std::vector<std::string>{"Browse for hotfix file"});
        QCOMPARE(titles, QStringList{QStringLiteral("Fix badge filenames")});
        QCOMPARE(details, QStringList{QStringLiteral(
                              "Original badge: color\\Badge256\\bl_sw.tga\r\nNew badge: new\\aquile.tga")});
        // The badge in the world now holds the path from the list.
        QCOMPARE(QString::fromLatin1(aquile.m_szBadge), QStringLiteral("new\\aquile.tga"));
        QVERIFY(prompt.Messages().empty());

        // The hotfix is one step, named after its menu entry, and undone whole.
        const uint32_t id = aquile.m_iId;
        QString caption;
        // The caption is found by the entry's command id, with the & accelerator markers removed.
        for (QAction* top : w.MenuBar()->actions())
            if (top->menu())
                for (QAction* action : top->menu()->actions())
                    if (action->data().toInt() == 56790)
                        caption = action->text().remove(QLatin1Char('&'));
        QVERIFY(!caption.isEmpty());
        QCOMPARE(w.UndoAction()->text(), QStringLiteral("Annulla: ") + caption);
        w.Undo();
        QCOMPARE(QString::fromLatin1(w.World().Country(1).FindClub(id)->m_szBadge),
                 QStringLiteral("color\\Badge256\\bl_sw.tga"));
        // After one undo nothing is left to undo, so the whole hotfix was a single step.
        QVERIFY(!w.UndoAction()->isEnabled());
    }

    // A hidden report window is never seen and closes itself: nothing waits for
    // the user.
    void HiddenReportClosesByItself()
    {
        CRecordingPrompt prompt;
        DlgMainMenu w(ToolsOptions(prompt, std::string()));
        std::atomic<int> runs{0};
        w.Hotfixes().Register(std::make_unique<CHiddenHotfix>(runs));
        // The test takes the id just below the create command as that of the newly registered
        // hotfix.
        const int id = w.Hotfixes().CreateCommandId() - 1;
        bool seen = false;
        int ticks = 0;
        QTimer watch;  // a window left open would end the test here, not hang it
        connect(&watch, &QTimer::timeout, [&] {
            ++ticks;
            // Every 10 ms tick checks for a modal window; it counts as seen only when it lacks
            // WA_DontShowOnScreen, and after 500 ticks, about 5 s, it is closed.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (!modal->testAttribute(Qt::WA_DontShowOnScreen))
                    seen = true;
                if (ticks > 500)
                    modal->close();
            }
        });
        watch.start(10);
        QVERIFY(w.OnCommand(id));
        QCOMPARE(runs.load(), 1);
        // The command returned before the watchdog closed anything.
        QVERIFY(ticks <= 500);
        QVERIFY(!seen);
    }
};

KORA_UI_TEST(TestMainMenuTools);
#include "test_main_menu_tools.moc"
