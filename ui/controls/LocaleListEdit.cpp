/*
 * Inline line editor that the locale list lays over one language cell. It sits hidden on the
 * list's viewport until the owner places and shows it, and it accepts only what the Windows-1252
 * validator lets through. Every way of leaving the cell is handed back to the owner: Tab and
 * Shift+Tab ask it to move, Escape closes without saving, and Enter or a lost focus close with
 * saving.
 */
#include "ui/controls/LocaleListEdit.h"

#include "ui/common/Win1252Validator.h"
#include "ui/controls/LocaleListCtrl.h"

#include <QKeyEvent>

CLocaleListEdit::CLocaleListEdit(CLocaleListCtrl* owner) : QLineEdit(owner->viewport()), m_owner(owner)
{
    setValidator(new CWin1252Validator(this));
    hide();
}

bool CLocaleListEdit::event(QEvent* event)
{
    // Tab would move the focus out of the list; here it moves to the next cell.
    if (m_owner && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            // Shift+Tab can arrive as Backtab or as Tab with Shift held; either one moves
            // backwards.
            const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            m_owner->MoveEditor(back ? -1 : +1);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            m_owner->CloseEditor(false);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_owner->CloseEditor(true);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CLocaleListEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // Only while visible, so a hidden editor losing the focus sends nothing; after Detach nothing
    // is sent at all.
    if (m_owner && isVisible())
        m_owner->CloseEditor(true);
}
