/*
 * Builds a stadium chooser. The country combo lists every country with a non-empty stadium list,
 * plus the starting country, sorted by name in the database language. Changing the country refills
 * the stadium list, in the order Stadiums() yields. Each entry carries its stadium number. OK
 * looks that number up again in the shown country's stadiums and keeps a pointer to the stadium,
 * its country and its number. The pointer refers into the world's stadium container and is only as
 * lasting as that entry.
 */
#include "ui/choosers/DlgChooseStadion.h"

#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "world/World.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

CDlgChooseStadion::CDlgChooseStadion(const TCompleteWorld& world, int country, QWidget* parent)
    : CDialogB(parent), m_world(world)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Seleziona stadio"));
    auto* layout = new QVBoxLayout(this);
    auto* countryLabel = new QLabel(FromWin1252("Paese"), this);
    m_country = new QComboBox(this);
    SetControlId(m_country, IDC_COUNTRY);
    SetAccessibleCaption(m_country, countryLabel->text());
    countryLabel->setBuddy(m_country);
    auto* stadiumLabel = new QLabel(FromWin1252("Stadio"), this);
    m_stadiums = new QListWidget(this);
    SetControlId(m_stadiums, IDC_STADIUMS);
    SetAccessibleCaption(m_stadiums, stadiumLabel->text());
    stadiumLabel->setBuddy(m_stadiums);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(FromWin1252("Annulla"));
    for (QAbstractButton* b : buttons->buttons())
        SetAccessibleCaption(b, b->text());
    layout->addWidget(countryLabel);
    layout->addWidget(m_country);
    layout->addWidget(stadiumLabel);
    layout->addWidget(m_stadiums, 1);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { OnCancel(); });
    connect(m_stadiums, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });

    // Clamped so that indexing a country's name array stays in range.
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    std::vector<int> ids;
    // Country 0 is skipped. The starting country stays even with no stadiums, so the combo can
    // open on it.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (!world.Country(c).Stadiums().empty() || c == country)
            ids.push_back(c);
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int id : ids)
        AddComboString(m_country, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
    SelectComboValue(m_country, static_cast<uint32_t>(country));
    // Connected after the starting country is chosen, so the explicit call below is the only
    // initial fill.
    connect(m_country, &QComboBox::currentIndexChanged, this, [this] { FillStadiums(); });
    FillStadiums();
    setMinimumSize(360, 420);
}

void CDlgChooseStadion::FillStadiums()
{
    m_stadiums->clear();
    const int country = static_cast<int>(ComboValue(m_country));
    // An empty combo or a value outside the country table leaves the list empty.
    if (country <= 0 || country >= COUNTRY_COUNT)
        return;
    for (const auto& [number, stadium] : m_world.Country(country).Stadiums()) {
        QString text = FromWin1252(stadium.m_szName);
        // A non-zero first byte means a town is stored. For example, name "Olimpico" and town
        // "Roma" show as "Olimpico (Roma)"; without a town only the name shows.
        if (stadium.m_szTown[0])
            text += QStringLiteral(" (") + FromWin1252(stadium.m_szTown) + QLatin1Char(')');
        auto* item = new QListWidgetItem(text, m_stadiums);
        item->setData(Qt::UserRole, number);
    }
    if (m_stadiums->count() > 0)
        m_stadiums->setCurrentRow(0);
}

bool CDlgChooseStadion::SelectStadium(int number)
{
    // Negative numbers are refused before the cast, where -1 would wrap to 4294967295 and could
    // match nothing meaningful.
    return number >= 0 && SelectListValue(m_stadiums, static_cast<uint32_t>(number));
}

void CDlgChooseStadion::OnOK()
{
    const QListWidgetItem* item = m_stadiums->currentItem();
    if (!item)
        return;
    // The country is read from the combo again because the result must name the country whose list
    // the item came from.
    const int country = static_cast<int>(ComboValue(m_country));
    const auto& stadiums = m_world.Country(country).Stadiums();
    const auto found = stadiums.find(item->data(Qt::UserRole).toInt());
    // A number no longer in the map keeps the dialog open with no result.
    if (found == stadiums.end())
        return;
    m_pResult = &found->second;
    m_iResultCountry = country;
    m_iResultNumber = found->first;
    CDialogB::OnOK();
}
