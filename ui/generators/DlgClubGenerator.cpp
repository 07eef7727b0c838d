/*
 * Asks for an average age and an average rating, then on OK replaces one squad part of a club with
 * a generated squad. The constructor only builds the two spin boxes. OnOK finds the club from the
 * stored id, wraps the world and the club as generator source and target, runs GenerateSquad and
 * records how many players it made.
 */
#include "ui/generators/DlgClubGenerator.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/SpinEditCtrl.h"
#include "world/GeneratorSquad.h"
#include "world/GeneratorWorld.h"
#include "world/World.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

CDlgClubGenerator::CDlgClubGenerator(TCompleteWorld& world, uint32_t clubId, ETeamPart part, const CTextList* shoes,
                                     QWidget* parent)
    : CDialogB(parent), m_world(world), m_uClub(clubId & CLUB_ID_MASK), m_ePart(part), m_pShoes(shoes)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Genera squadra"));
    auto* form = new QFormLayout;
    // Each row gets a label as buddy and accessible caption, and the new spin box is returned for
    // the caller to keep.
    auto add = [&](const char* caption, int low, int high, int value, int id) {
        auto* label = new QLabel(FromWin1252(caption), this);
        auto* spin = new CSpinEditCtrl(this);
        spin->SetIntRange(low, high);
        spin->SetValue(value);
        SetControlId(spin, id);
        SetAccessibleCaption(spin, label->text());
        label->setBuddy(spin);
        form->addRow(label, spin);
        return spin;
    };
    // The opening age depends on the part: 26 for the first team, 22 for any other part.
    m_age = add("Et\xE0 media", 18, 65, part == ETeamPart::FirstTeam ? 26 : 22, IDC_AGE);
    m_rating = add("Valutazione media", 1, 99, 50, IDC_RATING);

    QHBoxLayout* buttons = OkCancelRow();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(300);

}

void CDlgClubGenerator::OnOK()
{
    // If the club can't be found, OK returns without closing the dialog and Generated() keeps its
    // earlier value.
    CClub* club = m_world.Country(ClubCountryOf(m_uClub)).FindClub(m_uClub);
    if (!club)
        return;
    CWorldGeneratorSource source(m_world, m_pShoes);
    CClubGeneratorTarget target(*club);
    // The clamps repeat the spin ranges so that a typed value out of range still reaches the
    // generator in range, for example an age of 70 becomes 65.
    m_iGenerated = GenerateSquad(target, source, m_ePart == ETeamPart::FirstTeam ? SQUAD_FIRST_TEAM : SQUAD_RESERVE,
                                 std::clamp(m_rating->GetValue(), 1, 99), std::clamp(m_age->GetValue(), 18, 65));
    CDialogB::OnOK();
}
