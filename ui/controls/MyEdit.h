#pragma once

#include <QLineEdit>

// The editor's text edit: takes only characters the database can store and can
// be switched to swallow typing altogether.
class CMyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CMyEdit(QWidget* parent = nullptr);

    void SetBlockTyping(bool on) { m_bBlockTyping = on; }
    bool BlockTyping() const { return m_bBlockTyping; }

    // The text as Windows-1252 bytes, and back.
    std::string Win1252Text() const;
    void SetWin1252Text(std::string_view text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    bool m_bBlockTyping = false;
};
