/*
 * Combo box of colour entries, each drawn as a swatch with its name. A swatch shows one colour, or
 * two halves when the record's kind is 1. Every item owns a Record held in m_records, and the item
 * stores a raw pointer to it under a private data role. The delegate, paintEvent and the index
 * lookups all read the record through that pointer, so items and records must be added and cleared
 * together. The two Fill methods rebuild the list from a text list or a tabbed table, then select
 * by record index.
 */
#include "ui/controls/SelectColour.h"

#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "ui/common/UiText.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// Private item-data role that holds the raw Record pointer.
constexpr int kRecordRole = Qt::UserRole + 7;

// The swatch (left quarter of the item, 2 pixels in) and the name to its right.
void PaintColourItem(QPainter* painter, const QRect& rect, const CSelectColour::Record* record,
                     const QString& name, bool selected, bool enabled, const QPalette& pal)
{
    painter->save();
    painter->fillRect(rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    // Example: in a 100×20 item the swatch is 21×16 at offset (2,2), and the name starts 27 pixels
    // in with 73 pixels of width.
    const QRect swatch(rect.left() + 2, rect.top() + 2, rect.width() / 4 - 4, rect.height() - 4);
    if (record && swatch.width() > 0 && swatch.height() > 0) {
        // A disabled item shows a solid swatch in the disabled text colour, whatever its colours
        // are.
        if (!enabled) {
            painter->fillRect(swatch, pal.color(QPalette::Disabled, QPalette::WindowText));
        } else if (record->m_uKind == 1) {
            QRect left = swatch;
            // The swatch is split into two halves; with a width of 21 the left half gets 10 pixels
            // and the right half gets 11.
            left.setWidth(swatch.width() / 2);
            painter->fillRect(left, CSelectColour::PlatformToQColor(record->m_uColour1));
            painter->fillRect(QRect(left.right() + 1, swatch.top(), swatch.width() - left.width(), swatch.height()),
                              CSelectColour::PlatformToQColor(record->m_uColour2));
        } else {
            painter->fillRect(swatch, CSelectColour::PlatformToQColor(record->m_uColour1));
        }
        painter->setPen(Qt::black);
        painter->drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
    const QRect text(rect.left() + rect.width() / 4 + 2, rect.top(), rect.width() - rect.width() / 4 - 2,
                     rect.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter->restore();
}

class CSelectColourDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const auto* record = static_cast<const CSelectColour::Record*>(
            index.data(kRecordRole).value<void*>());
        // The item counts as enabled only when both the item's flags and the view's state say so.
        const bool enabled = (index.flags() & Qt::ItemIsEnabled) && (option.state & QStyle::State_Enabled);
        PaintColourItem(painter, option.rect, record, index.data(Qt::DisplayRole).toString(),
                        option.state & QStyle::State_Selected, enabled, option.palette);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
    }
};

}  // namespace

CSelectColour::CSelectColour(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new CSelectColourDelegate(this));
}

CSelectColour::~CSelectColour() = default;

uint32_t CSelectColour::ToPlatformColour(uint32_t rgb)
{
    // Swaps the lowest and third bytes and drops the top byte; for example, 0x112233 becomes
    // 0x332211.
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

QColor CSelectColour::PlatformToQColor(uint32_t bgr)
{
    // Reads red from the lowest byte, so 0x332211 gives red 0x11, green 0x22 and blue 0x33.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

int CSelectColour::AddColourItem(const QString& name, const Record& record)
{
    // The record is owned by the vector before the item holds a pointer to it.
    m_records.push_back(std::make_unique<Record>(record));
    addItem(name);
    setItemData(count() - 1, QVariant::fromValue<void*>(m_records.back().get()), kRecordRole);
    return count() - 1;
}

void CSelectColour::ClearItems()
{
    // Items are removed first, so no item is left pointing at a released record.
    clear();
    m_records.clear();
}

const CSelectColour::Record* CSelectColour::ItemRecord(int position) const
{
    if (position < 0 || position >= count())
        return nullptr;
    return static_cast<const Record*>(itemData(position, kRecordRole).value<void*>());
}

int CSelectColour::ItemIndex(int position) const
{
    const Record* record = ItemRecord(position);
    return record ? static_cast<int>(record->m_uIndex) : -1;
}

bool CSelectColour::SetItemIndex(int position, uint32_t index)
{
    // The stored pointer is const, but the record belongs to m_records, which this object may
    // change.
    auto* record = const_cast<Record*>(ItemRecord(position));
    if (!record)
        return false;
    record->m_uIndex = index;
    return true;
}

bool CSelectColour::SelectIndex(uint32_t index)
{
    for (int i = 0; i < count(); ++i) {
        // The first item with a matching index wins. When none matches, the current item is left
        // as it was.
        if (ItemRecord(i)->m_uIndex == index) {
            setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

void CSelectColour::FillFromTeamColours(const CTextList& list, int select)
{
    ClearItems();
    for (size_t i = 0; i < list.Count(); ++i) {
        Record record;
        // Here the record index is the item's position in the list; FillFromTable uses the entry's
        // key instead.
        record.m_uIndex = static_cast<uint32_t>(i);
        record.m_uColour1 = ToPlatformColour(list.Colour(i, 0));
        record.m_uColour2 = ToPlatformColour(list.Colour(i, 1));
        record.m_uKind = list.Value(i, 1).empty() ? 0 : 1;
        AddColourItem(FromWin1252(list.Name(i)), record);
    }
    // A negative select, or an index that no item holds, leaves nothing selected.
    if (select < 0 || !SelectIndex(static_cast<uint32_t>(select)))
        setCurrentIndex(-1);
}

void CSelectColour::FillFromTable(const CTabbedConfig& table, int firstColumn, int secondColumn, int select)
{
    ClearItems();
    for (size_t i = 0; i < table.Count(); ++i) {
        const CTabbedEntry* entry = table.EntryAt(i);
        Record record;
        record.m_uIndex = static_cast<uint32_t>(entry->Key());
        // The value is masked to its low 24 bits before the byte swap.
        record.m_uColour1 = ToPlatformColour(static_cast<uint32_t>(entry->ValueInt(firstColumn, 16)) & 0xFFFFFF);
        // Without a second column the record keeps its default second colour and kind.
        if (secondColumn >= 0) {
            record.m_uColour2 =
                ToPlatformColour(static_cast<uint32_t>(entry->ValueInt(secondColumn, 16)) & 0xFFFFFF);
            record.m_uKind = 1;
        }
        AddColourItem(FromWin1252(entry->Text()), record);
    }
    if (select < 0 || !SelectIndex(static_cast<uint32_t>(select)))
        setCurrentIndex(-1);
}

void CSelectColour::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and arrow, since the text is cleared; the swatch and name are
    // painted into the edit field afterwards.
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int current = currentIndex();
    // The current item is always drawn unhighlighted, and nothing is drawn when no item is
    // current.
    if (current >= 0)
        PaintColourItem(&painter, field, ItemRecord(current), itemText(current), false, isEnabled(), palette());
}
