/*
 * Edits the matchday pairings of a country's leagues, one league at a time, in the registry passed
 * in. The constructor lists the country's leagues with index below kMaxLeagues, connects the
 * controls and selects the requested league, or the first one. SelectLeague stores a league's
 * fixture list in m_Kept the first time the league is shown. Each edit method changes the current
 * matchday of the current league and then calls Refresh, which rebuilds the pairs tree and the
 * list of offered teams. OK checks the shown league and every changed one, while Cancel copies
 * each stored list back.
 */
#include "ui/competition/DlgFixturelist.h"

#include "common/Language.h"
#include "competitions/CompetitionRegistry.h"
#include "competitions/FixtureEdit.h"
#include "competitions/StandardFixtures.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/DlgErrorMessage.h"
#include "ui/common/UiText.h"
#include "world/CompetitionEditRules.h"
#include "world/World.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// League indices 0 to 19 are probed and gaps are skipped, so list rows need not equal league
// indices.
constexpr int kMaxLeagues = 20;
// Columns of the pairs tree: 0 is the home team, 1 the "-" separator, 2 the away team. Clicks on
// column 1 are ignored.
constexpr int kHomeColumn = 0;
constexpr int kAwayColumn = 2;

int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// Creates a button whose accessible name is its caption.
QPushButton* Button(QWidget* parent, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    SetAccessibleCaption(button, caption);
    return button;
}

// The accessible caption goes to the labelled control, not to the label.
QLabel* Caption(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    SetAccessibleCaption(buddy, text);
    return label;
}

}  // namespace

