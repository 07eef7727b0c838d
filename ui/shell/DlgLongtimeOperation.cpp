/*
 * Shows a long job's progress and runs a local event loop until the window has closed and the
 * worker's end has been handled. Worker-thread callbacks only post queued calls, and each one
 * coalesces a burst of reports through an atomic flag. The Apply slots then read a fresh snapshot
 * of the progress state on the GUI thread. The loop quits once both m_bClosed and m_bDoneHandled
 * are set, whichever comes second.
 */
#include "ui/shell/DlgLongtimeOperation.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyStaticControl.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace {

constexpr int kCancelString = IDS_CANCEL;
// How long HandleDone waits for the worker's thread to leave before it leaves the window to the
// user.
constexpr auto kJoinWait = std::chrono::milliseconds(2500);
// The title used whenever the job reports none.
const char* const kTemplateCaption = "KORA Manager 07 - Operazione prolungata";

}  // namespace

CDlgLongtimeOperation::CDlgLongtimeOperation(CLongtimeOperation& operation, QWidget* parent)
    : CDialogB(parent),
      m_operation(operation),
      m_description(new CMyStaticControl(this)),
      m_step(new CMyStaticControl(this)),
      m_time(new CMyStaticControl(this)),
      m_progress(new QProgressBar(this)),
      m_cancel(new CMyButton(this)),
      m_strTemplateCaption(FromWin1252(kTemplateCaption))
{
    setWindowTitle(m_strTemplateCaption);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    SetControlId(m_cancel, IDC_CANCEL);
    SetControlId(m_progress, IDC_PROGRESS);
    SetControlId(m_description, IDC_DESCRIPTION);
    SetControlId(m_step, IDC_STEP);
    SetControlId(m_time, IDC_TIME);
    m_progress->setTextVisible(false);
    m_cancel->setAutoDefault(false);
    // Texts arrive after the window is up; room for them is kept from the start.
    const int line = fontMetrics().lineSpacing();
    m_description->setMinimumHeight(3 * line);
    m_description->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_step->setMinimumHeight(line);
    m_time->setMinimumHeight(line);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_description);
    layout->addWidget(m_step);
    layout->addWidget(m_progress);
    layout->addWidget(m_time);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    connect(m_cancel, &QPushButton::clicked, this, &CDlgLongtimeOperation::OnCancel);
}

CDlgLongtimeOperation::~CDlgLongtimeOperation()
{
    // Nothing may call into a window that is gone.
    m_operation.Progress().SetListener(nullptr);
}

int CDlgLongtimeOperation::Execute(CLongtimeOperation& operation, QWidget* parent)
{
    CDlgLongtimeOperation window(operation, parent);
    return window.Execute();
}

int CDlgLongtimeOperation::Execute()
{
    // Both flags are reset so that the loop's exit condition starts fresh on each run.
    m_bClosed = false;
    m_bDoneHandled = false;
    // The listener is set before the worker starts, so no early report is lost.
    m_operation.Progress().SetListener(this);
    setWindowModality(Qt::ApplicationModal);
    InitWindow();
    m_operation.StartWorker();

    QEventLoop loop;
    m_loop = &loop;
    // This returns only when QuitWhenFinished quits the loop.
    loop.exec(QEventLoop::DialogExec);
    m_loop = nullptr;

    // The worker has reported its end; wait for its thread to leave before the
    // window (its listener) goes away.
    m_operation.JoinWorker(std::chrono::hours(24));
    m_operation.Progress().SetListener(nullptr);
    emit Finished();
    return m_operation.Result();
}

void CDlgLongtimeOperation::InitWindow()
{
    // The window starts from whatever the job has already reported.
    const CLongtimeProgress::State s = m_operation.Progress().Snapshot();
    m_cancel->setText(UiString(kCancelString));
    SetAccessibleCaption(m_cancel, m_cancel->text());
    ApplyTexts();
    m_progress->setRange(s.low, s.high);
    m_progress->setValue(s.position);
    setVisible(s.visible);
    m_operation.Progress().SetWindowExists(true);
}

