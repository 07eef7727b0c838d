#pragma once

#include "report/ReportModel.h"
#include "ui/controls/DialogB.h"

#include <QHash>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class IUserPrompt;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

// The report window (dialog 5050): a producer fills a report tree on a worker
// thread while the window shows it growing; afterwards the user sorts it, prunes
// it and exports it as HTML. Closing while the producer runs asks it to stop and
// closes once it has.
class CDlgCommonReport : public CDialogB, public IReportListener {
    Q_OBJECT
public:
    enum ControlIds {
        IDC_DETAILS = 2020,
        IDC_PROGRESS = 2006,
        IDC_TREE = 2040,
        IDC_STATUS = 2042,
    };
    enum Commands {
        ID_SORT_BY_NAME = 32943,
        ID_SORT_BY_TYPE = 32944,
        ID_REMOVE_EMPTY_CATEGORIES = 32921,
        ID_REMOVE_INFO = 32929,
        ID_REMOVE_SUCCESS = 32930,
        ID_REMOVE_WARNING = 32931,
        ID_REMOVE_ERROR = 32932,
        ID_EXPORT_HTML = 32976,
        ID_EXPORT_HTML_OPEN = 32959,
        ID_DETAILS_SMALLER = 32936,
        ID_DETAILS_LARGER = 32935,
    };
    static constexpr int kMenuId = 5062;
    static constexpr float kDefaultSplit = 0.75f;

    // dataDir holds "ReportTemplate.html"; messages go to prompt (a message box
    // of the window's own when null).
    CDlgCommonReport(std::unique_ptr<ICommonReportHandler> producer, std::string dataDir,
                     IUserPrompt* prompt = nullptr, QWidget* parent = nullptr);
    ~CDlgCommonReport() override;

    CReportModel& Model() { return m_model; }
    bool ProducerRunning() const { return m_bRunning; }
    bool CloseRequested() const { return m_bCloseRequested; }
    float SplitRatio() const { return m_fSplit; }

    QTreeWidget* Tree() const { return m_tree; }
    QPlainTextEdit* Details() const { return m_details; }
    QProgressBar* ProgressBar() const { return m_progress; }
    QLabel* StatusText() const { return m_status; }
    QMenu* ReportMenu() const { return m_reportMenu; }

    // The handle of the report item a tree item shows (0 for none).
    static ReportHandle HandleOf(const QTreeWidgetItem* item);

    // Exports through the template; false when nothing was written.
    bool ExportHtml(bool openAfterwards);
    // Where export asks for the file name (a save dialog unless replaced) and how
    // the written file is opened (the desktop's viewer unless replaced); the opener
    // returns false when nothing could open it.
    void SetFileNameChooser(std::function<QString()> chooser) { m_chooseFile = std::move(chooser); }
    void SetFileOpener(std::function<bool(const QString&)> opener) { m_openFile = std::move(opener); }

    bool OnCommand(int commandId) override;
    void OnOK() override;
    void OnCancel() override;

    // IReportListener: on the producer's thread.
    void OnReportChanged() override;

signals:
    void ProducerFinished();

public slots:
    // Brings the tree up to date with the report now.
    void Refresh();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void HandleDone();

private:
    void BuildMenu();
    void StartProducer();
    void LayOut();
    void Rebuild(const ReportSnapshot& snapshot);
    bool SyncIncrementally(const ReportSnapshot& snapshot);
    void ShowStatus();
    void AfterEdit();
    QString ChooseFileName() const;

    CReportModel m_model;
    std::unique_ptr<ICommonReportHandler> m_producer;
    std::string m_strDataDir;
    IUserPrompt* m_prompt;
    std::unique_ptr<IUserPrompt> m_ownPrompt;

    QMenuBar* m_menuBar;
    QMenu* m_reportMenu = nullptr;
    QTreeWidget* m_tree;
    QPlainTextEdit* m_details;
    QProgressBar* m_progress;
    QLabel* m_status;

    std::thread m_worker;
    std::atomic<bool> m_bWorkerDone{false};
    std::atomic<bool> m_refreshQueued{false};
    bool m_bStarted = false;
    bool m_bRunning = false;
    bool m_bCloseRequested = false;
    bool m_bWindowReady = false;
    float m_fSplit = kDefaultSplit;
    uint64_t m_uShownRevision = ~uint64_t(0);
    QHash<ReportHandle, QTreeWidgetItem*> m_items;

    std::function<QString()> m_chooseFile;
    std::function<bool(const QString&)> m_openFile;
};