CDlgFixturelist::CDlgFixturelist(CCompetitionRegistry& competitions, const TCompleteWorld& world, int country,
                                 int league, QWidget* parent)
    : CDialogB(parent), m_Competitions(competitions), m_World(world), m_iCountry(country)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Calendario"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_leagues = new QListWidget(this);
    m_teams = new QListWidget(this);
    m_matchday = new QScrollBar(Qt::Horizontal, this);
    m_matchdayText = new QLabel(this);
    m_pairs = new QTreeWidget(this);
    m_pairs->setColumnCount(3);
    m_pairs->setHeaderLabels({QStringLiteral("Casa"), QString(), QStringLiteral("Ospite")});
    m_pairs->setRootIsDecorated(false);
    m_pairs->setSelectionMode(QAbstractItemView::NoSelection);
    m_pairs->header()->setSectionResizeMode(kHomeColumn, QHeaderView::Stretch);
    m_pairs->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_pairs->header()->setSectionResizeMode(kAwayColumn, QHeaderView::Stretch);
    m_pairs->header()->setStretchLastSection(false);
    m_pairs->setToolTip(QStringLiteral("Un clic su una squadra la toglie dall'incontro"));
    m_teams->setToolTip(QStringLiteral("Un clic su una squadra la mette nel primo incontro libero"));

    m_clearMatchday = Button(this, QStringLiteral("Elimina incontro"));
    m_clearAll = Button(this, QStringLiteral("Elimina tutti gli incontri"));
    m_generate = Button(this, QStringLiteral("Calendario generato dal computer"));
    m_returnLeg = Button(this, QStringLiteral("Andata come ritorno"));
    m_ok = Button(this, QStringLiteral("OK"));
    m_cancel = Button(this, QStringLiteral("Annulla"));
    m_ok->setDefault(true);

    auto* grid = new QGridLayout;
    grid->addWidget(Caption(this, QStringLiteral("Campionati"), m_leagues), 0, 0);
    grid->addWidget(m_leagues, 1, 0, 3, 1);
    grid->addWidget(m_matchdayText, 0, 1);
    SetAccessibleCaption(m_matchday, QStringLiteral("Giornata"));
    grid->addWidget(m_matchday, 1, 1);
    SetAccessibleCaption(m_pairs, QStringLiteral("Incontri"));
    grid->addWidget(m_pairs, 2, 1, 2, 1);
    grid->addWidget(Caption(this, QStringLiteral("Squadre"), m_teams), 0, 2);
    grid->addWidget(m_teams, 1, 2, 3, 1);
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 4);
    grid->setColumnStretch(2, 3);
    grid->setRowStretch(3, 1);

    auto* commands = new QHBoxLayout;
    commands->addWidget(m_clearMatchday);
    commands->addWidget(m_clearAll);
    commands->addWidget(m_generate);
    commands->addWidget(m_returnLeg);
    commands->addStretch();
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(m_ok);
    closing->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(commands);
    layout->addLayout(closing);

    // The standard schedules of 8 and 9 teams are made by the fixture creator each
    // time they are asked for; there is nothing to prepare here.
    const int language = Language();
    // m_aLeagues is filled in the same order as the list rows, which the currentRowChanged handler
    // relies on; each item also stores its league index in UserRole.
    for (int i = 0; i < kMaxLeagues; ++i) {
        auto* node = m_Competitions.FindAs<CDBLeague>(MakeCompetitionId(country, COMP_LEAGUE, i));
        if (!node)
            continue;
        m_aLeagues.push_back(node);
        auto* item = new QListWidgetItem(FromWin1252(node->GetName(language)), m_leagues);
        item->setData(Qt::UserRole, i);
    }

    // A row chosen by the user goes through SelectLeague by league index, the same path code uses.
    connect(m_leagues, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row < static_cast<int>(m_aLeagues.size()))
            SelectLeague(m_aLeagues[static_cast<size_t>(row)]->GetIndex());
    });
    connect(m_matchday, &QScrollBar::valueChanged, this, [this](int value) { ShowMatchday(value); });
    // The lists are rebuilt after each change; the change waits until the clicked
    // item is no longer in use.
    const auto add = [this](QListWidgetItem* item) {
        if (!item)
            return;
        // The team number is copied out now, because the Refresh that follows AddTeam deletes the
        // clicked item. A click and an activation (such as Enter) both add the team.
        const int team = item->data(Qt::UserRole).toInt();
        QTimer::singleShot(0, this, [this, team] { AddTeam(team); });
    };
    connect(m_teams, &QListWidget::itemClicked, this, add);
    connect(m_teams, &QListWidget::itemActivated, this, add);
    connect(m_pairs, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (!item || (column != kHomeColumn && column != kAwayColumn))
            return;
        // The pair's row and side are captured before deferring, for the same reason; ClickPair
        // then clears that side.
        const int pair = m_pairs->indexOfTopLevelItem(item);
        QTimer::singleShot(0, this, [this, pair, column] { ClickPair(pair, column == kHomeColumn); });
    });
    connect(m_clearMatchday, &QPushButton::clicked, this, &CDlgFixturelist::ClearMatchday);
    connect(m_clearAll, &QPushButton::clicked, this, &CDlgFixturelist::ClearAll);
    connect(m_generate, &QPushButton::clicked, this, &CDlgFixturelist::Generate);
    connect(m_returnLeg, &QPushButton::clicked, this, &CDlgFixturelist::CopyReturnLeg);
    connect(m_ok, &QPushButton::clicked, this, &CDlgFixturelist::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &CDlgFixturelist::OnCancel);

    // An unknown index falls back to the first listed league. With no leagues at all, m_pLeague
    // stays null, and Refresh is called directly to disable the controls and show "Giornata -".
    if (!SelectLeague(league) && !m_aLeagues.empty())
        SelectLeague(m_aLeagues.front()->GetIndex());
    if (!m_pLeague)
        Refresh();
    resize(900, 560);
}

