#pragma once

#include "ui/country/DlgLandParent.h"
#include "world/PlayerPool.h"
#include "world/Referee.h"
#include "world/Stadium.h"

#include <array>
#include <vector>

class CDateSpins;
class CListCtrlEx;
class CSpinEditCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// General data (template 110): continent, association and its president, name
// generation, stands.
class CDlgLand : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgLand(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void Store() override;

    QComboBox* m_continent;
    QLineEdit* m_association;
    QLineEdit* m_magazine;
    QLineEdit* m_presidentFirst;
    QLineEdit* m_presidentLast;
    CDateSpins* m_presidentBirth;
    QCheckBox* m_generateNames;
    QCheckBox* m_noStanding;
    QCheckBox* m_indoor;
    CSpinEditCtrl* m_transferProbability;
    QPushButton* m_ratings;
};

// "Cambia valutazioni campionato" (template 934): the average rating of the
// players of each league level.
class CDlgCountryPlayerRating : public CDialogB {
    Q_OBJECT
public:
    CDlgCountryPlayerRating(CCountry& country, QWidget* parent);
    void OnOK() override;

    std::array<CSpinEditCtrl*, 5> m_levels{};

private:
    CCountry& m_Country;
};

// National cup and discipline (template 109).
class CDlgLandCup : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgLandCup(TCountryEdit& edit, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void Store() override;

    // "Tipo Coppa": the cup allocation of the national cup (0: none).
    QComboBox* m_cupType;
    QLineEdit* m_cupName;
    QPushButton* m_cupMoney;
    std::array<QComboBox*, 4> m_leagueCupTypes{};
    std::array<QLineEdit*, 4> m_leagueCupNames{};
    std::array<QPushButton*, 4> m_leagueCupMoney{};
    // The super cup's type: one of the super cup types of the script folder (0: none).
    QComboBox* m_superCupType;
    QCheckBox* m_homeAdvantage;
    QCheckBox* m_cupTied;
    QComboBox* m_finalStadium;
    CSpinEditCtrl* m_yellowLeague;
    QCheckBox* m_secondYellowLeague;
    CSpinEditCtrl* m_yellowCup;
    QCheckBox* m_secondYellowCup;
    std::array<QCheckBox*, 3> m_allCompetitions{};
    std::array<QCheckBox*, 5> m_banAfterYellowRed{};

private:
    // Name and money of league cup k are editable while it keeps its type.
    void EnableLeagueCup(size_t k);
    std::string ShownLeagueCupName(size_t k) const;

    TCountryEdit& m_Edit;
};

// A cup's round money: one row per round that has money, one column
// per category.
class CDlgCupMoney : public CDialogB {
    Q_OBJECT
public:
    // The national cup's money.
    CDlgCupMoney(TCountryEdit& edit, int rounds, QWidget* parent);
    // Any cup's: the amounts by category and slot, and the flag set when one changes.
    CDlgCupMoney(int32_t (&money)[4][8], bool& changed, int rounds, QWidget* parent);
    void OnOK() override;

    // Rows by round, columns by category.
    std::vector<std::array<CSpinEditCtrl*, 4>> m_money;

private:
    int32_t (&m_aaiMoney)[4][8];
    bool& m_bChanged;
    int m_iFirstSlot;
};

// "KORA Manager 07 - Editor di arbitri" (template 116): one referee.
class CDlgRefereeChange : public CDialogB {
    Q_OBJECT
public:
    CDlgRefereeChange(CReferee& referee, QWidget* parent);
    void OnOK() override;

    QLineEdit* m_first;
    QLineEdit* m_last;
    QComboBox* m_peculiarity;

private:
    CReferee& m_Referee;
};

// The referee list (template 115).
class CDlgReferees : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgReferees(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void New();
    void Change();
    void Delete();

    CListCtrlEx* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
};

// "KORA Manager 07 - Giocatori Primavera" (template 121): one youth player.
class CDlgPlayerpoolChange : public CDialogB {
    Q_OBJECT
public:
    CDlgPlayerpoolChange(CPoolEntry& entry, QWidget* parent);
    void OnOK() override;

    QLineEdit* m_first;
    QLineEdit* m_last;
    QLineEdit* m_knownAs;
    CDateSpins* m_birth;

private:
    CPoolEntry& m_Entry;
};

// The youth pool (template 117).
class CDlgPlayerpool : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgPlayerpool(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void New();
    void Change();
    void Delete();

    CListCtrlEx* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
};

// "KORA Manager 07 - Stadi" (template 127): one stadium.
class CDlgStadium : public CDialogB {
    Q_OBJECT
public:
    CDlgStadium(CStadium& stadium, QWidget* parent);
    void OnOK() override;

    QLineEdit* m_name;
    QLineEdit* m_town;
    // Per stand: seats, standing, VIP.
    std::array<std::array<CSpinEditCtrl*, 3>, STADIUM_STAND_COUNT> m_places{};
    std::array<QCheckBox*, STADIUM_STAND_COUNT> m_seasonTickets{};
    std::array<QCheckBox*, STADIUM_STAND_COUNT> m_awayFans{};
    QLabel* m_total;

private:
    void ShowTotal();
    CStadium& m_Stadium;
};

// The stadium list (template 168).
class CDlgStadiumlist : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgStadiumlist(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void New();
    void Change();
    void Delete();

    CListCtrlEx* m_list;
    QPushButton* m_new;
    QPushButton* m_change;
    QPushButton* m_delete;
};

// The national coach (template 148).
class CDlgLandNationalcoach : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgLandNationalcoach(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void Store() override;

    QLineEdit* m_first;
    QLineEdit* m_last;
    QLineEdit* m_nickname;
    QComboBox* m_nationality;
    CDateSpins* m_birth;
    std::array<CSpinEditCtrl*, 4> m_skills{};
};

// The look of generated youth players (template 181).
class CDlgLandYouthplayer : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgLandYouthplayer(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void Store() override;

    CSpinEditCtrl* m_height;
    CSpinEditCtrl* m_weight;
};

// Every player of the country's clubs (template 935), read only.
class CDlgPlayerListComplete : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgPlayerListComplete(CCountry& work, const TCompleteWorld& world, QWidget* parent);
    void Load() override;

    CListCtrlEx* m_list;

private:
    bool m_bFilled = false;
};

// The country's free managers (template 199) with a manager's personal data (201)
// and abilities (200).
class CDlgLandManagerList : public CDlgLandPage {
    Q_OBJECT
public:
    CDlgLandManagerList(TCountryEdit& edit, const TCompleteWorld& world, QWidget* parent);
    void Load() override;
    void Store() override;
    void New();
    void Delete();

    CListCtrlEx* m_list;
    QPushButton* m_new;
    QPushButton* m_delete;
    QWidget* m_details;
    QLineEdit* m_first;
    QLineEdit* m_last;
    QComboBox* m_nationality;
    CDateSpins* m_birth;
    std::array<CSpinEditCtrl*, 4> m_skills{};

private:
    // The manager a row stands for: an existing person or one added in the dialog.
    CPlayer* Manager(int row);
    void ShowManager();
    TCountryEdit& m_Edit;
    int m_iShownRow = -1;
};
