/*
 * Builds the continental settings dialog: one tab page per continent, all sharing one
 * TContinentEdit that BeginContinentEdit makes from the world. Each page shows the three
 * competition names, the short name of the third one and the cup-tied flag, and writes them into
 * the shared rules only when Store runs on OK. Title holders and final stadiums are written into
 * the rules at once by their buttons, after which Load refreshes the read-only fields. The Europe
 * page also opens the five-year assessment dialog over the shared edit's assessment table.
 */
#include "ui/world/DlgInterComp.h"

#include "common/Language.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/choosers/DlgChooseStadion.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyTabCtrl.h"
#include "ui/country/CountryForm.h"
#include "ui/world/Dlg5Year.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Clamped so it can always index a name array of LANG_COUNT entries.
int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// The continents in the order of the main window's combo box, with their page captions.
const char* const kContinentNames[CONTINENTS] = {"Europa", "Sud America", "Nord America", "Africa", "Asia", "Oceania"};
const char* const kCompetitionNames[CONTINENTAL_COMPETITIONS] = {"Prima coppa", "Seconda coppa", "Supercoppa"};

// Bits 16 to 23 of the id give the country that is searched, e.g. 0x0005002A is looked up in
// country 5. A club that is not found is shown with its id as eight hex digits.
QString ClubText(const TCompleteWorld& world, uint32_t club)
{
    if (club == 0)
        return QStringLiteral("-");
    const CClub* found = world.Country(static_cast<int>((club >> 16) & 0xFF)).FindClub(club & CLUB_ID_MASK);
    if (!found)
        return QStringLiteral("(club %1 non trovato)").arg(club, 8, 16, QLatin1Char('0'));
    QString text = FromWin1252(found->m_aszName[Language()]);
    if (club & CLUB_RESERVE_FLAG)
        text += QStringLiteral(" (riserve)");
    return text;
}

// Value 0 means no stadium. A country outside 1..COUNTRY_COUNT-1 or an unknown stadium number
// shows the raw value.
QString StadiumText(const TCompleteWorld& world, int32_t value)
{
    if (value == 0)
        return QStringLiteral("-");
    const int country = FinalStadiumCountry(value);
    const CCountry& c = world.Country(country);
    const auto found = c.Stadiums().find(FinalStadiumNumber(value));
    if (country <= 0 || country >= COUNTRY_COUNT || found == c.Stadiums().end())
        return QStringLiteral("(stadio %1 non trovato)").arg(value);
    return FromWin1252(found->second.m_szName) + QStringLiteral(" (") + FromWin1252(c.m_aszName[Language()]) +
           QLatin1Char(')');
}

// These fields only display values. They change through the "Scegli..." and "Nessuno" buttons.
QLineEdit* Shown(QWidget* parent, const QString& caption)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    SetAccessibleCaption(edit, caption);
    return edit;
}

}  // namespace

