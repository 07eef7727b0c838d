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