bool CDlgFixturelist::SelectLeague(int leagueIndex)
{
    const auto it = std::find_if(m_aLeagues.begin(), m_aLeagues.end(),
                                 [&](const CDBLeague* l) { return l->GetIndex() == leagueIndex; });
    // Returns false without changing anything when the index is not among the listed leagues.
    if (it == m_aLeagues.end())
        return false;
    m_pLeague = *it;
    // try_emplace keeps the first stored list, so showing a league again after edits does not
    // overwrite what Cancel restores.
    m_Kept.try_emplace(m_pLeague, m_pLeague->Fixture());
    const int row = static_cast<int>(it - m_aLeagues.begin());
    if (m_leagues->currentRow() != row) {
        const QSignalBlocker block(m_leagues);
        m_leagues->setCurrentRow(row);
    }
    {
        const QSignalBlocker block(m_matchday);
        // The range is 0 to rows-1, never below 0. For example, 34 matchdays give 0..33. Signals
        // are blocked so setValue(0) does not run ShowMatchday before m_iRow is reset.
        m_matchday->setRange(0, std::max(0, m_pLeague->Fixture().Rows() - 1));
        m_matchday->setValue(0);
    }
    m_iRow = 0;
    Refresh();
    return true;
}

void CDlgFixturelist::ShowMatchday(int row)
{
    if (!m_pLeague)
        return;
    // Clamping puts any out-of-range value from code on the nearest matchday, and the scrollbar is
    // synced without emitting again.
    m_iRow = std::clamp(row, 0, std::max(0, m_pLeague->Fixture().Rows() - 1));
    if (m_matchday->value() != m_iRow) {
        const QSignalBlocker block(m_matchday);
        m_matchday->setValue(m_iRow);
    }
    Refresh();
}

bool CDlgFixturelist::AddTeam(int teamNumber)
{
    // The fixture stores teams as uint8_t, and Refresh shows team 0 as a blank, so only 1..255 are
    // accepted.
    if (!m_pLeague || teamNumber < 1 || teamNumber > 255)
        return false;
    const bool added = AddTeamToMatchday(m_pLeague->Fixture(), m_iRow, static_cast<uint8_t>(teamNumber));
    // Refresh runs even when nothing was added, so the lists are always rebuilt.
    Refresh();
    return added;
}

void CDlgFixturelist::ClickPair(int column, bool home)
{
    if (!m_pLeague)
        return;
    // The first argument is the pair's row in the tree, which is its fixture column; home chooses
    // which side is cleared.
    ClearPairSide(m_pLeague->Fixture(), m_iRow, column, home);
    Refresh();
}

void CDlgFixturelist::ClearMatchday()
{
    if (!m_pLeague)
        return;
    ::ClearMatchday(m_pLeague->Fixture(), m_iRow);
    Refresh();
}

void CDlgFixturelist::ClearAll()
{
    if (!m_pLeague)
        return;
    ClearAllMatchdays(m_pLeague->Fixture());
    Refresh();
}

void CDlgFixturelist::Generate()
{
    if (!m_pLeague)
        return;
    // A list still shaped for an older size or number of rounds would take only part
    // of the schedule.
    CDBFixturelist& fixture = m_pLeague->Fixture();
    // The list must have one row per matchday and half the league size in columns; for example, 18
    // teams need 9 pairs per matchday. On a mismatch the fixture is reset, and the scrollbar range
    // and current row are brought within the new row count before filling.
    if (fixture.Rows() != m_pLeague->GetMatchdayCount() || fixture.Columns() != m_pLeague->GetSize() / 2) {
        m_pLeague->ResetFixture();
        const QSignalBlocker block(m_matchday);
        m_matchday->setRange(0, std::max(0, fixture.Rows() - 1));
        m_iRow = std::min(m_iRow, std::max(0, fixture.Rows() - 1));
        m_matchday->setValue(m_iRow);
    }
    FillStandardFixture(*m_pLeague);
    Refresh();
}

void CDlgFixturelist::CopyReturnLeg()
{
    if (!m_pLeague)
        return;
    CopyFirstHalfAsReturn(m_pLeague->Fixture());
    Refresh();
}

