/*
 * Shows a report as a tree with a details box, filled by a producer that runs on a worker thread.
 * The producer starts the first time the dialog is shown and writes into m_model. Changes reported
 * through OnReportChanged are folded into one delayed Refresh on the GUI thread. Refresh takes a
 * snapshot and either appends the new items to the tree or rebuilds it, keeping the selection and
 * the expanded nodes. While the producer runs, the report menu is disabled and closing only asks
 * the model to stop. HandleDone, posted by the worker as its last act, joins the thread and then
 * either closes the dialog or re-enables the menu. Menu commands edit the model and then call
 * AfterEdit.
 */
#include "ui/report/DlgCommonReport.h"

#include "common/StringTable.h"
#include "common/Text.h"
#include "report/ReportHtml.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/common/QtUserPrompt.h"
#include "ui/common/UiText.h"
#include "ui/report/ReportIcons.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QShortcut>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <unordered_set>

namespace {

// Item data roles: the report handle, the details text and the item type.
constexpr int kHandleRole = Qt::UserRole;
constexpr int kDescriptionRole = Qt::UserRole + 1;
constexpr int kTypeRole = Qt::UserRole + 2;
// Changes arriving within this many milliseconds of the first one are folded into a single
// refresh.
constexpr int kRefreshDelayMs = 60;
constexpr int kMinSize = 300;

// Our own text: no program to show HTML files, or it refused the file.
const char* const kCannotOpenReport =
    "Il rapporto \xE8 stato salvato in:\r\n%s\r\nma non \xE8 stato possibile aprirlo: nessun programma "
    "disponibile per i file HTML.";

// The literals are Windows-1252 bytes, like the Italian texts below.
QString Resource(const char* win1252)
{
    return FromWin1252(win1252);
}

void RegisterReportMenu()
{
    TMenuPopup report{Resource("Rapporto"),
                      {
                          {CDlgCommonReport::ID_SORT_BY_NAME, Resource("Ordina per nome")},
                          {CDlgCommonReport::ID_SORT_BY_TYPE, Resource("Ordina per tipo")},
                          {0, {}},
                          {CDlgCommonReport::ID_REMOVE_EMPTY_CATEGORIES, Resource("Elimina categorie vuote")},
                          {CDlgCommonReport::ID_REMOVE_INFO, Resource("Elimina messaggi informativi")},
                          {CDlgCommonReport::ID_REMOVE_SUCCESS, Resource("Elimina messaggi di successo")},
                          {CDlgCommonReport::ID_REMOVE_WARNING, Resource("Elimina messaggi di avvertimento")},
                          {CDlgCommonReport::ID_REMOVE_ERROR, Resource("Elimina messaggi di errore")},
                          {0, {}},
                          {CDlgCommonReport::ID_EXPORT_HTML, Resource("Esporta in HTML")},
                          {CDlgCommonReport::ID_EXPORT_HTML_OPEN, Resource("Esporta in HTML e vedi")},
                          {0, {}},
                          // The shortcut texts name the keys that really do it.
                          {CDlgCommonReport::ID_DETAILS_SMALLER,
                           Resource("Riduci la finestra con i dettagli\tCtrl + su")},
                          {CDlgCommonReport::ID_DETAILS_LARGER,
                           Resource("Aumenta le dimensioni della finestra con i dettagli\tCtrl + gi\xF9")},
                      }};
    // Registered only once; BuildMenu checks for the template before calling this.
    RegisterMenuTemplate(CDlgCommonReport::kMenuId, {report});
}

QString DisplayDescription(const std::string& description)
{
    QString text = FromWin1252(description);
    // Carriage returns are stripped, so each CRLF in a description shows as one line break.
    text.remove(QLatin1Char('\r'));
    return text;
}

}  // namespace

