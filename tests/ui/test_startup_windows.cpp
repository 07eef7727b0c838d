/*
 * Drives the editor's start-up windows through Qt Test: the embedded pictures and agreement text,
 * the agreement dialog's buttons and keys, the splash window's timer and centring, the
 * game-running box, the Italian translation of Qt's own texts, and exceptions that escape an event
 * handler. Modal windows are answered by CModalDriver, a 10 ms timer that hands each newly active
 * modal widget to a test's lambda, which closes it so the blocking call that opened it can return.
 * The splash window is one shared instance, so cleanup destroys it after every test, and init and
 * cleanup put the working directory back around each test.
 */
#include "UiTest.h"

#include "TestUtil.h"
#include "app/EditorStartup.h"
#include "app/Paths.h"
#include "common/UserPrompt.h"
#include "ui/shell/Art.h"
#include "ui/shell/DlgAgreement.h"
#include "ui/shell/EditorApplication.h"
#include "ui/shell/EditorStartupShell.h"
#include "ui/shell/SplashWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>

#include <functional>
#include <stdexcept>

namespace {

// Polls for modal windows while a start-up runs and hands each to the handler,
// which closes it; the names of the windows seen are kept in order.
class CModalDriver {
public:
    // The timer starts at once and fires only while an event loop runs, so the driver must exist
    // before the blocking call that opens the modal windows and must live until that call returns.
    explicit CModalDriver(std::function<void(QWidget*)> handler) : m_handler(std::move(handler))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // m_last keeps the same window from being handed over twice while its queued handler
            // has not yet closed it; as a QPointer it turns null once that widget is deleted, so a
            // new window at the same address is still taken.
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            // Object names are what the tests compare, for example "agreement" for the agreement
            // dialog.
            m_seen << modal->objectName();
            // Queued: a window may open another modal one while it closes, and this
            // timer does not fire again until its slot has returned.
            QMetaObject::invokeMethod(
                modal, [this, modal] { m_handler(modal); }, Qt::QueuedConnection);
        });
        m_timer.start();
    }

    // Names of the windows handed to the handler, oldest first; a window without a name adds an
    // empty string.
    QStringList m_seen;

private:
    std::function<void(QWidget*)> m_handler;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// A dialog that will not be cancelled, like an editor asking about its changes.
class CStubbornDialog : public CDialogB {
public:
    // Doing nothing here leaves Escape unable to end the dialog, so only an outside end, as in
    // EscapedExceptionEndsTheOpenDialogs, makes exec() return.
    void OnCancel() override {}
};

}  // namespace

