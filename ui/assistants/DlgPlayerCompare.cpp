/*
 * Shows two players side by side, each picked through country, club and player, with the same
 * comparison values listed under each. Both sides share one country list and their own FillClubs,
 * FillPlayers and ShowValues chain, indexed by the side number 0 or 1. Each side's m_aPersons
 * holds the person ids in the order of its player rows. The world is only read.
 */
#include "ui/assistants/DlgPlayerCompare.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "tools/PlayerAssistants.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

// Clamped into 0..LANG_COUNT-1 so it can index the name arrays.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

}  // namespace

CDlgPlayerCompare::CDlgPlayerCompare(const TCompleteWorld& world, int country, QWidget* parent)
    : CDialogB(parent), m_world(world)
{
    setWindowTitle(Text("KORA Manager 07 - Confronta giocatori"));
    const int language = Language();
    auto* layout = new QVBoxLayout(this);
    auto* sidesLayout = new QHBoxLayout;
    std::vector<int> ids;
    // Only countries with at least one club besides the national team are offered, sorted by
    // collated name with ties kept in id order.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).ClubCountWithoutNational() > 0)
            ids.push_back(c);
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int s = 0; s < 2; ++s) {
        TSide& side = m_sides[static_cast<size_t>(s)];
        auto* box = new QGroupBox(Text(s == 0 ? "Giocatore 1" : "Giocatore 2"), this);
        auto* v = new QVBoxLayout(box);
        side.m_country = new QComboBox(box);
        side.m_club = new QComboBox(box);
        side.m_players = new QTreeWidget(box);
        side.m_players->setRootIsDecorated(false);
        side.m_players->setHeaderLabels({Text("Nome"), Text("Posizione"), Text("Livello")});
        side.m_players->setColumnWidth(0, 170);
        side.m_players->setColumnWidth(1, 70);
        v->addWidget(assistants::Caption("Paese", side.m_country, box));
        v->addWidget(side.m_country);
        v->addWidget(assistants::Caption("Club", side.m_club, box));
        v->addWidget(side.m_club);
        v->addWidget(assistants::Caption("Giocatori", side.m_players, box));
        v->addWidget(side.m_players, 1);
        auto* values = new QFormLayout;
        // kValues labels per side, each captioned by CompareValue(i) and starting as "-".
        for (int i = 0; i < kValues; ++i) {
            side.m_values[static_cast<size_t>(i)] = new QLabel(QStringLiteral("-"), box);
            values->addRow(Text(CompareValue(i).m_szCaption), side.m_values[static_cast<size_t>(i)]);
        }
        v->addLayout(values);
        sidesLayout->addWidget(box);
        for (int id : ids)
            AddComboString(side.m_country, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
        // The given country, or the first entry when it is not offered.
        if (!SelectComboValue(side.m_country, static_cast<uint32_t>(country)) && side.m_country->count())
            side.m_country->setCurrentIndex(0);
        // Filled before the connects, so the first fill runs once; s is captured by value so each
        // handler serves its own side.
        FillClubs(s);
        connect(side.m_country, &QComboBox::currentIndexChanged, this, [this, s] { FillClubs(s); });
        connect(side.m_club, &QComboBox::currentIndexChanged, this, [this, s] { FillPlayers(s); });
        connect(side.m_players, &QTreeWidget::currentItemChanged, this, [this, s] { ShowValues(s); });
    }
    layout->addLayout(sidesLayout, 1);
    auto* ok = assistants::OkCancel(this, false);
    layout->addWidget(ok);
    connect(ok, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    resize(760, 760);
}

// The blocker keeps clear, the additions and setCurrentIndex from running FillPlayers several
// times; it runs once explicitly at the end. National teams are skipped.
void CDlgPlayerCompare::FillClubs(int s)
{
    TSide& side = m_sides[static_cast<size_t>(s)];
    const int language = Language();
    const QSignalBlocker block(side.m_club);
    side.m_club->clear();
    for (const auto& [id, club] : m_world.Country(static_cast<int>(ComboValue(side.m_country))).Clubs()) {
        if (!club->IsNationalTeam())
            AddComboString(side.m_club, FromWin1252(club->m_aszName[language]), club->m_iId);
    }
    side.m_club->setCurrentIndex(side.m_club->count() ? 0 : -1);
    FillPlayers(s);
}

void CDlgPlayerCompare::FillPlayers(int s)
{
    TSide& side = m_sides[static_cast<size_t>(s)];
    side.m_players->clear();
    side.m_aPersons.clear();
    const uint32_t clubId = ComboValue(side.m_club);
    // The club is looked up in its own country, found through ClubCountryOf; an empty club combo
    // finds nothing and leaves the list empty.
    if (const CClub* club = m_world.Country(ClubCountryOf(clubId)).FindClub(clubId)) {
        for (int i = 0; i < club->MemberCount(); ++i) {
            const CPlayer* p = m_world.Persons().Find(club->Member(i));
            // Unknown members and persons that are not players are skipped, so m_aPersons stays
            // parallel to the rows.
            if (!p || !p->IsPlayer())
                continue;
            const char* pos = PositionAbbreviation(p->m_au8Position[0]);
            side.m_players->addTopLevelItem(new QTreeWidgetItem(
                {FromWin1252(p->DisplayName()), FromWin1252(pos[0] ? pos : "-"), QString::number(p->Rating())}));
            side.m_aPersons.push_back(p->m_iId);
        }
    }
    if (side.m_players->topLevelItemCount())
        side.m_players->setCurrentItem(side.m_players->topLevelItem(0));
    // Called explicitly so an empty list also resets the labels to "-".
    ShowValues(s);
}

void CDlgPlayerCompare::ShowValues(int s)
{
    TSide& side = m_sides[static_cast<size_t>(s)];
    // The row index selects the person in m_aPersons; no current item gives -1 and "-" in every
    // label.
    const int row = side.m_players->currentItem() ? side.m_players->indexOfTopLevelItem(side.m_players->currentItem()) : -1;
    const CPlayer* p = row >= 0 ? m_world.Persons().Find(side.m_aPersons[static_cast<size_t>(row)]) : nullptr;
    for (int i = 0; i < kValues; ++i)
        side.m_values[static_cast<size_t>(i)]->setText(
            p ? QString::number(p->m_au8Ability[CompareValue(i).m_iAbility]) : QStringLiteral("-"));
}

// Selecting the country refills the clubs and selecting the club refills the players through the
// signals when the index changes, before the player's row is searched. False for a side other than
// 0 or 1, an unknown person, or one not listed as a player of his club.
bool CDlgPlayerCompare::ShowPlayer(int s, uint32_t personId)
{
    const CPlayer* p = m_world.Persons().Find(personId);
    if (!p || s < 0 || s > 1)
        return false;
    TSide& side = m_sides[static_cast<size_t>(s)];
    const uint32_t club = p->m_iClub & CLUB_ID_MASK;
    SelectComboValue(side.m_country, static_cast<uint32_t>(ClubCountryOf(club)));
    SelectComboValue(side.m_club, club);
    for (size_t i = 0; i < side.m_aPersons.size(); ++i) {
        if (side.m_aPersons[i] == personId) {
            side.m_players->setCurrentItem(side.m_players->topLevelItem(static_cast<int>(i)));
            return true;
        }
    }
    return false;
}
