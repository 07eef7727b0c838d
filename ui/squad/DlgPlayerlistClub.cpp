/*
 * Edits one club's squad, or in country mode the squads of every club that CountrySquadClubs
 * returns, in one window. Three list pages sit on the left; on the right is a stack of an empty
 * page, the player tabs under a compact header, and the staff tabs. Changing the selection stores
 * the edits of the person shown into the world and loads the next person into the pages of his
 * kind. Context commands change the world, rebuild every list and reselect a person, while
 * m_bRebuilding stops the rebuilds from running selection handling. OK stores the edits and checks
 * the squad before closing.
 */
#include "ui/squad/DlgPlayerlistClub.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "common/UserPrompt.h"
#include "ui/assistants/DlgPlayerSearch.h"
#include "ui/assistants/DlgSearchResult.h"
#include "ui/assistants/PlayerDouble.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/generators/DlgClubGenerator.h"
#include "ui/generators/DlgPlayerGenerator.h"
#include "ui/squad/DlgPlayerSelect.h"
#include "ui/squad/DlgShirtNo.h"
#include "world/Club.h"
#include "world/PersonTransfer.h"
#include "world/SquadEditRules.h"
#include "world/Staff.h"
#include "world/World.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The string ids of the three list pages' tab captions, indexed by page.
constexpr int kPageStrings[3] = {589, 590, 591};
// In the short form, the management menu offers only staff kinds 1 to 3; the full form offers
// every kind up to STAFF_KIND_MAX.
constexpr int kStaffKindsShort = 3;

// The database language clamped to 0..4 so that it can index the per-language names.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, 4); }

QString Caption(const char* win1252) { return FromWin1252(win1252); }

QStringList Columns(int page)
{
    if (page == SQUADPAGE_MANAGEMENT)
        return {Caption("Nome"), Caption("Funzione")};
    return {Caption("Nome"), Caption("Pos."), Caption("Naz."), Caption("Val.")};
}

uint32_t ItemPerson(const QTreeWidgetItem* item)
{
    // A null item gives 0, the value used throughout the dialog for no person.
    return item ? item->data(0, Qt::UserRole).toUInt() : 0;
}

}  // namespace