class TestStartupWindows : public QObject {
    Q_OBJECT
private slots:
    void QtOwnTextsAreItalianAfterTheSetUp()
    {
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        // Without Qt's Italian catalogue the checks below could not pass, so the test is skipped
        // rather than failed.
        if (!QFile::exists(folder + QStringLiteral("/qtbase_it.qm")))
            QSKIP("Qt's Italian translation (qtbase_it.qm, Debian package qt6-translations-l10n) is not installed");
        // Saved so they can be set back at the end and later tests see the names they started
        // with.
        const QString name = QCoreApplication::applicationName();
        const QString organisation = QCoreApplication::organizationName();
        QVERIFY(SetUpEditorApplication());
        // A second set-up keeps the one translation.
        QVERIFY(SetUpEditorApplication());
        // After two set-ups exactly one translator hangs under the application object, so set-up
        // does not stack a second copy.
        QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
        QMessageBox box(QMessageBox::Question, QStringLiteral("KORA"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        const auto text = [&](QMessageBox::StandardButton which) {
            // The mnemonic ampersand is dropped, so a label "&Sì" and "Sì" compare alike.
            return box.button(which)->text().remove(QLatin1Char('&'));
        };
        QCOMPARE(text(QMessageBox::Yes), QStringLiteral("S\u00EC"));
        QCOMPARE(text(QMessageBox::No), QStringLiteral("No"));
        QCOMPARE(text(QMessageBox::Cancel), QStringLiteral("Annulla"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("&Apri"));
        // The other tests expect Qt's own English texts.
        for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
            // The translator is removed before it is deleted so Qt no longer consults it; this
            // returns every later test to Qt's English texts.
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        QCoreApplication::setApplicationName(name);
        QCoreApplication::setOrganizationName(organisation);
    }

    // Qt Test calls init before and cleanup after every test function.
    void init() { m_savedDir = QDir::currentPath(); }
    void cleanup()
    {
        QDir::setCurrent(m_savedDir);
        // Destroying the single splash instance keeps one test's splash state from reaching the
        // next.
        CSplashWindow::Destroy();
    }

    void PicturesAndTextAreEmbedded()
    {
        const struct {
            ArtPicture picture;
            QSize size;
        } pictures[] = {
            {ArtPicture::Icon, {256, 256}},
            {ArtPicture::Logo, {360, 96}},
            {ArtPicture::Splash, {560, 320}},
            {ArtPicture::Background, {512, 512}},
        };
        // Each picture must load at exactly its listed pixel size; a missing resource would give a
        // null pixmap of size 0 x 0 and fail here.
        for (const auto& p : pictures)
            QCOMPARE(ArtPixmap(p.picture).size(), p.size);
        QVERIFY(!EditorIcon().pixmap(32, 32).isNull());
        QVERIFY(AgreementHtml().contains(QStringLiteral("Contratto di licenza")));
    }

    void AgreementIsAcceptedOnlyOnPurpose_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("open");
        QTest::addColumn<int>("result");
        QTest::newRow("accept") << "accept" << false << int(QDialog::Accepted);
        QTest::newRow("decline") << "decline" << false << int(QDialog::Rejected);
        QTest::newRow("escape") << "escape" << false << int(QDialog::Rejected);
        QTest::newRow("window closed") << "close" << false << int(QDialog::Rejected);
        // result() stays 0, which is Rejected, while the dialog is still open, so this row shows
        // that Return neither accepts nor closes it.
        QTest::newRow("enter") << "enter" << true << int(QDialog::Rejected);
    }
    void AgreementIsAcceptedOnlyOnPurpose()
    {
        QFETCH(QString, action);
        QFETCH(bool, open);
        QFETCH(int, result);
        CDlgAgreement dialog;
        // open() shows the dialog without blocking, so the test can click and press keys on it
        // itself.
        dialog.open();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.TextView()->toPlainText().contains(QStringLiteral("Non accetto")));

        if (action == "accept")
            QTest::mouseClick(dialog.AcceptButton(), Qt::LeftButton);
        else if (action == "decline")
            QTest::mouseClick(dialog.DeclineButton(), Qt::LeftButton);
        else if (action == "escape")
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (action == "close")
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Return);

        QCOMPARE(dialog.isVisible(), open);
        QCOMPARE(dialog.result(), result);
    }

