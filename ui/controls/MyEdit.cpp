/*
 * Line edit that exchanges its text as Windows-1252 bytes and can be switched to drop typing. With
 * blocking on, printable keys, the paste shortcut and input-method text are swallowed. Backspace,
 * Delete and cursor keys carry no printable text, so they still reach the base.
 */
#include "ui/controls/MyEdit.h"

#include "ui/common/UiText.h"
#include "ui/common/Win1252Validator.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

CMyEdit::CMyEdit(QWidget* parent) : QLineEdit(parent)
{
    setValidator(new CWin1252Validator(this));
}

std::string CMyEdit::Win1252Text() const
{
    return ToWin1252Lossy(text());
}

void CMyEdit::SetWin1252Text(std::string_view text)
{
    setText(FromWin1252(text));
}

void CMyEdit::keyPressEvent(QKeyEvent* event)
{
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint();
    const bool pasting = event->matches(QKeySequence::Paste);
    if (m_bBlockTyping && (typing || pasting)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CMyEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // Composed input never passes through keyPressEvent, so it is blocked here separately.
    if (m_bBlockTyping) {
        event->accept();
        return;
    }
    QLineEdit::inputMethodEvent(event);
}
