/*
 * Builds a three-button question that records the answer instead of acting on it. The Delete and
 * NoClub buttons go through Choose, which stores the choice and closes with OK; Cancel goes
 * straight to the cancel path. The choice starts as Cancel, so any close that does not pass
 * through Choose reports Cancel. OfferNoClub hides and disables the free-agent button, and from
 * then on Enter falls back to Cancel rather than to an option that cannot be seen.
 */
#include "ui/squad/DlgDeletePlayer.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyStaticControl.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

CDlgDeletePlayer::CDlgDeletePlayer(const QString& name, QWidget* parent) : CDialogB(parent)
{
    setWindowTitle(FromWin1252("KORA Manager 07 - Elimina giocatore"));
    auto* text = new CMyStaticControl(name, this);
    auto* remove = new CMyButton(FromWin1252("Elimina"), this);
    auto* noClub = new CMyButton(FromWin1252("Nessun club"), this);
    auto* cancel = new CMyButton(UiString(IDS_CANCEL), this);
    SetControlId(remove, IDC_DELETE);
    SetControlId(noClub, IDC_NO_CLUB);
    for (CMyButton* b : {remove, noClub, cancel})
        SetAccessibleCaption(b, b->text());
    // Keeping the player is the safer of the two: Enter makes him a free agent.
    noClub->setDefault(true);
    m_noClub = noClub;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(remove);
    buttons->addWidget(noClub);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(remove, &QPushButton::clicked, this, [this] { Choose(EDeleteChoice::Delete); });
    connect(noClub, &QPushButton::clicked, this, [this] { Choose(EDeleteChoice::NoClub); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
}

void CDlgDeletePlayer::OfferNoClub(bool offer)
{
    m_noClub->setVisible(offer);
    m_noClub->setEnabled(offer);
}

void CDlgDeletePlayer::Choose(EDeleteChoice choice)
{
    m_eChoice = choice;
    if (choice == EDeleteChoice::Cancel)
        OnCancel();
    else
        CDialogB::OnOK();
}

void CDlgDeletePlayer::OnOK()
{
    // The enabled state of the free-agent button decides what Enter means: NoClub while it is
    // offered, Cancel once OfferNoClub(false) has withdrawn it, and never Delete.
    Choose(m_noClub->isEnabled() ? EDeleteChoice::NoClub : EDeleteChoice::Cancel);
}