std::string CDlgFixturelist::TeamName(int teamNumber) const
{
    // Gives an empty name when no league is selected.
    return m_pLeague ? LeagueTeamName(m_World, *m_pLeague, teamNumber, Language()) : std::string();
}

void CDlgFixturelist::Refresh()
{
    // Editing needs a league with at least one matchday; Generate needs only a league, since it
    // reshapes the fixture itself.
    const bool has = m_pLeague && m_pLeague->Fixture().Rows() > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{m_matchday, m_pairs, m_teams, m_clearMatchday, m_clearAll,
                                                      m_returnLeg})
        w->setEnabled(has);
    m_generate->setEnabled(m_pLeague != nullptr);
    // Both lists and m_aiOffered are rebuilt from scratch, deleting the earlier items; this is why
    // clicks defer their edits.
    m_pairs->clear();
    m_teams->clear();
    m_aiOffered.clear();
    if (!m_pLeague) {
        m_matchdayText->setText(QStringLiteral("Giornata -"));
        return;
    }
    const CDBFixturelist& fixture = m_pLeague->Fixture();
    // The matchday is shown counting from 1, so row 0 of 34 reads "Giornata 1 di 34"; with no rows
    // it reads "Giornata 0 di 0".
    m_matchdayText->setText(QStringLiteral("Giornata %1 di %2").arg(has ? m_iRow + 1 : 0).arg(fixture.Rows()));
    if (!has)
        return;
    const auto name = [this](int team) { return team == 0 ? QString() : FromWin1252(TeamName(team)); };
    // One tree row per fixture column, so the index of a tree row is its pair's column.
    for (int c = 0; c < fixture.Columns(); ++c) {
        uint8_t home = 0, away = 0;
        fixture.Get(m_iRow, c, home, away);
        new QTreeWidgetItem(m_pairs, {name(home), QStringLiteral("-"), name(away)});
    }
    // The team list is filled in m_aiOffered's order, so OfferedTeams matches what the user sees.
    m_aiOffered = TeamsNotInMatchday(fixture, m_iRow, m_pLeague->GetSize());
    for (int team : m_aiOffered) {
        auto* item = new QListWidgetItem(name(team), m_teams);
        item->setData(Qt::UserRole, team);
    }
}

void CDlgFixturelist::Restore()
{
    // Copies every stored list back, including those of leagues that were shown but not changed.
    for (auto& [league, fixture] : m_Kept)
        league->Fixture().CopyFrom(fixture);
}

void CDlgFixturelist::OnOK()
{
    // The league shown and every other league changed here are checked.
    TErrorList errors;
    std::vector<const CDBLeague*> checked;
    for (CDBLeague* league : m_aLeagues) {
        const auto kept = m_Kept.find(league);
        if (league != m_pLeague && (kept == m_Kept.end() || kept->second == league->Fixture()))
            continue;
        checked.push_back(league);
    }
    for (const CDBLeague* league : checked) {
        const TErrorList found = CheckFixture(*league, LeagueTeamNames(m_World, *league, Language()));
        if (found.Empty())
            continue;
        // With more than one league checked, each league's errors are preceded by a line with its
        // name.
        if (checked.size() > 1)
            errors.Add(0, league->GetName(Language()));
        errors.m_aLines.insert(errors.m_aLines.end(), found.m_aLines.begin(), found.m_aLines.end());
        // The header id is taken from the last league that had errors.
        errors.m_iHeaderId = found.m_iHeaderId;
    }
    // Errors the user does not ignore keep the dialog open.
    if (!errors.Empty() && !CDlgErrorMessage::AskIgnore(errors, this))
        return;
    m_Kept.clear();
    CDialogB::OnOK();
}

void CDlgFixturelist::OnCancel()
{
    // Every league shown is put back before closing.
    Restore();
    m_Kept.clear();
    CDialogB::OnCancel();
}
