/*
 * Builds the person pages the squad editor shows for a player or a staff member, each a CDialogB
 * embedded as a plain widget. The constructors register getter and setter pairs in m_bindings
 * through the Bind helpers. Load points the page at a person, fills every control while m_bLoading
 * is set, and then runs AfterLoad for display that depends on the page. Store writes the controls
 * back through the setters unless a load is running. The world, the dialog runner, the
 * league-level callback, the install directory and the renderer all come from the shared
 * TSquadEditContext. Edits that other views must show emit PersonChanged after they are stored.
 */
#include "ui/squad/SquadPages.h"

#include "common/Date.h"
#include "common/Language.h"
#include "common/StringTable.h"
#include "common/Text.h"
#include "ui/choosers/DlgChooseClub.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"
#include "ui/pictures/PlayerImageCtrl.h"
#include "world/Club.h"
#include "world/Generator.h"
#include "world/PlayerPicture.h"
#include "world/SquadEditRules.h"
#include "world/Staff.h"
#include "world/World.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Literal captions in this file are Windows-1252 bytes, such as \xE0, and are converted here.
QString Caption(const char* win1252) { return FromWin1252(win1252); }

// Keeps the database language within 0..4 before it indexes the name arrays of countries and
// clubs.
int Language() { return std::clamp(GetDatabaseLanguage(), 0, 4); }

// Languages are numbered as in the country records; the editor shows the numbers.
constexpr int kLanguageMax = 255;

// The index is the talent value used by the talent combo, 0..4.
const char* const kTalents[] = {"Normale", "Notevole", "Grande", "Straordinario", "Fenomenale"};
const char* const kFeet[] = {"destro", "sinistro", "entrambi, preferisce il destro", "entrambi, preferisce il sinistro"};
// Entry n is the caption of bit n of m_u32Characteristics, covering bits 0..22.
const char* const kCharacteristics[23] = {
    "Vincente", "Viziato", "Nervi d'acciaio", "Fragile di nervi", "Corretto", "Tosto", "Introverso", "Fedelt\xE0",
    "Mercenario", "Poliglotta", "Piace ai media", "Viveur", "Flessibilit\xE0", "Inflessibile", "Ambizioso",
    "Stacanovista", "Pigro in allenamento", "Testa calda", "Eroe della curva", "Adattabilit\xE0",
    "Professionalit\xE0", "Rimessa lunga", "Precisissimo sulle punizioni"};
// The index is the ConditionChoice value; 0 is no condition.
const char* const kConditions[] = {"Nessuna", "Condizione 1", "Condizione 2", "Condizione 3",
                                   "Condizione 4", "Condizione 5", "Condizione 6"};

QVBoxLayout* PageLayout(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    return layout;
}

// A form in a group box of the page.
QFormLayout* Group(QVBoxLayout* layout, QWidget* page, const char* caption)
{
    auto* box = new QGroupBox(Caption(caption), page);
    layout->addWidget(box);
    return NewForm(box);
}

void FillPositions(QComboBox* combo)
{
    // Value 0 shows "-" and values 1..POSITION_MAX show their abbreviation; each item's data
    // equals the position number.
    for (int p = 0; p <= POSITION_MAX; ++p)
        CDialogB::AddComboString(combo, p == 0 ? Caption("-") : Caption(PositionAbbreviation(p)),
                                 static_cast<uint32_t>(p));
}

}  // namespace

int RunSquadDialog(const TSquadEditContext& ctx, QDialog& dialog)
{
    // When the context supplies m_runDialog, its return value replaces exec()'s; otherwise the
    // dialog runs modally.
    return ctx.m_runDialog ? ctx.m_runDialog(dialog) : dialog.exec();
}

// ---- the page base ----------------------------------------------------------------------------

CSquadPersonPage::CSquadPersonPage(const TSquadEditContext& ctx, QWidget* parent) : CDialogB(parent), m_ctx(ctx)
{
    // A page inside the editor, not a window of its own.
    setWindowFlags(Qt::Widget);
}

// Left empty, so a Cancel that reaches an embedded page does nothing.
void CSquadPersonPage::OnCancel() {}

void CSquadPersonPage::Load(CPlayer* person)
{
    m_pPerson = person;
    // A null person disables the whole page and leaves the controls as they were; m_pPerson is
    // null afterwards, so Store and the button handlers do nothing.
    setEnabled(person != nullptr);
    if (!person)
        return;
    // Controls that report changes while they are filled must not store.
    m_bLoading = true;
    // The bindings load first so that AfterLoad sees filled controls. m_bLoading drops only after
    // AfterLoad, so signals fired by either step do not store.
    m_bindings.Load();
    AfterLoad();
    m_bLoading = false;
}

void CSquadPersonPage::Store()
{
    if (m_pPerson && !m_bLoading)
        m_bindings.Store();
}

QLineEdit* CSquadPersonPage::BindText(QFormLayout* form, const char* caption, std::function<char*()> buffer,
                                      size_t size)
{
    // size is the byte size of the person's buffer and is also given as the row's length limit.
    QLineEdit* edit = AddTextRow(form, Caption(caption), static_cast<int>(size));
    m_bindings.Text(edit, std::move(buffer), size);
    // Text is stored when editing finishes (Enter or focus loss), not on every keystroke.
    connect(edit, &QLineEdit::editingFinished, this, [this] {
        Store();
        emit PersonChanged();
    });
    return edit;
}

// This helper connects no change signal, so a plain bound spin reaches the person only when Store
// runs.
CSpinEditCtrl* CSquadPersonPage::BindSpin(QFormLayout* form, const char* caption, int low, int high,
                                          std::function<int()> get, std::function<void(int)> set)
{
    CSpinEditCtrl* spin = AddSpinRow(form, Caption(caption), {low, high});
    m_bindings.Number(spin, std::move(get), std::move(set));
    return spin;
}

QCheckBox* CSquadPersonPage::BindCheck(QWidget* parent, const char* caption, std::function<bool()> get,
                                       std::function<void(bool)> set)
{
    QCheckBox* box = AddCheck(parent, Caption(caption));
    m_bindings.Check(box, std::move(get), std::move(set));
    return box;
}

