/*
 * Moves a player from a club to another club with a free shirt number, as one undoable document
 * edit. The source country picks the player list; the destination country picks the club list; the
 * club and the reserve box pick the numbers offered. Each selection refills only what depends on
 * it through signal handlers, and every Fill method reads the current selections, so refills must
 * run in the order country, clubs, numbers. m_aPlayers holds the rows of the player list in the
 * same order.
 */
#include "ui/assistants/DlgFastTransfer.h"

#include "app/Document.h"
#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

// Clamped into 0..LANG_COUNT-1 so it can index the five-language name arrays even when the
// database language is out of range.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

// ids is taken by value, so sorting never touches the caller's vector. stable_sort keeps the id
// order for equal collated names, and each entry stores its country id as the combo value.
void FillCountries(QComboBox* combo, const TCompleteWorld& world, std::vector<int> ids)
{
    const int language = Language();
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int id : ids)
        CDialogB::AddComboString(combo, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
}

}  // namespace

// Builds the controls, fills both country combos, preselects country in both and then connects the
// signals, so the initial fill runs once with the handlers not yet attached.
CDlgFastTransfer::CDlgFastTransfer(CDocument& document, int country, QWidget* parent)
    : CDialogB(parent), m_document(document)
{
    setWindowTitle(Text("KORA Manager 07 - Trasferimenti rapidi"));
    const TCompleteWorld& world = document.World();
    auto* grid = new QGridLayout(this);

    m_country = new QComboBox(this);
    SetControlId(m_country, IDC_COUNTRY);
    m_players = new QListWidget(this);
    SetControlId(m_players, IDC_PLAYERS);
    m_players->setMinimumWidth(280);
    m_newCountry = new QComboBox(this);
    SetControlId(m_newCountry, IDC_NEW_COUNTRY);
    m_newClubs = new QListWidget(this);
    SetControlId(m_newClubs, IDC_NEW_CLUB);
    m_reserve = new QCheckBox(Text("Seconda squadra"), this);
    SetControlId(m_reserve, IDC_RESERVE);
    assistants::Named(m_reserve);
    m_number = new QComboBox(this);
    SetControlId(m_number, IDC_NUMBER);
    m_current = new QLabel(QStringLiteral("-"), this);
    SetControlId(m_current, IDC_CURRENT_NUMBER);
    m_apply = new QPushButton(Text("Applica trasferimento"), this);
    SetControlId(m_apply, IDC_APPLY);
    assistants::Named(m_apply);

    grid->addWidget(assistants::Caption("Paese", m_country, this), 0, 0);
    grid->addWidget(m_country, 1, 0);
    grid->addWidget(assistants::Caption("Giocatore", m_players, this), 2, 0);
    // The player list spans rows 3 to 6 of the left column, while the destination controls share
    // the two right-hand columns.
    grid->addWidget(m_players, 3, 0, 4, 1);
    grid->addWidget(assistants::Caption("Nuovo paese", m_newCountry, this), 0, 1, 1, 2);
    grid->addWidget(m_newCountry, 1, 1, 1, 2);
    grid->addWidget(assistants::Caption("Nuovo club", m_newClubs, this), 2, 1, 1, 2);
    grid->addWidget(m_newClubs, 3, 1, 1, 2);
    grid->addWidget(m_reserve, 4, 1, 1, 2);
    grid->addWidget(assistants::Caption("N\xB0 maglia", m_number, this), 5, 1);
    grid->addWidget(m_number, 5, 2);
    grid->addWidget(new QLabel(Text("Ora"), this), 6, 1);
    grid->addWidget(m_current, 6, 2);
    grid->addWidget(m_apply, 7, 1, 1, 2);
    auto* ok = assistants::OkCancel(this, false);
    grid->addWidget(ok, 8, 0, 1, 3);
    grid->setRowStretch(3, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);

    // The source lists only FastTransferCountries; the destination offers every slot from 1 up to
    // COUNTRY_COUNT-1 whose name in the current language is not empty.
    FillCountries(m_country, world, FastTransferCountries(world));
    std::vector<int> all;
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).m_aszName[Language()][0])
            all.push_back(c);
    FillCountries(m_newCountry, world, all);
    // When the given country is not in a combo, its first entry is taken instead; an empty combo
    // stays unselected.
    if (!SelectComboValue(m_country, static_cast<uint32_t>(country)) && m_country->count())
        m_country->setCurrentIndex(0);
    if (!SelectComboValue(m_newCountry, static_cast<uint32_t>(country)) && m_newCountry->count())
        m_newCountry->setCurrentIndex(0);
    // FillPlayers fills numbers too, but no club is selected yet, so the number combo stays empty
    // until FillClubs runs.
    FillPlayers(0);
    FillClubs();

    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { FillPlayers(0); });
    connect(m_newCountry, &QComboBox::currentIndexChanged, this, [this] { FillClubs(); });
    connect(m_newClubs, &QListWidget::currentRowChanged, this, [this] { FillNumbers(); });
    connect(m_reserve, &QCheckBox::toggled, this, [this] { FillNumbers(); });
    // A new player refills the numbers as well, because FreeShirtNumbers is given the selected
    // person.
    connect(m_players, &QListWidget::currentRowChanged, this, [this] { ShowCurrentNumber(); });
    connect(m_apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(ok, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    resize(760, 520);
}

// select is a person id to keep selected; 0, or an id no longer in the list, falls back to the
// first row, or to no row when the list is empty.
void CDlgFastTransfer::FillPlayers(uint32_t select)
{
    m_aPlayers = FastTransferPlayers(m_document.World(), static_cast<int>(ComboValue(m_country)), Language());
    m_players->clear();
    for (const TFastTransferPlayer& p : m_aPlayers)
        m_players->addItem(FromWin1252(p.m_strLine));
    if (!select || !SelectPlayer(select))
        m_players->setCurrentRow(m_aPlayers.empty() ? -1 : 0);
    ShowCurrentNumber();
}

// The club selected before the rebuild is looked up again; when that fails no club is current and
// FillNumbers leaves the number combo empty. National teams are not offered.
void CDlgFastTransfer::FillClubs()
{
    const TCompleteWorld& world = m_document.World();
    const int language = Language();
    const uint32_t keep = SelectedClub();
    m_newClubs->clear();
    for (const auto& [id, club] : world.Country(static_cast<int>(ComboValue(m_newCountry))).Clubs()) {
        if (club->IsNationalTeam())
            continue;
        auto* item = new QListWidgetItem(FromWin1252(club->m_aszName[language]), m_newClubs);
        item->setData(Qt::UserRole, club->m_iId);
    }
    if (!keep || !SelectNewClub(keep))
        m_newClubs->setCurrentRow(-1);
    FillNumbers();
}

void CDlgFastTransfer::FillNumbers()
{
    m_number->clear();
    const uint32_t club = SelectedClub();
    if (!club)
        return;
    // The reserve box decides whether numbers are free in the first team or in the reserves.
    const ETeamPart part = m_reserve->isChecked() ? ETeamPart::Reserves : ETeamPart::FirstTeam;
    for (int n : FreeShirtNumbers(m_document.World(), club, part, SelectedPerson()))
        AddComboString(m_number, QString::number(n), static_cast<uint32_t>(n));
    // The lowest free number is offered first.
    m_number->setCurrentIndex(m_number->count() ? 0 : -1);
}

// Shows the player's first shirt number, or "-" when no player is selected or that number is 0.
void CDlgFastTransfer::ShowCurrentNumber()
{
    const CPlayer* p = m_document.World().Persons().Find(SelectedPerson());
    m_current->setText(p && p->m_au8ShirtNumber[0] ? QString::number(p->m_au8ShirtNumber[0]) : QStringLiteral("-"));
    FillNumbers();
}

// 0 when no row is current or the row lies outside m_aPlayers, which the list mirrors row for row.
uint32_t CDlgFastTransfer::SelectedPerson() const
{
    const int row = m_players->currentRow();
    return row >= 0 && row < static_cast<int>(m_aPlayers.size()) ? m_aPlayers[static_cast<size_t>(row)].m_uPersonId : 0;
}

// The club id stored in the item's UserRole, or 0 when no club is current.
uint32_t CDlgFastTransfer::SelectedClub() const
{
    const QListWidgetItem* item = m_newClubs->currentItem();
    return item ? item->data(Qt::UserRole).toUInt() : 0;
}

bool CDlgFastTransfer::SelectPlayer(uint32_t personId)
{
    for (size_t i = 0; i < m_aPlayers.size(); ++i) {
        if (m_aPlayers[i].m_uPersonId == personId) {
            m_players->setCurrentRow(static_cast<int>(i));
            return true;
        }
    }
    return false;
}

// Sets the destination country to the club's own country first, because the list holds only that
// country's clubs; the id is compared with CLUB_ID_MASK applied.
bool CDlgFastTransfer::SelectNewClub(uint32_t clubId)
{
    SelectComboValue(m_newCountry, static_cast<uint32_t>(ClubCountryOf(clubId)));
    return SelectListValue(m_newClubs, clubId & CLUB_ID_MASK);
}

bool CDlgFastTransfer::Apply()
{
    const uint32_t person = SelectedPerson();
    const uint32_t club = SelectedClub();
    // Nothing happens without a player, a club and a chosen number.
    if (!person || !club || m_number->currentIndex() < 0)
        return false;
    const int number = static_cast<int>(ComboValue(m_number));
    const ETeamPart part = m_reserve->isChecked() ? ETeamPart::Reserves : ETeamPart::FirstTeam;
    const CPlayer* p = m_document.World().Persons().Find(person);
    if (!p)
        return false;
    bool done = false;
    // The move runs inside one document edit labelled with the player's name; done carries
    // ApplyFastTransfer's result out of the callback.
    m_document.Edit("Trasferimento rapido " + p->DisplayName(), [&](TCompleteWorld& world) {
        done = ApplyFastTransfer(world, person, club, part, number);
    });
    if (!done)
        return false;
    // The player leaves the list when he left the country; the next one is offered.
    const int row = m_players->currentRow();
    FillPlayers(person);
    if (SelectedPerson() != person && m_players->count())
        m_players->setCurrentRow(std::min(row, m_players->count() - 1));
    // Recomputes the free numbers against the world as it is after the edit.
    FillNumbers();
    return true;
}
