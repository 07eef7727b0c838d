/*
 * Edits the choices for one player to be generated into a club and hands them to
 * AcceptPlayerGenerator on OK. OpenPlayerGenerator supplies the opening names, birth date,
 * position, shirt number, rating, talent, nationality and taken shirt numbers, and the constructor
 * shows them in the controls. The "#" buttons redraw single fields from m_source. The age label
 * and the shirt rule react to the spin boxes, and focus leaving the last name updates the year
 * limit. On OK, pending typed values are committed, Choices() gathers the controls, and the dialog
 * closes only if AcceptPlayerGenerator accepts them.
 */
#include "ui/generators/DlgPlayerGenerator.h"

#include "common/Collate.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/SpinEditCtrl.h"
#include "world/Club.h"
#include "world/NameLists.h"
#include "world/Player.h"
#include "world/World.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

// The index in this list is the combo value stored as the talent, 0 to 4.
const char* const kTalents[] = {"Normale", "Notevole", "Grande", "Straordinario", "Fenomenale"};
// The age label's own text is its format.
const char* const kAgeFormat = "Et\xE0 (%d anni)";

}  // namespace

CDlgPlayerGenerator::CDlgPlayerGenerator(TCompleteWorld& world, CClub& club, CPlayer& person, const CTextList* shoes,
                                         QWidget* parent)
    : CDialogB(parent), m_world(world), m_person(person), m_source(world, shoes), m_club(club)
{
    m_strTitle = FromWin1252("KORA Manager 07 - Genera giocatore");
    setWindowTitle(m_strTitle);
    auto* grid = new QGridLayout;
    int row = 0;
    // Puts the label in column 0 of the current row and leaves row unchanged; each caller places
    // its control and advances row itself.
    auto label = [&](const char* caption, QWidget* control, int id) {
        auto* l = new QLabel(FromWin1252(caption), this);
        SetControlId(control, id);
        SetAccessibleCaption(control, l->text());
        l->setBuddy(control);
        grid->addWidget(l, row, 0);
        return l;
    };
    auto drawButton = [&](const char* caption, int id) {
        // Every draw button shows the same "#", so the caption goes into the description and the
        // tooltip instead.
        auto* b = new CMyButton(QStringLiteral("#"), this);
        SetControlId(b, id);
        // Every "#" reads the same; the description says what it draws.
        SetAccessibleCaption(b, b->text());
        b->setAccessibleDescription(FromWin1252(caption));
        b->setToolTip(FromWin1252(caption));
        b->setMaximumWidth(32);
        return b;
    };
    auto spin = [&](int low, int high) {
        auto* s = new CSpinEditCtrl(this);
        s->SetIntRange(low, high);
        return s;
    };

    m_lastName = new QLineEdit(this);
    m_lastName->setMaxLength(19);
    m_lastName->setValidator(new CWin1252Validator(m_lastName));
    label("Cognome", m_lastName, IDC_LAST_NAME);
    auto* drawLast = drawButton("Cognome casuale", IDC_LAST_NAME_DRAW);
    grid->addWidget(m_lastName, row, 1, 1, 3);
    grid->addWidget(drawLast, row++, 4);

    m_firstName = new QLineEdit(this);
    m_firstName->setMaxLength(15);
    m_firstName->setValidator(new CWin1252Validator(m_firstName));
    label("Nome", m_firstName, IDC_FIRST_NAME);
    auto* drawFirst = drawButton("Nome casuale", IDC_FIRST_NAME_DRAW);
    grid->addWidget(m_firstName, row, 1, 1, 3);
    grid->addWidget(drawFirst, row++, 4);

    m_day = spin(1, 31);
    m_month = spin(1, 12);
    m_year = spin(GENERATOR_YEAR_MIN, GENERATOR_YEAR_MAX);
    // Only the day spin gets the visible label as buddy; month and year have no label, so they get
    // their own accessible captions.
    label("Data di nascita", m_day, IDC_DAY);
    SetControlId(m_month, IDC_MONTH);
    SetAccessibleCaption(m_month, FromWin1252("Mese di nascita"));
    SetControlId(m_year, IDC_YEAR);
    SetAccessibleCaption(m_year, FromWin1252("Anno di nascita"));
    SetAccessibleCaption(m_day, FromWin1252("Giorno di nascita"));
    auto* drawDate = drawButton("Data di nascita casuale", IDC_DATE_DRAW);
    grid->addWidget(m_day, row, 1);
    grid->addWidget(m_month, row, 2);
    grid->addWidget(m_year, row, 3);
    grid->addWidget(drawDate, row++, 4);

    m_age = new QLabel(this);
    SetControlId(m_age, IDC_AGE);
    grid->addWidget(m_age, row++, 1, 1, 3);

    m_position = new QComboBox(this);
    // The combo value is the position number itself, from 1 to POSITION_MAX.
    for (int p = 1; p <= POSITION_MAX; ++p)
        AddComboString(m_position, FromWin1252(PositionAbbreviation(p)), static_cast<uint32_t>(p));
    label("Posizione", m_position, IDC_POSITION);
    grid->addWidget(m_position, row++, 1, 1, 3);

    m_shirt = spin(1, 99);
    label("Numero di maglia", m_shirt, IDC_SHIRT_NUMBER);
    grid->addWidget(m_shirt, row++, 1);

    m_rating = spin(1, 99);
    label("Valutaz. media", m_rating, IDC_RATING);
    grid->addWidget(m_rating, row++, 1);

    m_talent = new QComboBox(this);
    for (int t = 0; t < 5; ++t)
        AddComboString(m_talent, FromWin1252(kTalents[t]), static_cast<uint32_t>(t));
    label("Talento", m_talent, IDC_TALENT);
    auto* drawTalent = drawButton("Talento casuale", IDC_TALENT_DRAW);
    grid->addWidget(m_talent, row, 1, 1, 3);
    grid->addWidget(drawTalent, row++, 4);

    m_nationality = new QComboBox(this);
    // The database language is clamped so that it is always a valid index into m_aszName.
    const int language = std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
    std::vector<int> countries;
    // Country 0 is skipped, and so is any country whose name is empty in this language.
    for (int c = 1; c < COUNTRY_COUNT; ++c)
        if (world.Country(c).m_aszName[language][0])
            countries.push_back(c);
    // A stable sort keeps index order among names that collate as equal.
    std::stable_sort(countries.begin(), countries.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int c : countries)
        AddComboString(m_nationality, FromWin1252(world.Country(c).m_aszName[language]), static_cast<uint32_t>(c));
    label("Nazionalit\xE0", m_nationality, IDC_NATIONALITY);
    grid->addWidget(m_nationality, row++, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);

    QHBoxLayout* buttons = OkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // The choices the dialog opens with, then the controls that show them.
    const TPlayerGeneratorChoices choices = OpenPlayerGenerator(m_club, m_source);
    m_taken = choices.m_Taken;
    m_lastName->setText(FromWin1252(choices.m_strLastName));
    m_firstName->setText(FromWin1252(choices.m_strFirstName));
    m_day->SetValue(choices.m_Date.m_iDay);
    m_month->SetValue(choices.m_Date.m_iMonth);
    m_year->SetValue(choices.m_Date.m_iYear);
    SelectComboValue(m_position, static_cast<uint32_t>(choices.m_iPosition));
    m_iShirtNumber = choices.m_iShirtNumber;
    m_shirt->SetValue(choices.m_iShirtNumber);
    m_rating->SetValue(choices.m_iTargetRating);
    SelectComboValue(m_talent, static_cast<uint32_t>(choices.m_iTalent));
    // A nationality of 0 or less leaves the combo with no selection.
    if (choices.m_iNationality > 0)
        SelectComboValue(m_nationality, static_cast<uint32_t>(choices.m_iNationality));
    else
        m_nationality->setCurrentIndex(-1);
    // The signals are connected only after the opening values are set, so setting them runs no
    // handler; this call fills the age label once by hand.
    DateChanged();

    connect(drawLast, &QPushButton::clicked, this, [this] { DrawName(true); });
    connect(drawFirst, &QPushButton::clicked, this, [this] { DrawName(false); });
    connect(drawDate, &QPushButton::clicked, this, [this] { DrawDate(); });
    connect(drawTalent, &QPushButton::clicked, this,
            [this] { SelectComboValue(m_talent, static_cast<uint32_t>(DrawTalentChoice())); });
    for (CSpinEditCtrl* s : {m_day, m_month, m_year})
        connect(s, &CSpinEditCtrl::ValueChanged, this, [this] { DateChanged(); });
    connect(m_shirt, &CSpinEditCtrl::ValueChanged, this, [this](int value) { ShirtNumberChanged(value); });
    // The filter watches only the last name field, for focus leaving it.
    m_lastName->installEventFilter(this);
}