QComboBox* CSquadPersonPage::BindCountry(QFormLayout* form, const char* caption, bool allowNone,
                                         std::function<int()> get, std::function<void(int)> set)
{
    QComboBox* combo = AddComboRow(form, Caption(caption));
    // With allowNone, value 0 comes first. Countries 1..COUNTRY_COUNT-1 whose name is empty in the
    // current language are left out, so such a stored id has no item.
    if (allowNone)
        AddComboString(combo, UiString(612), 0);
    const int language = Language();
    for (int c = 1; c < COUNTRY_COUNT; ++c) {
        const char* name = m_ctx.m_pWorld->Country(c).m_aszName[language];
        if (*name)
            AddComboString(combo, FromWin1252(name), static_cast<uint32_t>(c));
    }
    m_bindings.Choice(combo, std::move(get), std::move(set));
    return combo;
}

QString CSquadPersonPage::ClubText(uint32_t clubId, bool preference) const
{
    // 0 gives the preference wording or "-". An id with no club behind it shows as the raw number,
    // and the reserve flag selects the club's reserve name.
    if (clubId == 0)
        return preference ? UiString(592) : Caption("-");
    const CClub* club = m_ctx.m_pWorld->Country(ClubCountryOf(clubId)).FindClub(clubId & CLUB_ID_MASK);
    if (!club)
        return QString::number(clubId);
    const int language = Language();
    return FromWin1252(clubId & CLUB_RESERVE_FLAG ? club->ReserveName(language) : std::string(club->m_aszName[language]));
}

void CSquadPersonPage::BindClub(QFormLayout* form, const char* caption, std::function<uint32_t&()> field,
                                bool preference)
{
    // The row holds a read-only text, a chooser button and a clearing button. The field getter
    // returns a reference, so both buttons write the club id into the person at once rather than
    // through Store.
    auto* row = new QWidget(form->parentWidget());
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* shown = new QLineEdit(row);
    shown->setReadOnly(true);
    SetAccessibleCaption(shown, Caption(caption));
    auto* choose = AddButton(row, Caption("Seleziona"));
    const QString clear = preference ? UiString(592) : Caption("Nessun club");
    auto* random = AddButton(row, clear);
    SetAccessibleCaption(random, clear);
    layout->addWidget(shown, 1);
    layout->addWidget(choose);
    layout->addWidget(random);
    auto* label = new QLabel(Caption(caption), form->parentWidget());
    label->setBuddy(shown);
    form->addRow(label, row);
    // The binding only refreshes the shown text on Load; its store part is empty because the
    // buttons already wrote the value.
    m_bindings.Add([=, this] { shown->setText(ClubText(field(), preference)); }, [] {});
    connect(choose, &QPushButton::clicked, this, [=, this] {
        if (!m_pPerson)
            return;
        const uint32_t current = field();
        // The chooser opens at the country of the current value, or else of the person's club.
        // When that country is 0, it falls back to the nationality.
        const int country = current ? ClubCountryOf(current) : ClubCountryOf(m_pPerson->m_iClub);
        CDlgChooseClub chooser(*m_ctx.m_pWorld, country ? country : m_pPerson->m_u8Nationality, this);
        // The mask strips flag bits such as the reserve flag before the club is preselected.
        if (current)
            chooser.SelectClub(current & CLUB_ID_MASK);
        // Cancel or a result of 0 leaves the field as it was.
        if (RunSquadDialog(m_ctx, chooser) != QDialog::Accepted || chooser.Result() == 0)
            return;
        field() = chooser.Result();
        shown->setText(ClubText(field(), preference));
    });
    connect(random, &QPushButton::clicked, this, [=, this] {
        if (!m_pPerson)
            return;
        field() = 0;
        shown->setText(ClubText(0, preference));
    });
}

void CSquadPersonPage::BindBirthDate(QFormLayout* form, int minYear, int maxYear)
{
    auto* spins = new CDateSpins(Caption("Data di nascita"), {minYear, maxYear}, form->parentWidget());
    form->addRow(Caption("Data di nascita"), spins);
    // Shared so that both lambdas, which capture by copy, see the date recorded at load.
    auto shown = std::make_shared<int32_t>(0);
    m_bindings.Add(
        [=, this] {
            spins->Show(m_pPerson->m_BirthDate);
            *shown = m_pPerson->m_BirthDate;
        },
        [=, this] {
            // Compared with the loaded date so an untouched birth date is not rewritten. A changed
            // one is split and rebuilt through ClampedBirthDate, which takes day, month and year
            // in that order.
            const int32_t date = spins->Date(*shown);
            if (date == *shown)
                return;
            int y = 0, m = 0, d = 0;
            SplitDayNumber(date, y, m, d);
            m_pPerson->m_BirthDate = ClampedBirthDate(d, m, y);
        });
}

// ---- "Informazioni generali" -------------------------------------------------------------------

CDlgPlayerAllRight::CDlgPlayerAllRight(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Nome");
    // sizeof on the member gives the buffer length used as the edit's limit.
    BindText(form, "Cognome", [this] { return P().m_szLastName; }, sizeof(CPlayer::m_szLastName));
    BindText(form, "Nome", [this] { return P().m_szFirstName; }, sizeof(CPlayer::m_szFirstName));
    BindText(form, "Pseudonimo", [this] { return P().m_szPseudonym; }, sizeof(CPlayer::m_szPseudonym));
    BindText(form, "Soprannome", [this] { return P().m_szNickname; }, sizeof(CPlayer::m_szNickname));
    QFormLayout* origin = Group(layout, this, "Nazionalit\xE0");
    // The second nationality goes through SetNationality2 rather than straight into the field.
    BindCountry(origin, "Nazionalit\xE0", false, [this] { return P().m_u8Nationality; },
                [this](int v) { P().m_u8Nationality = static_cast<uint8_t>(v); });
    BindCountry(origin, "2a nazionalit\xE0", true, [this] { return P().m_u8Nationality2; },
                [this](int v) { P().SetNationality2(static_cast<uint8_t>(v)); });
    // Builds a getter and setter for one bit of m_u8PersonFlags; the setter goes through
    // SetPersonFlags.
    auto flag = [this](uint8_t bit) {
        return std::make_pair([this, bit] { return (P().m_u8PersonFlags & bit) != 0; },
                              [this, bit](bool on) { P().SetPersonFlags(bit, on); });
    };
    const std::pair<const char*, uint8_t> flags[] = {
        {"Non conta come giocatore straniero, su decisione della federazione locale.", PERSON_FLAG_NOT_FOREIGN},
        {"Basco", PERSON_FLAG_BASQUE}};
    for (const auto& [caption, bit] : flags) {
        auto [get, set] = flag(bit);
        origin->addRow(BindCheck(this, caption, get, set));
    }
    origin->addRow(BindCheck(
        this, "Giocatore Primavera", [this] { return (P().m_u8Profile & 0x40) != 0; },
        [this](bool on) { P().m_u8Profile = static_cast<uint8_t>(on ? P().m_u8Profile | 0x40 : P().m_u8Profile & ~0x40); }));
    {
        auto [get, set] = flag(PERSON_FLAG_REAL);
        origin->addRow(BindCheck(this, "Giocatore reale", get, set));
    }
    QFormLayout* birth = Group(layout, this, "Data di nascita");
    BindBirthDate(birth, PLAYER_BIRTH_YEAR_MIN, PLAYER_BIRTH_YEAR_MAX);
    // Age is refreshed only in AfterLoad, so it shows the loaded birth date and not edits made
    // since.
    m_age = new QLabel(this);
    birth->addRow(Caption("Et\xE0"), m_age);
    layout->addStretch(1);
}

