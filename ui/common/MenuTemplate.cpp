/*
 * Keeps a process-wide registry of menu templates keyed by menu id. It builds one popup of a
 * registered menu as a QMenu whose actions carry their command ids as data, and finds an action
 * again by that id in a built menu or menu bar. A menu must be registered before BuildPopupMenu
 * can build it.
 */
#include "ui/common/MenuTemplate.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include <map>

namespace {

std::map<int, TMenuTemplate>& Registry()
{
    // The map is a function-local static, so it exists before the first registration even during
    // static initialisation.
    static std::map<int, TMenuTemplate> registry;
    return registry;
}

}  // namespace

void RegisterMenuTemplate(int menuId, TMenuTemplate menu)
{
    Registry()[menuId] = std::move(menu);
}

const TMenuTemplate* FindMenuTemplate(int menuId)
{
    const auto it = Registry().find(menuId);
    return it == Registry().end() ? nullptr : &it->second;
}

QMenu* BuildPopupMenu(int menuId, int position, QWidget* parent)
{
    const TMenuTemplate* menu = FindMenuTemplate(menuId);
    // An unregistered menu gives null, and so does a position outside 0..size-1; for example,
    // position 2 of a menu with two popups.
    if (!menu || position < 0 || position >= static_cast<int>(menu->size()))
        return nullptr;
    const TMenuPopup& popup = (*menu)[static_cast<size_t>(position)];
    auto* result = new QMenu(popup.m_strTitle, parent);
    for (const TMenuItem& item : popup.m_items) {
        if (item.m_iId == 0) {
            result->addSeparator();
            continue;
        }
        QAction* action = result->addAction(item.m_strText);
        action->setData(item.m_iId);
    }
    return result;
}

int MenuCommandId(const QAction* action)
{
    return action ? action->data().toInt() : 0;
}

QAction* FindMenuCommand(const QWidget* menus, int id)
{
    if (!menus)
        return nullptr;
    for (QAction* action : menus->actions()) {
        if (QMenu* popup = action->menu()) {
            // Submenus are searched depth-first in action order, so with duplicate ids the
            // earliest action wins.
            if (QAction* found = FindMenuCommand(popup, id))
                return found;
        } else if (MenuCommandId(action) == id) {
            return action;
        }
    }
    return nullptr;
}
