/*
 * Routes QDialog's accept and reject into the virtual OnOK and OnCancel, and dispatches the custom
 * controls' private events from event() to virtual handlers. The base versions of those handlers
 * do nothing, refuse nothing or report the command as unhandled. The context-menu helpers build a
 * popup with BuildPopupMenu, keep the newest one in m_popup, and hand it to the caller.
 * TrackPopupMenu then runs it and passes the chosen action's command id to OnCommand. The combo
 * and list helpers store a uint32 value in each item and find items by it.
 */
#include "ui/controls/DialogB.h"

#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/common/NumberText.h"
#include "ui/common/PrivateMessages.h"
#include "ui/common/UiText.h"
#include "ui/controls/MyButton.h"
#include "ui/shell/Background.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPaintEvent>

CDialogB::CDialogB(QWidget* parent) : QDialog(parent) {}

CDialogB::~CDialogB() = default;

// Every close request, whether from the default button, Esc or a wired button, passes through
// OnOK. A derived OnOK can keep the dialog open by not calling this base version.
void CDialogB::accept()
{
    OnOK();
}

void CDialogB::reject()
{
    OnCancel();
}

// isWindow is false once the dialog is embedded as a child widget. In that case QDialog::accept
// would hide the page instead of closing anything.
void CDialogB::OnOK()
{
    if (isWindow())
        QDialog::accept();
}

void CDialogB::OnCancel()
{
    if (isWindow())
        QDialog::reject();
}

QHBoxLayout* CDialogB::OkCancelRow()
{
    auto* ok = new CMyButton(UiString(IDS_BUTTON_OK), this);
    auto* cancel = new CMyButton(UiString(IDS_CANCEL), this);
    ok->setDefault(true);
    SetAccessibleCaption(ok, ok->text());
    SetAccessibleCaption(cancel, cancel->text());
    // The lambdas call the virtuals directly, which has the same result as routing the click
    // through accept or reject.
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel, &QPushButton::clicked, this, [this] { OnCancel(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

bool CDialogB::OnCommand(int /*commandId*/)
{
    return false;
}

void CDialogB::OnListClicked(int /*controlId*/, int /*item*/, int /*subItem*/) {}

bool CDialogB::OnMayLeavePage(int /*tab*/, int /*controlId*/)
{
    return true;
}

void CDialogB::OnPageChanged(int /*tab*/, int /*controlId*/) {}

bool CDialogB::event(QEvent* event)
{
    // Each static_cast relies on the event type having been registered for that event class. A
    // mismatch between type and class would misread the event.
    if (event->type() == PrivateEventType(WM_APP_LIST_CLICKED)) {
        auto* e = static_cast<CListClickedEvent*>(event);
        OnListClicked(e->m_controlId, e->m_item, e->m_subItem);
        return true;
    }
    if (event->type() == PrivateEventType(WM_APP_MAY_LEAVE_PAGE)) {
        auto* e = static_cast<CMayLeavePageEvent*>(event);
        // The answer is written back into the event itself, so the control that sent it can read
        // the handler's verdict.
        e->m_allowed = OnMayLeavePage(e->m_tab, e->m_controlId);
        return true;
    }
    if (event->type() == PrivateEventType(WM_APP_PAGE_CHANGED)) {
        auto* e = static_cast<CPageChangedEvent*>(event);
        OnPageChanged(e->m_tab, e->m_controlId);
        return true;
    }
    // Any other event, including ordinary Qt ones, gets QDialog's handling.
    return QDialog::event(event);
}

void CDialogB::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Only the damaged rectangle is repainted, with the background that all these dialogs share.
    PaintSharedBackground(this, painter, event->rect());
}

void CDialogB::ReplacePopup(QMenu* menu)
{
    // The previous popup is freed through deleteLater, which defers it to the event loop. m_popup
    // is a QPointer, so it reads null if the menu was destroyed elsewhere.
    if (m_popup)
        m_popup->deleteLater();
    m_popup = menu;
}

QMenu* CDialogB::ListBoxContextMenu(QListWidget* list, const QPoint& globalPos, int menuId, int position)
{
    const QPoint local = list->viewport()->mapFromGlobal(globalPos);
    // A position outside the viewport, such as over the header or a scroll bar, yields no menu.
    if (!list->viewport()->rect().contains(local))
        return nullptr;
    // A click on empty space below the items keeps the current item as it was.
    if (QListWidgetItem* item = list->itemAt(local))
        list->setCurrentItem(item);
    ReplacePopup(BuildPopupMenu(menuId, position, this));
    return m_popup;
}

QMenu* CDialogB::ListViewContextMenu(QAbstractItemView* view, const QPoint& globalPos, int menuId, int position)
{
    const QPoint local = view->viewport()->mapFromGlobal(globalPos);
    if (!view->viewport()->rect().contains(local))
        return nullptr;
    const QModelIndex hit = view->indexAt(local - QPoint(0, 2));
    if (hit.isValid()) {
        view->scrollTo(hit);
        view->setCurrentIndex(hit);
        // ClearAndSelect with Rows replaces the whole selection with the hit row across all its
        // columns.
        view->selectionModel()->select(hit, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    ReplacePopup(BuildPopupMenu(menuId, position, this));
    return m_popup;
}

void CDialogB::TrackPopupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    // exec blocks until an action is chosen or the menu is dismissed, and returns null when
    // dismissed. A command id of 0 is not dispatched, and OnCommand's result is ignored here.
    if (QAction* chosen = menu->exec(globalPos)) {
        if (const int id = MenuCommandId(chosen))
            OnCommand(id);
    }
}

void CDialogB::AppendControlItem(QMenu* menu, int controlId, bool enabled)
{
    QWidget* control = FindControl(this, controlId);
    if (!menu || !control)
        return;
    QString caption;
    // The caption is taken from a button's or label's text and from the window title of any other
    // control.
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        caption = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
        caption = label->text();
    else
        caption = control->windowTitle();
    QAction* action = menu->addAction(caption);
    action->setData(controlId);
    action->setEnabled(enabled);
}

void CDialogB::AddComboString(QComboBox* combo, const QString& text, uint32_t value)
{
    combo->addItem(text, QVariant::fromValue<uint>(value));
}

bool CDialogB::SelectComboValue(QComboBox* combo, uint32_t value)
{
    for (int i = 0; i < combo->count(); ++i) {
        // The scan is linear and stops at the first item with the value, so duplicate values
        // select the earlier item.
        if (combo->itemData(i).toUInt() == value) {
            combo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

bool CDialogB::SelectListValue(QListWidget* list, uint32_t value)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toUInt() == value) {
            list->setCurrentRow(row);
            return true;
        }
    }
    return false;
}

uint32_t CDialogB::ComboValue(const QComboBox* combo)
{
    const int current = combo->currentIndex();
    // currentIndex is -1 when the combo is empty or nothing is chosen. An item whose value is 0
    // therefore reads the same as no selection.
    return current < 0 ? 0 : combo->itemData(current).toUInt();
}

int CDialogB::ClampEditToRange(QLineEdit* edit, int low, int high)
{
    const int typed = ParseEditInt(edit->text());
    const int clamped = ClampToRange(typed, low, high);
    // The text is also rewritten when the number is unchanged but the text is not its plain
    // decimal form. Either way the edit ends up showing exactly the returned value.
    if (clamped != typed || edit->text() != QString::number(clamped))
        edit->setText(QString::number(clamped));
    return clamped;
}
