/*
 * A dialog edits one league's data and the rules of its level, both held by reference, so they
 * must outlive it. The constructor fills the fields from them, and Spin and Percent record each
 * number field's shown value in m_shown. OnOK writes back to the league only the number fields
 * whose value differs from what was shown, and the name only if its text changed. The transfer
 * flags and the level rules are written on every OK. Nothing is written to either object before
 * OnOK.
 */
#include "ui/competition/DlgLeaguedataChange.h"

#include "common/Language.h"
#include "competitions/DBLeague.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// OnOK keeps at most this many bytes of the converted name.
constexpr int kNameChars = 29;
constexpr int kMinSize = LEAGUE_MIN_SIZE;
constexpr int kMaxSize = LEAGUE_MAX_SIZE;
// Multipliers are percent shown as factors 0.00 .. 2.50.
constexpr double kMaxFactor = LEAGUE_MAX_MULTIPLIER / 100.0;
// Upper bound of the money fields, below the largest int so GetValue cannot overflow it.
constexpr int kMaxMoney = 2000000000;

int Language()
{
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

// The label is the field's buddy, and the caption becomes the field's accessible name.
void AddRow(QFormLayout* form, const QString& caption, QWidget* field)
{
    auto* label = new CMyStaticControl(caption, form->parentWidget());
    label->setWordWrap(false);
    label->setBuddy(field);
    SetAccessibleCaption(field, caption);
    form->addRow(label, field);
}

// The factor typed, as percent: 0,57 and 0.57 both give 57 (rounded, not cut).
int PercentOf(const CSpinEditCtrl* spin)
{
    QString text = spin->text().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Text that does not parse gives 0.
    if (!ok)
        return 0;
    // The rounded percent is clamped to 0 .. kMaxFactor*100: "1.234" gives 123, "-0.5" gives 0,
    // and a value above the top gives the top.
    return std::clamp(static_cast<int>(std::lround(value * 100.0)), 0, static_cast<int>(kMaxFactor * 100));
}

// Captions in field order: row i shows GetLoanRuleA(i).
const char* const kLoanA[8] = {
    "Prestiti brevi per stagione",        "Prestiti brevi contemporanei",
    "Prestiti lunghi per stagione",       "Prestiti lunghi contemporanei",
    "Prestiti per stagione",              "Prestiti contemporanei in totale",
    "Giocatori che si possono cedere in prestito", "Giocatori in prestito in formazione",
};
// Captions in field order: row i shows GetLoanRuleB(i).
const char* const kLoanB[CDBLeagueBase::LOAN_B_FIELDS] = {
    "Prestiti dallo stesso campionato",   "Prestiti da altri campionati",
    "Prestiti contemporanei dallo stesso campionato", "Minimo di giocatori nazionali",
    "Minimo di giocatori under 21",       "Minimo di giocatori under 24",
};
// Captions in flag order: check box i shows GetFlag(i).
const char* const kFlags[3] = {
    "Svincolati trasferibili in ogni momento",
    "Svincolati stranieri trasferibili in ogni momento",
    "Prestiti annullabili in ogni momento",
};

}  // namespace

// The value recorded is the control's stored value right after creation; Changed compares against
// it, so a field the user left alone is never written back.
CSpinEditCtrl* CDlgLeaguedataChange::Spin(QWidget* parent, int low, int high, int value)
{
    auto* spin = new CSpinEditCtrl(parent);
    spin->SetIntRange(low, high);
    spin->SetValue(value);
    // Showing a value selects it; a whole window of selected fields reads badly.
    spin->deselect();
    m_shown.push_back({spin, spin->StoredValue()});
    return spin;
}

// A factor field with two decimals, recorded in m_shown the same way as Spin.
CSpinEditCtrl* CDlgLeaguedataChange::Percent(QWidget* parent, int value)
{
    auto* spin = new CSpinEditCtrl(parent);
    spin->SetDecimalRange(0.0, kMaxFactor, 2);
    spin->SetValue(value);
    // Showing a value selects it; a whole window of selected fields reads badly.
    spin->deselect();
    m_shown.push_back({spin, spin->StoredValue()});
    return spin;
}

// A control that was never recorded reports no change, so it is never written.
bool CDlgLeaguedataChange::Changed(const CSpinEditCtrl* spin) const
{
    for (const TShown& shown : m_shown) {
        if (shown.m_spin == spin)
            return spin->GetValue() != shown.m_iValue;
    }
    return false;
}