CDlgCommonReport::CDlgCommonReport(std::unique_ptr<ICommonReportHandler> producer, std::string dataDir,
                                   IUserPrompt* prompt, QWidget* parent)
    : CDialogB(parent),
      m_producer(std::move(producer)),
      m_strDataDir(std::move(dataDir)),
      m_prompt(prompt),
      m_menuBar(new QMenuBar(this)),
      m_tree(new QTreeWidget(this)),
      m_details(new QPlainTextEdit(this)),
      m_progress(new QProgressBar(this)),
      m_status(new QLabel(this))
{
    // Without a prompt from the caller, the dialog makes one of its own and owns it.
    if (!m_prompt) {
        m_ownPrompt = std::make_unique<CQtUserPrompt>(this);
        m_prompt = m_ownPrompt.get();
    }
    setWindowTitle(Resource("Rapporto"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setSizeGripEnabled(true);
    setMinimumSize(kMinSize, kMinSize);
    resize(640, 480);

    SetControlId(m_tree, IDC_TREE);
    SetControlId(m_details, IDC_DETAILS);
    SetControlId(m_progress, IDC_PROGRESS);
    SetControlId(m_status, IDC_STATUS);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setIconSize(QSize(16, 16));
    m_details->setReadOnly(true);
    // Neither has a caption: the tree is the report, the box its details.
    SetAccessibleCaption(m_tree, Resource("Rapporto"));
    SetAccessibleCaption(m_details, Resource("Dettagli"));
    m_progress->setTextVisible(false);
    m_status->hide();

    BuildMenu();
    // The details come from the item's own data, so showing them needs no model lookup.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        m_details->setPlainText(current ? current->data(0, kDescriptionRole).toString() : QString());
    });
    // The accelerators work even while the menu is disabled; each is the key its
    // menu entry names.
    auto* up = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up), this);
    connect(up, &QShortcut::activated, this, [this] { OnCommand(ID_DETAILS_SMALLER); });
    auto* down = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down), this);
    connect(down, &QShortcut::activated, this, [this] { OnCommand(ID_DETAILS_LARGER); });

    // The listener is set before the worker can start, because showEvent is the only place that
    // starts it.
    m_model.SetListener(this);
    LayOut();
}

CDlgCommonReport::~CDlgCommonReport()
{
    // The producer works on the model and reports to this window: stop it first.
    m_model.RequestClose();
    if (m_worker.joinable())
        m_worker.join();
    m_model.SetListener(nullptr);
}

void CDlgCommonReport::BuildMenu()
{
    if (!FindMenuTemplate(kMenuId))
        RegisterReportMenu();
    const TMenuTemplate* menu = FindMenuTemplate(kMenuId);
    for (size_t i = 0; i < menu->size(); ++i) {
        // Each top-level popup of the template becomes a menu; the first one is the report menu,
        // which is disabled while producing.
        QMenu* popup = BuildPopupMenu(kMenuId, static_cast<int>(i), m_menuBar);
        m_menuBar->addMenu(popup);
        if (i == 0)
            m_reportMenu = popup;
    }
    connect(m_menuBar, &QMenuBar::triggered, this, [this](QAction* action) {
        // Actions without a command id, where MenuCommandId gives 0, are ignored.
        if (const int id = MenuCommandId(action))
            OnCommand(id);
    });
}

ReportHandle CDlgCommonReport::HandleOf(const QTreeWidgetItem* item)
{
    // Gives 0 for a null item, the same value the snapshot uses as the parent of top-level items.
    return item ? item->data(0, kHandleRole).toUInt() : 0;
}

void CDlgCommonReport::showEvent(QShowEvent* event)
{
    CDialogB::showEvent(event);
    // Only the first show starts the producer; later shows do not run it again.
    if (!m_bStarted)
        StartProducer();
}

void CDlgCommonReport::StartProducer()
{
    m_bStarted = true;
    m_bWindowReady = true;
    Refresh();
    // With no producer, the report is finished at once and its final status is shown.
    if (!m_producer) {
        HandleDone();
        return;
    }
    m_bRunning = true;
    m_reportMenu->menuAction()->setEnabled(false);
    // The worker runs m_producer against m_model on its own thread; HandleDone is queued so that
    // it runs on the GUI thread.
    m_worker = std::thread([this] {
        m_producer->Run(m_model);
        m_bWorkerDone = true;
        QMetaObject::invokeMethod(this, &CDlgCommonReport::HandleDone, Qt::QueuedConnection);
    });
}