CDlgPlayerlistClub::CDlgPlayerlistClub(const TSquadEditContext& ctx, int country, uint32_t clubId, QWidget* parent)
    : CDialogB(parent), m_ctx(ctx), m_world(*ctx.m_pWorld), m_iCountry(country), m_uClub(clubId)
{
    setWindowTitle(Caption("KORA Manager 07 - Squadra"));
    // A non-zero club id means a single club. 0 means country mode, where the lists cover every
    // club that CountrySquadClubs returns for the country.
    if (m_uClub)
        m_clubs.push_back(m_uClub);
    else
        m_clubs = CountrySquadClubs(m_world, m_iCountry);

    auto* top = new QVBoxLayout(this);
    auto* hint = new QLabel(
        Caption("Clicca con il destro sull'elenco per il menu contestuale (ad esempio per aggiungere nuovi giocatori)"),
        this);
    hint->setWordWrap(true);
    top->addWidget(hint);

    auto* body = new QHBoxLayout;
    top->addLayout(body, 1);

    m_listTabs = new CMyTabCtrl(this);
    SetControlId(m_listTabs, IDC_LIST_TABS);
    SetAccessibleCaption(m_listTabs, Caption("Elenco"));
    // BuildListPage fills m_lists and m_status for each page, so both exist before RebuildAll runs
    // at the end of the constructor.
    for (int page = 0; page < 3; ++page)
        m_listTabs->addTab(BuildListPage(page), UiString(kPageStrings[page]));
    body->addWidget(m_listTabs, 2);

    m_right = new QStackedWidget(this);
    auto* empty = new QWidget(m_right);
    // Stack index 0 is this empty page, 1 the player side and 2 the staff tabs; ShowPerson picks
    // the page by these numbers.
    m_right->addWidget(empty);

    m_playerSide = new QWidget(m_right);
    auto* playerLayout = new QVBoxLayout(m_playerSide);
    playerLayout->setContentsMargins(0, 0, 0, 0);
    m_compact = new CDlgPlayerAllRightSmall(m_ctx, m_playerSide);
    playerLayout->addWidget(m_compact);
    m_playerTabs = new CMyTabCtrl(m_playerSide);
    SetControlId(m_playerTabs, IDC_PERSON_TABS);
    SetAccessibleCaption(m_playerTabs, Caption("Giocatore"));
    playerLayout->addWidget(m_playerTabs, 1);
    const std::pair<CSquadPersonPage*, const char*> playerPages[] = {
        {new CDlgPlayerAllRight(m_ctx, m_playerTabs), "Informazioni generali"},
        {new CDlgPlayerPosition(m_ctx, m_playerTabs), "Posizione"},
        {new CDlgPlayerAbilities(m_ctx, m_playerTabs), "Abilit\xE0"},
        {new CDlgPlayerLook(m_ctx, m_playerTabs), "Aspetto"},
        {new CDlgPlayerHist(m_ctx, m_playerTabs), "Dati storici"},
        {new CDlgPlayerCharacter(m_ctx, m_playerTabs), "Carattere"},
        {new CDlgPlayerContract(m_ctx, m_playerTabs), "Contratto"},
    };
    for (const auto& [page, caption] : playerPages) {
        m_playerTabs->addTab(page, Caption(caption));
        m_playerPages.push_back(page);
    }
    m_right->addWidget(m_playerSide);

    m_staffTabs = new CMyTabCtrl(m_right);
    SetAccessibleCaption(m_staffTabs, Caption("Dirigenza"));
    const std::pair<CSquadPersonPage*, const char*> staffPages[] = {
        {new CDlgManagAll(m_ctx, m_staffTabs), "Informazioni generali"},
        {new CDlgManagerAllRight(m_ctx, m_staffTabs), "Preferenze"},
        {new CDlgManagerAbilities(m_ctx, m_staffTabs), "Abilit\xE0"},
        {new CDlgChairman(m_ctx, m_staffTabs), "Presidente"},
    };
    for (const auto& [page, caption] : staffPages) {
        m_staffTabs->addTab(page, Caption(caption));
        m_staffPages.push_back(page);
    }
    m_right->addWidget(m_staffTabs);
    body->addWidget(m_right, 3);

    // Each person page, the compact header included, reports PersonChanged, which updates the
    // selected row's text and the status line without a full rebuild.
    std::vector<CSquadPersonPage*> all = m_playerPages;
    all.insert(all.end(), m_staffPages.begin(), m_staffPages.end());
    all.push_back(m_compact);
    for (CSquadPersonPage* page : all)
        connect(page, &CSquadPersonPage::PersonChanged, this, &CDlgPlayerlistClub::RefreshSelectedLine);

    auto* buttons = new QHBoxLayout;
    auto addButton = [&](int id, const char* caption) {
        auto* b = new CMyButton(Caption(caption), this);
        SetControlId(b, id);
        SetAccessibleCaption(b, b->text());
        buttons->addWidget(b);
        return b;
    };
    QPushButton* shirts = addButton(IDC_SHIRT_NUMBERS, "N\xB0 maglia");
    // A club's numbers: in country mode there is no one club.
    shirts->setEnabled(!CountryMode());
    connect(shirts, &QPushButton::clicked, this, [this] { ShowShirtNumbers(); });
    // The duplicate and search assistants come with their own windows.
    QPushButton* duplicates = addButton(IDC_DUPLICATES, "Mostra giocatori duplicati");
    duplicates->setEnabled(m_ctx.m_pDocument != nullptr);
    connect(duplicates, &QPushButton::clicked, this, [this] { ShowDuplicates(); });
    QPushButton* search = addButton(IDC_SEARCH, "Cerca giocatore");
    search->setEnabled(m_ctx.m_pDocument != nullptr);
    connect(search, &QPushButton::clicked, this, [this] { SearchPlayer(); });
    addButton(IDC_PRINT, "Stampa")->setVisible(false);
    buttons->addStretch(1);
    QPushButton* ok = addButton(1, "OK");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    top->addLayout(buttons);

    // With 0 to select, each list falls back to its first row, and the person current on the shown
    // page is then loaded.
    RebuildAll(0);
    resize(1100, 720);
}

