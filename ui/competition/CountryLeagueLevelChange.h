#pragma once

#include "ui/controls/DialogB.h"

#include <string>

class QLineEdit;

// The name of one level of the league pyramid (template 923), in the current
// language.
class CCountryLeagueLevelChange : public CDialogB {
    Q_OBJECT
public:
    // name: Windows-1252 text, at most 29 characters kept.
    CCountryLeagueLevelChange(std::string& name, QWidget* parent = nullptr);
    void OnOK() override;

    QLineEdit* m_name;

private:
    std::string& m_strName;
};
