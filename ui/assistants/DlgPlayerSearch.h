#pragma once

#include "tools/PlayerSearch.h"
#include "ui/controls/DialogB.h"

class QLineEdit;

// The criteria of the player search (template 147). They are kept for the whole
// run of the program, so the next search starts with the previous ones.
class CDlgPlayerSearch : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 147, IDC_FIRST_NAME = 1470, IDC_PSEUDONYM = 1471, IDC_LAST_NAME = 1472 };

    explicit CDlgPlayerSearch(QWidget* parent = nullptr);

    // The criteria of the last OK, upper-cased.
    static TSearchCriteria& Criteria();

    QLineEdit* FirstName() const { return m_first; }
    QLineEdit* Pseudonym() const { return m_pseudonym; }
    QLineEdit* LastName() const { return m_last; }

    void OnOK() override;

private:
    QLineEdit* m_first = nullptr;
    QLineEdit* m_pseudonym = nullptr;
    QLineEdit* m_last = nullptr;
};
