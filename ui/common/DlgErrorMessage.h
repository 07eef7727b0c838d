#pragma once

#include "competitions/ErrorList.h"
#include "ui/controls/DialogB.h"

class QLabel;
class QListWidget;
class QPushButton;

// "KORA Manager 07 - Attenzione!" (template 169): what an editor's check found,
// under its header, with "OK" (back to the editor to correct it) and "Ignora"
// (accept the data as it is).
class CDlgErrorMessage : public CDialogB {
    Q_OBJECT
public:
    enum { IDD = 169, IDC_OK = 1, IDC_IGNORE = 1690 };
    CDlgErrorMessage(const TErrorList& errors, QWidget* parent = nullptr);

    // True when the user chose "Ignora".
    bool Ignored() const { return result() == QDialog::Accepted; }

    // Shows the findings; true when the user chose "Ignora".
    static bool AskIgnore(const TErrorList& errors, QWidget* parent);

    QLabel* m_header = nullptr;  // null without a header
    QListWidget* m_lines = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_ignore = nullptr;
};
