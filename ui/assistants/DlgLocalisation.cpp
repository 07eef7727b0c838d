/*
 * Edits the five-language names of the international cups, of one country's competitions and of
 * one club in three grids. Each grid is loaded from rows taken out of the world; before a country
 * or club change, Keep reads the grid back and adds changed rows to m_edits, and Show lets the
 * newest kept edit of a row win when it is loaded again. Store, run on either close, pushes all
 * kept edits into the document as one step, at most once. m_bLoading stops the spin boxes and
 * combos from driving each other, and the handlers, while they are synchronised or refilled.
 */
#include "ui/assistants/DlgLocalisation.h"

#include "app/Document.h"
#include "common/Collate.h"
#include "common/CountrySlots.h"
#include "common/Language.h"
#include "common/Text.h"
#include "ui/assistants/AssistantHelpers.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/LocaleListCtrl.h"
#include "world/World.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

using assistants::Text;

namespace {

// Clamped into 0..LANG_COUNT-1 so it can index the name arrays.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1); }

}  // namespace

CDlgLocalisation::CDlgLocalisation(CDocument& document, int country, uint32_t clubId, QWidget* parent)
    : CDialogB(parent), m_document(document)
{
    setWindowTitle(Text("Adattamento nomi club"));
    const TCompleteWorld& world = document.World();
    const int language = Language();
    auto* layout = new QVBoxLayout(this);

    // The caption label is created and hidden at once, so the grid gets a buddy and an accessible
    // name without a visible label.
    auto makeGrid = [this](int id, const char* caption) {
        auto* g = new CLocaleListCtrl(this);
        SetControlId(g, id);
        auto* label = assistants::Caption(caption, g, this);
        label->hide();
        return g;
    };

    auto* globalBox = new QGroupBox(Text("Globale"), this);
    auto* globalLayout = new QVBoxLayout(globalBox);
    m_global = makeGrid(IDC_GLOBAL, "Globale");
    globalLayout->addWidget(m_global);
    // Stretch factors 2, 4 and 3 share the height between the global, country and club boxes.
    layout->addWidget(globalBox, 2);

    auto* countryBox = new QGroupBox(Text("Paese"), this);
    auto* countryLayout = new QVBoxLayout(countryBox);
    auto* countryRow = new QHBoxLayout;
    m_country = new QComboBox(countryBox);
    SetControlId(m_country, IDC_COUNTRY);
    m_countrySpin = new QSpinBox(countryBox);
    SetControlId(m_countrySpin, IDC_COUNTRY_SPIN);
    countryRow->addWidget(assistants::Caption("Paese", m_country, countryBox));
    countryRow->addWidget(m_country, 1);
    countryRow->addWidget(m_countrySpin);
    // Same trick for the spin box: a hidden buddy label, and the accessible caption also set on
    // the spin box's inner line edit.
    assistants::Caption("Paese", m_countrySpin, countryBox)->hide();
    SetAccessibleCaption(m_countrySpin->findChild<QLineEdit*>(), Text("Paese"));
    countryLayout->addLayout(countryRow);
    m_countryGrid = makeGrid(IDC_COUNTRY_GRID, "Paese");
    countryLayout->addWidget(m_countryGrid);
    layout->addWidget(countryBox, 4);

    auto* clubBox = new QGroupBox(Text("Club"), this);
    auto* clubLayout = new QVBoxLayout(clubBox);
    auto* clubRow = new QHBoxLayout;
    m_club = new QComboBox(clubBox);
    SetControlId(m_club, IDC_CLUB);
    m_clubSpin = new QSpinBox(clubBox);
    SetControlId(m_clubSpin, IDC_CLUB_SPIN);
    clubRow->addWidget(assistants::Caption("Club", m_club, clubBox));
    clubRow->addWidget(m_club, 1);
    clubRow->addWidget(m_clubSpin);
    assistants::Caption("Club", m_clubSpin, clubBox)->hide();
    SetAccessibleCaption(m_clubSpin->findChild<QLineEdit*>(), Text("Club"));
    clubLayout->addLayout(clubRow);
    m_clubGrid = makeGrid(IDC_CLUB_GRID, "Club");
    clubLayout->addWidget(m_clubGrid);
    layout->addWidget(clubBox, 3);

    auto* buttons = assistants::OkCancel(this, false);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });

    // Countries 1..205 by name.
    std::vector<int> ids;
    for (int c = 1; c < LAST_COUNTRY_SLOT; ++c)
        if (world.Country(c).m_aszName[language][0])
            ids.push_back(c);
    std::stable_sort(ids.begin(), ids.end(), [&](int a, int b) {
        return CompareCollated(world.Country(a).m_aszName[language], world.Country(b).m_aszName[language]) < 0;
    });
    for (int id : ids)
        AddComboString(m_country, FromWin1252(world.Country(id).m_aszName[language]), static_cast<uint32_t>(id));
    // The spin range runs over combo positions, not country ids; an empty combo gives 0..0.
    m_countrySpin->setRange(0, std::max(0, m_country->count() - 1));

    // The global rows are loaded once; country and club changes never reload them.
    m_globalRows = GlobalLocaleRows(world);
    Show(m_global, m_globalRows);

    m_bLoading = true;
    if (!SelectComboValue(m_country, static_cast<uint32_t>(country)) && m_country->count())
        m_country->setCurrentIndex(0);
    m_countrySpin->setValue(std::max(0, m_country->currentIndex()));
    m_bLoading = false;
    // Called directly because the change handlers are connected only below.
    LoadCountry();
    FillClubs(clubId & CLUB_ID_MASK);

    // Keep runs before the reload, while the grids and rows still belong to the old country and
    // club; in the other order the typed edits would be lost.
    connect(m_country, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_bLoading)
            return;
        m_bLoading = true;
        m_countrySpin->setValue(std::max(0, index));
        m_bLoading = false;
        Keep(m_countryGrid, m_countryRows);
        Keep(m_clubGrid, m_clubRows);
        LoadCountry();
        FillClubs(0);
    });
    // The spin box only moves the combo; the combo's handler does the work.
    connect(m_countrySpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_bLoading)
            m_country->setCurrentIndex(value);
    });
    connect(m_club, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (m_bLoading)
            return;
        m_bLoading = true;
        m_clubSpin->setValue(std::max(0, index));
        m_bLoading = false;
        Keep(m_clubGrid, m_clubRows);
        LoadClub();
    });
    connect(m_clubSpin, &QSpinBox::valueChanged, this, [this](int value) {
        if (!m_bLoading)
            m_club->setCurrentIndex(value);
    });
    resize(760, 720);
}

