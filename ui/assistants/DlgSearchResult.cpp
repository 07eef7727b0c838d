/*
 * Shows the players that a background CPlayerSearchWorker finds while the window is open. The
 * worker's callback posts TakeResults as a queued call to this dialog, which pulls the new hits
 * into m_rows. CSearchResultModel reads m_rows by reference, so every change to the vector is
 * bracketed by the model's insert or reset notifications. Sorting keeps the selected player by
 * person id, not by row. The menu commands move the selected player with TransferPerson and are
 * refused while the search runs, because the worker reads the world. "Mostra club" records the
 * player and his club and accepts. Cancel, close, accept and destruction all stop the worker.
 */
#include "ui/assistants/DlgSearchResult.h"

#include "app/Document.h"
#include "common/Language.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/common/UiText.h"
#include "world/PersonTransfer.h"
#include "world/World.h"

#include <QLabel>
#include <QApplication>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QThread>
#include <QAbstractTableModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

// Clamps the database language into the range of name indices, so it can index per-language text.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

void RegisterMenu()
{
    // Called by each constructor. ResultMenu later builds the popup from this template via
    // kMenuId.
    RegisterMenuTemplate(CDlgSearchResult::kMenuId,
                         {{Text("Suchergebnisse / Liste"),
                           {{CDlgSearchResult::ID_HIRE, Text("Assumi giocatore")},
                            {CDlgSearchResult::ID_TRANSFER, Text("Trasferisci giocatore")},
                            {CDlgSearchResult::ID_DELETE, Text("Elimina giocatore")},
                            {0, {}},
                            {CDlgSearchResult::ID_SHOW_CLUB, Text("Mostra club")}}}});
}

}  // namespace


// The rows of the dialog as the list shows them.
class CSearchResultModel : public QAbstractTableModel {
public:
    // Keeps only a reference to the dialog's vector. The dialog changes it and reports the changes
    // through the Begin/End wrappers below.
    CSearchResultModel(const std::vector<TSearchRow>& rows, QObject* parent) : QAbstractTableModel(parent), m_rows(rows)
    {
        for (const char* h : {"Nome", "Cognome", "Pseudonimo", "Posizione", "Data di nascita", "Club", "Paese"})
            m_headers << Text(h);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        // A flat table: only the invisible root has rows.
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : SEARCHCOL_COUNT;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only display text is served. A row past the end of the vector gives an empty QVariant.
        if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount())
            return QVariant();
        // The Win-1252 text is converted on each request. Nothing is cached in the model.
        return FromWin1252(m_rows[static_cast<size_t>(index.row())].m_astrText[static_cast<size_t>(index.column())]);
    }
    // QStringList::value returns an empty string for a section outside the seven headers.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return m_headers.value(section);
        return QVariant();
    }
    // These expose Qt's protected begin/end calls so the dialog can bracket its own changes to
    // m_rows. Each Begin must be followed by its End once the vector has changed.
    void BeginAppend(int first, int last) { beginInsertRows(QModelIndex(), first, last); }
    void EndAppend() { endInsertRows(); }
    void BeginReset() { beginResetModel(); }
    void EndReset() { endResetModel(); }
    // Repaints every column of one row after Move has rewritten it.
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, SEARCHCOL_COUNT - 1)); }

private:
    const std::vector<TSearchRow>& m_rows;
    QStringList m_headers;
};

