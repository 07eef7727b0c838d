#pragma once

#include "ui/controls/DialogB.h"
#include "world/PersonTransfer.h"

#include <cstdint>

class CSpinEditCtrl;
class CTextList;
class TCompleteWorld;

// Replaces the players of one squad part of a club by a generated squad (template 933,
// "KORA Manager 07 - Genera squadra"): "Età media" 18..65 (26 for the first team, 22
// for the reserves) and "Valutazione media" 1..99 (50). OK generates into the world
// directly (the caller's history step covers it); Cancel changes nothing. The caller
// asks its confirmation first.
class CDlgClubGenerator : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 933, IDC_AGE = 9330, IDC_RATING = 9331 };

    CDlgClubGenerator(TCompleteWorld& world, uint32_t clubId, ETeamPart part, const CTextList* shoes = nullptr,
                      QWidget* parent = nullptr);

    CSpinEditCtrl* AgeEdit() const { return m_age; }
    CSpinEditCtrl* RatingEdit() const { return m_rating; }
    // Players the last OK generated (20, fewer when the club filled up).
    int Generated() const { return m_iGenerated; }

    void OnOK() override;

private:
    TCompleteWorld& m_world;
    uint32_t m_uClub = 0;
    ETeamPart m_ePart = ETeamPart::FirstTeam;
    const CTextList* m_pShoes = nullptr;
    CSpinEditCtrl* m_age = nullptr;
    CSpinEditCtrl* m_rating = nullptr;
    int m_iGenerated = 0;
};
