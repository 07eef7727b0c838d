/*
 * The dialog lists the country's leagues, the teams of the selected one and the country's clubs
 * with their reserve teams, and edits the world's leagues directly. Drags between the lists go
 * through Drop to PlaceTeam or RemoveTeam, and every change ends in Fill, which rebuilds all three
 * lists from the registry. The constructor clones each league before any edit, and ImportClubs
 * copies the country before its first import. OnCancel registers the clones back and restores that
 * copy, while OnOK only checks the composition. The selection is a row index into m_aLeagues,
 * turned into an id by SelectedLeague.
 */
#include "ui/competition/DlgLeague.h"

#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/DBLeague.h"
#include "tools/CopyLeagueHandler.h"
#include "tools/ToolsContext.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/QtFileChooser.h"
#include "ui/common/UiText.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/country/CountryForm.h"
#include "ui/report/DlgCommonReport.h"
#include "world/Club.h"
#include "world/LeagueSystem.h"
#include "world/World.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The database language index kept inside the name arrays, so an out-of-range setting falls back
// to the first or last language.
int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// A one-column list with the given click mode; the caption is both the column header and the
// accessible name.
CListCtrlEx* NewList(QWidget* parent, int id, const QString& caption, int mode)
{
    auto* list = new CListCtrlEx(parent);
    SetControlId(list, id);
    list->AddColumn(caption, 0);
    list->SetClickMode(mode);
    SetAccessibleCaption(list, caption);
    list->setMinimumSize(220, 320);
    return list;
}

// Wraps a list in a group box with stretch 1, so the three boxes share the row equally; the box's
// layout is returned so buttons can be added below the list.
QVBoxLayout* Column(QHBoxLayout* row, QWidget* parent, const QString& caption, QWidget* list)
{
    auto* box = new CMyGroupBox(caption, parent);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(list);
    row->addWidget(box, 1);
    return layout;
}

}  // namespace

CDlgLeague::CDlgLeague(const TLeagueEditContext& context, QWidget* parent) : CDialogB(parent), m_ctx(context)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Composizione campionato"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QHBoxLayout;
    layout->addLayout(lists);

    m_leagues = NewList(this, IDC_LEAGUES, QStringLiteral("Campionati"), CListCtrlEx::CLICK_FORWARD);
    m_teams = NewList(this, IDC_TEAMS, QStringLiteral("Squadre del campionato"), CListCtrlEx::CLICK_DRAG);
    // The order is last season's table: the place is shown before the name.
    m_teams->AddColumn(QStringLiteral("Pos."), 0, Qt::AlignRight);
    m_clubs = NewList(this, IDC_CLUBS, QStringLiteral("Club del paese"), CListCtrlEx::CLICK_DRAG);
    QVBoxLayout* left = Column(lists, this, QStringLiteral("Campionati"), m_leagues);
    Column(lists, this, QStringLiteral("Squadre (classifica della stagione precedente)"), m_teams);
    QVBoxLayout* right = Column(lists, this, QStringLiteral("Club"), m_clubs);

    m_clearLeague = AddButton(this, QStringLiteral("Elimina campionato"));
    m_clearAll = AddButton(this, QStringLiteral("Elimina tutti i campionati"));
    m_importClubs = AddButton(this, QStringLiteral("Aggiorna club"));
    SetControlId(m_clearLeague, IDC_CLEAR_LEAGUE);
    SetControlId(m_clearAll, IDC_CLEAR_ALL);
    SetControlId(m_importClubs, IDC_IMPORT_CLUBS);
    left->addWidget(m_clearLeague);
    left->addWidget(m_clearAll);
    left->addWidget(m_importClubs);
    m_hideReserves = AddCheck(this, QStringLiteral("Nascondi squadre riserve"));
    SetControlId(m_hideReserves, IDC_HIDE_RESERVES);
    right->addWidget(m_hideReserves);

    QHBoxLayout* buttons = OkCancelRow();
    layout->addLayout(buttons);

    // Only the team and club lists are drag sources; the source is captured here because the
    // handler itself is told only the target and the rows.
    for (CListCtrlEx* source : {m_teams, m_clubs})
        source->SetDropHandler(
            [this, source](CListCtrlEx* target, int from, int to) { Drop(source, target, from, to); });
    // Fill disables this button when no league is selected, so it acts only on a real league.
    connect(m_clearLeague, &QPushButton::clicked, this, [this] {
        if (auto* league = m_ctx.m_pWorld->Competitions().FindAs<CDBLeague>(SelectedLeague()))
            league->ClearTeams();
        Fill();
    });
    connect(m_clearAll, &QPushButton::clicked, this, [this] {
        for (CompetitionId id : m_aLeagues) {
            if (auto* league = m_ctx.m_pWorld->Competitions().FindAs<CDBLeague>(id))
                league->ClearTeams();
        }
        Fill();
    });
    connect(m_hideReserves, &QCheckBox::toggled, this, [this] { Fill(); });
    connect(m_importClubs, &QPushButton::clicked, this, &CDlgLeague::ChooseAndImport);

    // League ids are probed by index, and missing ones are skipped, so rows need not match
    // indexes: leagues at indexes 0, 1 and 3 give rows 0, 1 and 2, with row 2 holding index 3;
    // each found league is cloned before anything can change it.
    const int country = m_ctx.m_pCountry->m_iIndex;
    for (int i = 0; i < COUNTRY_MAX_LEAGUES; ++i) {
        const CompetitionId id = MakeCompetitionId(country, COMP_LEAGUE, i);
        if (const auto* league = m_ctx.m_pWorld->Competitions().FindAs<CDBLeague>(id)) {
            m_aLeagues.push_back(id);
            m_before[id] = league->Clone();
        }
    }
    Fill();
}