CDlgSearchResult::CDlgSearchResult(CDocument& document, const TSearchCriteria& criteria, uint32_t hireClub,
                                   bool offerShowClub, QWidget* parent)
    : CDialogB(parent), m_document(document), m_uHireClub(hireClub), m_bOfferShowClub(offerShowClub)
{
    RegisterMenu();
    setWindowTitle(Text("KORA Manager 07 - Ricerca giocatore"));
    auto* layout = new QVBoxLayout(this);
    m_model = new CSearchResultModel(m_rows, this);
    m_list = new QTreeView(this);
    m_list->setModel(m_model);
    SetControlId(m_list, IDC_LIST);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // The widths are given in dialog units, a quarter of the average character width each.
    // Example: with an 8 px average width, 70 units give 70*8/4 = 140 px. Only the first six
    // columns are set; the last keeps its default width.
    const int unit = QFontMetrics(font()).averageCharWidth();
    const int widths[] = {70, 80, 70, 40, 60, 100};  // dialog units
    for (int i = 0; i < 6; ++i)
        m_list->setColumnWidth(i, widths[i] * unit / 4);
    auto* label = assistants::Caption("Giocatori trovati", m_list, this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    auto* buttons = assistants::OkCancel(this, false);
    layout->addWidget(buttons);
    // The dialog's only button calls OnCancel, so it closes with reject and stops the search. Only
    // "Mostra club" ends the dialog with accept.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnCancel(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });
    // A right-click first selects the row under the pointer, so the menu's greying and its command
    // act on that row. A click on empty space shows no menu.
    connect(m_list, &QTreeView::customContextMenuRequested, this, [this](const QPoint& pos) {
        const QModelIndex index = m_list->indexAt(pos);
        if (!index.isValid())
            return;
        SelectRow(index.row());
        QMenu* menu = ResultMenu();
        TrackPopupMenu(menu, m_list->viewport()->mapToGlobal(pos));
        // The menu is freed later through the event loop, not inside this handler. ResultMenu may
        // return null.
        if (menu)
            menu->deleteLater();
    });
    // A double-click acts like "Mostra club", but only when that command is offered.
    connect(m_list, &QTreeView::doubleClicked, this, [this] {
        if (m_bOfferShowClub)
            OnCommand(ID_SHOW_CLUB);
    });
    resize(820, 480);

    // Started last, after the model and the list exist, because results may be posted at once. The
    // queued invocation runs TakeResults in the dialog's thread, whichever thread calls the
    // callback. It finds TakeResults by name, which works because TakeResults is Q_INVOKABLE.
    m_pWorker = std::make_unique<CPlayerSearchWorker>();
    m_pWorker->Start(document.World(), criteria,
                     [this] { QMetaObject::invokeMethod(this, "TakeResults", Qt::QueuedConnection); });
}

// Stops the worker before m_rows and the document reference go away.
CDlgSearchResult::~CDlgSearchResult() { StopSearch(); }

// False when there is no worker.
bool CDlgSearchResult::Searching() const { return m_pWorker && m_pWorker->Running(); }

void CDlgSearchResult::StopSearch()
{
    if (m_pWorker)
        m_pWorker->Stop();
}

bool CDlgSearchResult::WaitForSearch(int timeoutMs)
{
    // Pumps events so that queued TakeResults calls run, sleeping 1 ms per turn so the loop does
    // not spin. The final processEvents and the direct TakeResults pick up hits handed over at the
    // very end. If the worker is still running at the timeout, the result is false.
    QElapsedTimer timer;
    timer.start();
    while (Searching() && timer.elapsed() < timeoutMs) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(1);
    }
    QApplication::processEvents();
    TakeResults();
    return !Searching();
}

void CDlgSearchResult::TakeResults()
{
    if (!m_pWorker)
        return;
    // An empty hand-over returns without any model notification.
    const std::vector<TSearchHit> hits = m_pWorker->Take();
    if (hits.empty())
        return;
    const int language = Language();
    const int first = static_cast<int>(m_rows.size());
    // Example without sorting: with 10 rows and 3 new hits, the rows are announced as 10 to 12 and
    // appended at the end.
    if (m_iSortColumn >= 0) {
        // A sorted list takes the new rows in their places.
        const int selected = SelectedRow();
        // The selection is remembered by person id, because sorting moves row indices.
        m_uSelectedPerson = selected >= 0 ? m_rows[static_cast<size_t>(selected)].m_Hit.m_uPersonId : 0;
        // The reset starts before the vector changes. Refill ends it.
        m_model->BeginReset();
        for (const TSearchHit& hit : hits)
            m_rows.push_back(MakeSearchRow(m_document.World(), hit, language));
        SortSearchRows(m_rows, m_iSortColumn, m_bAscending);
        Refill();
        return;
    }
    m_model->BeginAppend(first, first + static_cast<int>(hits.size()) - 1);
    for (const TSearchHit& hit : hits)
        m_rows.push_back(MakeSearchRow(m_document.World(), hit, language));
    m_model->EndAppend();
}

