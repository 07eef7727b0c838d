#pragma once

#include "ui/controls/DialogB.h"

class QLineEdit;
class QPushButton;

// Asks for the name of a new club (template 184). OK stays unavailable while the
// name is empty; only characters the database can store are taken.
class CDlgNewClub : public CDialogB {
    Q_OBJECT
public:
    enum ControlIds { IDC_NAME = 1000 };
    // Club names hold at most 29 characters.
    static constexpr int kMaxName = 29;

    explicit CDlgNewClub(QWidget* parent = nullptr);

    QString Name() const;
    QLineEdit* NameEdit() const { return m_name; }
    QPushButton* OkButton() const { return m_ok; }

    void OnOK() override;

private:
    QLineEdit* m_name;
    QPushButton* m_ok;
};