void CDlgPlayerAllRight::AfterLoad()
{
    m_age->setText(QString::number(P().Age()));
}

// ---- "Posizione" ---------------------------------------------------------------------------------

CDlgPlayerPosition::CDlgPlayerPosition(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Posizioni");
    const char* const captions[PLAYER_POSITION_COUNT] = {"Posizione preferita", "2a posizione preferita",
                                                         "3a posizione preferita", "Posizione secondaria 1",
                                                         "Posizione secondaria 2", "Posizione secondaria 3"};
    for (int i = 0; i < PLAYER_POSITION_COUNT; ++i) {
        QComboBox* combo = AddComboRow(form, Caption(captions[i]));
        FillPositions(combo);
        // Emits PersonChanged each time Store writes this slot, after the value is in the person.
        m_bindings.Choice(
            combo, [this, i] { return P().m_au8Position[i]; },
            [this, i](int v) {
                P().m_au8Position[i] = static_cast<uint8_t>(v);
                emit PersonChanged();
            });
    }
    QFormLayout* more = Group(layout, this, "Esperienza");
    QComboBox* foot = AddComboRow(more, Caption("Piede preferito"));
    for (int i = 0; i < 4; ++i)
        AddComboString(foot, Caption(kFeet[i]), static_cast<uint32_t>(i));
    // Values 0..3 follow kFeet and pass through PreferredFoot and SetPreferredFoot.
    m_bindings.Choice(foot, [this] { return P().PreferredFoot(); }, [this](int v) { P().SetPreferredFoot(v); });
    BindSpin(more, "Esperienza nazionale", 0, 6, [this] { return P().m_s8NationalExperience; },
             [this](int v) { P().m_s8NationalExperience = static_cast<int8_t>(v); });
    BindSpin(more, "Esperienza internazionale", 0, 4, [this] { return P().m_s8InternationalExperience; },
             [this](int v) { P().m_s8InternationalExperience = static_cast<int8_t>(v); });
    const char* const languages[3] = {"Lingua 1", "Lingua 2", "Lingua 3"};
    // Edits language slots 1..3 only; slot 0 is not on this page, while the staff page edits all
    // four.
    for (int i = 0; i < 3; ++i)
        BindSpin(more, languages[i], 0, kLanguageMax, [this, i] { return P().m_au8Language[i + 1]; },
                 [this, i](int v) { P().m_au8Language[i + 1] = static_cast<uint8_t>(v); });
    BindSpin(more, "Capacit\xE0 tattiche", 0, 7, [this] { return P().m_u8Tactics; },
             [this](int v) { P().m_u8Tactics = static_cast<uint8_t>(v); });
    layout->addStretch(1);
}

// ---- "Abilità" ------------------------------------------------------------------------------------

