/*
 * Tests the message-box prompt of the Qt interface. Ask blocks in a modal box, so each test first
 * starts a repeating timer that polls for the active modal QMessageBox and answers it by clicking,
 * pressing Return or rejecting. The tests check the box's caption, plain-text format, how its text
 * is decoded and which buttons it shows. They also check the answer given on Enter or on close,
 * and that a call made from a worker thread is answered by a box on the interface thread.
 */
#include "UiTest.h"

#include "ui/common/QtUserPrompt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

// What the answering timer read from the box. The timer's slot fills it, and the test reads it
// only after Ask has returned.
struct Seen {
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    // Both defaults differ from what the tests expect, so a box that was never seen fails the
    // format and thread checks.
    Qt::TextFormat format = Qt::AutoText;
    bool onGuiThread = false;
};

// Waits for the message box, notes what it shows and presses the button.
void AnswerNextBox(QMessageBox::StandardButton press, Seen& seen)
{
    // The timer has no parent and removes itself by deleteLater once it has answered; until a box
    // appears it keeps firing every 10 ms.
    auto* timer = new QTimer;
    timer->setInterval(10);
    // The timer is its own context object, so the slot runs on the thread that called
    // AnswerNextBox. Seen is captured by reference and must outlive the answer, which holds
    // because every caller waits for Ask to finish.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, press, &seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Ticks before Ask has opened its box find no modal widget and just wait for the next
        // tick.
        if (!box)
            return;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.buttons = box->standardButtons();
        seen.format = box->textFormat();
        // The worker-thread test needs this to be true: the box was found and answered from the
        // application's own thread.
        seen.onGuiThread = QThread::currentThread() == qApp->thread();
        // press must be one of the box's buttons, because button(press) is dereferenced directly.
        box->button(press)->click();
        // The timer is stopped before deletion is queued, so no second tick can try to answer a
        // box that is already closed.
        timer->stop();
        timer->deleteLater();
    });
    timer->start();
}

}  // namespace

class TestUserPrompt : public QObject {
    Q_OBJECT
private slots:
    // Enums are stored as int. Each row gives the buttons asked for, the box button to press, the
    // answer Ask must return and the exact set of standard buttons the box must show.
    void AsksWithTheEditorCaption_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("press");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("shown");
        QTest::newRow("ok") << int(PromptButtons::Ok) << int(QMessageBox::Ok) << int(PromptAnswer::Ok)
                            << int(QMessageBox::Ok);
        QTest::newRow("yes") << int(PromptButtons::YesNo) << int(QMessageBox::Yes) << int(PromptAnswer::Yes)
                             << int(QMessageBox::Yes | QMessageBox::No);
        QTest::newRow("no") << int(PromptButtons::YesNo) << int(QMessageBox::No) << int(PromptAnswer::No)
                            << int(QMessageBox::Yes | QMessageBox::No);
        // Three buttons asked for must show all three; pressing Cancel must come back as
        // PromptAnswer::Cancel and not as No.
        QTest::newRow("cancel") << int(PromptButtons::YesNoCancel) << int(QMessageBox::Cancel)
                                << int(PromptAnswer::Cancel)
                                << int(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QTest::newRow("ok of two") << int(PromptButtons::OkCancel) << int(QMessageBox::Ok) << int(PromptAnswer::Ok)
                                   << int(QMessageBox::Ok | QMessageBox::Cancel);
    }
    void AsksWithTheEditorCaption()
    {
        QFETCH(int, buttons);
        QFETCH(int, press);
        QFETCH(int, answer);
        QFETCH(int, shown);
        CQtUserPrompt prompt;
        Seen seen;
        AnswerNextBox(static_cast<QMessageBox::StandardButton>(press), seen);
        // The byte \xE0 is compared with U+00E0 below, so Ask has to read the narrow text as
        // Latin-1. The angle brackets survive only because the box must use plain text.
        const PromptAnswer got = prompt.Ask(798, "Impossibile aprire il file <Citt\xE0>.sav",
                                            static_cast<PromptButtons>(buttons), PromptIcon::Question);
        QCOMPARE(int(got), answer);
        // The caption is the same fixed title for any string id.
        QCOMPARE(seen.caption, QStringLiteral("Editor"));
        QCOMPARE(seen.text, QStringLiteral(u"Impossibile aprire il file <Citt\u00E0>.sav"));
        QCOMPARE(seen.format, Qt::PlainText);
        QCOMPARE(int(seen.buttons), shown);
    }

