#pragma once

#include "ui/controls/DialogB.h"

class QPushButton;
class QTextBrowser;

// The end-user agreement: the text, and the choice to accept it or not. Closing
// the window or Esc counts as not accepting; Enter does neither, so that nobody
// accepts by accident.
class CDlgAgreement : public CDialogB {
    Q_OBJECT
public:
    explicit CDlgAgreement(QWidget* parent = nullptr);

    QPushButton* AcceptButton() const { return m_accept; }
    QPushButton* DeclineButton() const { return m_decline; }
    QTextBrowser* TextView() const { return m_text; }

private:
    QTextBrowser* m_text = nullptr;
    QPushButton* m_accept = nullptr;
    QPushButton* m_decline = nullptr;
};