CDlgPlayerAbilities::CDlgPlayerAbilities(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    // Abilities fill 15 rows per column: ability i goes to row i % 15 and column i / 15, so
    // ability 17 sits at row 2 of column 1.
    constexpr int kRows = 15;
    for (int i = 0; i < PLAYER_ABILITY_COUNT; ++i) {
        auto* form = new QFormLayout;
        auto* holder = new QWidget(this);
        holder->setLayout(form);
        form->setContentsMargins(0, 0, 0, 0);
        // The labels are the string table's ability names (5000 onwards).
        const QString caption = UiString(5000 + i);
        m_spins[i] = AddSpinRow(form, caption, {0, 99});
        m_bindings.Number(
            m_spins[i], [this, i] { return P().m_au8Ability[i]; },
            [this, i](int v) { P().m_au8Ability[i] = static_cast<uint8_t>(v); });
        // Unlike the other spins, each ability change is stored at once and announced; changes
        // made by Load are skipped.
        connect(m_spins[i], &CSpinEditCtrl::ValueChanged, this, [this] {
            if (m_bLoading)
                return;
            Store();
            emit PersonChanged();
        });
        grid->addWidget(holder, i % kRows, i / kRows);
    }
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> factors[] = {{90, "-10%"}, {95, "-5%"}, {105, "+5%"}, {110, "+10%"}};
    // The four factor buttons take consecutive ids from IDC_MINUS10 in the order -10%, -5%, +5%,
    // +10%.
    int id = IDC_MINUS10;
    for (const auto& [factor, caption] : factors) {
        QPushButton* b = AddButton(this, Caption(caption));
        SetControlId(b, id++);
        connect(b, &QPushButton::clicked, this, [this, f = factor] { Rescale(f); });
        buttons->addWidget(b);
    }
    QPushButton* random = AddButton(this, Caption("Casuale"));
    SetControlId(random, IDC_RANDOM);
    connect(random, &QPushButton::clicked, this, [this] { Randomise(); });
    buttons->addWidget(random);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void CDlgPlayerAbilities::Rescale(int factor)
{
    if (!m_pPerson)
        return;
    // Store first so typed values are rescaled too. Load then shows the result and PersonChanged
    // tells the editor.
    Store();
    RescaleAbilities(P(), factor);
    Load(m_pPerson);
    emit PersonChanged();
}

void CDlgPlayerAbilities::Randomise()
{
    if (!m_pPerson)
        return;
    Store();
    const TCompleteWorld& world = *m_ctx.m_pWorld;
    const uint32_t club = P().m_iClub & CLUB_ID_MASK;
    // The country rating comes from the club's country, or from the nationality for a clubless
    // player. The level count comes from the context callback only when there is a club and a
    // callback, and is 0 otherwise.
    const int strength = world.Country(club ? ClubCountryOf(club) : P().m_u8Nationality).m_u8GeneratedRating;
    const int levels = club && m_ctx.m_leagueLevel ? m_ctx.m_leagueLevel(club) : 0;
    RandomAbilities(P(), RandomAbilityTarget(strength, P().Talent(), P().Age(), levels));
    Load(m_pPerson);
    emit PersonChanged();
}

// ---- "Aspetto" -----------------------------------------------------------------------------------

CDlgPlayerLook::CDlgPlayerLook(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    layout->addLayout(left, 1);
    QFormLayout* face = Group(left, this, "Volto");
    BindSpin(face, "Volto specifico", 0, 999999, [this] { return P().m_iStarheadId; },
             [this](int v) { P().m_iStarheadId = v; });
    // The rows show index 1 first, then 0, 2 and 3.
    const std::pair<const char*, int> looks[] = {
        {"Tratti/carnagione", 1}, {"Colore capelli", 0}, {"Acconciatura", 2}, {"Stile barba", 3}};
    for (const auto& [caption, index] : looks)
        BindSpin(face, caption, 0, 255, [this, i = index] { return P().m_au8Look[i]; },
                 [this, i = index](int v) { P().m_au8Look[i] = static_cast<uint8_t>(v); });
    QFormLayout* body = Group(left, this, "Fisico");
    BindSpin(body, "Scarpini", 1, 9, [this] { return P().m_u8Shoes; },
             [this](int v) { P().m_u8Shoes = static_cast<uint8_t>(v); });
    m_height = BindSpin(body, "Altezza", PLAYER_HEIGHT_MIN, PLAYER_HEIGHT_MAX, [this] { return P().m_u8Height; },
                        [this](int v) { P().m_u8Height = static_cast<uint8_t>(v); });
    m_heightText = new QLabel(this);
    body->addRow(QString(), m_heightText);
    m_weight = BindSpin(body, "Peso", PLAYER_WEIGHT_MIN, PLAYER_WEIGHT_MAX, [this] { return P().m_u8Weight; },
                        [this](int v) { P().m_u8Weight = static_cast<uint8_t>(v); });
    m_weightText = new QLabel(this);
    body->addRow(QString(), m_weightText);
    // The imperial texts follow the spins as they change, before anything is stored.
    connect(m_height, &CSpinEditCtrl::ValueChanged, this, [this] { UpdateImperial(); });
    connect(m_weight, &CSpinEditCtrl::ValueChanged, this, [this] { UpdateImperial(); });
    body->addRow(BindCheck(
        this, "Maniche lunghe", [this] { return (P().m_u8Sleeves & 1) != 0; },
        [this](bool on) { P().m_u8Sleeves = static_cast<uint8_t>(on ? P().m_u8Sleeves | 1 : P().m_u8Sleeves & ~1); }));
    QFormLayout* picture = Group(left, this, "Immagine");
    m_file = new QLabel(this);
    m_file->setTextInteractionFlags(Qt::TextSelectableByMouse);
    picture->addRow(Caption("Nome file attuale"), m_file);
    m_warning = new QLabel(
        Caption("ATTENZIONE! L'immagine non \xE8 nella risoluzione corretta (160x160) e verr\xE0 adattata!"), this);
    m_warning->setWordWrap(true);
    picture->addRow(m_warning);
    BindSpin(picture, "ID Empics", 0, 99999999, [this] { return P().m_iEmpicsId; },
             [this](int v) { P().m_iEmpicsId = v; });
    left->addStretch(1);

    auto* right = new QVBoxLayout;
    layout->addLayout(right);
    m_mode = new QComboBox(this);
    SetAccessibleCaption(m_mode, Caption("Visualizza"));
    AddComboString(m_mode, Caption("Nessuna immagine"), CPlayerImageCtrl::MODE_NONE);
    AddComboString(m_mode, Caption("Fotografia"), CPlayerImageCtrl::MODE_PHOTO);
    AddComboString(m_mode, Caption("Volto"), CPlayerImageCtrl::MODE_FACE);
    right->addWidget(m_mode);
    m_image = new CPlayerImageCtrl(this, ctx.m_pRenderManager);
    m_image->setMinimumSize(194, 176);
    right->addWidget(m_image);
    right->addStretch(1);
    SelectComboValue(m_mode, CPlayerImageCtrl::MODE_PHOTO);
    connect(m_mode, &QComboBox::currentIndexChanged, this, [this] {
        m_image->SetMode(static_cast<int>(ComboValue(m_mode)));
        if (m_pPerson)
            ShowPicture();
    });
}

void CDlgPlayerLook::UpdateImperial()
{
    // Works on a scratch CPlayer holding the clamped spin values, so the person's own height and
    // weight are untouched until Store.
    CPlayer probe;
    probe.m_u8Height = static_cast<uint8_t>(std::clamp(m_height->GetValue(), PLAYER_HEIGHT_MIN, PLAYER_HEIGHT_MAX));
    probe.m_u8Weight = static_cast<uint8_t>(std::clamp(m_weight->GetValue(), PLAYER_WEIGHT_MIN, PLAYER_WEIGHT_MAX));
    m_heightText->setText(FromWin1252(probe.HeightText()));
    m_weightText->setText(FromWin1252(probe.WeightText()));
}

// The picture is refreshed when the page appears, because AfterLoad skips it while the page is
// hidden.
void CDlgPlayerLook::showEvent(QShowEvent* event)
{
    CSquadPersonPage::showEvent(event);
    if (m_pPerson)
        ShowPicture();
}

void CDlgPlayerLook::AfterLoad()
{
    UpdateImperial();
    // The picture is looked for on disk: only for the page in view.
    if (m_pPerson && isVisible())
        ShowPicture();
}

void CDlgPlayerLook::ShowPicture()
{
    m_file->setText(FromWin1252(PlayerPictureName(P(), m_ctx.m_strInstallDir)));
    // The mode is set only when it differs from what the image control already holds.
    if (m_image->GetMode() != static_cast<int>(ComboValue(m_mode)))
        m_image->SetMode(static_cast<int>(ComboValue(m_mode)));
    m_image->SetPlayer(P());
    const QImage& photo = m_image->Photo();
    // Warns only when a photo was loaded and is not 160x160; with no photo the warning hides.
    m_warning->setVisible(!photo.isNull() && (photo.width() != 160 || photo.height() != 160));
}

// ---- "Dati storici" ----------------------------------------------------------------------------

CDlgPlayerHist::CDlgPlayerHist(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Club");
    BindClub(form, "Club precedente", [this]() -> uint32_t& { return P().m_iClub2; }, false);
    // Joined year is limited to 1980..2006.
    BindSpin(form, "Nel club dal", 1980, 2006, [this] { return P().m_u16JoinedYear; },
             [this](int v) { P().m_u16JoinedYear = static_cast<uint16_t>(v); });
    QFormLayout* national = Group(layout, this, "Nazionale");
    BindSpin(national, "Partite in nazionale", 0, 180, [this] { return P().m_u8InternationalCaps; },
             [this](int v) { P().m_u8InternationalCaps = static_cast<uint8_t>(v); });
    BindSpin(national, "Gol", 0, 100, [this] { return P().m_u8InternationalGoals; },
             [this](int v) { P().m_u8InternationalGoals = static_cast<uint8_t>(v); });
    const std::pair<const char*, uint8_t> flags[] = {{"Attualmente in nazionale", NATIONAL_FLAG_IN_TEAM},
                                                     {"Non vuole pi\xF9 giocare in nazionale", NATIONAL_FLAG_RETIRED}};
    for (const auto& [caption, bit] : flags)
        national->addRow(BindCheck(
            this, caption, [this, b = bit] { return (P().m_u8NationalFlags & b) != 0; },
            [this, b = bit](bool on) { P().SetNationalFlags(b, on); }));
    m_career = new QTreeWidget(this);
    SetControlId(m_career, IDC_CAREER);
    SetAccessibleCaption(m_career, Caption("Carriera"));
    m_career->setRootIsDecorated(false);
    m_career->setHeaderLabels({Caption("Club"), Caption("Da - a"), Caption("Pres."), Caption("Gol"),
                               Caption("In prestito")});
    m_career->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_career, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (QMenu* menu = CareerMenu(m_career->viewport()->mapToGlobal(pos)))
            TrackPopupMenu(menu, m_career->viewport()->mapToGlobal(pos));
    });
    layout->addWidget(m_career, 1);
    QFormLayout* entry = Group(layout, this, "Voce carriera");
    // Year, appearance and goal ranges of the career-entry spins; the "A" year may run four years
    // past the last "Da" year.
    const std::pair<const char*, TValueRange> fields[4] = {
        {"Da (anno)", {1980, 2007}}, {"A (anno)", {1980, 2011}}, {"Pres.", {0, 1999}}, {"Gol", {0, 999}}};
    for (int i = 0; i < 4; ++i)
        m_entry[i] = AddSpinRow(entry, Caption(fields[i].first), fields[i].second);
    m_loan = AddCheck(this, Caption("Prestito"));
    entry->addRow(m_loan);
    // m_iEntry still names the row being left, so its edits are stored and its row text refreshed
    // before ShowEntry moves to the new row.
    connect(m_career, &QTreeWidget::currentItemChanged, this, [this] {
        if (m_bLoading || !m_pPerson)
            return;
        StoreEntry();
        FillCareerRow(m_iEntry);
        ShowEntry();
    });
}

