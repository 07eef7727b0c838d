/*
 * Uses a QTreeWidget as a flat list: rows are top-level items, and each row's data sits in column
 * 0 under Qt::UserRole. A left press acts according to the click mode. In drag mode the press
 * starts a hand-made drag: a floating snapshot of the row follows the cursor, and each move finds
 * the list of the window under it and highlights the row there. A release drops the row, and
 * Escape ends the drag without moving anything. The drag state is spread over the source's
 * m_iDragItem and m_dropList and the target's m_iDropTarget.
 */
#include "ui/controls/ListCtrlEx.h"

#include "ui/common/ControlId.h"
#include "ui/common/PrivateMessages.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace {
// Dropped rows have every column text cut to at most this many characters.
constexpr int kMaxDragText = 255;
// The drag image is placed so that the cursor sits 8 pixels right and 8 pixels down from its
// top-left corner.
const QPoint kHotSpot(8, 8);
}  // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The list starts with no columns, and AddColumn builds the header one column at a time.
    setColumnCount(0);
}

int CListCtrlEx::AddColumn(const QString& text, int position, Qt::Alignment format)
{
    const int count = columnCount();
    // An out-of-range position appends the column: asking for position 5 with 2 columns gives 2.
    position = std::clamp(position, 0, count);
    QStringList labels;
    for (int c = 0; c < count; ++c)
        labels << headerItem()->text(c);
    labels.insert(position, text);
    setColumnCount(count + 1);
    setHeaderLabels(labels);
    headerItem()->setTextAlignment(position, format | Qt::AlignVCenter);
    // A caption 40 pixels wide gives a column 55 wide.
    setColumnWidth(position, header()->fontMetrics().horizontalAdvance(text) + 15);
    return position;
}

int CListCtrlEx::AddItem(const QStringList& texts, qulonglong itemData)
{
    auto* item = new QTreeWidgetItem(texts);
    item->setData(0, Qt::UserRole, itemData);
    addTopLevelItem(item);
    return indexOfTopLevelItem(item);
}