// A change of index runs the country handler, which saves the grids and loads the new country.
void CDlgLocalisation::SelectCountry(int country)
{
    SelectComboValue(m_country, static_cast<uint32_t>(country));
}

void CDlgLocalisation::SelectClub(uint32_t clubId) { SelectComboValue(m_club, clubId & CLUB_ID_MASK); }

// select is a club id; 0, or an id not in this country, selects the first club. m_bLoading keeps
// the clear and the refill from running the club handler, which would Keep the grid against rows
// of another club; LoadClub then runs once at the end.
void CDlgLocalisation::FillClubs(uint32_t select)
{
    const TCompleteWorld& world = m_document.World();
    const int language = Language();
    const int country = static_cast<int>(ComboValue(m_country));
    m_bLoading = true;
    m_club->clear();
    for (const auto& [id, club] : world.Country(country).Clubs()) {
        const QString name = FromWin1252(club->m_aszName[language]);
        // The national team is listed too, its name in parentheses.
        AddComboString(m_club, club->IsNationalTeam() ? QStringLiteral("(%1)").arg(name) : name, club->m_iId);
    }
    m_clubSpin->setRange(0, std::max(0, m_club->count() - 1));
    if (!select || !SelectComboValue(m_club, select))
        m_club->setCurrentIndex(m_club->count() ? 0 : -1);
    m_clubSpin->setValue(std::max(0, m_club->currentIndex()));
    m_bLoading = false;
    LoadClub();
}

void CDlgLocalisation::LoadCountry()
{
    m_countryRows = CountryLocaleRows(m_document.World(), static_cast<int>(ComboValue(m_country)));
    Show(m_countryGrid, m_countryRows);
}

void CDlgLocalisation::LoadClub()
{
    // No current club gives an empty grid.
    m_clubRows = m_club->currentIndex() >= 0 ? ClubLocaleRows(m_document.World(), ComboValue(m_club))
                                             : std::vector<TLocaleRow>();
    Show(m_clubGrid, m_clubRows);
}

// rows are changed in place, so after Show they hold what the grid shows. The reverse search takes
// the newest edit: a club name edited on two visits appears twice in m_edits, and the second one
// is shown.
void CDlgLocalisation::Show(CLocaleListCtrl* grid, std::vector<TLocaleRow>& rows)
{
    grid->DeleteAllRows();
    for (TLocaleRow& row : rows) {
        // An edit kept from an earlier visit of this country or club wins.
        for (auto it = m_edits.rbegin(); it != m_edits.rend(); ++it) {
            if (it->SameTarget(row)) {
                row.m_astrText = it->m_astrText;
                break;
            }
        }
        const int key = grid->AddRow(UiString(row.m_iLabel), row.m_iMaxLength);
        for (int l = 0; l < 5; ++l)
            grid->SetText(key, l, row.m_astrText[static_cast<size_t>(l)]);
    }
}

// The open cell editor is closed before the texts are read back. Because rows takes the grid texts
// afterwards, calling Keep again without new typing finds no difference and adds nothing.
void CDlgLocalisation::Keep(CLocaleListCtrl* grid, std::vector<TLocaleRow>& rows)
{
    grid->CloseEditor(true);
    // Rows were added in order, so the keys are 0..n-1.
    for (size_t i = 0; i < rows.size(); ++i) {
        TLocaleRow edited = rows[i];
        for (int l = 0; l < 5; ++l)
            edited.m_astrText[static_cast<size_t>(l)] = grid->GetText(static_cast<int>(i), l);
        if (edited.m_astrText != rows[i].m_astrText)
            m_edits.push_back(edited);
        rows[i] = edited;
    }
}

// Only the first call does anything; later calls return false. With no edits no document step is
// made; otherwise the result is that of the single Edit.
bool CDlgLocalisation::Store()
{
    if (m_bStored)
        return false;
    m_bStored = true;
    Keep(m_global, m_globalRows);
    Keep(m_countryGrid, m_countryRows);
    Keep(m_clubGrid, m_clubRows);
    if (m_edits.empty())
        return false;
    return m_document.Edit("Adattamento nomi club", [&](TCompleteWorld& world) { ApplyLocaleRows(world, m_edits); });
}

void CDlgLocalisation::OnOK()
{
    Store();
    QDialog::accept();
}

void CDlgLocalisation::OnCancel()
{
    // Closing stores the grids, however the window is closed.
    Store();
    // Accepts rather than rejects, so cancelling ends the dialog just as OK does.
    QDialog::accept();
}