// Bit n of relegationMask set means the scheme offers n relegations.
CDlgLeaguedataChange::CDlgLeaguedataChange(CDBLeague& league, TLevelRules& rules, uint8_t relegationMask,
                                           QWidget* parent)
    : CDialogB(parent), m_League(league), m_Rules(rules)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Modifica dati campionato"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);

    // ---- the league
    auto* box = new CMyGroupBox(QStringLiteral("Campionato"), this);
    QFormLayout* form = NewForm(box);
    m_name = AddTextRow(form, QStringLiteral("Nome"), kNameChars + 1);
    ShowText(m_name, league.GetName(Language()));
    // The text kept is the one displayed after conversion, so an untouched name is not rewritten
    // through the lossy conversion in OnOK.
    m_strShownName = m_name->text();
    m_size = Spin(box, kMinSize, kMaxSize, league.GetSize());
    AddRow(form, QStringLiteral("Dimensione campionato"), m_size);
    auto* rounds = new QWidget(box);
    auto* roundRow = new QHBoxLayout(rounds);
    roundRow->setContentsMargins(0, 0, 0, 0);
    // Radio button i stands for i+2 rounds; a league whose count is outside 2..4 shows none
    // checked.
    const char* roundCaptions[3] = {"2 turni", "3 turni", "4 turni"};
    for (size_t i = 0; i < m_rounds.size(); ++i) {
        m_rounds[i] = new QRadioButton(QString::fromLatin1(roundCaptions[i]), rounds);
        SetAccessibleCaption(m_rounds[i], m_rounds[i]->text());
        m_rounds[i]->setChecked(league.GetRounds() == static_cast<int>(i) + 2);
        roundRow->addWidget(m_rounds[i]);
    }
    form->addRow(new CMyStaticControl(QStringLiteral("Turni"), box), rounds);
    m_attendance = Percent(box, league.GetAttendanceMultiplier());
    AddRow(form, QStringLiteral("Moltiplicatore affluenza"), m_attendance);
    m_transfer = Percent(box, league.GetTransferMultiplier());
    AddRow(form, QStringLiteral("Moltiplicatore trasferimento e salario"), m_transfer);
    m_tvBonus = Spin(box, 0, kMaxMoney, league.GetMoneyValue(3));
    AddRow(form, QStringLiteral("Bonus televisivi"), m_tvBonus);
    m_firstBonus = Spin(box, 0, kMaxMoney, league.GetMoneyValue(1));
    AddRow(form, QStringLiteral("Bonus 1° posto"), m_firstBonus);
    m_placeReduction = Spin(box, 0, kMaxMoney, league.GetMoneyValue(2));
    AddRow(form, QStringLiteral("Riduzione per posizione in campionato"), m_placeReduction);
    m_substitutions = Spin(box, 0, 11, league.GetSubstitutions());
    AddRow(form, QStringLiteral("Numero di sostituzioni ammesse"), m_substitutions);
    left->addWidget(box);

    // ---- the level
    auto* level = new CMyGroupBox(QStringLiteral("Regole del livello"), this);
    QFormLayout* lform = NewForm(level);
    m_relegation = new QComboBox(level);
    // With bits 1 and 2 set in the mask and the level at 0, the list offers 0, 1 and 2.
    for (int n = 0; n <= LEAGUE_MAX_RELEGATION; ++n) {
        // A count the scheme does not offer stays shown while it is the level's.
        if (((relegationMask >> n) & 1) || n == rules.m_iRelegation)
            AddComboString(m_relegation, UiString(RelegationTextId(n)), static_cast<uint32_t>(n));
    }
    SelectComboValue(m_relegation, static_cast<uint32_t>(rules.m_iRelegation));
    AddRow(lform, QStringLiteral("Regola retrocessione"), m_relegation);
    m_tieBreak = new QComboBox(level);
    AddComboString(m_tieBreak, QStringLiteral("Differenza reti"), 0);
    AddComboString(m_tieBreak, QStringLiteral("Scontri diretti"), 1);
    // An unknown tie-break value gets its own numeric entry, so OK keeps it instead of replacing
    // it.
    if (!SelectComboValue(m_tieBreak, rules.m_u8TieBreakRule)) {
        AddComboString(m_tieBreak, QString::number(rules.m_u8TieBreakRule), rules.m_u8TieBreakRule);
        SelectComboValue(m_tieBreak, rules.m_u8TieBreakRule);
    }
    AddRow(lform, QStringLiteral("Ordinamento in caso di parità di punti"), m_tieBreak);
    m_foreigners = new QComboBox(level);
    AddComboString(m_foreigners, QStringLiteral("Nessun limite"), 0);
    AddComboString(m_foreigners, QStringLiteral("1 giocatore extracomunitario"), 1);
    for (uint32_t n = 2; n <= 7; ++n)
        AddComboString(m_foreigners, QStringLiteral("%1 giocatori extracomunitari").arg(n), n);
    // Values 0..7 have captions; any other value is kept as a numeric entry, as for the tie-break.
    if (!SelectComboValue(m_foreigners, rules.m_u8ForeignerRule)) {
        AddComboString(m_foreigners, QString::number(rules.m_u8ForeignerRule), rules.m_u8ForeignerRule);
        SelectComboValue(m_foreigners, rules.m_u8ForeignerRule);
    }
    AddRow(lform, QStringLiteral("Regola stranieri"), m_foreigners);
    m_reserveTeams = AddCheck(level, QStringLiteral("Consenti utilizzo dei club riserva"));
    m_reserveTeams->setChecked(rules.m_bReserveTeams);
    lform->addRow(m_reserveTeams);
    left->addWidget(level);

    auto* flags = new CMyGroupBox(QStringLiteral("Trasferimenti"), this);
    auto* fl = new QVBoxLayout(flags);
    for (size_t i = 0; i < m_flags.size(); ++i) {
        m_flags[i] = AddCheck(flags, QString::fromUtf8(kFlags[i]));
        m_flags[i]->setChecked(league.GetFlag(static_cast<int>(i)));
        fl->addWidget(m_flags[i]);
    }
    left->addWidget(flags);
    left->addStretch();

    // ---- loans
    auto* loansA = new CMyGroupBox(QStringLiteral("Prestiti (massimo)"), this);
    QFormLayout* aform = NewForm(loansA);
    for (size_t i = 0; i < m_loanA.size(); ++i) {
        // The loan maximums take 0..15.
        m_loanA[i] = Spin(loansA, 0, 15, league.GetLoanRuleA(static_cast<int>(i)));
        AddRow(aform, QString::fromUtf8(kLoanA[i]), m_loanA[i]);
    }
    right->addWidget(loansA);
    auto* loansB = new CMyGroupBox(QStringLiteral("Prestiti (regole)"), this);
    QFormLayout* bform = NewForm(loansB);
    for (size_t i = 0; i < m_loanB.size(); ++i) {
        // The first three fields are four bits wide, the minimums five.
        m_loanB[i] = Spin(loansB, 0, i < 3 ? 15 : 31, league.GetLoanRuleB(static_cast<int>(i)));
        AddRow(bform, QString::fromUtf8(kLoanB[i]), m_loanB[i]);
    }
    right->addWidget(loansB);
    right->addStretch();

    QHBoxLayout* row = OkCancelRow();
    layout->addLayout(row);
}

