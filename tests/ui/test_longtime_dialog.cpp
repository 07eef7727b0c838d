/*
 * Tests the long-operation window, using CTestOperation to run a given function as the job's Run
 * and to record whether it ran and on which thread. Each test calls Execute, on a window or
 * through the static overload, while QTimers on the GUI thread sample the window. Those timers
 * firing at all shows the event loop keeps running during the job. The job reports through
 * IProgressSink (title, texts, range, position, cancel permission, time line, window visibility),
 * and the tests check the window shows them, that cancel is ignored until the job enables it, and
 * that Execute returns Run's value only after Run has ended.
 */
#include "UiTest.h"

#include "app/LongtimeOperation.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/shell/DlgLongtimeOperation.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// A job whose work is a function; it notes the thread it ran on.
class CTestOperation : public CLongtimeOperation {
public:
    explicit CTestOperation(std::function<int(IProgressSink&)> work) : m_work(std::move(work)) {}
    ~CTestOperation() override = default;

    // Starts true so that a job that never ran cannot pass the check that it ran off the GUI
    // thread; atomic because the worker writes it and the GUI thread reads it.
    std::atomic<bool> ranOnGuiThread{true};
    std::atomic<bool> ran{false};

protected:
    int Run(IProgressSink& progress) override
    {
        ran = true;
        // Compares the current thread with the application's main thread.
        ranOnGuiThread = QThread::currentThread() == qApp->thread();
        return m_work(progress);
    }

private:
    std::function<int(IProgressSink&)> m_work;
};

// Blocks the calling thread, which inside a job is the worker.
void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace

class TestLongtimeDialog : public QObject {
    Q_OBJECT
private slots:
    void WorkRunsOnAWorkerAndTheWindowClosesAtTheEnd()
    {
        std::atomic<bool> sawWindow{false};
        CTestOperation op([&](IProgressSink& progress) {
            progress.SetTitle("Esporta database");
            progress.SetDescription("Il database attuale verr\xE0 esportato");
            progress.SetStep("Fase 1");
            progress.SetRange(0, 207);
            // Positions 0, 23, ... 207: nine steps of 23 reach 207 exactly, so the last reported
            // position equals the maximum.
            for (int i = 0; i <= 207; i += 23) {
                progress.SetPosition(i);
                Sleep(15);
            }
            Sleep(150);  // let the window show the last report
            return 42;
        });
        CDlgLongtimeOperation window(op);
        QString title, description, step;
        int maximum = 0, value = 0;
        bool cancelEnabledWhileWorking = true;
        QTimer probe;
        // Runs on the GUI thread during Execute and records values only while the job is not Done,
        // so the values kept are those shown during the work.
        connect(&probe, &QTimer::timeout, this, [&] {
            if (!window.isVisible())
                return;
            sawWindow = true;
            if (!op.Done()) {
                title = window.windowTitle();
                description = window.DescriptionText()->ShownText();
                step = window.StepText()->ShownText();
                maximum = window.ProgressBar()->maximum();
                value = window.ProgressBar()->value();
                // Combined with AND, so one sample with the button enabled fails the check.
                cancelEnabledWhileWorking = cancelEnabledWhileWorking && window.CancelButton()->isEnabled();
            }
        });
        probe.start(20);
        // Execute returns the value Run returned.
        QCOMPARE(window.Execute(), 42);
        QVERIFY(op.ran);
        QVERIFY(!op.ranOnGuiThread);
        QVERIFY(op.Done());
        QVERIFY(sawWindow);
        QVERIFY(window.WindowClosed());
        QVERIFY(!window.isVisible());
        QCOMPARE(title, QStringLiteral("Esporta database"));
        QCOMPARE(description, QStringLiteral(u"Il database attuale verr\u00E0 esportato"));
        QCOMPARE(step, QStringLiteral("Fase 1"));
        QCOMPARE(maximum, 207);
        QCOMPARE(value, 207);
        QVERIFY(!cancelEnabledWhileWorking);
        QCOMPARE(window.CancelButton()->text(), QStringLiteral("Annulla"));
        QCOMPARE(window.CancelButton()->accessibleName(), QStringLiteral("Annulla"));
    }

