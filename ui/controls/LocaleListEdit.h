#pragma once

#include <QLineEdit>

class CLocaleListCtrl;

// The inline editor of a CLocaleListCtrl: remembers the cell it edits, commits
// when it loses the focus, and walks the language cells with Tab and Shift+Tab.
class CLocaleListEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CLocaleListEdit(CLocaleListCtrl* owner);

    int Row() const { return m_iRow; }
    int Column() const { return m_iColumn; }
    // The list is going away: nothing more is sent to it.
    void Detach() { m_owner = nullptr; }
    void SetCell(int row, int column)
    {
        m_iRow = row;
        m_iColumn = column;
    }

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    CLocaleListCtrl* m_owner;
    int m_iRow = -1;
    int m_iColumn = -1;
};