void CDlgLeaguedataChange::OnOK()
{
    // Spins take what was typed when they lose the focus; OK may come first.
    for (const TShown& shown : m_shown)
        shown.m_spin->SetValue(shown.m_spin->GetValue());

    // Compared with the text as first shown, not with the league's stored name.
    if (m_name->text() != m_strShownName)
        m_League.SetName(Language(), ToWin1252Lossy(m_name->text()).substr(0, kNameChars));
    // The size is clamped again because the typed value is not limited by the spin until it loses
    // the focus.
    if (Changed(m_size))
        m_League.SetSize(std::clamp(m_size->GetValue(), kMinSize, kMaxSize));
    // Only the checked button that differs from the league's count changes it, and that change
    // empties the fixture list.
    for (size_t i = 0; i < m_rounds.size(); ++i) {
        const int rounds = static_cast<int>(i) + 2;
        if (m_rounds[i]->isChecked() && m_League.GetRounds() != rounds) {
            m_League.SetRounds(rounds);
            // The fixture list takes the new number of matchdays (empty).
            m_League.ResetFixture();
        }
    }
    // No more than 46 matchdays a season.
    if (LimitLeagueMatchdays(m_League))
        m_League.ResetFixture();
    // Factors are read from the typed text through PercentOf, not from GetValue.
    if (Changed(m_attendance))
        m_League.SetAttendanceMultiplier(static_cast<uint8_t>(PercentOf(m_attendance)));
    if (Changed(m_transfer))
        m_League.SetTransferMultiplier(static_cast<uint8_t>(PercentOf(m_transfer)));
    // The money index pairs match the ones read in the constructor: 3 TV bonus, 1 first place, 2
    // reduction per place.
    const std::pair<CSpinEditCtrl*, int> money[] = {{m_tvBonus, 3}, {m_firstBonus, 1}, {m_placeReduction, 2}};
    for (const auto& [spin, i] : money) {
        if (Changed(spin))
            m_League.SetMoneyValue(i, spin->GetValue());
    }
    if (Changed(m_substitutions))
        m_League.SetSubstitutions(m_substitutions->GetValue());
    // The flags are written on every OK, changed or not.
    for (size_t i = 0; i < m_flags.size(); ++i)
        m_League.SetFlag(static_cast<int>(i), m_flags[i]->isChecked());
    for (size_t i = 0; i < m_loanA.size(); ++i) {
        if (Changed(m_loanA[i]))
            m_League.SetLoanRuleA(static_cast<int>(i), m_loanA[i]->GetValue());
    }
    for (size_t i = 0; i < m_loanB.size(); ++i) {
        if (Changed(m_loanB[i]))
            m_League.SetLoanRuleB(static_cast<int>(i), m_loanB[i]->GetValue());
    }

    // The rules are copied first, so the level's other fields stay as they were; each combo gives
    // back the number stored with its entry.
    TLevelRules rules = m_Rules;
    rules.m_iRelegation = static_cast<int>(ComboValue(m_relegation));
    rules.m_u8TieBreakRule = static_cast<uint8_t>(ComboValue(m_tieBreak));
    rules.m_u8ForeignerRule = static_cast<uint8_t>(ComboValue(m_foreigners));
    rules.m_bReserveTeams = m_reserveTeams->isChecked();
    m_Rules = rules;
    CDialogB::OnOK();
}
