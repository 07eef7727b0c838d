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
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

void RegisterMenu()
{
    RegisterMenuTemplate(CDlgSearchResult::kMenuId,
                         {{Text("Suchergebnisse / Liste"),
                           {{CDlgSearchResult::ID_HIRE, Text("Assumi giocatore")},
                            {CDlgSearchResult::ID_TRANSFER, Text("Trasferisci giocatore")},
                            {CDlgSearchResult::ID_DELETE, Text("Elimina giocatore")},
                            {0, {}},
                            {CDlgSearchResult::ID_SHOW_CLUB, Text("Mostra club")}}}});
}

QTreeWidgetItem* RowItem(const TSearchRow& row)
{
    QStringList texts;
    for (const std::string& t : row.m_astrText)
        texts << FromWin1252(t);
    return new QTreeWidgetItem(texts);
}

}  // namespace

CDlgSearchResult::CDlgSearchResult(CDocument& document, const TSearchCriteria& criteria, uint32_t hireClub,
                                   bool offerShowClub, QWidget* parent)
    : CDialogB(parent), m_document(document), m_uHireClub(hireClub), m_bOfferShowClub(offerShowClub)
{
    RegisterMenu();
    setWindowTitle(Text("KORA Manager 07 - Ricerca giocatore"));
    auto* layout = new QVBoxLayout(this);
    m_list = new QTreeWidget(this);
    SetControlId(m_list, IDC_LIST);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setHeaderLabels({Text("Nome"), Text("Cognome"), Text("Pseudonimo"), Text("Posizione"),
                             Text("Data di nascita"), Text("Club"), Text("Paese")});
    m_list->header()->setSectionsClickable(true);
    m_list->header()->setSortIndicatorShown(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    const int unit = QFontMetrics(font()).averageCharWidth();
    const int widths[] = {70, 80, 70, 40, 60, 100};  // dialog units
    for (int i = 0; i < 6; ++i)
        m_list->setColumnWidth(i, widths[i] * unit / 4);
    auto* label = assistants::Caption("Giocatori trovati", m_list, this);
    layout->addWidget(label);
    layout->addWidget(m_list, 1);
    auto* buttons = assistants::OkCancel(this, false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnCancel(); });
    connect(m_list->header(), &QHeaderView::sectionClicked, this, [this](int c) { SortByColumn(c); });
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QTreeWidgetItem* item = m_list->itemAt(pos);
        if (!item)
            return;
        m_list->setCurrentItem(item);
        QMenu* menu = ResultMenu();
        TrackPopupMenu(menu, m_list->viewport()->mapToGlobal(pos));
        if (menu)
            menu->deleteLater();
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_bOfferShowClub)
            OnCommand(ID_SHOW_CLUB);
    });
    resize(820, 480);

    m_pWorker = std::make_unique<CPlayerSearchWorker>();
    m_pWorker->Start(document.World(), criteria,
                     [this] { QMetaObject::invokeMethod(this, "TakeResults", Qt::QueuedConnection); });
}

CDlgSearchResult::~CDlgSearchResult() { StopSearch(); }

bool CDlgSearchResult::Searching() const { return m_pWorker && m_pWorker->Running(); }

void CDlgSearchResult::StopSearch()
{
    if (m_pWorker)
        m_pWorker->Stop();
}

bool CDlgSearchResult::WaitForSearch(int timeoutMs)
{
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
    const std::vector<TSearchHit> hits = m_pWorker->Take();
    if (hits.empty())
        return;
    const int language = Language();
    const size_t first = m_rows.size();
    for (const TSearchHit& hit : hits)
        m_rows.push_back(MakeSearchRow(m_document.World(), hit, language));
    if (m_iSortColumn >= 0) {
        SortSearchRows(m_rows, m_iSortColumn, m_bAscending);
        Refill();
        return;
    }
    QList<QTreeWidgetItem*> items;
    for (size_t i = first; i < m_rows.size(); ++i)
        items << RowItem(m_rows[i]);
    m_list->addTopLevelItems(items);
}