namespace {

int YearOf(int32_t date)
{
    int y = 0, m = 0, d = 0;
    // A date of 0 yields year 0, which shows in the list and in the spins as it is.
    if (date)
        SplitDayNumber(date, y, m, d);
    return y;
}

// The date with its year changed; day and month stay (a date that was none becomes
// the season's start or end day).
int32_t WithYear(int32_t date, int year, bool start)
{
    // With no date, the season start is 1 July and the end is 30 June. The day is capped at the
    // month's length, so 29 February moved to 2005 becomes 28 February.
    int y = 0, m = start ? 7 : 6, d = start ? 1 : 30;
    if (date)
        SplitDayNumber(date, y, m, d);
    return DayNumber(year, m, std::min(d, DaysInMonth(year, m)));
}

}  // namespace

void CDlgPlayerHist::ShowEntry()
{
    // -1 when no row is current; every entry control is then disabled.
    m_iEntry = m_career->currentItem() ? m_career->indexOfTopLevelItem(m_career->currentItem()) : -1;
    const bool any = m_pPerson && m_iEntry >= 0 && m_iEntry < static_cast<int>(P().m_aHistory.size());
    for (CSpinEditCtrl* spin : m_entry)
        spin->Enable(any);
    m_loan->setEnabled(any);
    if (!any)
        return;
    const TPlayerHistory& h = P().m_aHistory[static_cast<size_t>(m_iEntry)];
    const int values[4] = {YearOf(h.m_From), YearOf(h.m_To), h.m_u16Appearances, h.m_u16Goals};
    for (int i = 0; i < 4; ++i) {
        m_entry[i]->SetValue(values[i]);
        // The text is rewritten from StoredValue, and m_aiShown then takes GetValue, so StoreEntry
        // later compares against exactly what the spin reports.
        m_entry[i]->setText(QString::number(m_entry[i]->StoredValue()));
        m_aiShown[i] = m_entry[i]->GetValue();
    }
    m_loan->setChecked(h.m_u8OnLoan != 0);
    m_aiShown[4] = m_loan->isChecked() ? 1 : 0;
}

