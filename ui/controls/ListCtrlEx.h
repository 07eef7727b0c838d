#pragma once

#include <QPointer>
#include <QTreeWidget>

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
    int DropTarget() const { return m_iDropTarget; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void BeginDrag(int index, const QPoint& globalPos);
    void SetDropTarget(int index);
    void EndDrag(bool drop);

    int m_iClickMode = CLICK_NONE;
    int m_iDragItem = -1;
    int m_iDropTarget = -1;
    QPointer<QLabel> m_dragImage;
};