    void CancelDoesNothingWhileTheJobForbidsIt()
    {
        std::atomic<bool> cancelSeen{false};
        std::atomic<bool> working{false};
        CTestOperation op([&](IProgressSink& progress) {
            working = true;
            for (int i = 0; i < 40; ++i) {
                // Stays false unless CancelRequested ever returns true while the job has not
                // enabled cancel.
                cancelSeen = cancelSeen || progress.CancelRequested();
                Sleep(10);
            }
            working = false;
            return 1;
        });
        CDlgLongtimeOperation window(op);
        int presses = 0;
        QTimer press;
        connect(&press, &QTimer::timeout, this, [&] {
            // Only while the work runs: at its end the worker allows closing.
            if (!window.isVisible() || !working)
                return;
            ++presses;
            QVERIFY(!window.CancelButton()->isEnabled());
            // Escape and a direct OnCancel are both tried; neither may close the window while the
            // job works.
            QTest::keyClick(&window, Qt::Key_Escape);
            window.OnCancel();
            if (working)
                QVERIFY(!window.WindowClosed());
        });
        press.start(30);
        QCOMPARE(window.Execute(), 1);
        QVERIFY(presses > 0);
        QVERIFY(!cancelSeen);
    }

    void AJobThatAllowsCancelStopsAndTheCallWaitsForIt()
    {
        std::atomic<bool> stoppedByCancel{false};
        CTestOperation op([&](IProgressSink& progress) {
            // The job itself allows cancel, which enables the button.
            progress.EnableCancel(true);
            for (int i = 0; i < 1000; ++i) {
                if (progress.CancelRequested()) {
                    Sleep(100);  // the window is gone; Execute still waits for this
                    stoppedByCancel = true;
                    return 7;
                }
                Sleep(10);
            }
            return 0;
        });
        CDlgLongtimeOperation window(op);
        QTimer press;
        press.setSingleShot(true);
        connect(&press, &QTimer::timeout, this, [&] {
            // QTRY_VERIFY waits until the button is enabled, since EnableCancel is called on the
            // worker after the job starts.
            QTRY_VERIFY(window.CancelButton()->isEnabled());
            window.CancelButton()->click();
        });
        press.start(150);
        // 7 is returned only after the job's 100 ms sleep that follows the cancel, so Execute
        // waited for the job to end.
        QCOMPARE(window.Execute(), 7);
        QVERIFY(stoppedByCancel);
        QVERIFY(op.Done());
    }

    void TheInterfaceKeepsAnsweringDuringTheJob()
    {
        CTestOperation op([](IProgressSink&) {
            Sleep(600);
            return 0;
        });
        int ticks = 0;
        QTimer clock;
        connect(&clock, &QTimer::timeout, this, [&] { ++ticks; });
        // Over the job's 600 ms a 25 ms timer could tick up to 24 times; at least 5 ticks must get
        // through.
        clock.start(25);
        CDlgLongtimeOperation::Execute(op);
        // Several timer ticks got through while the worker slept.
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
    }

    void AHiddenWindowStillRunsTheJob()
    {
        std::atomic<bool> everVisible{false};
        CTestOperation op([](IProgressSink& progress) {
            progress.SetStep("nascosto");
            Sleep(200);
            return 3;
        });
        // Set before the window is built, so the window is never shown during the job.
        op.Progress().ShowWindow(false);
        CDlgLongtimeOperation window(op);
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] { everVisible = everVisible || window.isVisible(); });
        probe.start(10);
        QCOMPARE(window.Execute(), 3);
        QVERIFY(!everVisible);
    }

    void TimeLineIsHiddenWhenTheJobSaysSo()
    {
        std::atomic<bool> hidden{false};
        CTestOperation op([&](IProgressSink& progress) {
            progress.ShowTime(false);
            Sleep(200);
            return 0;
        });
        CDlgLongtimeOperation window(op);
        QTimer probe;
        connect(&probe, &QTimer::timeout, this, [&] {
            // The time line counts as hidden only when it is invisible and its text is empty.
            if (window.isVisible() && !window.TimeText()->isVisible() && window.TimeText()->ShownText().isEmpty())
                hidden = true;
        });
        probe.start(20);
        window.Execute();
        QVERIFY(hidden);
    }
};

KORA_UI_TEST(TestLongtimeDialog);
#include "test_longtime_dialog.moc"