void CDlgCommonReport::HandleDone()
{
    // Not joinable when there was no producer, because then no thread was started.
    if (m_worker.joinable()) {
        // The worker posted this as its last act; its thread is about to leave.
        m_worker.join();
    }
    m_bRunning = false;
    // A close was asked for during the run: it is carried out now that the worker has ended.
    if (m_bCloseRequested) {
        QDialog::reject();
        emit ProducerFinished();
        return;
    }
    Refresh();
    ShowStatus();
    m_progress->hide();
    m_status->show();
    m_reportMenu->menuAction()->setEnabled(true);
    emit ProducerFinished();
}

void CDlgCommonReport::ShowStatus()
{
    m_status->setText(FromWin1252(m_model.StatusText()));
}

void CDlgCommonReport::OnReportChanged()
{
    // Only the first change queues a refresh; later ones return here until Refresh clears the
    // flag. For example, 500 changes within 60 ms give one refresh. The timer is started from the
    // GUI thread, because this call may come from the worker.
    if (m_refreshQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { QTimer::singleShot(kRefreshDelayMs, this, &CDlgCommonReport::Refresh); },
        Qt::QueuedConnection);
}

void CDlgCommonReport::Refresh()
{
    // Cleared before the snapshot is taken, so a change made during the refresh queues another
    // refresh instead of being lost.
    m_refreshQueued = false;
    const ReportSnapshot snapshot = m_model.Snapshot();
    if (!snapshot.title.empty())
        setWindowTitle(FromWin1252(snapshot.title));
    m_progress->setRange(snapshot.progressLow, snapshot.progressHigh);
    // Clamped into the range whichever way round its ends are given: with low 0, high 100 and
    // position 130, the bar shows 100.
    m_progress->setValue(std::clamp(snapshot.progressPos, std::min(snapshot.progressLow, snapshot.progressHigh),
                                    std::max(snapshot.progressLow, snapshot.progressHigh)));
    // Same revision: the title and progress are updated, but the tree is left untouched.
    if (snapshot.revision == m_uShownRevision)
        return;
    m_uShownRevision = snapshot.revision;
    if (!SyncIncrementally(snapshot))
        Rebuild(snapshot);
    // While the producer runs, the status label is hidden; HandleDone sets it when production
    // ends.
    if (!m_bRunning && m_bStarted)
        ShowStatus();
}

bool CDlgCommonReport::SyncIncrementally(const ReportSnapshot& snapshot)
{
    // While a producer only adds, new items go to the end of their parent and
    // category labels change; anything else (removal, sorting) needs a rebuild.
    if (snapshot.items.size() < static_cast<size_t>(m_items.size()))
        return false;
    for (const ReportSnapshot::Item& it : snapshot.items) {
        QTreeWidgetItem* shown = m_items.value(it.handle, nullptr);
        if (shown) {
            const QString label = FromWin1252(it.label);
            if (shown->text(0) != label)
                shown->setText(0, label);
            continue;
        }
        // A parent handle of 0 means top level; a parent that is not shown yet forces a rebuild.
        QTreeWidgetItem* parent = it.parent == 0 ? m_tree->invisibleRootItem() : m_items.value(it.parent, nullptr);
        if (!parent)
            return false;
        auto* item = new QTreeWidgetItem(parent, QStringList(FromWin1252(it.label)));
        item->setIcon(0, ReportTypeIcon(it.item.m_iType));
        item->setData(0, kHandleRole, it.handle);
        item->setData(0, kTypeRole, it.item.m_iType);
        item->setData(0, kDescriptionRole, DisplayDescription(it.item.m_strDescription));
        // Top-level categories open when they first appear.
        if (it.depth == 0 && it.item.m_iType == RITYPE_CATEGORY)
            item->setExpanded(true);
        m_items.insert(it.handle, item);
    }
    // The tree must now show exactly the report, in its order.
    size_t index = 0;
    // The tree is walked in pre-order and compared with the snapshot's order. An item inserted
    // among existing ones makes them differ and forces a rebuild; items added above are then
    // cleared by Rebuild.
    for (QTreeWidgetItemIterator walk(m_tree); *walk; ++walk, ++index) {
        if (index >= snapshot.items.size() || HandleOf(*walk) != snapshot.items[index].handle)
            return false;
    }
    return index == snapshot.items.size();
}

