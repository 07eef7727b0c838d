#pragma once

#include <QPointer>
#include <QTreeWidget>

#include <functional>

class QLabel;

// A column list with three ways to answer a left click: 0 the click selects
// nothing, 1 the clicked row is dragged to a new place in the list, 2 the dialog
// is told which row and column were clicked (list-clicked message).
class CListCtrlEx : public QTreeWidget {
    Q_OBJECT
public:
    enum ClickMode { CLICK_NONE = 0, CLICK_DRAG = 1, CLICK_FORWARD = 2 };

    explicit CListCtrlEx(QWidget* parent = nullptr);

    // Width is the text's width plus 15 pixels; sub-item is the column's place.
    int AddColumn(const QString& text, int position, Qt::Alignment format = Qt::AlignLeft);
    // A row at the end (texts by column) with its item data; returns its index.
    int AddItem(const QStringList& texts, qulonglong itemData = 0);
    void SetClickMode(int mode) { m_iClickMode = mode; }
    int ClickMode() const { return m_iClickMode; }

    int ItemIndex(const QTreeWidgetItem* item) const { return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)); }
    qulonglong ItemData(int index) const;

    // While dragging: the row being dragged and the one under the cursor (-1 none).
    bool Dragging() const { return m_iDragItem >= 0; }
    int DragItem() const { return m_iDragItem; }
    int DropTarget() const { return m_iDropTarget; }
    // The list under the cursor while dragging (this one or another list of the
    // same window); null outside every list.
    CListCtrlEx* DropList() const { return m_dropList; }

    // What a drop does: row `from` of this list lands on `target` before row `to`
    // (-1: below the rows). Without a handler the row moves there itself.
    using DropHandler = std::function<void(CListCtrlEx* target, int from, int to)>;
    void SetDropHandler(DropHandler handler) { m_dropHandler = std::move(handler); }
    // The list of this window whose rows are under the global point, if any.
    CListCtrlEx* ListAt(const QPoint& globalPos) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void BeginDrag(int index, const QPoint& globalPos);
    void SetDropTarget(int index);
    void TrackDrop(const QPoint& globalPos);
    void EndDrag(bool drop);

    int m_iClickMode = CLICK_NONE;
    int m_iDragItem = -1;
    int m_iDropTarget = -1;
    QPointer<CListCtrlEx> m_dropList;
    DropHandler m_dropHandler;
    QPointer<QLabel> m_dragImage;
};