QWidget* CDlgPlayerlistClub::BuildListPage(int page)
{
    auto* w = new CDialogB(m_listTabs);
    auto* layout = new QVBoxLayout(w);
    auto* list = new QTreeWidget(w);
    SetControlId(list, IDC_LIST);
    SetAccessibleCaption(list, UiString(kPageStrings[page]));
    list->setRootIsDecorated(false);
    list->setHeaderLabels(Columns(page));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->header()->setSectionsClickable(true);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    connect(list->header(), &QHeaderView::sectionClicked, this, [this, page](int column) {
        // Header clicks map columns to sort keys. On the management page column 0 sorts by name
        // and any other column by position; player pages map columns 0 to 3 to name, position,
        // nationality and rating.
        static constexpr int kSorts[4] = {SQUADSORT_NAME, SQUADSORT_POSITION, SQUADSORT_NATIONALITY, SQUADSORT_RATING};
        SortList(page, page == SQUADPAGE_MANAGEMENT ? (column == 0 ? SQUADSORT_NAME : SQUADSORT_POSITION)
                                                    : kSorts[std::clamp(column, 0, 3)]);
    });
    connect(list, &QTreeWidget::currentItemChanged, this, [this] {
        // Selection changes made during a rebuild are ignored, so the pages are stored and loaded
        // once, after it.
        if (!m_bRebuilding)
            OnSelectionChanged();
    });
    connect(list, &QWidget::customContextMenuRequested, this, [this, list, page](const QPoint& pos) {
        // A right click first makes the clicked row current, so the menu's enabled states and its
        // command refer to that row.
        if (QTreeWidgetItem* item = list->itemAt(pos))
            list->setCurrentItem(item);
        if (QMenu* menu = ListMenu(page, true))
            TrackPopupMenu(menu, list->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(list, 1);
    auto* status = new QLabel(w);
    layout->addWidget(status);
    m_lists[page] = list;
    m_status[page] = status;
    return w;
}

int CDlgPlayerlistClub::ListPage() const
{
    // The clamp turns -1, meaning no tab is current, into a valid page.
    return std::clamp(m_listTabs->currentIndex(), 0, 2);
}

void CDlgPlayerlistClub::ShowListPage(int page)
{
    // The edits are stored before the tab changes, because the page switch can change the selected
    // person.
    StoreShown();
    m_listTabs->setCurrentIndex(std::clamp(page, 0, 2));
    OnSelectionChanged();
}

QString CDlgPlayerlistClub::StatusText(int page) const
{
    return m_status[page]->text();
}

void CDlgPlayerlistClub::SortList(int page, int sort)
{
    StoreShown();
    m_aiSort[page] = sort;
    // The selection is kept only when the page being sorted is the one on show; any other page
    // keeps its row position, since select is 0.
    RebuildList(page, page == ListPage() ? SelectedPerson() : 0);
}

void CDlgPlayerlistClub::RebuildList(int page, uint32_t select)
{
    // The old flag is saved rather than cleared at the end, so a call from RebuildAll, which has
    // already set it, leaves it set until RebuildAll finishes.
    const bool wasRebuilding = m_bRebuilding;
    m_bRebuilding = true;
    const int language = Language();
    std::vector<uint32_t> ids = SquadPageMembers(m_world, m_clubs, page);
    // A negative sort key keeps the members in the order SquadPageMembers returns them.
    if (m_aiSort[page] >= 0)
        SortSquadMembers(m_world, ids, m_aiSort[page], language);
    QTreeWidget* list = m_lists[page];
    // The row number is taken before the list is cleared. If the wanted person is no longer
    // listed, the selection stays at the same position, clamped to the new length: deleting row 4
    // of 5 selects the new last row, 3.
    const int oldRow = list->currentItem() ? list->indexOfTopLevelItem(list->currentItem()) : -1;
    list->clear();
    QTreeWidgetItem* chosen = nullptr;
    for (uint32_t id : ids) {
        const CPlayer* p = m_world.Persons().Find(id);
        // SquadListLine returns the columns separated by tabs, and each part fills one column.
        auto* item = new QTreeWidgetItem(list, FromWin1252(SquadListLine(m_world, *p, language)).split(QLatin1Char('\t')));
        item->setData(0, Qt::UserRole, id);
        if (id == select)
            chosen = item;
    }
    if (!chosen && list->topLevelItemCount() > 0)
        chosen = list->topLevelItem(std::clamp(oldRow, 0, list->topLevelItemCount() - 1));
    list->setCurrentItem(chosen);
    m_status[page]->setText(FromWin1252(SquadStatusText(SquadStatus(m_world, ids), page == SQUADPAGE_MANAGEMENT)));
    m_bRebuilding = wasRebuilding;
}

void CDlgPlayerlistClub::RebuildAll(uint32_t select)
{
    m_bRebuilding = true;
    for (int page = 0; page < 3; ++page)
        RebuildList(page, select);
    m_bRebuilding = false;
    // With m_pShown cleared, OnSelectionChanged loads the current person afresh even when it is
    // the same record, and stores nothing first, since the lists were just rebuilt from the world.
    m_pShown = nullptr;
    OnSelectionChanged();
}

bool CDlgPlayerlistClub::SelectPerson(uint32_t personId)
{
    // Pages are searched in order, so a person who appears on several pages is selected on the
    // first of them.
    for (int page = 0; page < 3; ++page) {
        QTreeWidget* list = m_lists[page];
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            if (ItemPerson(list->topLevelItem(i)) != personId)
                continue;
            StoreShown();
            // The flag stays set while the tab and the row change, so the signal handlers load no
            // person in between; OnSelectionChanged then loads the person that was found.
            m_bRebuilding = true;
            m_listTabs->setCurrentIndex(page);
            list->setCurrentItem(list->topLevelItem(i));
            m_bRebuilding = false;
            OnSelectionChanged();
            return true;
        }
    }
    return false;
}

uint32_t CDlgPlayerlistClub::SelectedPerson() const
{
    return ItemPerson(m_lists[ListPage()]->currentItem());
}

void CDlgPlayerlistClub::StoreShown()
{
    if (!m_pShown)
        return;
    // The player pages and the compact header store only for a player, and the staff pages only
    // for staff, which matches what ShowPerson loaded.
    if (m_pShown->IsPlayer()) {
        m_compact->Store();
        for (CSquadPersonPage* page : m_playerPages)
            page->Store();
    } else {
        for (CSquadPersonPage* page : m_staffPages)
            page->Store();
    }
}

void CDlgPlayerlistClub::OnSelectionChanged()
{
    CPlayer* next = m_world.Persons().Find(SelectedPerson());
    // Reselecting the person already shown does nothing, so the pages are not stored and reloaded
    // for no change.
    if (next == m_pShown)
        return;
    StoreShown();
    ShowPerson(next);
}

void CDlgPlayerlistClub::ShowPerson(CPlayer* person)
{
    m_pShown = person;
    // Every page is loaded, and the pages of the other kind get null, so no page keeps the
    // previous person.
    for (CSquadPersonPage* page : m_playerPages)
        page->Load(person && person->IsPlayer() ? person : nullptr);
    m_compact->Load(person && person->IsPlayer() ? person : nullptr);
    for (CSquadPersonPage* page : m_staffPages)
        page->Load(person && !person->IsPlayer() ? person : nullptr);
    m_right->setCurrentIndex(!person ? 0 : person->IsPlayer() ? 1 : 2);
}

void CDlgPlayerlistClub::RefreshSelectedLine()
{
    const int page = ListPage();
    QTreeWidgetItem* item = m_lists[page]->currentItem();
    const CPlayer* p = m_world.Persons().Find(ItemPerson(item));
    if (!p)
        return;
    // The selected row is updated in place instead of rebuilding the list, and the status is
    // recomputed from the page's current members.
    const QStringList columns = FromWin1252(SquadListLine(m_world, *p, Language())).split(QLatin1Char('\t'));
    for (int i = 0; i < columns.size(); ++i)
        item->setText(i, columns[i]);
    m_status[page]->setText(FromWin1252(SquadStatusText(
        SquadStatus(m_world, SquadPageMembers(m_world, m_clubs, page)), page == SQUADPAGE_MANAGEMENT)));
}

CClub* CDlgPlayerlistClub::ContextClub() const
{
    uint32_t id = m_uClub;
    if (!id) {
        // In country mode the selected person's club is the context.
        const CPlayer* p = m_world.Persons().Find(SelectedPerson());
        // In country mode the masked club id of the selected person decides. With no selection the
        // result is null, and CommandApplies then refuses every command.
        id = p ? p->m_iClub & CLUB_ID_MASK : 0;
    }
    return id ? m_world.Country(ClubCountryOf(id)).FindClub(id) : nullptr;
}

bool CDlgPlayerlistClub::CommandApplies(int commandId) const
{
    const int page = ListPage();
    const bool person = SelectedPerson() != 0;
    const CClub* club = ContextClub();
    switch (commandId) {
    case ID_NEW_PLAYER_COPY:
        return club && page != SQUADPAGE_MANAGEMENT;
    case ID_MOVE_TEAM:
        return club && person && page != SQUADPAGE_MANAGEMENT;
    case ID_DELETE:
        return club && person;
    case ID_DELETE_TEAM:
    case ID_MARK_REAL:
    case ID_UNMARK_REAL:
        return club && page != SQUADPAGE_MANAGEMENT;
    case ID_NEW_PLAYER_GENERATOR:
    case ID_GENERATE_TEAM:
        return club && page != SQUADPAGE_MANAGEMENT;
    case ID_TRANSFER:
        return club && person;
    case ID_HIRE:
        return club != nullptr;
    default:
        // Staff-creation commands are numbered ID_NEW_STAFF_BASE plus a staff kind from 1 to
        // STAFF_KIND_MAX, and they apply only on the management page.
        if (commandId > ID_NEW_STAFF_BASE && commandId <= ID_NEW_STAFF_BASE + STAFF_KIND_MAX)
            return club && page == SQUADPAGE_MANAGEMENT;
        return false;
    }
}

QMenu* CDlgPlayerlistClub::ListMenu(int page, bool fullManagement)
{
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    auto add = [&](QMenu* to, int id, const char* caption) {
        QAction* a = to->addAction(Caption(caption));
        a->setData(id);
        // The enabled state comes from CommandApplies when the menu is built, and OnCommand checks
        // it again when the action runs.
        a->setEnabled(CommandApplies(id));
        connect(a, &QAction::triggered, this, [this, id] { OnCommand(id); });
    };
    if (page == SQUADPAGE_MANAGEMENT) {
        const int kinds = fullManagement ? STAFF_KIND_MAX : kStaffKindsShort;
        for (int kind = 1; kind <= kinds; ++kind)
            add(menu, ID_NEW_STAFF_BASE + kind, StaffKindCommand(kind));
        menu->addSeparator();
        add(menu, ID_TRANSFER, fullManagement ? "Trasferisci persona in un nuovo club" : "Trasferisci persona");
        add(menu, ID_HIRE, fullManagement ? "Trasferisci persona in questo club" : "Assumi persona");
        add(menu, ID_DELETE, "Elimina voce");
        return menu;
    }
    add(menu, ID_NEW_PLAYER_GENERATOR, "Nuovo giocatore (generatore)");
    add(menu, ID_NEW_PLAYER_COPY, "Nuovo giocatore (copia)");
    QMenu* squad = menu->addMenu(Caption("Squadra"));
    add(squad, ID_GENERATE_TEAM, "Genera squadra");
    add(squad, ID_DELETE_TEAM, "Elimina squadra");
    add(squad, ID_MARK_REAL, "Segna tutti i giocatori come realmente esistenti");
    add(squad, ID_UNMARK_REAL, "Rimuovi da tutti i giocatori l'indicatore che li segnala come realmente esistenti");
    menu->addSeparator();
    add(menu, ID_TRANSFER, "Trasferisci giocatore");
    add(menu, ID_HIRE, "Assumi giocatore");
    // The caption of the move command depends on the page: on the first team it moves the player
    // to the reserves, on any other page to the first team.
    add(menu, ID_MOVE_TEAM, page == SQUADPAGE_FIRST_TEAM ? "Sposta in seconda squadra" : "Trasferisci in prima squadra");
    add(menu, ID_DELETE, "Elimina giocatore");
    return menu;
}

bool CDlgPlayerlistClub::OnCommand(int commandId)
{
    // A refused command returns false before anything is stored or changed.
    if (!CommandApplies(commandId))
        return false;
    // The page shown keeps its edits before the squad changes under it.
    StoreShown();
    const int page = ListPage();
    CClub* club = ContextClub();
    const uint32_t selected = SelectedPerson();
    const CPlayer* person = m_world.Persons().Find(selected);
    // select is the person to show after the rebuild: a new or hired person, 0 to fall back to the
    // old row position, or otherwise the previous selection.
    uint32_t select = selected;
    switch (commandId) {
    case ID_NEW_PLAYER_COPY: {
        // A copy takes the first position of the selected player, or 0 when the selection is not a
        // player.
        const int position = person && person->IsPlayer() ? person->m_au8Position[0] : 0;
        if (const uint32_t id = CreateSquadPlayer(m_world, *club, page == SQUADPAGE_RESERVES, position))
            select = id;
        break;
    }
    case ID_MOVE_TEAM:
        MoveBetweenTeams(m_world, *club, selected);
        select = 0;
        break;
    case ID_NEW_PLAYER_GENERATOR:
        select = NewGeneratedPlayer(*club, page);
        break;
    case ID_GENERATE_TEAM:
        // Generating over a team that already has players asks for confirmation first; a refusal
        // returns true with nothing changed and no rebuild.
        if (CountTeamPlayers(m_world, *club, page) > 0 && !m_ctx.m_pPrompt->ConfirmDestructive(207, LoadString(207)))
            return true;
        {
            CDlgClubGenerator generator(m_world, club->m_iId,
                                        page == SQUADPAGE_RESERVES ? ETeamPart::Reserves : ETeamPart::FirstTeam,
                                        m_ctx.m_pShoes, this);
            // The generator is scoped so that it is destroyed before the lists are rebuilt.
            RunSquadDialog(m_ctx, generator);
        }
        select = 0;
        break;
    case ID_TRANSFER: {
        CDlgChooseClub chooser(m_world, club->Country(), this);
        chooser.OfferReserves(page != SQUADPAGE_MANAGEMENT);
        // Cancel, or a result of 0, ends the command without changing anything or rebuilding.
        if (RunSquadDialog(m_ctx, chooser) != QDialog::Accepted || chooser.Result() == 0)
            return true;
        // A refused transfer (full squad, his own club) changes nothing.
        if (TransferPerson(m_world, selected, chooser.Result() & CLUB_ID_MASK, TeamPartOfChoice(chooser.Result())).Done())
            select = 0;
        break;
    }
    case ID_HIRE: {
        CDlgPlayerSelect chooser(m_world, club->Country(), this);
        chooser.ExcludeClub(club->m_iId);
        if (RunSquadDialog(m_ctx, chooser) != QDialog::Accepted || chooser.Result() == 0)
            return true;
        if (TransferPerson(m_world, chooser.Result(), club->m_iId,
                           page == SQUADPAGE_RESERVES ? ETeamPart::Reserves : ETeamPart::FirstTeam)
                .Done())
            select = chooser.Result();
        break;
    }
    case ID_DELETE: {
        // The question names the person in place of its "%s".
        std::string question = LoadString(238);
        if (const size_t at = question.find("%s"); at != std::string::npos)
            question.replace(at, 2, person ? person->DisplayName() : std::string());
        if (!m_ctx.m_pPrompt->ConfirmDestructive(238, question))
            return true;
        // A player is released to the free agents; anyone else is removed from the club's staff.
        if (person && person->IsPlayer())
            ReleaseToFreeAgents(m_world, *club, selected);
        else
            RemoveStaffMember(m_world, *club, selected);
        select = 0;
        break;
    }
    case ID_DELETE_TEAM:
        if (!m_ctx.m_pPrompt->ConfirmDestructive(222, LoadString(222)))
            return true;
        ReleaseTeam(m_world, *club, page);
        break;
    case ID_MARK_REAL:
    case ID_UNMARK_REAL:
        MarkTeamReal(m_world, *club, page, commandId == ID_MARK_REAL);
        break;
    default:
        if (const uint32_t id = CreateSquadStaff(m_world, *club, commandId - ID_NEW_STAFF_BASE))
            select = id;
        break;
    }
    // The shown record may be gone or changed, so it is dropped, and the rebuild loads without
    // storing.
    m_pShown = nullptr;
    RebuildAll(select);
    // RebuildAll selects the person only within each list; SelectPerson also switches to the first
    // page that lists him.
    if (select && select != selected)
        SelectPerson(select);
    return true;
}

uint32_t CDlgPlayerlistClub::NewGeneratedPlayer(CClub& club, int page)
{
    // The record is created before the generator runs, because the generator edits a person it is
    // given.
    CPlayer* person = m_world.Persons().Create(0, 0, static_cast<uint8_t>(club.Country()), &m_world);
    const uint32_t id = person->m_iId;
    bool kept = false;
    {
        CDlgPlayerGenerator generator(m_world, club, *person, m_ctx.m_pShoes, this);
        if (RunSquadDialog(m_ctx, generator) == QDialog::Accepted)
            kept = TransferPerson(m_world, id, club.m_iId,
                                  page == SQUADPAGE_RESERVES ? ETeamPart::Reserves : ETeamPart::FirstTeam)
                       .Done();
    }
    // Cancelled, or the squad is full: the new record goes again.
    if (!kept) {
        m_world.Persons().Remove(id);
        return 0;
    }
    return id;
}

void CDlgPlayerlistClub::ShowShirtNumbers()
{
    if (CountryMode())
        return;
    StoreShown();
    const uint32_t selected = SelectedPerson();
    {
        CDlgShirtNo numbers(m_world, m_uClub, this);
        numbers.SelectPlayer(selected);
        RunSquadDialog(m_ctx, numbers);
    }
    // The numbers dialog may have changed records that are on show, so the pages are reloaded
    // without storing their old contents.
    m_pShown = nullptr;
    RebuildAll(selected);
}

bool CDlgPlayerlistClub::OnMayLeavePage(int, int)
{
    // Leaving a list tab is never refused.
    return true;
}

void CDlgPlayerlistClub::OnPageChanged(int, int controlId)
{
    // Only list-tab changes made outside a rebuild load the selection; other tab controls are
    // ignored here.
    if (controlId == IDC_LIST_TABS && !m_bRebuilding)
        OnSelectionChanged();
}

void CDlgPlayerlistClub::ShowDuplicates()
{
    StoreShown();
    CPlayerDouble dialog(*m_ctx.m_pDocument, m_iCountry, m_uClub, this);
    RunSquadDialog(m_ctx, dialog);
}

void CDlgPlayerlistClub::SearchPlayer()
{
    StoreShown();
    CDlgPlayerSearch search(this);
    if (RunSquadDialog(m_ctx, search) != QDialog::Accepted)
        return;
    // "Assumi giocatore" hires into the team part on show.
    uint32_t hireClub = 0;
    if (!CountryMode() && ListPage() != SQUADPAGE_MANAGEMENT)
        hireClub = m_uClub | (ListPage() == SQUADPAGE_RESERVES ? CLUB_RESERVE_FLAG : 0);
    const uint32_t selected = SelectedPerson();
    {
        CDlgSearchResult result(*m_ctx.m_pDocument, CDlgPlayerSearch::Criteria(), hireClub, false, this);
        // Its moves belong to this editor's one step and go with its Cancel.
        result.SetWithinCallerStep(true);
        RunSquadDialog(m_ctx, result);
    }
    // RebuildAll drops the shown person and reloads, so moves made in the result dialog appear in
    // both the lists and the pages.
    RebuildAll(selected);
}

void CDlgPlayerlistClub::OnOK()
{
    StoreShown();
    // In country mode the squad is not checked, so m_problems stays empty.
    m_problems.clear();
    if (!CountryMode()) {
        if (const CClub* club = m_world.Country(ClubCountryOf(m_uClub)).FindClub(m_uClub))
            m_problems = CheckSquad(m_world, *club);
    }
    if (!m_problems.empty()) {
        TErrorList list;
        for (int id : m_problems)
            list.Add(id, LoadString(id));
        CDlgErrorMessage errors(list, this);
        RunSquadDialog(m_ctx, errors);
        // Closing the error list without ignoring it keeps the editor open for corrections;
        // ignoring it closes the editor with OK despite the problems.
        if (!errors.Ignored())
            return;
    }
    CDialogB::OnOK();
}