CDlgInternationalCompetition::CDlgInternationalCompetition(TContinentEdit& edit, const TCompleteWorld& world,
                                                           int continent, QWidget* parent)
    : CDialogB(parent), m_Edit(edit), m_World(world), m_iContinent(std::clamp(continent, 0, CONTINENTS - 1))
{
    // Made a plain widget so that it can live inside a tab rather than as its own window.
    setWindowFlags(Qt::Widget);
    auto* layout = new QVBoxLayout(this);

    auto* names = new QGroupBox(QStringLiteral("Nomi delle competizioni"), this);
    SetAccessibleCaption(names, names->title());
    QFormLayout* form = NewForm(names);
    for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j)
        m_names[static_cast<size_t>(j)] = AddTextRow(form, QString::fromLatin1(kCompetitionNames[j]), 30);
    m_thirdShort = AddTextRow(form, QStringLiteral("Supercoppa (abbreviato)"), 17);
    layout->addWidget(names);

    m_cupTied = AddCheck(this, QStringLiteral("I giocatori possono essere bloccati in coppa?"));
    layout->addWidget(m_cupTied);

    auto* holders = new QGroupBox(QStringLiteral("Detentori del titolo"), this);
    auto* stadiums = new QGroupBox(QStringLiteral("Stadio della finale (prima stagione)"), this);
    SetAccessibleCaption(holders, holders->title());
    SetAccessibleCaption(stadiums, stadiums->title());
    auto* holderGrid = new QGridLayout(holders);
    auto* stadiumGrid = new QGridLayout(stadiums);
    for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j) {
        const size_t s = static_cast<size_t>(j);
        const QString caption = QString::fromLatin1(kCompetitionNames[j]);
        holderGrid->addWidget(new QLabel(caption + QLatin1Char(':'), holders), j, 0);
        m_holders[s] = Shown(holders, QStringLiteral("Detentore ") + caption);
        m_chooseHolder[s] = AddButton(holders, QStringLiteral("Scegli..."));
        m_clearHolder[s] = AddButton(holders, QStringLiteral("Nessuno"));
        holderGrid->addWidget(m_holders[s], j, 1);
        holderGrid->addWidget(m_chooseHolder[s], j, 2);
        holderGrid->addWidget(m_clearHolder[s], j, 3);
        // j is captured by value, so each button acts on its own competition.
        connect(m_chooseHolder[s], &QPushButton::clicked, this, [this, j] { ChooseHolder(j); });
        connect(m_clearHolder[s], &QPushButton::clicked, this, [this, j] {
            // Clearing writes 0 into the shared rules at once, not on OK. Load then disables this
            // button.
            SetTitleHolder(m_Edit.m_Rules, m_iContinent, j, 0);
            Load();
        });

        stadiumGrid->addWidget(new QLabel(caption + QLatin1Char(':'), stadiums), j, 0);
        m_stadiums[s] = Shown(stadiums, QStringLiteral("Stadio finale ") + caption);
        m_chooseStadium[s] = AddButton(stadiums, QStringLiteral("Scegli..."));
        m_clearStadium[s] = AddButton(stadiums, QStringLiteral("Nessuno"));
        stadiumGrid->addWidget(m_stadiums[s], j, 1);
        stadiumGrid->addWidget(m_chooseStadium[s], j, 2);
        stadiumGrid->addWidget(m_clearStadium[s], j, 3);
        connect(m_chooseStadium[s], &QPushButton::clicked, this, [this, j] { ChooseStadium(j); });
        connect(m_clearStadium[s], &QPushButton::clicked, this, [this, j] {
            SetFinalStadium(m_Edit.m_Rules, m_iContinent, j, 0);
            Load();
        });
    }
    holderGrid->setColumnStretch(1, 1);
    stadiumGrid->setColumnStretch(1, 1);
    layout->addWidget(holders);
    layout->addWidget(stadiums);

    // Only the first page, Europa in kContinentNames, gets the five-year button.
    if (m_iContinent == 0) {
        auto* row = new QHBoxLayout;
        m_fiveYear = AddButton(this, QStringLiteral("Valutazione quinquennale..."));
        connect(m_fiveYear, &QPushButton::clicked, this, &CDlgInternationalCompetition::FiveYear);
        row->addWidget(m_fiveYear);
        row->addStretch();
        layout->addLayout(row);
    }
    layout->addStretch();
    // ShowNames runs only here. Load is rerun after each holder or stadium change, so names typed
    // but not yet stored are kept.
    ShowNames();
    Load();
}

void CDlgInternationalCompetition::ShowNames()
{
    TRulesBlock& rules = m_Edit.m_Rules;
    const int language = Language();
    for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j)
        ShowText(m_names[static_cast<size_t>(j)], ContinentalName(rules, m_iContinent, j, false, language).m_pText);
    ShowText(m_thirdShort, ContinentalName(rules, m_iContinent, CONTINENTAL_THIRD, true, language).m_pText);
    m_cupTied->setChecked(CupTiedPlayers(rules, m_iContinent));
}

void CDlgInternationalCompetition::Load()
{
    const TRulesBlock& rules = m_Edit.m_Rules;
    for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j) {
        const size_t s = static_cast<size_t>(j);
        m_holders[s]->setText(ClubText(m_World, TitleHolder(rules, m_iContinent, j)));
        m_stadiums[s]->setText(StadiumText(m_World, FinalStadium(rules, m_iContinent, j)));
        // Nessuno is enabled only while something is set.
        m_clearHolder[s]->setEnabled(TitleHolder(rules, m_iContinent, j) != 0);
        m_clearStadium[s]->setEnabled(FinalStadium(rules, m_iContinent, j) != 0);
    }
}