CDlgLeague::~CDlgLeague() = default;

// Row to id; 0 when the row is out of range, as for a country without leagues while m_iSelected
// keeps its starting 0.
CompetitionId CDlgLeague::SelectedLeague() const
{
    return m_iSelected >= 0 && m_iSelected < static_cast<int>(m_aLeagues.size())
               ? m_aLeagues[static_cast<size_t>(m_iSelected)]
               : 0;
}

// Out-of-range rows are ignored so m_iSelected stays a valid row for SelectedLeague and Fill.
void CDlgLeague::SelectLeague(int row)
{
    if (row < 0 || row >= static_cast<int>(m_aLeagues.size()))
        return;
    m_iSelected = row;
    Fill();
}

void CDlgLeague::OnListClicked(int controlId, int item, int)
{
    if (controlId == IDC_LEAGUES)
        SelectLeague(item);
}

// A team id may carry CLUB_RESERVE_FLAG; the club's own country decides where it is looked up: the
// dialog's country copy for this country, so imported clubs show, otherwise the world's country.
QString CDlgLeague::TeamName(uint32_t team) const
{
    const int country = ClubCountryOf(team);
    const CCountry& home = country == m_ctx.m_pCountry->m_iIndex ? *m_ctx.m_pCountry : m_ctx.m_pWorld->Country(country);
    const CClub* club = home.FindClub(team & ~CLUB_RESERVE_FLAG);
    // An unknown club still gets a row, shown as "?" with its id in hex.
    if (!club)
        return QStringLiteral("? (%1)").arg(team, 0, 16);
    if (team & CLUB_RESERVE_FLAG)
        return FromWin1252(club->ReserveName(Language()));
    return FromWin1252(club->m_aszName[Language()]);
}

void CDlgLeague::Fill()
{
    const CCompetitionRegistry& registry = m_ctx.m_pWorld->Competitions();
    m_leagues->clear();
    for (CompetitionId id : m_aLeagues) {
        if (const auto* league = registry.FindAs<CDBLeague>(id))
            m_leagues->AddItem({FromWin1252(LeagueListLabel(*league))}, id);
    }
    // topLevelItem gives null for a row that does not exist, so with no leagues nothing is
    // selected.
    if (QTreeWidgetItem* item = m_leagues->topLevelItem(m_iSelected)) {
        m_leagues->setCurrentItem(item);
        item->setSelected(true);
    }
    FillTeams();

    // The country's clubs (with their reserve teams) in the order the country keeps them.
    const bool hide = m_hideReserves->isChecked();
    m_clubs->clear();
    for (const auto& [id, club] : m_ctx.m_pCountry->Clubs()) {
        // National teams are left out; each club is followed by its reserve team, whose item id is
        // the club id with CLUB_RESERVE_FLAG set.
        if (club->IsNationalTeam())
            continue;
        m_clubs->AddItem({FromWin1252(club->m_aszName[Language()])}, club->m_iId);
        if (!hide)
            m_clubs->AddItem({FromWin1252(club->ReserveName(Language()))}, club->m_iId | CLUB_RESERVE_FLAG);
    }
    // Clearing and importing need a selected league, clearing all only needs some league.
    const bool any = SelectedLeague() != 0;
    m_clearLeague->setEnabled(any);
    m_importClubs->setEnabled(any);
    m_clearAll->setEnabled(!m_aLeagues.empty());
}

