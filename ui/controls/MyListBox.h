#pragma once

#include <QListWidget>

#include <array>

// A list whose item texts hold tab-separated columns, each drawn in its own
// rectangle with its own alignment. Right clicks (and, when switched on, left
// clicks) go to the parent window, so dialogs open menus from their own handler.
// A click below the last row leaves the selection alone.
class CMyListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kMaxColumns = 100;

    // Column format flags, carried above the low 12 bits of a left edge or width.
    enum ColumnFlag : int {
        COL_LEFT = 0x0000,
        COL_CENTER = 0x1000,
        COL_RIGHT = 0x2000,
    };

    struct Column {
        int m_iLeft = 0;
        int m_iRight = 500;
        int m_iFlags = 0;  // COL_* without the shift
    };

    explicit CMyListBox(QWidget* parent = nullptr);
    ~CMyListBox() override;

    // Edges and widths in dialog units (low 12 bits) with COL_* flags above them.
    // A width of 0 runs to the next column's left edge, or to the right edge of
    // the list when the next column starts at the same place or there is none.
    void SetColumns(int count, const int* lefts, const int* widths);
    // The same in pixels, for windows that place the columns under their own headers.
    void SetColumnsInPixels(int count, const int* lefts, const int* widths);
    void SetForwardLeftClick(bool on) { m_bForwardLeftClick = on; }
    bool ForwardLeftClick() const { return m_bForwardLeftClick; }

    int ColumnCount() const { return m_iColumns; }
    // Pixel rectangle edges of a column (defaults for columns never set).
    const Column& ColumnAt(int index) const;
    // Item height: the height of "A" in the list's font, measured once.
    int ItemHeight() const;

    // Dialog units to pixels in the parent's font (4 units per average character).
    int DialogUnitsToPixels(int units) const;

    // Makes the row the first one shown, even near the end of the list, where the
    // scroll range is widened for it until the list is cleared.
    void ScrollRowToTop(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;

private:
    friend class CMyListBoxDelegate;
    void StoreColumns(int count, const int* lefts, const int* widths, bool dialogUnits);
    void ResolveWidths();

    std::array<Column, kMaxColumns> m_columns{};
    std::array<int, kMaxColumns> m_widths{};  // as given, in pixels; 0 = open
    int m_iColumns = 0;
    mutable int m_iItemHeight = -1;
    bool m_bForwardLeftClick = false;
    // The row the scroll range reaches at least (-1: as far as the rows need).
    int m_iTopRowReach = -1;
    QMetaObject::Connection m_resetConnection;
};