// The filter never consumes an event: it always passes the event on to the base class.
bool CDlgPlayerGenerator::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_lastName && event->type() == QEvent::FocusOut)
        LastNameDone();
    return CDialogB::eventFilter(watched, event);
}

// The last name decides both the date-check flag that DateChanged reads and the upper end of the
// year range, taken from BirthYearLimit.
void CDlgPlayerGenerator::LastNameDone()
{
    const std::string lastName = ToWin1252Lossy(m_lastName->text());
    m_bDateCheck = IsHiddenPhrase(lastName);
    // Resetting the range shows the stored value again: only when the limit moves,
    // after the typed year was taken.
    if (m_year->High() != BirthYearLimit(lastName)) {
        m_year->SetValue(m_year->GetValue());
        m_year->SetIntRange(GENERATOR_YEAR_MIN, BirthYearLimit(lastName));
    }
}

void CDlgPlayerGenerator::DrawName(bool lastName)
{
    // A nationality of 0 or less is passed as -1, the same convention Choices() uses.
    const int nationality = static_cast<int>(ComboValue(m_nationality));
    const int language = GeneratorNameLanguage(nationality > 0 ? nationality : -1, m_club, m_source);
    // Last names are drawn from the SURNAME list and first names from the MALE list, in the
    // language chosen above.
    const std::string name = m_source.Names().Pick(lastName ? CNameLists::SURNAME : CNameLists::MALE, language);
    (lastName ? m_lastName : m_firstName)->setText(FromWin1252(name));
}

