// The edit history in the main window: the "Modifica" menu with undo and redo,
// and the keys of the commands every editor has.
#include "ui/main/DlgMainMenu.h"

#include "ui/common/MenuTemplate.h"
#include "ui/common/UiText.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

void DlgMainMenu::BuildEditMenu()
{
    // Between "&File" and "Assistenti".
    auto* menu = new QMenu(FromWin1252("&Modifica"), m_menuBar);
    const QList<QAction*> top = m_menuBar->actions();
    m_menuBar->insertMenu(top.size() > 1 ? top[1] : nullptr, menu);
    m_undoAction = menu->addAction(FromWin1252("Annulla"));
    m_undoAction->setShortcut(QKeySequence::Undo);
    m_redoAction = menu->addAction(FromWin1252("Ripeti"));
    m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_undoAction, &QAction::triggered, this, [this] { Undo(); });
    connect(m_redoAction, &QAction::triggered, this, [this] { Redo(); });

    if (QAction* save = FindMenuCommand(m_menuBar, ID_FILE_SAVE))
        save->setShortcut(QKeySequence::Save);
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);
    UpdateHistoryState();
}