void CDlgPlayerHist::StoreEntry()
{
    // Nothing is written without a person or for a row outside the history.
    if (!m_pPerson || m_iEntry < 0 || m_iEntry >= static_cast<int>(P().m_aHistory.size()))
        return;
    TPlayerHistory& h = P().m_aHistory[static_cast<size_t>(m_iEntry)];
    int values[4];
    for (int i = 0; i < 4; ++i)
        values[i] = std::clamp(m_entry[i]->GetValue(), m_entry[i]->Low(), m_entry[i]->High());
    // Only what the user changed goes back: a stored date outside the spins' years stays.
    if (values[0] != m_aiShown[0])
        h.m_From = WithYear(h.m_From, values[0], true);
    if (values[1] != m_aiShown[1])
        h.m_To = WithYear(h.m_To, values[1], false);
    if (values[2] != m_aiShown[2])
        h.m_u16Appearances = static_cast<uint16_t>(values[2]);
    if (values[3] != m_aiShown[3])
        h.m_u16Goals = static_cast<uint16_t>(values[3]);
    if ((m_loan->isChecked() ? 1 : 0) != m_aiShown[4])
        h.m_u8OnLoan = m_loan->isChecked() ? 1 : 0;
    // The shown values are updated afterwards so that a second StoreEntry with unchanged controls
    // writes nothing.
    for (int i = 0; i < 4; ++i)
        m_aiShown[i] = values[i];
    m_aiShown[4] = m_loan->isChecked() ? 1 : 0;
}

void CDlgPlayerHist::Store()
{
    if (!m_pPerson || m_bLoading)
        return;
    // The base writes the bound fields first, then the current career entry.
    CSquadPersonPage::Store();
    StoreEntry();
}

QMenu* CDlgPlayerHist::CareerMenu(const QPoint& globalPos)
{
    const QPoint local = m_career->viewport()->mapFromGlobal(globalPos);
    // A right-click on a row makes it current first, which stores the entry being left through
    // currentItemChanged.
    if (QTreeWidgetItem* item = m_career->itemAt(local))
        m_career->setCurrentItem(item);
    auto* menu = new QMenu(this);
    QAction* add = menu->addAction(Caption("Nuova voce carriera"));
    add->setData(ID_NEW_CAREER_ENTRY);
    QAction* remove = menu->addAction(Caption("Elimina voce"));
    remove->setData(ID_DELETE_CAREER_ENTRY);
    remove->setEnabled(m_career->currentItem() != nullptr);
    return menu;
}

bool CDlgPlayerHist::OnCommand(int commandId)
{
    if (!m_pPerson)
        return false;
    if (commandId == ID_NEW_CAREER_ENTRY) {
        // Store runs before the entry is added so pending edits are kept. AfterLoad then rebuilds
        // the list with no row selected.
        Store();
        TPlayerHistory entry;
        // A new entry takes the person's club without flag bits and the 2006/07 season.
        entry.m_iClub = P().m_iClub & CLUB_ID_MASK;
        entry.m_From = DayNumber(2006, 7, 1);
        entry.m_To = DayNumber(2007, 6, 30);
        P().m_aHistory.push_back(entry);
        AfterLoad();
        return true;
    }
    if (commandId == ID_DELETE_CAREER_ENTRY) {
        const int row = m_career->currentItem() ? m_career->indexOfTopLevelItem(m_career->currentItem()) : -1;
        // Returns false, doing nothing, when no valid row is current.
        if (row < 0 || row >= static_cast<int>(P().m_aHistory.size()))
            return false;
        Store();
        P().m_aHistory.erase(P().m_aHistory.begin() + row);
        AfterLoad();
        return true;
    }
    return CSquadPersonPage::OnCommand(commandId);
}

QStringList CDlgPlayerHist::CareerRow(const TPlayerHistory& h) const
{
    return {ClubText(h.m_iClub, false), QStringLiteral("%1 - %2").arg(YearOf(h.m_From)).arg(YearOf(h.m_To)),
            QString::number(h.m_u16Appearances), QString::number(h.m_u16Goals),
            h.m_u8OnLoan ? Caption("Prestito") : QString()};
}

void CDlgPlayerHist::FillCareerRow(int row)
{
    // Checks both the history size and the tree's row count, since the two can differ between an
    // erase and the next rebuild.
    if (!m_pPerson || row < 0 || row >= static_cast<int>(P().m_aHistory.size()) || row >= m_career->topLevelItemCount())
        return;
    const QStringList texts = CareerRow(P().m_aHistory[static_cast<size_t>(row)]);
    for (int i = 0; i < texts.size(); ++i)
        m_career->topLevelItem(row)->setText(i, texts[i]);
}

void CDlgPlayerHist::AfterLoad()
{
    m_career->clear();
    for (const TPlayerHistory& h : P().m_aHistory)
        new QTreeWidgetItem(m_career, CareerRow(h));
    // After clear() no row is current, so ShowEntry leaves the entry controls disabled.
    m_iEntry = -1;
    ShowEntry();
}

// ---- "Carattere" ---------------------------------------------------------------------------------

CDlgPlayerCharacter::CDlgPlayerCharacter(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Stile");
    QComboBox* style = AddComboRow(form, Caption("Stile di gioco"));
    // Style values 0..20, each labelled by PlayingStyleLabel.
    for (int s = 0; s <= 20; ++s)
        AddComboString(style, FromWin1252(PlayingStyleLabel(s)), static_cast<uint32_t>(s));
    m_bindings.Choice(style, [this] { return P().m_u8PlayingStyle; },
                      [this](int v) { P().m_u8PlayingStyle = static_cast<uint8_t>(v); });
    auto* box = new QGroupBox(Caption("Carattere"), this);
    auto* grid = new QGridLayout(box);
    for (int bit = 0; bit < 23; ++bit) {
        m_boxes[bit] = BindCheck(
            box, kCharacteristics[bit], [this, bit] { return (P().m_u32Characteristics >> bit & 1u) != 0; },
            [this, bit](bool on) {
                P().m_u32Characteristics = on ? P().m_u32Characteristics | (1u << bit)
                                              : P().m_u32Characteristics & ~(1u << bit);
            });
        // Every toggle recounts, including those made by Load; AfterLoad recounts once more
        // afterwards.
        connect(m_boxes[bit], &QCheckBox::toggled, this, [this] { LimitBoxes(); });
        grid->addWidget(m_boxes[bit], bit / 3, bit % 3);
    }
    layout->addWidget(box);
    auto* notes = new QPlainTextEdit(this);
    SetAccessibleCaption(notes, Caption("Note"));
    auto* notesLabel = new QLabel(Caption("Note"), this);
    notesLabel->setBuddy(notes);
    layout->addWidget(notesLabel);
    layout->addWidget(notes, 1);
    auto shown = std::make_shared<QString>();
    m_bindings.Add(
        [=, this] {
            notes->setPlainText(FromWin1252(P().m_strNotes));
            *shown = notes->toPlainText();
        },
        [=, this] {
            // Unchanged notes are not rewritten. Changed ones get CRLF line ends and are converted
            // lossily, so characters outside Windows-1252 do not survive.
            if (notes->toPlainText() == *shown)
                return;
            QString text = notes->toPlainText();
            text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
            P().m_strNotes = ToWin1252Lossy(text);
        });
}

