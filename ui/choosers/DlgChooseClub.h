#pragma once

#include "ui/controls/DialogB.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QListWidget;
class TCompleteWorld;

// Choose a club by country (template 150, "KORA Manager 07 - Seleziona club"). The
// result is a club reference: country in bits 16..23, club number in bits 0..15,
// bit 24 for the reserve team; 0 when nothing was chosen.
class CDlgChooseClub : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 150, IDC_COUNTRY = 1500, IDC_CLUBS = 1501, IDC_RESERVE = 1502 };

    CDlgChooseClub(const TCompleteWorld& world, int country, QWidget* parent = nullptr);

    // Only the clubs of the starting country (a club's friends and rivals).
    void LockCountry(bool locked);
    // Offer each club's reserve team too.
    void OfferReserves(bool offer);
    // Leave this club out of the list (a club is not its own rival).
    void ExcludeClub(uint32_t clubId);

    uint32_t Result() const { return m_uResult; }
    QComboBox* CountryCombo() const { return m_country; }
    QListWidget* ClubList() const { return m_clubs; }
    // Selects the club with this id in the list; false when it is not listed.
    bool SelectClub(uint32_t clubId);

    void OnOK() override;

private:
    void FillClubs();

    const TCompleteWorld& m_world;
    QComboBox* m_country = nullptr;
    QListWidget* m_clubs = nullptr;
    QCheckBox* m_reserve = nullptr;
    uint32_t m_uExcluded = 0;
    uint32_t m_uResult = 0;
};
