/*
 * Keeps a table of translatable strings: column 0 holds a row's label, and each further column
 * holds one language's text. Rows are found by a stable key stored in the label item, drawn from a
 * pool of kMaxRows slots, so row position does not matter. Texts go in and out as Windows-1252
 * strings. Qt's own editing is off; one shared CLocaleListEdit is laid over the cell being edited.
 * EditCell places and fills it, CloseEditor writes its text back or discards it, and MoveEditor
 * steps it through the language cells.
 */
#include "ui/controls/LocaleListCtrl.h"

#include "common/Language.h"
#include "common/StringTable.h"
#include "ui/common/AccessibleName.h"
#include "ui/common/UiText.h"
#include "ui/controls/LocaleListEdit.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {

constexpr int kLabelString = IDS_NAME;
// The language headers use consecutive string ids starting here, one per language. Those ids must
// therefore follow the language order with no gaps.
constexpr int kFirstLanguageString = IDS_LANG_GERMAN;
constexpr int kColumns = 1 + LANG_COUNT;
constexpr int kKeyRole = Qt::UserRole;
// The key and the maximum length are stored on each row's label item.
constexpr int kMaxLengthRole = Qt::UserRole + 1;

}  // namespace

CLocaleListCtrl::CLocaleListCtrl(QWidget* parent) : QTableWidget(parent), m_editor(nullptr)
{
    setColumnCount(kColumns);
    QStringList headers{UiString(kLabelString)};
    for (int lang = 0; lang < LANG_COUNT; ++lang)
        headers << UiString(kFirstLanguageString + lang);
    setHorizontalHeaderLabels(headers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // With NoEditTriggers, Qt never opens its own editor, so all typing goes through m_editor.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setSortingEnabled(false);
    horizontalHeader()->setSectionsClickable(false);
    verticalHeader()->hide();
    // A single editor is created for the life of the table and is moved from cell to cell.
    m_editor = new CLocaleListEdit(this);
    m_editor->setFont(font());
    LayOutColumns();
}

CLocaleListCtrl::~CLocaleListCtrl()
{
    // The editor may still hold the focus and lose it while the list is torn down.
    m_editor->Detach();
}

void CLocaleListCtrl::LayOutColumns()
{
    // All columns share the viewport's width less 20, with a floor of 6. With a viewport 620 wide
    // and six columns, each column is 100 wide.
    const int width = std::max(6, (viewport()->width() - 20) / kColumns);
    for (int c = 0; c < kColumns; ++c)
        setColumnWidth(c, width);
}

void CLocaleListCtrl::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    // The widths are recomputed after the base handler, so the new viewport width is used.
    LayOutColumns();
}

int CLocaleListCtrl::AddRow(int labelStringId, int maxLength)
{
    return AddRow(UiString(labelStringId), maxLength);
}

int CLocaleListCtrl::AddRow(const QString& label, int maxLength)
{
    // An empty label adds no row and returns -1.
    if (label.isEmpty())
        return -1;
    int key = 0;
    // Each row takes the lowest unused key. When all kMaxRows keys are in use, no row is added and
    // -1 is returned.
    while (key < kMaxRows && m_used[key])
        ++key;
    if (key == kMaxRows)
        return -1;
    m_used[key] = true;
    const int row = rowCount();
    insertRow(row);
    auto* labelItem = new QTableWidgetItem(label);
    labelItem->setData(kKeyRole, key);
    labelItem->setData(kMaxLengthRole, maxLength);
    setItem(row, 0, labelItem);
    for (int c = 1; c < kColumns; ++c)
        setItem(row, c, new QTableWidgetItem());
    return key;
}

int CLocaleListCtrl::RowOfKey(int rowKey) const
{
    // An unknown or unused key gives -1. Otherwise the rows are searched linearly for the key
    // stored in their label item.
    if (rowKey < 0 || rowKey >= kMaxRows || !m_used[rowKey])
        return -1;
    for (int r = 0; r < rowCount(); ++r) {
        if (item(r, 0) && item(r, 0)->data(kKeyRole).toInt() == rowKey)
            return r;
    }
    return -1;
}

int CLocaleListCtrl::MaxLength(int rowKey) const
{
    const int row = RowOfKey(rowKey);
    // An unknown key gives 0, which EditCell also treats as "no limit".
    return row < 0 ? 0 : item(row, 0)->data(kMaxLengthRole).toInt();
}