    // The whole interactive start with the real windows on the bundled installation:
    // the agreement is asked once and remembered in the settings file, the splash
    // is gone once the main window is open (the driver closes every window after
    // the agreement), and a declined agreement opens nothing and keeps nothing.
    void AgreementIsRememberedInTheSettings()
    {
        TempDir dir;
        const QString settingsPath = QString::fromStdString(dir.File("editor.conf"));
        TStartupInput input;
        input.m_strCommandLine = "kora-editor";
        input.m_strStartDir = KORA_SOURCE_DIR "/data/install";
        input.m_strDocumentsDir = dir.Path().string();
        input.m_strLockDir = dir.Path().string();

        // Each run opens its own QSettings on the same file, so the third run reads the agreement
        // value the second run wrote.
        const auto runOnce = [&](bool accept, QStringList& seen, bool& splashWasUp) {
            QSettings settings(settingsPath, QSettings::IniFormat);
            CSettingsAgreementStore store(settings);
            CQtStartupShell shell;
            CRecordingPrompt prompt;
            CModalDriver driver([&](QWidget* modal) {
                if (auto* agreement = qobject_cast<CDlgAgreement*>(modal)) {
                    (accept ? agreement->AcceptButton() : agreement->DeclineButton())->click();
                } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    // The main window's messages, and its question before closing.
                    QAbstractButton* yes = box->button(QMessageBox::Yes);
                    (yes ? yes : box->button(QMessageBox::Ok))->click();
                } else {
                    // Any other modal window, such as the main window, is closed; the splash state
                    // is taken just before, while that window is still open.
                    splashWasUp = CSplashWindow::Exists() && CSplashWindow::Instance().isVisible();
                    modal->close();
                }
            });
            // RunEditorStartup blocks until its windows are closed by the driver, then its outcome
            // is read.
            const StartupOutcome outcome = RunEditorStartup(input, shell, store, prompt).m_eOutcome;
            seen = driver.m_seen;
            return outcome;
        };

        QStringList seen;
        // Starts true so the check after the second run fails unless the handler really reached a
        // window other than the agreement or a message box.
        bool splashWasUp = true;
        // Declining ends start-up after the agreement alone and writes no agreement key.
        QCOMPARE(runOnce(false, seen, splashWasUp), StartupOutcome::AgreementDeclined);
        QCOMPARE(seen, QStringList{"agreement"});
        QVERIFY(!QSettings(settingsPath, QSettings::IniFormat).contains(kSettingsAgreementKey));

        QCOMPARE(runOnce(true, seen, splashWasUp), StartupOutcome::Closed);
        QCOMPARE(seen.first(), QStringLiteral("agreement"));
        QVERIFY(seen.size() >= 2);
        QVERIFY(!splashWasUp);  // the main window closes it once it is open
        QCOMPARE(QSettings(settingsPath, QSettings::IniFormat).value(kSettingsAgreementKey).toInt(),
                 kAgreementVersion);