void CDlgCommonReport::Rebuild(const ReportSnapshot& snapshot)
{
    // The selection and the expanded nodes are remembered by handle, because every tree item is
    // created again.
    const ReportHandle selected = HandleOf(m_tree->currentItem());
    std::unordered_set<ReportHandle> expanded;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it) {
        if (it.value()->isExpanded())
            expanded.insert(it.key());
    }
    // Updates stay off while the tree is refilled, so it is not redrawn for each item.
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    m_items.clear();
    QTreeWidgetItem* current = nullptr;
    for (const ReportSnapshot::Item& it : snapshot.items) {
        QTreeWidgetItem* parent = it.parent == 0 ? m_tree->invisibleRootItem() : m_items.value(it.parent, nullptr);
        // An item whose parent is missing is dropped, and with it all its children.
        if (!parent)
            continue;
        auto* item = new QTreeWidgetItem(parent, QStringList(FromWin1252(it.label)));
        item->setIcon(0, ReportTypeIcon(it.item.m_iType));
        item->setData(0, kHandleRole, it.handle);
        item->setData(0, kTypeRole, it.item.m_iType);
        item->setData(0, kDescriptionRole, DisplayDescription(it.item.m_strDescription));
        // An item is expanded if it was before, or if it is a top-level category.
        item->setExpanded(expanded.count(it.handle) != 0 || (it.depth == 0 && it.item.m_iType == RITYPE_CATEGORY));
        m_items.insert(it.handle, item);
        if (it.handle == selected)
            current = item;
    }
    m_tree->setUpdatesEnabled(true);
    if (current)
        m_tree->setCurrentItem(current);
    else
        m_details->clear();
}

void CDlgCommonReport::AfterEdit()
{
    // Refresh shows the status only when the revision changed; this call shows it even when the
    // edit changed nothing.
    Refresh();
    if (!m_bRunning)
        ShowStatus();
}

bool CDlgCommonReport::OnCommand(int commandId)
{
    switch (commandId) {
    case ID_SORT_BY_NAME: m_model.SortByName(); break;
    case ID_SORT_BY_TYPE: m_model.SortByType(); break;
    case ID_REMOVE_EMPTY_CATEGORIES: m_model.RemoveEmptyCategories(); break;
    case ID_REMOVE_INFO: m_model.RemoveType(RITYPE_INFO); break;
    case ID_REMOVE_SUCCESS: m_model.RemoveType(RITYPE_SUCCESS); break;
    case ID_REMOVE_WARNING: m_model.RemoveType(RITYPE_WARNING); break;
    case ID_REMOVE_ERROR: m_model.RemoveType(RITYPE_ERROR); break;
    // Exporting leaves the model unchanged, so it returns without refreshing.
    case ID_EXPORT_HTML: ExportHtml(false); return true;
    case ID_EXPORT_HTML_OPEN: ExportHtml(true); return true;
    case ID_DETAILS_SMALLER:
        // m_fSplit is the tree's share of the height, so a smaller details box means a larger
        // share: 0.5 becomes 0.55, with a cap of 0.9.
        m_fSplit = std::min(0.9f, m_fSplit + 0.05f);
        LayOut();
        return true;
    case ID_DETAILS_LARGER:
        m_fSplit = std::max(0.1f, m_fSplit - 0.05f);
        LayOut();
        return true;
    default: return false;
    }
    AfterEdit();
    return true;
}

