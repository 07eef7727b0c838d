#pragma once

#include "ui/club/ClubBindings.h"
#include "ui/controls/DialogB.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

class CPlayer;
struct TPlayerHistory;
class CPlayerImageCtrl;
class CRenderManager;
class CSpinEditCtrl;
class CTextList;
class IUserPrompt;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QTreeWidget;
class TCompleteWorld;

// What the pages of the squad editor need besides the person they show.
class CDocument;

struct TSquadEditContext {
    TCompleteWorld* m_pWorld = nullptr;
    IUserPrompt* m_pPrompt = nullptr;
    // For the search and duplicate windows; null greys their buttons.
    CDocument* m_pDocument = nullptr;
    std::string m_strInstallDir;
    const CTextList* m_pShoes = nullptr;
    CRenderManager* m_pRenderManager = nullptr;  // null: the program-wide one
    // Runs a modal dialog (the club chooser, the error list); exec unless replaced.
    std::function<int(QDialog&)> m_runDialog;
    // The league level of a club below the top (0 top level), for "Casuale".
    std::function<int(uint32_t clubId)> m_leagueLevel;
};

int RunSquadDialog(const TSquadEditContext& ctx, QDialog& dialog);

// A right-hand page of the squad editor: shows one person and writes what the user
// changed back into the world's record when it is left.
class CSquadPersonPage : public CDialogB {
    Q_OBJECT
public:
    CSquadPersonPage(const TSquadEditContext& ctx, QWidget* parent);
    // Shows the person (none: the page is emptied and disabled).
    void Load(CPlayer* person);
    // Stores what was changed into the person shown.
    virtual void Store();
    CPlayer* Person() const { return m_pPerson; }
    void OnCancel() override;

signals:
    // The person's list line or rating may have changed.
    void PersonChanged();

protected:
    virtual void AfterLoad() {}
    CPlayer& P() const { return *m_pPerson; }
    // Controls built with their captions and bound to a field.
    QLineEdit* BindText(QFormLayout* form, const char* caption, std::function<char*()> buffer, size_t size);
    CSpinEditCtrl* BindSpin(QFormLayout* form, const char* caption, int low, int high, std::function<int()> get,
                            std::function<void(int)> set);
    QCheckBox* BindCheck(QWidget* parent, const char* caption, std::function<bool()> get,
                         std::function<void(bool)> set);
    QComboBox* BindCountry(QFormLayout* form, const char* caption, bool allowNone, std::function<int()> get,
                           std::function<void(int)> set);
    // A club reference with its "Seleziona" button. For a preference 0 is a random
    // choice at game start (string 592); for a plain reference it is no club.
    void BindClub(QFormLayout* form, const char* caption, std::function<uint32_t&()> field, bool preference = true);
    // The birth date as day, month and year spins.
    void BindBirthDate(QFormLayout* form, int minYear, int maxYear);
    QString ClubText(uint32_t clubId, bool preference = true) const;

    const TSquadEditContext& m_ctx;
    CClubBindings m_bindings;
    CPlayer* m_pPerson = nullptr;
    bool m_bLoading = false;
};

// ---- player pages ----------------------------------------------------------------------------
class CDlgPlayerAllRight : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 155 };
    CDlgPlayerAllRight(const TSquadEditContext& ctx, QWidget* parent);

protected:
    void AfterLoad() override;

private:
    QLabel* m_age = nullptr;
};

class CDlgPlayerPosition : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 140 };
    CDlgPlayerPosition(const TSquadEditContext& ctx, QWidget* parent);
};

class CDlgPlayerAbilities : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 102, IDC_MINUS10 = 1400, IDC_MINUS5 = 1401, IDC_PLUS5 = 1402, IDC_PLUS10 = 1403, IDC_RANDOM = 1404 };
    CDlgPlayerAbilities(const TSquadEditContext& ctx, QWidget* parent);
    CSpinEditCtrl* Spin(int ability) const { return m_spins[ability]; }
    // The buttons: rescale by factor (90, 95, 105, 110) or draw anew.
    void Rescale(int factor);
    void Randomise();

private:
    CSpinEditCtrl* m_spins[43] = {};
};

class CDlgPlayerLook : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 104 };
    CDlgPlayerLook(const TSquadEditContext& ctx, QWidget* parent);
    CPlayerImageCtrl* Image() const { return m_image; }
    QLabel* Warning() const { return m_warning; }

protected:
    void AfterLoad() override;
    void showEvent(QShowEvent* event) override;

private:
    void UpdateImperial();
    void ShowPicture();
    CSpinEditCtrl* m_height = nullptr;
    CSpinEditCtrl* m_weight = nullptr;
    QLabel* m_heightText = nullptr;
    QLabel* m_weightText = nullptr;
    QLabel* m_file = nullptr;
    QLabel* m_warning = nullptr;
    QComboBox* m_mode = nullptr;
    CPlayerImageCtrl* m_image = nullptr;
};

class CDlgPlayerHist : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 105, IDC_CAREER = 1500, ID_NEW_CAREER_ENTRY = 33201, ID_DELETE_CAREER_ENTRY = 33202 };
    CDlgPlayerHist(const TSquadEditContext& ctx, QWidget* parent);
    QTreeWidget* Career() const { return m_career; }
    bool OnCommand(int commandId) override;
    QMenu* CareerMenu(const QPoint& globalPos);
    void Store() override;
    // The fields of the selected career entry.
    CSpinEditCtrl* EntryField(int i) const { return m_entry[i]; }

protected:
    void AfterLoad() override;

private:
    void ShowEntry();
    void StoreEntry();
    QStringList CareerRow(const TPlayerHistory& entry) const;
    void FillCareerRow(int row);
    QTreeWidget* m_career = nullptr;
    // From year, to year, appearances, goals; the loan flag.
    CSpinEditCtrl* m_entry[4] = {};
    QCheckBox* m_loan = nullptr;
    int m_iEntry = -1;
    int m_aiShown[5] = {};
};

class CDlgPlayerCharacter : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 183 };
    CDlgPlayerCharacter(const TSquadEditContext& ctx, QWidget* parent);

protected:
    void AfterLoad() override;

private:
    void LimitBoxes();
    QCheckBox* m_boxes[23] = {};
};

class CDlgPlayerContract : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 226 };
    CDlgPlayerContract(const TSquadEditContext& ctx, QWidget* parent);
};

// The compact page above the player's tabs: positions, shirt number, talent, potential.
class CDlgPlayerAllRightSmall : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 161 };
    CDlgPlayerAllRightSmall(const TSquadEditContext& ctx, QWidget* parent);
};

// ---- staff pages -----------------------------------------------------------------------------
class CDlgManagAll : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 158 };
    CDlgManagAll(const TSquadEditContext& ctx, QWidget* parent);

protected:
    void AfterLoad() override;

private:
    CSpinEditCtrl* m_national = nullptr;
    CSpinEditCtrl* m_international = nullptr;
};

class CDlgManagerAllRight : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 162 };
    CDlgManagerAllRight(const TSquadEditContext& ctx, QWidget* parent);
};

class CDlgManagerAbilities : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 124 };
    CDlgManagerAbilities(const TSquadEditContext& ctx, QWidget* parent);
};

class CDlgChairman : public CSquadPersonPage {
    Q_OBJECT
public:
    enum { IDD = 149 };
    CDlgChairman(const TSquadEditContext& ctx, QWidget* parent);
};