void CDlgPlayerCharacter::LimitBoxes()
{
    // At most four characteristics at a time: the others can only be unticked.
    int ticked = 0;
    // With four ticked, the other 19 boxes are disabled; unticking one enables them all again.
    for (QCheckBox* b : m_boxes)
        ticked += b->isChecked() ? 1 : 0;
    for (QCheckBox* b : m_boxes)
        b->setEnabled(b->isChecked() || ticked < 4);
}

void CDlgPlayerCharacter::AfterLoad()
{
    LimitBoxes();
}

// ---- "Contratto" ---------------------------------------------------------------------------------

CDlgPlayerContract::CDlgPlayerContract(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Contratto");
    BindSpin(form, "Contratto valido fino al", 2006, 2015, [this] { return P().m_u16ContractUntil; },
             [this](int v) { P().m_u16ContractUntil = static_cast<uint16_t>(v); });
    // The upper limit 2000000000 keeps every money value within int.
    BindSpin(form, "Stipendio base", 0, 2000000000, [this] { return P().m_iSalary; },
             [this](int v) { P().m_iSalary = v; });
    BindSpin(form, "Quota fissa trasferimento", 0, 2000000000, [this] { return P().m_iTransferFee; },
             [this](int v) { P().m_iTransferFee = v; });
    BindSpin(form, "Valore di mercato attuale", 0, 2000000000, [this] { return P().m_iMarketValue; },
             [this](int v) { P().m_iMarketValue = v; });
    const std::pair<const char*, uint8_t> options[] = {
        {"Opzione di un anno per il club", NATIONAL_FLAG_CLUB_OPTION},
        {"Opzione di un anno per il giocatore", NATIONAL_FLAG_PLAYER_OPTION}};
    for (const auto& [caption, bit] : options)
        form->addRow(BindCheck(
            this, caption, [this, b = bit] { return (P().m_u8NationalFlags & b) != 0; },
            [this, b = bit](bool on) { P().SetNationalFlags(b, on); }));

    QFormLayout* condition = Group(layout, this, "Condizione iniziale");
    QComboBox* choice = AddComboRow(condition, Caption("Condizione iniziale"));
    for (int i = 0; i < 7; ++i)
        AddComboString(choice, Caption(kConditions[i]), static_cast<uint32_t>(i));
    m_bindings.Choice(choice, [this] { return P().ConditionChoice(); }, [this](int v) { P().SetConditionChoice(v); });
    const std::pair<const char*, std::pair<int, int>> dates[] = {{"Data iniziale", {2004, 2008}},
                                                                 {"Data finale", {2004, 2011}}};
    for (int k = 0; k < 2; ++k) {
        auto* spins = new CDateSpins(Caption(dates[k].first), {dates[k].second.first, dates[k].second.second}, this);
        condition->addRow(Caption(dates[k].first), spins);
        auto shown = std::make_shared<int32_t>(0);
        // k picks the start or the end date, so one block of binding code serves both.
        auto field = [this, k]() -> int32_t& { return k == 0 ? P().m_ContractStart : P().m_ContractEnd; };
        m_bindings.Add(
            [=, this] {
                spins->Show(field());
                *shown = field();
            },
            [=, this] {
                // Only a changed date is written back.
                const int32_t date = spins->Date(*shown);
                if (date != *shown)
                    field() = date;
            });
    }
    BindClub(condition, "In prestito da", [this]() -> uint32_t& { return P().m_iLoanClub; }, false);
    BindSpin(condition, "Num. di partite", 0, 20, [this] { return P().m_iConditionMatches; },
             [this](int v) { P().m_iConditionMatches = v; });

    QFormLayout* wishes = Group(layout, this, "Preferenze");
    BindClub(wishes, "Club preferito", [this]() -> uint32_t& { return P().m_iFavouriteClub; });
    BindClub(wishes, "Non firmerebbe per", [this]() -> uint32_t& { return P().m_iAvoidClub; });
    BindCountry(wishes, "Paese preferito", true, [this] { return P().m_u8Misc264; },
                [this](int v) { P().m_u8Misc264 = static_cast<uint8_t>(v); });
    layout->addStretch(1);
}

// ---- compact page -------------------------------------------------------------------------------

CDlgPlayerAllRightSmall::CDlgPlayerAllRightSmall(const TSquadEditContext& ctx, QWidget* parent)
    : CSquadPersonPage(ctx, parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* formHolder = new QWidget(this);
    QFormLayout* form = NewForm(formHolder);
    layout->addWidget(formHolder, 1);
    // Only the first shirt-number slot is edited here.
    CSpinEditCtrl* shirt = BindSpin(form, "Numero di maglia", 1, 99, [this] { return P().m_au8ShirtNumber[0]; },
                                    [this](int v) { P().m_au8ShirtNumber[0] = static_cast<uint8_t>(v); });
    (void)shirt;
    QComboBox* talent = AddComboRow(form, Caption("Talento"));
    for (int i = 0; i < 5; ++i)
        AddComboString(talent, Caption(kTalents[i]), static_cast<uint32_t>(i));
    m_bindings.Choice(talent, [this] { return P().Talent(); }, [this](int v) { P().SetTalent(v); });
    auto* potentialHolder = new QWidget(this);
    QFormLayout* potentialForm = NewForm(potentialHolder);
    CSpinEditCtrl* potential = BindSpin(potentialForm, "Potenziale", 1, 100, [this] { return P().m_u8Potential; },
                                        [this](int v) { P().SetPotential(v); });
    QPushButton* compute = AddButton(potentialHolder, Caption("Calcola potenziale"));
    potentialForm->addRow(compute);
    // Puts the computed potential, at least 1, into the spin's text only; it reaches the person
    // through SetPotential when Store runs.
    connect(compute, &QPushButton::clicked, this, [this, potential] {
        if (m_pPerson)
            potential->setText(QString::number(std::max(1, ComputePotential(P()))));
    });
    layout->addWidget(potentialHolder, 1);
}

