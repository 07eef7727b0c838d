#pragma once

#include "ui/club/DlgClubParent.h"

#include <array>
#include <cstdint>

class CKitCtrl;
class CMyStaticControl;
class CSelectColour;
class CShowBitmap;
class CSpinEditCtrl;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// "Informazioni generali" (template 111): names and terms with their grammar,
// contacts, fan relations, founding year, capital, prestige, attendance, points.
class CDlgClub : public CClubPage {
    Q_OBJECT
public:
    enum { IDD = 111 };
    CDlgClub(CClub& club, const TClubEditContext& context, CDlgClubParent* parent);
    void Load() override;

    QComboBox* LanguageCombo() const { return m_language; }
    CSpinEditCtrl* FoundingYear() const { return m_founding; }
    CSpinEditCtrl* Capital() const { return m_capital; }
    QString CapitalText() const;
    QString UsageSentence() const;
    // The chooser buttons of the friend club (0) and the rivals (1..4).
    QPushButton* ChooseButton(int slot) const { return m_choose[static_cast<size_t>(slot)]; }
    QLabel* RelationLabel(int slot) const { return m_relation[static_cast<size_t>(slot)]; }
    // Grammar buttons: articles of name, fan term, second term; the two forms.
    QPushButton* GrammarButton(int i) const { return m_grammar[static_cast<size_t>(i)]; }

private:
    int Language() const;
    void ShowRelations();
    void ShowGrammar();
    void ShowCapital();
    void ChooseRelation(int slot);
    void StepGrammar(int i);

    CDlgClubParent* m_parent;
    QComboBox* m_language = nullptr;
    CSpinEditCtrl* m_founding = nullptr;
    CSpinEditCtrl* m_capital = nullptr;
    QLabel* m_capitalMoney = nullptr;
    QLabel* m_sentence = nullptr;
    std::array<QLabel*, 3> m_article{};
    std::array<QPushButton*, 5> m_grammar{};
    std::array<QPushButton*, 5> m_choose{};
    std::array<QPushButton*, 5> m_clear{};
    std::array<QLabel*, 5> m_relation{};
    std::array<QLabel*, 4> m_squad{};
};

// "Dati storici" (template 118): titles with their years, first-division figures
// and the record results.
class CDlgClubHist : public CClubPage {
    Q_OBJECT
public:
    enum { IDD = 118 };
    CDlgClubHist(CClub& club, const TClubEditContext& context, CDlgClubParent* parent);
};

// "Stadio/Sede" (template 112): facilities, ground, location, scouting and the
// city picture.
class CDlgClubStadium : public CClubPage {
    Q_OBJECT
public:
    enum { IDD = 112 };
    CDlgClubStadium(CClub& club, const TClubEditContext& context, CDlgClubParent* parent);
    void Load() override;

    QPushButton* ChooseStadiumButton() const { return m_chooseStadium; }
    QPushButton* CityFileButton() const { return m_cityFile; }
    CShowBitmap* CityPicture() const { return m_city; }
    QLabel* CityFileName() const { return m_cityName; }

private:
    void ChooseStadium();
    void ChooseCityPicture();
    void ShowCityPicture();

    QLineEdit* m_stadiumName = nullptr;
    CSpinEditCtrl* m_capacity = nullptr;
    QPushButton* m_chooseStadium = nullptr;
    QPushButton* m_cityFile = nullptr;
    CShowBitmap* m_city = nullptr;
    QLabel* m_cityName = nullptr;
};

// "Stemma" (template 120): the badge path and picture and the club colours.
class CDlgClubBadge : public CClubPage {
    Q_OBJECT
public:
    enum { IDD = 120 };
    CDlgClubBadge(CClub& club, const TClubEditContext& context, CDlgClubParent* parent);
    void Load() override;

    QLineEdit* PathEdit() const { return m_path; }
    QLabel* PathState() const { return m_state; }
    CShowBitmap* Picture() const { return m_picture; }
    CSelectColour* ColourPicker(int i) const { return m_colours[static_cast<size_t>(i)]; }

private:
    void ShowBadge();

    QLineEdit* m_path = nullptr;
    QLabel* m_state = nullptr;
    CShowBitmap* m_picture = nullptr;
    std::array<CSelectColour*, 4> m_colours{};
};

// "Divisa" (template 119): home and away kit, each shown live in a kit view.
class CDlgClubShirts : public CClubPage {
    Q_OBJECT
public:
    enum { IDD = 119 };
    static constexpr int kColourButtons = 8;  // three shirt, three shorts, two sock colours
    CDlgClubShirts(CClub& club, const TClubEditContext& context, CDlgClubParent* parent);
    void Load() override;

    // Colour button b (0..7) of kit k (0 home, 1 away).
    QPushButton* ColourButton(int kit, int b) const { return m_buttons[static_cast<size_t>(kit)][static_cast<size_t>(b)]; }
    CKitCtrl* KitView(int kit) const { return m_views[static_cast<size_t>(kit)]; }

private:
    void ChooseColour(int kit, int b);
    void ShowColours();
    void ShowKits();
    void KitEdited(int kit);

    bool m_bLoading = false;
    std::array<std::array<QPushButton*, kColourButtons>, 2> m_buttons{};
    std::array<std::array<int, kColourButtons>, 2> m_colour{};
    std::array<CKitCtrl*, 2> m_views{};
    // The last frame of each kit, shown in its view while the other kit has the
    // one render window.
    std::array<CShowBitmap*, 2> m_frames{};
    int m_iLive = 1;

protected:
    void showEvent(QShowEvent* event) override;
};
