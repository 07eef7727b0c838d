/*
 * Turns three choices into one person id. A change of country refills the club combo, and a change
 * of club or of the name text refills the player list. The current row's user-role id becomes the
 * result on OK or on a double click. The countries offered are those with clubs other than the
 * national team, plus the starting country, sorted by collated name in the database language.
 * Every club list starts with a free-agent entry whose value is kFreeAgents.
 */
#include "ui/squad/DlgPlayerSelect.h"

#include "common/Collate.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyListBox.h"
#include "world/SquadDialogRules.h"
#include "world/World.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The database language is clamped into the range of the name arrays so that it can index
// m_aszName.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

}  // namespace

CDlgPlayerSelect::CDlgPlayerSelect(const TCompleteWorld& world, int country, QWidget* parent)
    : CDialogB(parent), m_world(world)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Seleziona giocatore"));
    auto* layout = new QVBoxLayout(this);
    auto add = [&](const char* caption, QWidget* control, int id, int stretch = 0) {
        auto* label = new QLabel(FromWin1252(caption), this);
        SetControlId(control, id);
        SetAccessibleCaption(control, label->text());
        label->setBuddy(control);
        layout->addWidget(label);
        layout->addWidget(control, stretch);
    };
    m_country = new QComboBox(this);
    m_club = new QComboBox(this);
    auto* players = new CMyListBox(this);
    // Name, position, nationality, rating.
    const int lefts[] = {0, 120, 145, 175};
    const int widths[] = {118, 24, 28, 20 | CMyListBox::COL_RIGHT};
    players->SetColumns(4, lefts, widths);
    m_players = players;
    add("Paese", m_country, IDC_COUNTRY);
    add("Club", m_club, IDC_CLUB);
    m_name = new QLineEdit(this);
    add("Nome", m_name, IDC_NAME);
    add("Giocatore", m_players, IDC_PLAYERS, 1);

    QHBoxLayout* buttons = OkCancelRow();
    layout->addLayout(buttons);
    setMinimumSize(420, 480);

    const int language = Language();
    std::vector<int> ids;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).ClubCountWithoutNational() > 0 || c == country)
            ids.push_back(c);
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int id : ids)
        AddComboString(m_country, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
    SelectComboValue(m_country, static_cast<uint32_t>(country));
    FillClubs();

    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { FillClubs(); });
    connect(m_club, &QComboBox::currentIndexChanged, this, [this] { FillPlayers(); });
    connect(m_name, &QLineEdit::textChanged, this, [this] { FillPlayers(); });
    connect(m_players, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
}

void CDlgPlayerSelect::ExcludeClub(uint32_t clubId)
{
    // The id is stored masked, as FillClubs compares masked ids, so flag bits in the caller's id
    // do not defeat the exclusion.
    m_uExcluded = clubId & CLUB_ID_MASK;
    FillClubs();
}

void CDlgPlayerSelect::FillClubs()
{
    // Signals are blocked while the combo is refilled, so clearing and adding entries does not run
    // FillPlayers for each change; it runs once at the end.
    const QSignalBlocker block(m_club);
    m_club->clear();
    AddComboString(m_club, FromWin1252("(Svincolati)"), kFreeAgents);
    const int country = static_cast<int>(ComboValue(m_country));
    if (country >= 1 && country < COUNTRY_COUNT) {
        const int language = Language();
        std::vector<const CClub*> clubs;
        for (const auto& [id, club] : m_world.Country(country).Clubs())
            if (!club->IsNationalTeam() && (id & CLUB_ID_MASK) != m_uExcluded)
                clubs.push_back(club.get());
        std::stable_sort(clubs.begin(), clubs.end(), [&](const CClub* a, const CClub* b) {
            return CompareCollated(a->m_aszName[language], b->m_aszName[language]) < 0;
        });
        for (const CClub* club : clubs)
            AddComboString(m_club, FromWin1252(club->m_aszName[language]), club->m_iId);
        // A country's own clubs come first to mind; the free agents are one step away.
        if (m_club->count() > 1)
            m_club->setCurrentIndex(1);
    }
    FillPlayers();
}

void CDlgPlayerSelect::FillPlayers()
{
    m_players->clear();
    const uint32_t value = ComboValue(m_club);
    if (value == 0)
        return;
    // The free-agent entry maps to the world's free-agent source; any other value is passed on as
    // the club id.
    const uint32_t source = value == kFreeAgents ? PLAYER_SOURCE_FREE_AGENTS : value;
    const int language = Language();
    // The filter is the trimmed text converted with ToWin1252Lossy, the encoding in which the
    // names are stored and compared.
    const std::string filter = ToWin1252Lossy(m_name->text().trimmed());
    for (uint32_t id : PlayersOfSource(m_world, source)) {
        if (!PlayerNameMatches(*m_world.Persons().Find(id), filter))
            continue;
        auto* item = new QListWidgetItem(FromWin1252(PlayerSelectLine(m_world, *m_world.Persons().Find(id), language)),
                                         m_players);
        item->setData(Qt::UserRole, id);
    }
    if (m_players->count() > 0)
        m_players->setCurrentRow(0);
}

bool CDlgPlayerSelect::SelectClub(uint32_t clubId)
{
    if (clubId != kFreeAgents) {
        // A real club id first switches the country combo to the club's country, whose change
        // handler refills the clubs. The id is then masked to the form stored in the club combo.
        // kFreeAgents skips both steps, since every country's list has that entry.
        SelectComboValue(m_country, static_cast<uint32_t>(ClubCountryOf(clubId)));
        clubId &= CLUB_ID_MASK;
    }
    return SelectComboValue(m_club, clubId);
}

bool CDlgPlayerSelect::SelectPlayer(uint32_t personId)
{
    return SelectListValue(m_players, personId);
}

void CDlgPlayerSelect::OnOK()
{
    const QListWidgetItem* item = m_players->currentItem();
    // With no current row, OK leaves the result unchanged and the dialog stays open.
    if (!item)
        return;
    m_uResult = item->data(Qt::UserRole).toUInt();
    CDialogB::OnOK();
}