void CDlgSearchResult::Refill()
{
    // Called inside a model reset (sorting has already moved the rows): ends it and
    // keeps the selected player selected.
    m_model->EndReset();
    // A reset clears the view's current index, so a row is selected again only when the remembered
    // id is non-zero and still present.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_uSelectedPerson && m_rows[i].m_Hit.m_uPersonId == m_uSelectedPerson)
            SelectRow(static_cast<int>(i));
}

void CDlgSearchResult::SortByColumn(int column)
{
    if (column < 0 || column >= SEARCHCOL_COUNT)
        return;
    // A second click on the same column turns the order round.
    m_bAscending = column == m_iSortColumn ? !m_bAscending : true;
    m_iSortColumn = column;
    // Taken before the reset, while the old row indices still hold.
    const int selected = SelectedRow();
    m_uSelectedPerson = selected >= 0 ? m_rows[static_cast<size_t>(selected)].m_Hit.m_uPersonId : 0;
    m_model->BeginReset();
    SortSearchRows(m_rows, column, m_bAscending);
    // The indicator stays hidden until the first sort.
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Refill();
}

int CDlgSearchResult::SelectedRow() const
{
    const QModelIndex index = m_list->currentIndex();
    return index.isValid() ? index.row() : -1;
}

void CDlgSearchResult::SelectRow(int row)
{
    // Out-of-range rows are ignored, so callers may pass -1.
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    m_list->setCurrentIndex(m_model->index(row, 0));
    m_list->scrollTo(m_model->index(row, 0));
}

QMenu* CDlgSearchResult::ResultMenu()
{
    // Null when the template yields no menu. The callers check for it.
    QMenu* menu = BuildPopupMenu(kMenuId, 0, this);
    if (!menu)
        return nullptr;
    const bool selected = SelectedRow() >= 0;
    // The world stays as it is while the worker reads it.
    const bool canChange = selected && !Searching();
    for (QAction* action : menu->actions()) {
        switch (MenuCommandId(action)) {
        case ID_HIRE: action->setEnabled(canChange && m_uHireClub != 0); break;
        case ID_TRANSFER:
        case ID_DELETE: action->setEnabled(canChange); break;
        case ID_SHOW_CLUB: action->setEnabled(selected && m_bOfferShowClub); break;
        default: break;
        }
    }
    return menu;
}

void CDlgSearchResult::Move(uint32_t destination, bool reserves, const char* stepName)
{
    // With no selection or a running search, nothing happens.
    const int row = SelectedRow();
    if (row < 0 || Searching())
        return;
    TSearchRow& r = m_rows[static_cast<size_t>(row)];
    const uint32_t person = r.m_Hit.m_uPersonId;
    // The player must exist. His display name goes into the step name and his nationality into the
    // refreshed row.
    const CPlayer* p = m_document.World().Persons().Find(person);
    if (!p)
        return;
    bool done = false;
    const auto move = [&](TCompleteWorld& world) {
        done = TransferPerson(world, person, destination, reserves ? ETeamPart::Reserves : ETeamPart::FirstTeam)
                   .Done();
    };
    // Inside a caller's step, the world is changed directly without an undo step of its own.
    // Otherwise one Edit is named after the command and the player, for example "Elimina giocatore
    // " followed by his display name.
    if (m_bWithinCallerStep)
        move(m_document.World());
    else
        m_document.Edit(std::string(stepName) + " " + p->DisplayName(), move);
    // When the transfer is not done, the row is left as it was.
    if (!done)
        return;
    // The row is re-derived from where the player actually is now. A club place gives that club
    // and its country; any other place gives club 0 and his nationality as country.
    const TPersonPlace place = FindPersonPlace(m_document.World(), person);
    TSearchHit hit = r.m_Hit;
    hit.m_uClubId = place.m_eKind == TPersonPlace::Club ? place.m_iClub : 0;
    hit.m_iCountry = hit.m_uClubId ? ClubCountryOf(hit.m_uClubId) : p->m_u8Nationality;
    // The row is replaced at the same index and the order is not sorted again, so it stays where
    // it was until the next sort.
    r = MakeSearchRow(m_document.World(), hit, Language());
    m_model->RowChanged(row);
}