void CLocaleListCtrl::SetText(int rowKey, int language, std::string_view text)
{
    const int row = RowOfKey(rowKey);
    // Language n lives in column n + 1, after the label column. An out-of-range key or language is
    // ignored here and yields an empty string in GetText.
    if (row < 0 || language < 0 || language >= LANG_COUNT)
        return;
    item(row, language + 1)->setText(FromWin1252(text));
}

std::string CLocaleListCtrl::GetText(int rowKey, int language) const
{
    const int row = RowOfKey(rowKey);
    if (row < 0 || language < 0 || language >= LANG_COUNT)
        return std::string();
    return ToWin1252Lossy(item(row, language + 1)->text());
}

void CLocaleListCtrl::ClearTexts()
{
    // The editor is closed without committing first. Otherwise a later commit, for example from
    // EditCell, would write the old typed text into a cell just cleared.
    CloseEditor(false);
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 1; c < kColumns; ++c)
            item(r, c)->setText(QString());
    }
}

void CLocaleListCtrl::DeleteAllRows()
{
    // Besides emptying the table, this resets the editor's cell so it points at no removed row,
    // and frees every key.
    CloseEditor(false);
    setRowCount(0);
    std::fill(std::begin(m_used), std::end(m_used), false);
}

void CLocaleListCtrl::EditCell(int row, int column)
{
    // Column 0, the label, is never editable.
    if (row < 0 || row >= rowCount() || column < 1 || column >= kColumns)
        return;
    // A cell still open keeps what was typed into it.
    if (m_editor->isVisible())
        CloseEditor(true);
    scrollToItem(item(row, column));
    m_editor->SetCell(row, column);
    m_editor->setGeometry(visualItemRect(item(row, column)));
    const int maxLength = item(row, 0)->data(kMaxLengthRole).toInt();
    // A maximum length of 0 or less becomes 32767, which is QLineEdit's own default maximum.
    m_editor->setMaxLength(maxLength > 0 ? maxLength : 32767);
    m_editor->setText(item(row, column)->text());
    // Named as the cell it edits: the row's label and the column's language.
    SetAccessibleCaption(m_editor, QStringLiteral("%1 (%2)").arg(item(row, 0)->text(),
                                                                  horizontalHeaderItem(column)->text()));
    m_editor->show();
    m_editor->setFocus(Qt::OtherFocusReason);
    // The text is selected so that typing replaces it.
    m_editor->selectAll();
}

void CLocaleListCtrl::CloseEditor(bool commit)
{
    const int row = m_editor->Row();
    const int column = m_editor->Column();
    // Setting the cell to (-1, -1) marks the editor as closed, so a second CloseEditor(true)
    // writes nothing.
    if (commit && row >= 0 && row < rowCount() && column >= 1 && column < kColumns)
        item(row, column)->setText(m_editor->text());
    m_editor->SetCell(-1, -1);
    m_editor->hide();
}

void CLocaleListCtrl::MoveEditor(int direction)
{
    int row = m_editor->Row();
    int column = m_editor->Column();
    // Nothing happens when no cell is open or the table is empty.
    if (row < 0 || rowCount() == 0)
        return;
    CloseEditor(true);
    column += direction;
    // Moving with +1 from the last language column goes to column 1 of the next row, and from the
    // last row to the first. Moving with -1 from column 1 goes to the last column of the previous
    // row.
    if (column >= kColumns) {
        column = 1;
        row = (row + 1) % rowCount();
    } else if (column < 1) {
        column = kColumns - 1;
        row = (row - 1 + rowCount()) % rowCount();
    }
    EditCell(row, column);
}

void CLocaleListCtrl::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex hit = indexAt(event->position().toPoint());
    if (hit.isValid() && hit.column() >= 1) {
        if (event->button() == Qt::LeftButton) {
            // The base press runs first so that the clicked row becomes selected, and then the
            // editor opens on the cell.
            QTableWidget::mousePressEvent(event);
            EditCell(hit.row(), hit.column());
            return;
        }
        // Ctrl with a right click copies the clicked cell's text into every language column of its
        // row. An open editor is committed first so that its typed text is neither lost nor
        // skipped.
        if (event->button() == Qt::RightButton && (event->modifiers() & Qt::ControlModifier)) {
            if (m_editor->isVisible())
                CloseEditor(true);
            const QString text = item(hit.row(), hit.column())->text();
            for (int c = 1; c < kColumns; ++c)
                item(hit.row(), c)->setText(text);
            event->accept();
            return;
        }
    }
    // Clicks on the label column or outside the cells keep the default handling.
    QTableWidget::mousePressEvent(event);
}
