#pragma once

#include "ui/controls/DialogB.h"
#include "world/WorldSettings.h"

#include <array>

class CSpinEditCtrl;
class QLineEdit;

// "KORA Manager 07 - Impostazioni globali" (template 137): the world-wide part of
// the rules block over a copy of it; the caller puts it in place as one step.
class CDlgRegelaenderung : public CDialogB {
    Q_OBJECT
public:
    explicit CDlgRegelaenderung(const TCompleteWorld& world, QWidget* parent = nullptr);
    const TRulesBlock& Edited() const { return m_Rules; }
    void OnOK() override;

    QLineEdit* m_worldCup = nullptr;
    QLineEdit* m_worldCupShort = nullptr;
    std::array<CSpinEditCtrl*, GLOBAL_MISC_COUNT> m_rules{};

private:
    TRulesBlock m_Rules;
};
