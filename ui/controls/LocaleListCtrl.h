#pragma once

#include <QTableWidget>

#include <string>
#include <string_view>

class CLocaleListEdit;

// A grid of texts in the five database languages: one row per text, column 0 the
// row's label, columns 1..5 German, English, French, Spanish, Italian. A click on a
// language cell edits it in place; Tab and Shift+Tab walk the cells; Ctrl with a
// right click copies a cell's text into the row's five languages.
class CLocaleListCtrl : public QTableWidget {
    Q_OBJECT
public:
    static constexpr int kMaxRows = 512;

    explicit CLocaleListCtrl(QWidget* parent = nullptr);
    ~CLocaleListCtrl() override;

    // A row labelled with the string-table text; returns its key (0..511), or -1
    // for an empty label or when every key is taken.
    int AddRow(int labelStringId, int maxLength);
    int AddRow(const QString& label, int maxLength);
    // Texts are Windows-1252 bytes. A key no row has or a language outside 0..4
    // does nothing (and reads as empty).
    void SetText(int rowKey, int language, std::string_view text);
    std::string GetText(int rowKey, int language) const;
    void ClearTexts();
    void DeleteAllRows();

    // The row showing that key, -1 when none.
    int RowOfKey(int rowKey) const;
    int MaxLength(int rowKey) const;

    // Opens the inline editor over a language cell (column 1..5).
    void EditCell(int row, int column);
    CLocaleListEdit* Editor() const { return m_editor; }

    // Editor side.
    void MoveEditor(int direction);
    void CloseEditor(bool commit);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOutColumns();

    CLocaleListEdit* m_editor;
    bool m_used[kMaxRows] = {};
};
