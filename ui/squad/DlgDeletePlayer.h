#pragma once

#include "ui/controls/DialogB.h"
#include "world/SquadDialogRules.h"

#include <QString>

// The choice between deleting a player and making him a free agent (template 143,
// "KORA Manager 07 - Elimina giocatore"). It only asks; the caller applies the choice
// (ApplyDeleteChoice) inside its own history step.
class CDlgDeletePlayer : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 143, IDC_DELETE = 1430, IDC_NO_CLUB = 1431 };

    // name: the player's display name, shown in the question.
    explicit CDlgDeletePlayer(const QString& name, QWidget* parent = nullptr);

    EDeleteChoice Choice() const { return m_eChoice; }
    // The free-agent button is offered only for players (staff cannot be free agents).
    void OfferNoClub(bool offer);

    void Choose(EDeleteChoice choice);
    // Enter: the default button's choice.
    void OnOK() override;

private:
    EDeleteChoice m_eChoice = EDeleteChoice::Cancel;
    QWidget* m_noClub = nullptr;
};