void CDlgLongtimeOperation::OnTextsChanged()
{
    // exchange returns the old value, so only the first report since the last ApplyTexts posts a
    // call.
    if (!m_textsQueued.exchange(true))
        QMetaObject::invokeMethod(this, &CDlgLongtimeOperation::ApplyTexts, Qt::QueuedConnection);
}

void CDlgLongtimeOperation::OnProgress()
{
    if (!m_progressQueued.exchange(true))
        QMetaObject::invokeMethod(this, &CDlgLongtimeOperation::ApplyProgress, Qt::QueuedConnection);
}

void CDlgLongtimeOperation::OnDone()
{
    QMetaObject::invokeMethod(this, &CDlgLongtimeOperation::HandleDone, Qt::QueuedConnection);
}

void CDlgLongtimeOperation::ApplyTexts()
{
    // The flag is cleared before the snapshot is read, so a report arriving during the read posts
    // one more call.
    m_textsQueued = false;
    const CLongtimeProgress::State s = m_operation.Progress().Snapshot();
    setWindowTitle(s.title.empty() ? m_strTemplateCaption : FromWin1252(s.title));
    m_description->SetText(FromWin1252(s.description));
    m_step->SetText(FromWin1252(s.step));
    m_cancel->setEnabled(s.cancelEnabled);
    // The time line is shown or hidden only when that changes, and its text is cleared then.
    if (m_time->isVisibleTo(this) != s.showTime) {
        m_time->setVisible(s.showTime);
        m_time->SetText(QString());
    }
    // Once the window is closed, the job's visibility flag no longer shows it again.
    if (!m_bClosed && isVisible() != s.visible)
        setVisible(s.visible);
}

void CDlgLongtimeOperation::ApplyProgress()
{
    m_progressQueued = false;
    const CLongtimeProgress::State s = m_operation.Progress().Snapshot();
    m_progress->setRange(s.low, s.high);
    m_progress->setValue(s.position);
    // UpdateTimeText gives a value only when there is new text to show.
    if (const auto text = m_operation.Progress().UpdateTimeText(std::chrono::steady_clock::now()))
        m_time->SetText(FromWin1252(*text));
}

void CDlgLongtimeOperation::HandleDone()
{
    // Let the worker's last step settle, then see whether its thread has left.
    QTimer::singleShot(100, this, [this] {
        // The flag is set first, so QuitWhenFinished can end the loop whether or not the thread
        // has left.
        m_bDoneHandled = true;
        const bool ended = m_operation.JoinWorker(kJoinWait);
        // Cancel is enabled in any case: it lets RequestClose pass its check, and it lets the user
        // close if the thread has not left within kJoinWait.
        m_operation.Progress().EnableCancel(true);
        m_cancel->setEnabled(true);
        if (ended)
            QMetaObject::invokeMethod(this, &CDlgLongtimeOperation::RequestClose, Qt::QueuedConnection);
        // This ends the loop at once only if the window was already closed, for example by an
        // earlier cancel.
        QuitWhenFinished();
    });
}

void CDlgLongtimeOperation::RequestClose()
{
    // While the job forbids cancelling, the window stays open.
    if (!m_operation.Progress().Snapshot().cancelEnabled)
        return;
    CloseWindow();
}

void CDlgLongtimeOperation::CloseWindow()
{
    // The close steps run once, however many paths ask for them.
    if (m_bClosed)
        return;
    m_operation.Progress().SetWindowExists(false);
    m_bClosed = true;
    QDialog::hide();
    setResult(QDialog::Rejected);
    QuitWhenFinished();
}

void CDlgLongtimeOperation::QuitWhenFinished()
{
    if (m_loop && m_bClosed && m_bDoneHandled)
        m_loop->quit();
}

void CDlgLongtimeOperation::OnOK()
{
    // Enter never ends a running job.
}

void CDlgLongtimeOperation::OnCancel()
{
    // When the job refuses the cancel, the window stays as it is.
    if (m_operation.Progress().RequestCancel())
        CloseWindow();
}

void CDlgLongtimeOperation::closeEvent(QCloseEvent* event)
{
    // The close is ignored so that Qt does not hide the window itself; the title-bar close takes
    // the same path as the cancel button.
    event->ignore();
    OnCancel();
}
