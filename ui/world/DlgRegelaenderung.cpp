/*
 * Shows the world-wide part of a copied rules block for editing: the club world cup's long and
 * short names in the database language and the global rule numbers from the misc array. The
 * constructor fills each field from the copy, and OnOK writes the fields back into that copy
 * before the base class closes the dialog. Edited() hands the copy to the caller.
 */
#include "ui/world/DlgRegelaenderung.h"

#include "common/Language.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/country/CountryForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The numbers are kept as the file has them; the spins offer a wide range and a
// value is only written back when the user changed it.
constexpr TValueRange kGlobalRuleRange{-999999999, 999999999};

int Language()
{
    // A database language outside 0..LANG_COUNT-1 falls back to the nearest valid index, so the
    // name lookup always gets a usable language.
    return std::clamp(GetDatabaseLanguage(), 0, LANG_COUNT - 1);
}

}  // namespace

CDlgRegelaenderung::CDlgRegelaenderung(const TCompleteWorld& world, QWidget* parent)
    : CDialogB(parent), m_Rules(world.m_Rules)
{
    setWindowTitle(QStringLiteral("KORA Manager 07 - Impostazioni globali"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    auto* fields = new QWidget(this);
    QFormLayout* form = NewForm(fields);
    m_worldCup = AddTextRow(form, QStringLiteral("Coppa del mondo per club"), 30);
    m_worldCupShort = AddTextRow(form, QStringLiteral("Coppa del mondo per club (abbreviato)"), 17);
    ShowText(m_worldCup, WorldClubCompetitionName(m_Rules, false, Language()).m_pText);
    ShowText(m_worldCupShort, WorldClubCompetitionName(m_Rules, true, Language()).m_pText);
    for (int i = 0; i < GLOBAL_MISC_COUNT; ++i) {
        m_rules[static_cast<size_t>(i)] = AddSpinRow(form, QStringLiteral("Regola globale %1").arg(i + 1), kGlobalRuleRange);
        m_rules[static_cast<size_t>(i)]->SetValue(m_Rules.m_aiMisc[GLOBAL_MISC_FIRST + i]);
    }
    layout->addWidget(fields);
    auto* note = new QLabel(QStringLiteral("Le regole globali sono due numeri del file delle regole, conservati così come sono."), this);
    note->setWordWrap(true);
    layout->addWidget(note);

    QHBoxLayout* row = OkCancelRow();
    layout->addLayout(row);
    setMinimumWidth(460);
}

void CDlgRegelaenderung::OnOK()
{
    const int language = Language();
    // Each name is looked up again with the same language the constructor showed, so the text goes
    // back into the field it came from, cut to that field's width.
    const TNameField name = WorldClubCompetitionName(m_Rules, false, language);
    StoreText(m_worldCup, name.m_pText, name.m_uWidth);
    const TNameField shortName = WorldClubCompetitionName(m_Rules, true, language);
    StoreText(m_worldCupShort, shortName.m_pText, shortName.m_uWidth);
    for (int i = 0; i < GLOBAL_MISC_COUNT; ++i) {
        int32_t& value = m_Rules.m_aiMisc[GLOBAL_MISC_FIRST + i];
        const int shown = m_rules[static_cast<size_t>(i)]->GetValue();
        // A value outside the range is compared in its clamped form. For example, a stored
        // 2000000000 is shown as 999999999; if the spin still says 999999999, the stored number is
        // kept unchanged.
        if (shown != kGlobalRuleRange.Clamp(value))
            value = kGlobalRuleRange.Clamp(shown);
    }
    // The base OnOK runs only after the copy has been updated, so the caller sees the edited
    // values once the dialog is accepted.
    CDialogB::OnOK();
}
