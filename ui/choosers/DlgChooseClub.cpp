/*
 * Builds a club chooser. The country combo lists every country that has a club other than a
 * national team, plus the starting country, sorted by name in the database language. Each change
 * of country refills the club list from that country's clubs, leaving out national teams and the
 * excluded club. OK stores the current item's club id, with the reserve flag added when reserves
 * are offered and the box is checked. ExcludeClub refills the list and resets its selection to the
 * first row, so SelectClub must come after it to stick.
 */
#include "ui/choosers/DlgChooseClub.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

CDlgChooseClub::CDlgChooseClub(const TCompleteWorld& world, int country, QWidget* parent)
    : CDialogB(parent), m_world(world)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Seleziona club"));
    auto* layout = new QVBoxLayout(this);
    auto* countryLabel = new QLabel(FromWin1252("Paese"), this);
    m_country = new QComboBox(this);
    SetControlId(m_country, IDC_COUNTRY);
    SetAccessibleCaption(m_country, countryLabel->text());
    countryLabel->setBuddy(m_country);
    auto* clubLabel = new QLabel(FromWin1252("Club"), this);
    m_clubs = new QListWidget(this);
    SetControlId(m_clubs, IDC_CLUBS);
    SetAccessibleCaption(m_clubs, clubLabel->text());
    clubLabel->setBuddy(m_clubs);
    m_reserve = new QCheckBox(FromWin1252("Seconda squadra"), this);
    SetControlId(m_reserve, IDC_RESERVE);
    SetAccessibleCaption(m_reserve, m_reserve->text());
    m_reserve->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromWin1252("Annulla"));
    for (QAbstractButton* b : buttons->buttons())
        SetAccessibleCaption(b, b->text());
    layout->addWidget(countryLabel);
    layout->addWidget(m_country);
    layout->addWidget(clubLabel);
    layout->addWidget(m_clubs, 1);
    layout->addWidget(m_reserve);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    connect(m_clubs, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    // Clamped so that indexing a name array by language stays in range even if the stored language
    // is out of bounds.
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    std::vector<int> ids;
    // Country 0 is never offered. The starting country is kept even with no clubs, so it can still
    // be preselected.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).ClubCountWithoutNational() > 0 || c == country)
            ids.push_back(c);
    // Stable, so countries whose names collate equal keep their number order.
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int id : ids)
        AddComboString(m_country, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
    SelectComboValue(m_country, static_cast<uint32_t>(country));
    // Connected only after the starting country is selected, so that selection does not fill the
    // list; the call below fills it once.
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { FillClubs(); });
    FillClubs();
    setMinimumSize(360, 420);
}

void CDlgChooseClub::LockCountry(bool locked)
{
    // Only the combo is disabled; the club list keeps following whatever country it shows.
    m_country->setEnabled(!locked);
}

void CDlgChooseClub::OfferReserves(bool offer)
{
    // OnOK tests this flag, not the box's visibility, so a box ticked and then hidden adds no
    // reserve flag.
    m_bOfferReserves = offer;
    m_reserve->setVisible(offer);
}

void CDlgChooseClub::ExcludeClub(uint32_t clubId)
{
    // Masked the same way FillClubs masks each listed id, so both sides compare alike. Refilling
    // applies the exclusion at once.
    m_uExcluded = clubId & CLUB_ID_MASK;
    FillClubs();
}

void CDlgChooseClub::FillClubs()
{
    m_clubs->clear();
    const int country = static_cast<int>(ComboValue(m_country));
    // Guards an empty combo or a value outside the country table before Country() is indexed.
    if (country <= 0 || country >= COUNTRY_COUNT)
        return;
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    std::vector<const CClub*> clubs;
    for (const auto& [id, club] : m_world.Country(country).Clubs())
        if (!club->IsNationalTeam() && (id & CLUB_ID_MASK) != m_uExcluded)
            clubs.push_back(club.get());
    std::stable_sort(clubs.begin(), clubs.end(), [&](const CClub* a, const CClub* b) {
        return CompareCollated(a->m_aszName[language], b->m_aszName[language]) < 0;
    });
    for (const CClub* club : clubs) {
        auto* item = new QListWidgetItem(FromWin1252(club->m_aszName[language]), m_clubs);
        // The club's own id rides on the item; OnOK reads it back with toUInt.
        item->setData(Qt::UserRole, club->m_iId);
    }
    // A first row is preselected so OK works without a click; an empty list leaves no current
    // item.
    if (m_clubs->count() > 0)
        m_clubs->setCurrentRow(0);
}

bool CDlgChooseClub::SelectClub(uint32_t clubId)
{
    // Masked like the stored ids. It returns false when the club is not in the current country's
    // list, for example when it was excluded.
    return SelectListValue(m_clubs, clubId & CLUB_ID_MASK);
}

void CDlgChooseClub::OnOK()
{
    const QListWidgetItem* item = m_clubs->currentItem();
    // With no current item the dialog stays open and the result stays 0.
    if (!item)
        return;
    m_uResult = item->data(Qt::UserRole).toUInt();
    if (m_bOfferReserves && m_reserve->isChecked())
        m_uResult |= CLUB_RESERVE_FLAG;
    CDialogB::OnOK();
}