// ---- staff pages ---------------------------------------------------------------------------------

CDlgManagAll::CDlgManagAll(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Nome");
    BindText(form, "Cognome", [this] { return P().m_szLastName; }, sizeof(CPlayer::m_szLastName));
    BindText(form, "Nome", [this] { return P().m_szFirstName; }, sizeof(CPlayer::m_szFirstName));
    BindCountry(form, "Nazionalit\xE0", false, [this] { return P().m_u8Nationality; },
                [this](int v) { P().m_u8Nationality = static_cast<uint8_t>(v); });
    BindBirthDate(form, PLAYER_BIRTH_YEAR_MIN, PLAYER_BIRTH_YEAR_MAX);
    QFormLayout* work = Group(layout, this, "Lavoro");
    QComboBox* focus = AddComboRow(work, Caption("Preferenze"));
    for (int f = 0; f <= STAFF_FOCUS_MAX; ++f)
        AddComboString(focus, FromWin1252(StaffFocusText(f)), static_cast<uint32_t>(f));
    // On this page m_u32Characteristics holds one focus value 0..STAFF_FOCUS_MAX as a whole, not
    // as bits.
    m_bindings.Choice(focus, [this] { return static_cast<int>(P().m_u32Characteristics); },
                      [this](int v) { P().m_u32Characteristics = static_cast<uint32_t>(v); });
    m_national = BindSpin(work, "Esperienza nazionale", 0, 6, [this] { return P().m_s8NationalExperience; },
                          [this](int v) { P().m_s8NationalExperience = static_cast<int8_t>(v); });
    m_international = BindSpin(work, "Esperienza internazionale", 0, 4,
                               [this] { return P().m_s8InternationalExperience; },
                               [this](int v) { P().m_s8InternationalExperience = static_cast<int8_t>(v); });
    work->addRow(BindCheck(
        this, "Persona reale", [this] { return (P().m_u8Misc228 & 0x80) != 0; },
        [this](bool on) {
            // The box sets bit 0x80 of m_u8Misc228 and PERSON_FLAG_REAL together; its getter reads
            // only the bit.
            P().m_u8Misc228 = static_cast<uint8_t>(on ? P().m_u8Misc228 | 0x80 : P().m_u8Misc228 & ~0x80);
            P().SetPersonFlags(PERSON_FLAG_REAL, on);
        }));
    layout->addStretch(1);
}

void CDlgManagAll::AfterLoad()
{
    // Experience is a coach's and a managing director's.
    const bool experienced = P().m_u8StaffKind == 1 || P().m_u8StaffKind == 2;
    // Other staff kinds keep their experience values, loaded and stored as before, but cannot edit
    // them.
    m_national->Enable(experienced);
    m_international->Enable(experienced);
}

CDlgManagerAllRight::CDlgManagerAllRight(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Preferenze");
    BindClub(form, "Club preferito", [this]() -> uint32_t& { return P().m_iFavouriteClub; });
    BindClub(form, "Non lavorerebbe mai per", [this]() -> uint32_t& { return P().m_iAvoidClub; });
    // The range is PERSON_ID_MAX cast to int; the value goes back into the person as uint32_t.
    BindSpin(form, "Giocatore preferito", 0, static_cast<int>(PERSON_ID_MAX),
             [this] { return static_cast<int>(P().m_iFavouritePlayer); },
             [this](int v) { P().m_iFavouritePlayer = static_cast<uint32_t>(v); });
    BindSpin(form, "Modulo preferito", 0, 255, [this] { return P().m_u8FavouriteFormation; },
             [this](int v) { P().m_u8FavouriteFormation = static_cast<uint8_t>(v); });
    layout->addStretch(1);
}

CDlgManagerAbilities::CDlgManagerAbilities(const TSquadEditContext& ctx, QWidget* parent)
    : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* skills = Group(layout, this, "Abilit\xE0");
    const char* const captions[4] = {"Motivazione", "Allenamento", "Allenamento portieri", "Negoziazione"};
    // Each of the four skills takes a value from 0 to 15.
    for (int i = 0; i < 4; ++i)
        BindSpin(skills, captions[i], 0, 15, [this, i] { return P().m_au8Skill[i]; },
                 [this, i](int v) { P().m_au8Skill[i] = static_cast<uint8_t>(v); });
    QFormLayout* languages = Group(layout, this, "Lingue");
    const char* const languageSlots[4] = {"Madrelingua", "Lingua 1", "Lingua 2", "Lingua 3"};
    // All four slots are edited here, native language first. The setter copies the whole array,
    // changes one slot and passes all four to SetLanguages.
    for (int i = 0; i < 4; ++i)
        BindSpin(languages, languageSlots[i], 0, kLanguageMax, [this, i] { return P().m_au8Language[i]; },
                 [this, i](int v) {
                     uint8_t all[4];
                     std::memcpy(all, P().m_au8Language, 4);
                     all[i] = static_cast<uint8_t>(v);
                     P().SetLanguages(all);
                 });
    layout->addStretch(1);
}

CDlgChairman::CDlgChairman(const TSquadEditContext& ctx, QWidget* parent) : CSquadPersonPage(ctx, parent)
{
    QVBoxLayout* layout = PageLayout(this);
    QFormLayout* form = Group(layout, this, "Dirigenza");
    // Three raw bytes, each edited as stored in the range 0..255.
    BindSpin(form, "Stabilit\xE0 dirigenza", 0, 255, [this] { return P().m_u8Misc225; },
             [this](int v) { P().m_u8Misc225 = static_cast<uint8_t>(v); });
    BindSpin(form, "Valore 2", 0, 255, [this] { return P().m_u8Misc226; },
             [this](int v) { P().m_u8Misc226 = static_cast<uint8_t>(v); });
    BindSpin(form, "Valore 3", 0, 255, [this] { return P().m_u8Misc227; },
             [this](int v) { P().m_u8Misc227 = static_cast<uint8_t>(v); });
    layout->addStretch(1);
}