bool CDlgSearchResult::OnCommand(int commandId)
{
    const int row = SelectedRow();
    switch (commandId) {
    case ID_HIRE:
        // The hire club reference is split into the club id (CLUB_ID_MASK) and the reserve flag.
        // With no hire club the command does nothing, but it still counts as handled.
        if (m_uHireClub)
            Move(m_uHireClub & CLUB_ID_MASK, (m_uHireClub & CLUB_RESERVE_FLAG) != 0, "Assumi giocatore");
        return true;
    case ID_TRANSFER: {
        // Every case returns true, so the command counts as handled even when it does nothing.
        if (row < 0 || Searching())
            return true;
        const TSearchHit& hit = m_rows[static_cast<size_t>(row)].m_Hit;
        // The chooser starts in the player's country, or in country 1 when he has none.
        const int country = hit.m_iCountry > 0 ? hit.m_iCountry : 1;
        uint32_t chosen = 0;
        if (m_chooseClub) {
            chosen = m_chooseClub(country);
        } else {
            CDlgChooseClub chooser(m_document.World(), country, this);
            chooser.OfferReserves(true);
            if (chooser.exec() == QDialog::Accepted)
                chosen = chooser.Result();
        }
        // A choice whose ClubCountryOf is 0 moves nobody.
        if (ClubCountryOf(chosen) == 0)
            return true;
        // The reserve choice comes from TeamPartOfChoice here, while hiring reads
        // CLUB_RESERVE_FLAG directly.
        Move(chosen & CLUB_ID_MASK, TeamPartOfChoice(chosen) == ETeamPart::Reserves, "Trasferisci giocatore");
        return true;
    }
    case ID_DELETE:
        Move(TRANSFER_TO_FREE_AGENTS, false, "Elimina giocatore");
        return true;
    case ID_SHOW_CLUB:
        if (row < 0 || !m_bOfferShowClub)
            return true;
        // Recorded before accepting, for the caller to read through ChosenPerson and ChosenClub.
        m_uChosenPerson = m_rows[static_cast<size_t>(row)].m_Hit.m_uPersonId;
        m_uChosenClub = m_rows[static_cast<size_t>(row)].m_Hit.m_uClubId;
        // The worker is stopped before the dialog ends.
        StopSearch();
        QDialog::accept();
        return true;
    default:
        // Command ids not handled here go to the base dialog.
        return CDialogB::OnCommand(commandId);
    }
}

void CDlgSearchResult::OnCancel()
{
    // The worker is stopped before the dialog is rejected.
    StopSearch();
    QDialog::reject();
}

void CDlgSearchResult::closeEvent(QCloseEvent* event)
{
    // Closing through the window frame also stops the worker.
    StopSearch();
    CDialogB::closeEvent(event);
}

QString CDlgSearchResult::CellText(int row, int column) const
{
    // Read through the model, so it returns the same converted text the view shows.
    return m_model->data(m_model->index(row, column), Qt::DisplayRole).toString();
}

// The model's row count equals m_rows.size().
int CDlgSearchResult::ListRowCount() const { return m_model->rowCount(); }