void CDlgPlayerGenerator::DrawDate()
{
    // The explicit DateChanged at the end refreshes the age label whether or not SetValue emits
    // ValueChanged.
    const TDialogDate date = DrawDialogBirthDate();
    m_day->SetValue(date.m_iDay);
    m_month->SetValue(date.m_iMonth);
    m_year->SetValue(date.m_iYear);
    DateChanged();
}

void CDlgPlayerGenerator::DateChanged()
{
    const int day = m_day->GetValue();
    const int month = m_month->GetValue();
    const int year = m_year->GetValue();
    // The age replaces the "%d" in the format; for a computed age of 24 the label reads the format
    // with "24" in that place.
    m_age->setText(FromWin1252(kAgeFormat).replace(QStringLiteral("%d"),
                                                   QString::number(AgeOfBirthDate(day, month, year))));
    // The title follows the date only while both flags are set. An empty result from
    // DateCheckTitle restores the normal title kept in m_strTitle.
    if (m_bInternalTools && m_bDateCheck) {
        const std::string title = DateCheckTitle(day, month, year);
        setWindowTitle(title.empty() ? m_strTitle : FromWin1252(title));
    }
}

void CDlgPlayerGenerator::ShirtNumberChanged(int value)
{
    // Setting the spin box below emits ValueChanged again; this flag stops that nested call from
    // stepping the number a second time.
    if (m_bSettingShirt)
        return;
    // StepShirtNumber gets the previous accepted number, the new value and the taken numbers. Its
    // result becomes the accepted number, and the spin box is corrected only when the two differ.
    const int stepped = StepShirtNumber(m_taken, m_iShirtNumber, value);
    m_iShirtNumber = stepped;
    if (stepped != value) {
        m_bSettingShirt = true;
        m_shirt->SetValue(stepped);
        m_bSettingShirt = false;
    }
}

TPlayerGeneratorChoices CDlgPlayerGenerator::Choices() const
{
    TPlayerGeneratorChoices choices;
    // Names are trimmed before conversion, so surrounding spaces never reach the generator.
    choices.m_strLastName = ToWin1252Lossy(m_lastName->text().trimmed());
    choices.m_strFirstName = ToWin1252Lossy(m_firstName->text().trimmed());
    choices.m_Date = {m_day->GetValue(), m_month->GetValue(), m_year->GetValue()};
    choices.m_iPosition = static_cast<int>(ComboValue(m_position));
    // The shirt number comes from m_iShirtNumber, which only passes through the taken-number rule,
    // rather than straight from the spin box.
    choices.m_iShirtNumber = m_iShirtNumber;
    choices.m_iTargetRating = std::clamp(m_rating->GetValue(), 1, 99);
    choices.m_iTalent = static_cast<int>(ComboValue(m_talent));
    const int nationality = static_cast<int>(ComboValue(m_nationality));
    // No selection or country 0 becomes -1.
    choices.m_iNationality = nationality > 0 ? nationality : -1;
    choices.m_Taken = m_taken;
    return choices;
}

void CDlgPlayerGenerator::OnOK()
{
    // A shirt number typed but not yet taken by a focus change still goes through the
    // rule of taken numbers.
    if (m_shirt->GetValue() != m_iShirtNumber)
        ShirtNumberChanged(m_shirt->GetValue());
    // Typed dates count too, limited as the fields limit them.
    for (CSpinEditCtrl* s : {m_day, m_month, m_year})
        s->SetValue(s->GetValue());
    // The last-name step runs here too, so its year limit and date-check flag apply even if the
    // field never lost focus.
    LastNameDone();
    const TPlayerGeneratorChoices choices = Choices();
    // On refusal the dialog stays open with its current values.
    if (!AcceptPlayerGenerator(m_person, &m_club, choices, m_source))
        return;
    CDialogB::OnOK();
}