// Writes the names for the current database language only, within the field width ContinentalName
// reports. Other languages keep their text.
void CDlgInternationalCompetition::Store()
{
    TRulesBlock& rules = m_Edit.m_Rules;
    const int language = Language();
    for (int j = 0; j < CONTINENTAL_COMPETITIONS; ++j) {
        const TNameField field = ContinentalName(rules, m_iContinent, j, false, language);
        StoreText(m_names[static_cast<size_t>(j)], field.m_pText, field.m_uWidth);
    }
    const TNameField shortName = ContinentalName(rules, m_iContinent, CONTINENTAL_THIRD, true, language);
    StoreText(m_thirdShort, shortName.m_pText, shortName.m_uWidth);
    SetCupTiedPlayers(rules, m_iContinent, m_cupTied->isChecked());
}

// Example: if the continent holds countries 3 (no clubs) and 7 (with clubs), 7 is returned. If
// neither has clubs, 3 is returned. With no countries at all, 1 is returned.
int CDlgInternationalCompetition::StartCountry() const
{
    // The first country of the continent that has clubs, else its first country.
    int first = 0;
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        const CCountry& country = m_World.Country(c);
        if ((country.m_u8Continent & 7) != m_iContinent)
            continue;
        if (country.ClubCountWithoutNational() > 0)
            return c;
        if (first == 0)
            first = c;
    }
    return first ? first : 1;
}

void CDlgInternationalCompetition::ChooseHolder(int competition)
{
    const uint32_t holder = TitleHolder(m_Edit.m_Rules, m_iContinent, competition);
    // The chooser opens on the current holder's country, taken from bits 16 to 23, or else on
    // StartCountry.
    const int country = holder ? static_cast<int>((holder >> 16) & 0xFF) : StartCountry();
    CDlgChooseClub dialog(m_World, country, this);
    dialog.OfferReserves(true);
    if (holder)
        dialog.SelectClub(holder);
    // Cancelling or choosing no club leaves the holder as it was. Only Nessuno clears it.
    if (dialog.exec() != QDialog::Accepted || dialog.Result() == 0)
        return;
    SetTitleHolder(m_Edit.m_Rules, m_iContinent, competition, dialog.Result());
    Load();
}

void CDlgInternationalCompetition::ChooseStadium(int competition)
{
    const int32_t stadium = FinalStadium(m_Edit.m_Rules, m_iContinent, competition);
    const int country = stadium ? FinalStadiumCountry(stadium) : StartCountry();
    CDlgChooseStadion dialog(m_World, country, this);
    if (stadium)
        dialog.SelectStadium(FinalStadiumNumber(stadium));
    if (dialog.exec() != QDialog::Accepted || dialog.ResultNumber() == 0)
        return;
    // FinalStadiumValue packs country and number into the value that FinalStadiumCountry and
    // FinalStadiumNumber read back.
    SetFinalStadium(m_Edit.m_Rules, m_iContinent, competition,
                    FinalStadiumValue(dialog.ResultCountry(), dialog.ResultNumber()));
    Load();
}

void CDlgInternationalCompetition::FiveYear()
{
    // The assessment table lives in the shared edit, so it is written only if the five-year dialog
    // is accepted.
    CDlg5Year dialog(m_World, m_Edit.m_Assessment, this);
    dialog.exec();
}

CDlgInterComp::CDlgInterComp(const TCompleteWorld& world, int continent, QWidget* parent)
    : CDialogB(parent), m_Edit(BeginContinentEdit(world))
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Impostazioni continentali"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_tabs = new CMyTabCtrl(this);
    SetControlId(m_tabs, 1001);
    for (int c = 0; c < CONTINENTS; ++c) {
        auto* page = new CDlgInternationalCompetition(m_Edit, world, c, m_tabs);
        m_pages.push_back(page);
        m_tabs->addTab(page, QString::fromLatin1(kContinentNames[c]));
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    QHBoxLayout* buttons = OkCancelRow();
    layout->addLayout(buttons);
    // At least 560 pixels wide, or wide enough for all the tabs plus 40.
    setMinimumWidth(std::max(560, m_tabs->tabBar()->sizeHint().width() + 40));
    ShowContinent(continent);
}

CDlgInternationalCompetition* CDlgInterComp::ShowContinent(int continent)
{
    const int c = std::clamp(continent, 0, CONTINENTS - 1);
    m_tabs->setCurrentIndex(c);
    // Returns the page for the clamped continent, e.g. 9 shows the last page.
    return m_pages[static_cast<size_t>(c)];
}

void CDlgInterComp::OnOK()
{
    // Every page is stored, including pages never opened, because each one holds its own name
    // edits.
    for (CDlgInternationalCompetition* page : m_pages)
        page->Store();
    CDialogB::OnOK();
}