QString CDlgCommonReport::ChooseFileName() const
{
    // When set, m_chooseFile is used instead of the file dialog.
    if (m_chooseFile)
        return m_chooseFile();
    QFileDialog dialog(const_cast<CDlgCommonReport*>(this), UiString(IDS_REPORT_EXPORT_TITLE));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("html"));
    dialog.setNameFilters({Resource("File HTML (*.html *.htm)"), Resource("Tutti i file (*)")});
    // Setting this option to false keeps the overwrite confirmation on.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

bool CDlgCommonReport::ExportHtml(bool openAfterwards)
{
    const std::string templatePath = ReportTemplatePath(m_strDataDir);
    CReportTemplate tmpl;
    // An empty template ends the export without a message; a template that cannot be opened is
    // reported.
    switch (LoadReportTemplate(templatePath, tmpl)) {
    case TemplateLoad::CannotOpen:
        m_prompt->Tell(IDS_CANNOT_OPEN_FILE, FormatMessage(IDS_CANNOT_OPEN_FILE, templatePath.c_str()));
        return false;
    case TemplateLoad::Empty:
        return false;
    case TemplateLoad::Ok:
        break;
    }
    const QString fileName = ChooseFileName();
    if (fileName.isEmpty())
        return false;
    // The path goes to the file system as the system spells it.
    const QByteArray local = QFile::encodeName(fileName);
    if (!::ExportHtml(m_model, templatePath, std::string(local.constData(), static_cast<size_t>(local.size())),
                      *m_prompt))
        return false;
    if (openAfterwards) {
        const bool opened =
            m_openFile ? m_openFile(fileName) : QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
        if (!opened) {
            // The file is there all the same: say where, or the user never finds it.
            std::string path;
            // The message text is in Windows-1252; when ToWin1252 fails, the raw local bytes are
            // used instead.
            if (!ToWin1252(QDir::toNativeSeparators(fileName), path))
                path = std::string(local.constData(), static_cast<size_t>(local.size()));
            m_prompt->Tell(0, StrFormat(kCannotOpenReport, path.c_str()), PromptIcon::Warning);
        }
    }
    return true;
}

void CDlgCommonReport::OnOK()
{
    // Enter in the tree or the details box must not end the report.
}

void CDlgCommonReport::OnCancel()
{
    // Cleared before either path, whether the close waits for the producer or happens now.
    m_bWindowReady = false;
    if (m_bRunning) {
        // The producer sees the request and stops; the window closes when it has.
        m_bCloseRequested = true;
        m_model.RequestClose();
        return;
    }
    CDialogB::OnCancel();
}

void CDlgCommonReport::closeEvent(QCloseEvent* event)
{
    if (m_bRunning) {
        // The close event is ignored; the dialog closes through HandleDone once the producer has
        // stopped.
        event->ignore();
        OnCancel();
        return;
    }
    CDialogB::closeEvent(event);
}

void CDlgCommonReport::resizeEvent(QResizeEvent* event)
{
    CDialogB::resizeEvent(event);
    LayOut();
}

void CDlgCommonReport::LayOut()
{
    // The layout is manual: menu bar on top, the tree takes m_fSplit of the rest, the details box
    // sits below it, and the progress bar and status label share the bottom strip, only one of
    // them showing. With a height of 480, a 20-pixel menu bar and a split of 0.5: h is 460 and
    // split is 230, so the tree sits at y 24 with height 226, the details at y 254 with height
    // 202, and the bottom strip at y 460.
    const int top = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), top);
    const int w = width();
    const int h = height() - top;
    const int split = static_cast<int>(m_fSplit * static_cast<float>(h));
    m_tree->setGeometry(4, top + 4, w - 8, split - 4);
    // The zero floor keeps the details height from going negative in very small windows.
    m_details->setGeometry(4, top + split + 4, w - 8, std::max(0, h - split - 28));
    m_progress->setGeometry(4, top + h - 20, w - 8, 16);
    m_status->setGeometry(4, top + h - 20, w - 8, 16);
}