    void AWorkerThreadIsAnsweredOnTheInterfaceThread()
    {
        CQtUserPrompt prompt;
        Seen seen;
        AnswerNextBox(QMessageBox::Yes, seen);
        // The result starts as Cancel so that a worker which never writes it fails the comparison
        // with Yes.
        PromptAnswer got = PromptAnswer::Cancel;
        std::atomic<bool> finished{false};
        // The worker blocks inside Ask while the main thread must keep its event loop running, or
        // the answering timer could never fire.
        std::thread worker([&] {
            got = prompt.Ask(0, "Continuare?", PromptButtons::YesNo, PromptIcon::Question);
            finished = true;
        });
        // QTRY_VERIFY_WITH_TIMEOUT processes events while it polls, for up to 10 s, and that
        // drives both the box and the timer.
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        // join comes only after finished is set, so it never blocks the event loop; after join,
        // got can be read without a race.
        worker.join();
        QCOMPARE(got, PromptAnswer::Yes);
        QVERIFY(seen.onGuiThread);
        QCOMPARE(seen.text, QStringLiteral("Continuare?"));
    }

    // The rows fix which button Enter presses: a given default wins, and without one the first
    // answer is used. The string ids listed in the loop default to No, and a default the box lacks
    // is ignored.
    void EnterPressesTheDefaultAnswer_data()
    {
        QTest::addColumn<int>("stringId");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("defaultAnswer");  // -1: none given
        QTest::addColumn<int>("answer");
        QTest::newRow("No asked for") << 0 << int(PromptButtons::YesNo) << int(PromptAnswer::No)
                                      << int(PromptAnswer::No);
        // With id 0 and no default, Return gives Yes.
        QTest::newRow("an ordinary question") << 0 << int(PromptButtons::YesNo) << -1 << int(PromptAnswer::Yes);
        for (int deleting : {207, 222, 238, 860})
            QTest::addRow("question %d, which deletes", deleting)
                << deleting << int(PromptButtons::YesNo) << -1 << int(PromptAnswer::No);
        QTest::newRow("three answers, No first") << 0 << int(PromptButtons::YesNoCancel) << int(PromptAnswer::No)
                                                 << int(PromptAnswer::No);
        // No is asked as the default but the box only has Ok and Cancel, so Enter must fall back
        // to Ok.
        QTest::newRow("a button the box lacks") << 0 << int(PromptButtons::OkCancel) << int(PromptAnswer::No)
                                                << int(PromptAnswer::Ok);
    }
    void EnterPressesTheDefaultAnswer()
    {
        QFETCH(int, stringId);
        QFETCH(int, buttons);
        QFETCH(int, defaultAnswer);
        QFETCH(int, answer);
        CQtUserPrompt prompt;
        // The timer is parented to the test object and is not deleted after it fires; it only
        // stops once it has pressed Return on a box.
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                QTest::keyClick(box, Qt::Key_Return);
                timer->stop();
            }
        });
        timer->start(10);
        std::optional<PromptAnswer> given;
        // The -1 rows leave given empty, so Ask gets no default at all.
        if (defaultAnswer >= 0)
            given = static_cast<PromptAnswer>(defaultAnswer);
        QCOMPARE(int(prompt.Ask(stringId, "Vuoi eliminare tutti i giocatori e gli allenatori dal club?",
                                static_cast<PromptButtons>(buttons), PromptIcon::Question, given)),
                 answer);
    }

    // Closing a Yes/No box without a button must give No.
    void ClosingWithoutAChoiceChangesNothing()
    {
        CQtUserPrompt prompt;
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, timer, [timer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                // reject closes the box the way Escape or the close button would, with no standard
                // button clicked.
                box->reject();
                timer->stop();
            }
        });
        timer->start(10);
        QCOMPARE(prompt.Ask(0, "Sovrascrivere?", PromptButtons::YesNo, PromptIcon::Question), PromptAnswer::No);
    }
};

KORA_UI_TEST(TestUserPrompt);
#include "test_user_prompt.moc"