void CDlgSearchResult::Refill()
{
    const int selected = SelectedRow();
    const uint32_t person = selected >= 0 ? m_rows[static_cast<size_t>(selected)].m_Hit.m_uPersonId : 0;
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (const TSearchRow& row : m_rows)
        items << RowItem(row);
    m_list->addTopLevelItems(items);
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (person && m_rows[i].m_Hit.m_uPersonId == person)
            SelectRow(static_cast<int>(i));
}

void CDlgSearchResult::SortByColumn(int column)
{
    if (column < 0 || column >= SEARCHCOL_COUNT)
        return;
    // A second click on the same column turns the order round.
    m_bAscending = column == m_iSortColumn ? !m_bAscending : true;
    m_iSortColumn = column;
    SortSearchRows(m_rows, column, m_bAscending);
    m_list->header()->setSortIndicatorShown(true);
    m_list->header()->setSortIndicator(column, m_bAscending ? Qt::AscendingOrder : Qt::DescendingOrder);
    Refill();
}

int CDlgSearchResult::SelectedRow() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? m_list->indexOfTopLevelItem(item) : -1;
}

void CDlgSearchResult::SelectRow(int row)
{
    if (QTreeWidgetItem* item = m_list->topLevelItem(row)) {
        m_list->setCurrentItem(item);
        item->setSelected(true);
    }
}

QMenu* CDlgSearchResult::ResultMenu()
{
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
    const int row = SelectedRow();
    if (row < 0 || Searching())
        return;
    TSearchRow& r = m_rows[static_cast<size_t>(row)];
    const uint32_t person = r.m_Hit.m_uPersonId;
    const CPlayer* p = m_document.World().Persons().Find(person);
    if (!p)
        return;
    bool done = false;
    m_document.Edit(std::string(stepName) + " " + p->DisplayName(), [&](TCompleteWorld& world) {
        done = TransferPerson(world, person, destination, reserves ? ETeamPart::Reserves : ETeamPart::FirstTeam)
                   .Done();
    });
    if (!done)
        return;
    const TPersonPlace place = FindPersonPlace(m_document.World(), person);
    TSearchHit hit = r.m_Hit;
    hit.m_uClubId = place.m_eKind == TPersonPlace::Club ? place.m_iClub : 0;
    hit.m_iCountry = hit.m_uClubId ? ClubCountryOf(hit.m_uClubId) : p->m_u8Nationality;
    r = MakeSearchRow(m_document.World(), hit, Language());
    Refill();
}

bool CDlgSearchResult::OnCommand(int commandId)
{
    const int row = SelectedRow();
    switch (commandId) {
    case ID_HIRE:
        if (m_uHireClub)
            Move(m_uHireClub & CLUB_ID_MASK, (m_uHireClub & CLUB_RESERVE_FLAG) != 0, "Assumi giocatore");
        return true;
    case ID_TRANSFER: {
        if (row < 0 || Searching())
            return true;
        const TSearchHit& hit = m_rows[static_cast<size_t>(row)].m_Hit;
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
        if (ClubCountryOf(chosen) == 0)
            return true;
        Move(chosen & CLUB_ID_MASK, TeamPartOfChoice(chosen) == ETeamPart::Reserves, "Trasferisci giocatore");
        return true;
    }
    case ID_DELETE:
        Move(TRANSFER_TO_FREE_AGENTS, false, "Elimina giocatore");
        return true;
    case ID_SHOW_CLUB:
        if (row < 0 || !m_bOfferShowClub)
            return true;
        m_uChosenPerson = m_rows[static_cast<size_t>(row)].m_Hit.m_uPersonId;
        m_uChosenClub = m_rows[static_cast<size_t>(row)].m_Hit.m_uClubId;
        StopSearch();
        QDialog::accept();
        return true;
    default:
        return CDialogB::OnCommand(commandId);
    }
}

void CDlgSearchResult::OnCancel()
{
    StopSearch();
    QDialog::reject();
}

void CDlgSearchResult::closeEvent(QCloseEvent* event)
{
    StopSearch();
    CDialogB::closeEvent(event);
}