qulonglong CListCtrlEx::ItemData(int index) const
{
    const QTreeWidgetItem* item = topLevelItem(index);
    // An invalid index returns 0, which cannot be told apart from a row stored with data 0.
    return item ? item->data(0, Qt::UserRole).toULongLong() : 0;
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event)
{
    // Buttons other than the left one keep the default behaviour in every mode.
    if (event->button() != Qt::LeftButton) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    switch (m_iClickMode) {
    // The drag starts at the press itself, with no movement threshold. A press below the rows
    // falls through to the default handling after the switch.
    case CLICK_DRAG:
        if (item) {
            BeginDrag(indexOfTopLevelItem(item), event->globalPosition().toPoint());
            event->accept();
            return;
        }
        break;
    case CLICK_FORWARD:
        if (QWidget* parent = parentWidget()) {
            const QModelIndex hit = indexAt(at);
            // The event goes synchronously to the parent, which is how a CDialogB receives
            // OnListClicked. A click below the rows reports -1 for both row and column. The
            // default press is skipped, so the selection stays as it was.
            CListClickedEvent clicked(ControlId(this), hit.isValid() ? hit.row() : -1,
                                      hit.isValid() ? hit.column() : -1);
            QApplication::sendEvent(parent, &clicked);
            event->accept();
            return;
        }
        break;
    // In the other modes the default press runs first and then the clicked row is deselected, so a
    // left click never leaves that row selected.
    default:
        QTreeWidget::mousePressEvent(event);
        if (item)
            item->setSelected(false);
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CListCtrlEx::startDrag(Qt::DropActions /*supportedActions*/)
{
    // The platform's own drag gesture starts the same move, for the current row.
    if (m_iClickMode == CLICK_DRAG && currentItem() && !Dragging())
        BeginDrag(indexOfTopLevelItem(currentItem()), QCursor::pos());
}

void CListCtrlEx::BeginDrag(int index, const QPoint& globalPos)
{
    // Index -1, meaning no row under the press, starts no drag.
    if (index < 0)
        return;
    m_iDragItem = index;
    const QRect rect = visualItemRect(topLevelItem(index));
    // The snapshot is a frameless tool-tip window, so it floats over the other windows. Mouse
    // events pass through it, and it deletes itself when EndDrag closes it, at which point the
    // QPointer reads null.
    auto* image = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    image->setAttribute(Qt::WA_TransparentForMouseEvents);
    image->setAttribute(Qt::WA_DeleteOnClose);
    image->setPixmap(viewport()->grab(rect));
    image->move(globalPos - kHotSpot);
    image->show();
    m_dragImage = image;
    // Any highlight still left on this list is cleared before the drag begins.
    SetDropTarget(-1);
}

void CListCtrlEx::SetDropTarget(int index)
{
    // topLevelItem returns null for -1, so -1 only clears the old highlight.
    if (m_iDropTarget == index)
        return;
    if (QTreeWidgetItem* old = topLevelItem(m_iDropTarget)) {
        for (int c = 0; c < columnCount(); ++c)
            old->setBackground(c, QBrush());
    }
    m_iDropTarget = index;
    if (QTreeWidgetItem* target = topLevelItem(index)) {
        // The highlight uses the palette's highlight brush in every column. An empty brush
        // restores the normal background.
        for (int c = 0; c < columnCount(); ++c)
            target->setBackground(c, palette().brush(QPalette::Highlight));
    }
}

CListCtrlEx* CListCtrlEx::ListAt(const QPoint& globalPos) const
{
    // Looked up among the lists of the window rather than by what is on screen
    // there: the drag image itself lies under the cursor.
    QWidget* top = window();
    // The press gives the source list an implicit mouse grab, so its moves keep arriving even over
    // another list. findChildren does not include the window itself, so a list that is its own
    // window is added first. The first visible list containing the point wins.
    QList<CListCtrlEx*> lists = top->findChildren<CListCtrlEx*>();
    if (top == this)
        lists.prepend(const_cast<CListCtrlEx*>(this));
    for (CListCtrlEx* list : lists) {
        if (list->isVisible() && list->viewport()->rect().contains(list->viewport()->mapFromGlobal(globalPos)))
            return list;
    }
    return nullptr;
}

void CListCtrlEx::TrackDrop(const QPoint& globalPos)
{
    CListCtrlEx* list = ListAt(globalPos);
    // Moving off a list clears that list's highlight.
    if (m_dropList && m_dropList != list)
        m_dropList->SetDropTarget(-1);
    m_dropList = list;
    if (!list)
        return;
    QTreeWidgetItem* under = list->itemAt(list->viewport()->mapFromGlobal(globalPos));
    // A point below the last row gives -1, which a drop reads as "below the rows".
    list->SetDropTarget(under ? list->indexOfTopLevelItem(under) : -1);
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    // Moves are only tracked while a drag is in progress; otherwise the default behaviour applies.
    if (!Dragging()) {
        QTreeWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint global = event->globalPosition().toPoint();
    if (m_dragImage)
        m_dragImage->move(global - kHotSpot);
    TrackDrop(global);
    event->accept();
}

void CListCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (!Dragging()) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    // The drop position is recomputed from the release point before the drop is performed.
    TrackDrop(event->globalPosition().toPoint());
    EndDrag(true);
    event->accept();
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event)
{
    // Escape drops nothing: the row stays where it was.
    if (Dragging() && event->key() == Qt::Key_Escape) {
        EndDrag(false);
        event->accept();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void CListCtrlEx::EndDrag(bool drop)
{
    // The source row, target list and target row are read before the state is cleared, because
    // clearing resets all three.
    const int from = m_iDragItem;
    CListCtrlEx* target = m_dropList;
    const int to = target ? target->m_iDropTarget : -1;
    if (target)
        target->SetDropTarget(-1);
    SetDropTarget(-1);
    m_dropList = nullptr;
    m_iDragItem = -1;
    if (m_dragImage)
        m_dragImage->close();
    // Released outside every list: nothing moves.
    if (!drop || !target || from < 0 || from >= topLevelItemCount())
        return;
    if (m_dropHandler) {
        // With a handler set, the handler does everything and no row is moved here.
        m_dropHandler(target, from, to);
        return;
    }
    if (target == this && from == to)
        return;
    // Moving a row must not change which other rows are selected.
    const QList<QTreeWidgetItem*> selected = target->selectedItems();
    // Within one list, the target index is applied after the row is taken out. With rows A B C D
    // E, from 1 and to 3: B is removed, leaving A C D E, and inserted at 3, giving A C D B E.
    QTreeWidgetItem* moved = takeTopLevelItem(from);
    // Texts are cut the way a row copy always cut them.
    for (int c = 0; c < columnCount(); ++c)
        moved->setText(c, moved->text(c).left(kMaxDragText));
    moved->setSelected(false);
    // An index past the end appends the row, as -1 does.
    if (to < 0 || to > target->topLevelItemCount())
        target->addTopLevelItem(moved);
    else
        target->insertTopLevelItem(to, moved);
    target->clearSelection();
    // The saved selection is restored without the moved row, so the moved row ends up unselected.
    for (QTreeWidgetItem* item : selected) {
        if (item != moved)
            item->setSelected(true);
    }
}