        // Accepting is no longer needed: the stored version skips the agreement, so the run
        // reaches the main window even though it would decline.
        QCOMPARE(runOnce(false, seen, splashWasUp), StartupOutcome::Closed);
        QVERIFY(!seen.isEmpty());
        QVERIFY(!seen.contains(QStringLiteral("agreement")));
        QVERIFY(!CSplashWindow::Exists());
    }

    void GameRunningBoxStaysOnTopWithItsOwnCaption()
    {
        CQtStartupShell shell;
        QString caption;
        QString text;
        bool onTop = false;
        CModalDriver driver([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A failing QVERIFY here only leaves the lambda; Qt Test still records the failure for
            // the test.
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        // The caption goes in as one byte per character and is expected back as the character
        // spelled in UTF-8 on the next line.
        shell.ShowGameRunning("\xA1" "Error!", "No se puede iniciar a la vez el juego y el editor.");
        QCOMPARE(caption, QString::fromUtf8("\xC2\xA1" "Error!"));
        QCOMPARE(text, QStringLiteral("No se puede iniciar a la vez el juego y el editor."));
        QVERIFY(onTop);
    }

    void SplashGoesWhenItsTimeIsUp()
    {
        QPixmap picture(120, 80);
        picture.fill(Qt::darkGreen);
        CSplashWindow& splash = CSplashWindow::Instance();
        // A 150 ms showing, so the wait below only has to outlast that timer.
        splash.ShowSplash(picture, 150);
        QVERIFY(splash.isVisible());
        QVERIFY(splash.IsTimerActive());
        QCOMPARE(splash.size(), QSize(120, 80));
        const QPoint offCentre =
            splash.geometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
        // Up to 2 pixels off the centre of the primary screen's available area are allowed for
        // rounding.
        QVERIFY(offCentre.manhattanLength() <= 2);
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));

        // Polls up to 5000 ms for the timer to hide the splash.
        QTRY_VERIFY_WITH_TIMEOUT(!splash.isVisible(), 5000);
        QVERIFY(!splash.IsTimerActive());
    }

    void SplashGoesWhenTheMainWindowIsReady()
    {
        QPixmap picture(200, 100);
        picture.fill(Qt::darkGreen);
        CSplashWindow& splash = CSplashWindow::Instance();
        // A 60000 ms timer, so within this test only HideSplashWindow can hide it.
        splash.ShowSplash(picture, 60000);
        QPixmap smaller(50, 40);
        smaller.fill(Qt::white);
        splash.ShowSplash(smaller, 60000);  // a second showing replaces the first
        QCOMPARE(splash.size(), QSize(50, 40));
        QVERIFY(splash.isVisible());

        HideSplashWindow();
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.IsTimerActive());

        // A null pixmap neither shows the window nor starts its timer.
        splash.ShowSplash(QPixmap(), 60000);  // no picture: nothing to show
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.IsTimerActive());
    }

    // An exception out of an event handler ends every open dialog, the one that
    // refuses to be cancelled too, and reaches the start-up once, as it was.
    void EscapedExceptionEndsTheOpenDialogs()
    {
        CStubbornDialog outer;
        CStubbornDialog inner;
        // Starts at -1 so a dialog that never returned would fail the comparison below.
        int innerResult = -1;
        // Both timers fire inside the event loops of the dialogs they belong to: the outer one
        // starts the inner dialog, and the inner one reports two exceptions while both dialogs are
        // open.
        QTimer::singleShot(0, &outer, [&] {
            QTimer::singleShot(0, &inner, [] {
                CEditorApplication::EndRunAfter(std::make_exception_ptr(std::runtime_error("bad index")));
                // Only the first reported exception is kept, so this one is never rethrown.
                CEditorApplication::EndRunAfter(std::make_exception_ptr(std::logic_error("later")));
            });
            innerResult = inner.exec();
        });
        QCOMPARE(outer.exec(), int(QDialog::Rejected));
        QCOMPARE(innerResult, int(QDialog::Rejected));

        QString what;
        try {
            CEditorApplication::RethrowEscaped();
        } catch (const std::runtime_error& e) {
            what = QString::fromUtf8(e.what());
        }
        QCOMPARE(what, QStringLiteral("bad index"));
        // Had anything been left, this call would throw out of the test and fail it.
        CEditorApplication::RethrowEscaped();  // told once: nothing left to throw
    }

    void StartupInputFromTheProcessAndTheSettings()
    {
        TempDir dir;
        QSettings settings(QString::fromStdString(dir.File("editor.conf")), QSettings::IniFormat);
        settings.setValue(kSettingsInstallDirKey, QStringLiteral("/opt/KORA Manager 07"));

        // The words hold spaces and a backslash so the test can check that the joined command line
        // splits back into the same three words.
        const TStartupInput input = MakeStartupInput({"/opt/my tools/kora-editor", "-external", "pathC:\\db"}, settings);

        TCommandLineWords words;
        SplitCommandLine(input.m_strCommandLine, words);
        QCOMPARE(words.m_iWordCount, 3);
        QCOMPARE(QString::fromLatin1(words.m_aszWord[0]), QStringLiteral("/opt/my tools/kora-editor"));
        QCOMPARE(QString::fromLatin1(words.m_aszWord[2]), QStringLiteral("pathC:\\db"));
        QCOMPARE(QString::fromStdString(input.m_strSettingsInstallDir), QStringLiteral("/opt/KORA Manager 07"));
        // With no start folder given, the current working directory is taken.
        QCOMPARE(QString::fromStdString(input.m_strStartDir), QDir::currentPath());
    }

private:
    QString m_savedDir;
};

KORA_UI_TEST(TestStartupWindows);
#include "test_startup_windows.moc"
