#include "ui/controls/MyListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

Qt::Alignment ColumnAlignment(int flags)
{
    if (flags & (CMyListBox::COL_RIGHT >> 12))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (flags & (CMyListBox::COL_CENTER >> 12))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

class CMyListBoxDelegate : public QStyledItemDelegate {
public:
    explicit CMyListBoxDelegate(CMyListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // No width of its own: a row is as wide as the list shows it, so that the
        // focus frame is whole whether or not the scroll bar is there.
        return QSize(1, m_list->ItemHeight());
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = m_list->palette();
        painter->save();
        painter->fillRect(option.rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::WindowText));
        painter->setFont(m_list->font());
        // Ampersands are shown as they are: plain drawText never makes mnemonics.
        const QStringList pieces = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        for (int i = 0; i < pieces.size() && i < CMyListBox::kMaxColumns; ++i) {
            const CMyListBox::Column& col = m_list->ColumnAt(i);
            const QRect cell(option.rect.left() + col.m_iLeft, option.rect.top(),
                             std::max(0, col.m_iRight - col.m_iLeft), option.rect.height());
            painter->drawText(cell, static_cast<int>(ColumnAlignment(col.m_iFlags)) | Qt::TextSingleLine,
                              pieces[i]);
        }
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QColor(255, 0, 0));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    CMyListBox* m_list;
};

CMyListBox::CMyListBox(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new CMyListBoxDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    // A list box scrolls by whole rows, whatever the style prefers.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_resetConnection = connect(model(), &QAbstractItemModel::modelReset, this, [this] { m_iTopRowReach = -1; });
}

// The base class clears its model while it is destroyed, after this part of the
// object is gone; the reset must not reach it then.
CMyListBox::~CMyListBox()
{
    disconnect(m_resetConnection);
}

const CMyListBox::Column& CMyListBox::ColumnAt(int index) const
{
    static const Column kDefault{};
    return index >= 0 && index < kMaxColumns ? m_columns[static_cast<size_t>(index)] : kDefault;
}

int CMyListBox::ItemHeight() const
{
    if (m_iItemHeight < 0)
        m_iItemHeight = QFontMetrics(font()).boundingRect(QStringLiteral("A")).height();
    return m_iItemHeight;
}

int CMyListBox::DialogUnitsToPixels(int units) const
{
    const QWidget* ref = parentWidget() ? parentWidget() : this;
    const int baseUnit = QFontMetrics(ref->font()).averageCharWidth();
    return units * baseUnit / 4;
}

void CMyListBox::SetColumns(int count, const int* lefts, const int* widths)
{
    StoreColumns(count, lefts, widths, true);
}

void CMyListBox::SetColumnsInPixels(int count, const int* lefts, const int* widths)
{
    StoreColumns(count, lefts, widths, false);
}

void CMyListBox::StoreColumns(int count, const int* lefts, const int* widths, bool dialogUnits)
{
    const auto pixels = [&](int value) { return dialogUnits ? DialogUnitsToPixels(value & 0xFFF) : value & 0xFFF; };
    m_iColumns = std::clamp(count, 0, kMaxColumns);
    for (int i = 0; i < m_iColumns; ++i) {
        auto& col = m_columns[static_cast<size_t>(i)];
        col.m_iLeft = pixels(lefts[i]);
        col.m_iFlags = ((lefts[i] | widths[i]) >> 12) & 0xFFFFF;
        m_widths[static_cast<size_t>(i)] = pixels(widths[i]);
    }
    ResolveWidths();
    viewport()->update();
}

void CMyListBox::ResolveWidths()
{
    const int clientRight = viewport()->width();
    for (int i = 0; i < m_iColumns; ++i) {
        auto& col = m_columns[static_cast<size_t>(i)];
        const int width = m_widths[static_cast<size_t>(i)];
        if (width > 0) {
            col.m_iRight = col.m_iLeft + width;
        } else if (i + 1 < m_iColumns && m_columns[static_cast<size_t>(i + 1)].m_iLeft != col.m_iLeft) {
            col.m_iRight = m_columns[static_cast<size_t>(i + 1)].m_iLeft;
        } else {
            col.m_iRight = clientRight;
        }
    }
}

void CMyListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    ResolveWidths();
}

void CMyListBox::ScrollRowToTop(int row)
{
    if (row < 0 || row >= count())
        return;
    m_iTopRowReach = row;
    // Lays the rows out now (a hidden list would do it later) and sets the range.
    doItemsLayout();
    verticalScrollBar()->setValue(row);
}

void CMyListBox::updateGeometries()
{
    // The base narrows the range to what the rows need and pulls the value in.
    const int value = verticalScrollBar()->value();
    QListWidget::updateGeometries();
    // Scrolling by rows, the bar's value is the first row shown.
    const int reach = std::min(m_iTopRowReach, count() - 1);
    if (reach > verticalScrollBar()->maximum()) {
        verticalScrollBar()->setMaximum(reach);
        verticalScrollBar()->setValue(std::min(value, reach));
    }
}

void CMyListBox::mousePressEvent(QMouseEvent* event)
{
    const bool forward = event->button() == Qt::RightButton ||
                         (event->button() == Qt::LeftButton && m_bForwardLeftClick);
    QWidget* parent = parentWidget();
    if (!forward && !indexAt(event->position().toPoint()).isValid()) {
        // Below the last row: the selection stays, as the window still shows what
        // belongs to it.
        event->accept();
        return;
    }
    if (!forward || !parent) {
        QListWidget::mousePressEvent(event);
        return;
    }
    const QPointF at = parent->mapFromGlobal(event->globalPosition());
    QMouseEvent copy(event->type(), at, event->globalPosition(), event->button(), event->buttons(),
                     event->modifiers());
    QApplication::sendEvent(parent, &copy);
    event->accept();
}