void CDlgLeague::FillTeams()
{
    m_teams->clear();
    const auto* league = m_ctx.m_pWorld->Competitions().FindAs<CDBLeague>(SelectedLeague());
    if (!league)
        return;
    const bool hide = m_hideReserves->isChecked();
    // The place column is the league's own index plus one, so hidden reserve teams leave gaps:
    // with the reserve at index 2 hidden, the places read 1, 2, 4.
    for (int t = 0; t < league->GetTeamCount(); ++t) {
        const uint32_t team = league->GetTeam(t);
        if (hide && (team & CLUB_RESERVE_FLAG))
            continue;
        m_teams->AddItem({QString::number(t + 1), TeamName(team)}, team);
    }
}

void CDlgLeague::Drop(CListCtrlEx* source, CListCtrlEx* target, int from, int to)
{
    CCompetitionRegistry& registry = m_ctx.m_pWorld->Competitions();
    const int country = m_ctx.m_pCountry->m_iIndex;
    // The moved team is the item id of the dragged row, so it may carry the reserve flag.
    const auto team = static_cast<uint32_t>(source->ItemData(from));
    if (target == m_teams) {
        // The place among the rows shown; hidden reserve teams keep theirs.
        int position = -1;
        if (to >= 0) {
            const auto* league = registry.FindAs<CDBLeague>(SelectedLeague());
            // The row dropped on is turned into a league position through the team in that row,
            // since rows skip hidden reserve teams; with no target row, or no league, -1 is passed
            // instead.
            position = league ? league->FindTeam(static_cast<uint32_t>(m_teams->ItemData(to))) : -1;
        }
        PlaceTeam(registry, country, SelectedLeague(), team, position);
    } else if (target == m_leagues) {
        // Dropping on a league row puts the team into that league, not the selected one, with
        // position -1.
        if (to >= 0 && to < static_cast<int>(m_aLeagues.size()))
            PlaceTeam(registry, country, m_aLeagues[static_cast<size_t>(to)], team, -1);
    } else if (target == m_clubs) {
        if (source == m_teams) {
            // Back to the club list: out of the league.
            if (auto* league = registry.FindAs<CDBLeague>(SelectedLeague()))
                league->RemoveTeam(team);
        } else if (from == to) {
            // A click on a club: it joins the league shown.
            PlaceTeam(registry, country, SelectedLeague(), team, -1);
        }
    }
    // Every drop refreshes all lists, even one that changed nothing.
    Fill();
}

void CDlgLeague::ChooseAndImport()
{
    const CompetitionId league = SelectedLeague();
    if (!league)
        return;
    CQtFileChooser own(this);
    // The context's chooser is used when it has one; otherwise a Qt chooser that lives only for
    // this call.
    IFileChooser* files = m_ctx.m_pFiles ? m_ctx.m_pFiles : &own;
    const std::optional<std::string> path =
        files->ChooseOpenFile(CCopyLeagueHandler::Title(), CCopyLeagueHandler::FileFilter(CompCountry(league)));
    // A cancelled choice or an empty path imports nothing.
    if (path && !path->empty())
        ImportClubs(*path);
}

void CDlgLeague::ImportClubs(const std::string& path)
{
    const CompetitionId league = SelectedLeague();
    if (!league)
        return;
    // The country is copied only before the first import, so Cancel goes back to the state before
    // all imports.
    if (!m_pCountryBefore)
        m_pCountryBefore = std::make_unique<CCountry>(*m_ctx.m_pCountry);
    // The import runs on the world for the selected league, but writes clubs into the dialog's
    // country copy; the report dialog runs it modally before the lists are refilled.
    auto handler = std::make_unique<CCopyLeagueHandler>(*m_ctx.m_pWorld, league, path);
    handler->SetTargetCountry(m_ctx.m_pCountry);
    CDlgCommonReport report(std::move(handler), m_ctx.m_strDataDir, m_ctx.m_pPrompt, this);
    report.exec();
    Fill();
}

void CDlgLeague::OnOK()
{
    // The check uses the league settings of the dialog's country copy; with problems, the dialog
    // closes only if the user chooses to ignore them.
    const TLeagueSystemCountry settings = LeagueSettingsOf(*m_ctx.m_pCountry);
    const TErrorList problems = CheckLeagueComposition(m_ctx.m_pWorld->Competitions(), settings);
    if (!problems.Empty() && !CDlgErrorMessage::AskIgnore(problems, this))
        return;
    CDialogB::OnOK();
}

void CDlgLeague::OnCancel()
{
    CCompetitionRegistry& registry = m_ctx.m_pWorld->Competitions();
    // The leagues as they were, whole: links between nodes are ids, so a copy
    // takes the place of the node it was made from.
    for (auto& [id, league] : m_before)
        registry.Register(std::move(league));
    // The clones were moved out, so the map is emptied to leave no null entries.
    m_before.clear();
    // The country is put back only if an import happened.
    if (m_pCountryBefore)
        *m_ctx.m_pCountry = *m_pCountryBefore;
    CDialogB::OnCancel();
}
