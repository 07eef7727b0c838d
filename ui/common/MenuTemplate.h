#pragma once

#include <QString>

#include <vector>

class QMenu;
class QWidget;

// A menu resource: numbered popups holding commands. A command id of 0 is a
// separator; text after a tab is shown as the shortcut text.
struct TMenuItem {
    int m_iId = 0;
    QString m_strText;
};

struct TMenuPopup {
    QString m_strTitle;
    std::vector<TMenuItem> m_items;
};

using TMenuTemplate = std::vector<TMenuPopup>;

// Dialogs register the menus they use once; a later registration replaces one.
void RegisterMenuTemplate(int menuId, TMenuTemplate menu);
const TMenuTemplate* FindMenuTemplate(int menuId);

// Builds the popup at position of the menu as a QMenu owned by parent; each action
// carries its command id as data. Null when the menu or the position does not exist.
QMenu* BuildPopupMenu(int menuId, int position, QWidget* parent);

// The command id an action of such a menu carries (0 for none).
int MenuCommandId(const class QAction* action);
// The action carrying the command id in a menu bar or menu, submenus included;
// null when there is none.
class QAction* FindMenuCommand(const class QWidget* menus, int id);
