/*
 * Tests the Qt file chooser: how it turns bar-separated filter strings into Qt name filters and a
 * pattern into a default suffix, and the save, open and list-choice dialogs it opens. Each dialog
 * test first arms ActOnNextDialog and then makes the blocking chooser call. The armed callback
 * copies the dialog's settings into locals and then accepts or rejects it. The test compares those
 * locals once the call returns. The list-choice test makes its call from a std::thread while the
 * test thread keeps the event loop running.
 */
#include "UiTest.h"

#include "TestUtil.h"
#include "ui/common/QtFileChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Waits for the next modal dialog of type T and hands it to act (on the interface
// thread), once.
template <class T>
void ActOnNextDialog(std::function<void(T*)> act)
{
    // The timer has no parent and is deleted with deleteLater once it has fired. It must be
    // started before the chooser call, because that call blocks inside the dialog's own event
    // loop, and only that loop can deliver the 10 ms ticks.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // Using the timer as the connection's context runs the lambda on the timer's thread, which is
    // the test thread. If no modal widget of type T is active yet, the tick does nothing and the
    // timer polls again.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopping the timer before calling act means a second dialog opened by act is never
        // handled by this watcher.
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

}  // namespace

class TestFileChooser : public QObject {
    Q_OBJECT
private slots:
    void FiltersInQtsForm_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // The pairs before "||" are description and pattern. Patterns separated by ';' become one
        // space-separated list in parentheses, and "*.*" becomes "*", so "File HTML
        // (*.html)|*.html;*.htm" yields "File HTML (*.html *.htm)".
        QTest::newRow("hotfixes") << "Hotfixes (*.txt)|*.txt|All files|*.*||"
                                  << QStringList{"Hotfixes (*.txt)", "All files (*)"};
        QTest::newRow("two patterns") << "File HTML (*.html)|*.html;*.htm|Tutti i file|*.*||"
                                      << QStringList{"File HTML (*.html *.htm)", "Tutti i file (*)"};
        QTest::newRow("no closing bars") << "Club (*.clb)|*.clb" << QStringList{"Club (*.clb)"};
        // An empty filter string gives no filters at all.
        QTest::newRow("empty") << "" << QStringList{};
    }
    void FiltersInQtsForm()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(QtNameFilters(filter.toStdString()), expected);
    }

    void DefaultSuffix()
    {
        // A leading "*." or "." is stripped, and a bare extension is kept as it is.
        QCOMPARE(QtDefaultSuffix("*.txt"), QStringLiteral("txt"));
        QCOMPARE(QtDefaultSuffix(".html"), QStringLiteral("html"));
        QCOMPARE(QtDefaultSuffix("clb"), QStringLiteral("clb"));
    }

    void SaveDialogAddsTheSuffixAndStartsInTheDirectory()
    {
        TempDir dir;
        CQtFileChooser chooser;
        chooser.SetDirectory(dir.Path().string());
        QString title, suffix, directory;
        QStringList filters;
        bool save = false, confirms = false;
        ActOnNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            title = dialog->windowTitle();
            suffix = dialog->defaultSuffix();
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            save = dialog->acceptMode() == QFileDialog::AcceptSave;
            confirms = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
            dialog->selectFile(QString::fromStdString(dir.File("out")));
            static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
        });
        const auto chosen = chooser.ChooseSaveFile("Browse for hotfix file (OUTPUT!)",
                                                   "Hotfixes (*.txt)|*.txt|All files|*.*||", "*.txt");
        QVERIFY(chosen.has_value());
        QCOMPARE(QString::fromStdString(*chosen), QString::fromStdString(dir.File("out.txt")));
        QCOMPARE(title, QStringLiteral("Browse for hotfix file (OUTPUT!)"));
        QCOMPARE(suffix, QStringLiteral("txt"));
        QCOMPARE(filters, (QStringList{"Hotfixes (*.txt)", "All files (*)"}));
        QCOMPARE(directory, QDir(QString::fromStdString(dir.Path().string())).absolutePath());
        QVERIFY(save);
        QVERIFY(confirms);
    }

    void OpenDialogCancelled()
    {
        CQtFileChooser chooser;
        bool existing = false;
        ActOnNextDialog<QFileDialog>([&](QFileDialog* dialog) {
            existing = dialog->fileMode() == QFileDialog::ExistingFile;
            // A rejected dialog must turn into an empty optional, not an empty path.
            dialog->reject();
        });
        QVERIFY(!chooser.ChooseOpenFile("Browse for hotfix file", "Hotfixes (*.txt)|*.txt||").has_value());
        QVERIFY(existing);
    }

    // The enumeration scripts ask from the report's worker thread.
    void ListChoiceFromAWorkerThread()
    {
        CQtFileChooser chooser;
        QString title, label;
        QStringList items;
        bool onGuiThread = false;
        ActOnNextDialog<QInputDialog>([&](QInputDialog* dialog) {
            title = dialog->windowTitle();
            label = dialog->labelText();
            items = dialog->comboBoxItems();
            // Recorded here and checked only after the worker has finished, so a failed check
            // cannot leave the worker blocked.
            onGuiThread = QThread::currentThread() == qApp->thread();
            // This matches the second item, so the chooser must return index 1.
            dialog->setTextValue(QStringLiteral("Citt\u00e0"));
            dialog->accept();
        });
        // The flag is atomic because the worker writes it while the test thread polls it. The
        // optional is read only after join, which orders it after the worker's write.
        std::atomic<bool> done{false};
        std::optional<int> chosen;
        std::thread worker([&] {
            chosen = chooser.ChooseFromList("Chose script to run", "Select a enumeration script to run",
                                            {"Uno", "Citt\xE0", "Tre"});
            done = true;
        });
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it waits up to 10 s. That lets the
        // polling timer, and the dialog the worker asks for, run on this thread.
        QTRY_VERIFY_WITH_TIMEOUT(done.load(), 10000);
        worker.join();
        QCOMPARE(chosen, std::optional<int>(1));
        QCOMPARE(title, QStringLiteral("Chose script to run"));
        QCOMPARE(label, QStringLiteral("Select a enumeration script to run"));
        QCOMPARE(items, (QStringList{"Uno", "Citt\u00e0", "Tre"}));
        QVERIFY(onGuiThread);
    }

    void ListChoiceCancelled()
    {
        CQtFileChooser chooser;
        // The call here is made on the test thread itself; a rejected list dialog returns no
        // index.
        ActOnNextDialog<QInputDialog>([](QInputDialog* dialog) { dialog->reject(); });
        QVERIFY(!chooser.ChooseFromList("t", "p", {"a", "b"}).has_value());
    }
};

KORA_UI_TEST(TestFileChooser);
#include "test_file_chooser.moc"
