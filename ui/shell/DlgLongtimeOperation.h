#pragma once

#include "app/LongtimeOperation.h"
#include "ui/controls/DialogB.h"

#include <atomic>

class CMyStaticControl;
class QEventLoop;
class QProgressBar;
class QPushButton;

// The modal progress window of a long job (dialog 207). The job runs on a worker
// thread; what it reports reaches the window through queued calls, so the
// interface keeps answering however long the job takes. The cancel button works
// only while the job allows it, and always once the job has ended.
class CDlgLongtimeOperation : public CDialogB, public IProgressListener {
    Q_OBJECT
public:
    enum ControlIds {
        IDC_CANCEL = 2,
        IDC_PROGRESS = 1848,
        IDC_DESCRIPTION = 1849,
        IDC_STEP = 1850,
        IDC_TIME = 1851,
    };

    explicit CDlgLongtimeOperation(CLongtimeOperation& operation, QWidget* parent = nullptr);
    ~CDlgLongtimeOperation() override;

    // Starts the worker, shows the window modally and returns once the window has
    // closed and the worker has ended, with the job's result.
    int Execute();
    // The same in one call, for callers that do not keep the window.
    static int Execute(CLongtimeOperation& operation, QWidget* parent = nullptr);

    QProgressBar* ProgressBar() const { return m_progress; }
    CMyStaticControl* DescriptionText() const { return m_description; }
    CMyStaticControl* StepText() const { return m_step; }
    CMyStaticControl* TimeText() const { return m_time; }
    QPushButton* CancelButton() const { return m_cancel; }
    bool WindowClosed() const { return m_bClosed; }

    // IProgressListener: called on the worker's thread.
    void OnTextsChanged() override;
    void OnProgress() override;
    void OnDone() override;

    void OnOK() override;
    void OnCancel() override;

signals:
    void Finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void ApplyTexts();
    void ApplyProgress();
    void HandleDone();
    void RequestClose();

private:
    void InitWindow();
    void CloseWindow();
    void QuitWhenFinished();

    CLongtimeOperation& m_operation;
    CMyStaticControl* m_description;
    CMyStaticControl* m_step;
    CMyStaticControl* m_time;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QEventLoop* m_loop = nullptr;
    QString m_strTemplateCaption;
    bool m_bClosed = false;
    bool m_bDoneHandled = false;
    // Coalesce a burst of worker reports into one queued call each.
    std::atomic<bool> m_textsQueued{false};
    std::atomic<bool> m_progressQueued{false};
};
