/*
 * Tests for two list widgets, each hosted alone or in a recording dialog. For the list box they
 * cover dialog-unit columns, row height, scrolling a row to the top, and which clicks go to the
 * parent. For the tree-style list control they cover column insertion, item data, drag-and-drop
 * within and between lists, a drop handler, cancelling with Escape and forwarding clicks to the
 * dialog. CRecordingDialog stores each press that reaches it and each OnListClicked call, so a
 * test can see what a list passed up. The helpers read the first column back as text and find row
 * centres, which only mean something once the window is shown and exposed, so most tests wait for
 * that before clicking.
 */
#include "UiTest.h"

#include "ui/common/ControlId.h"
#include "ui/common/PrivateMessages.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/ListCtrlEx.h"
#include "ui/controls/MyListBox.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QHBoxLayout>
#include <QTest>

#include <vector>

namespace {

// A dialog that keeps what its controls send it.
class CRecordingDialog : public CDialogB {
public:
    // One mouse press that reached the dialog itself, with the position in dialog coordinates.
    struct Press {
        Qt::MouseButton button;
        QPoint at;
    };
    // One OnListClicked report; item is -1 when the click hit no row, as ForwardModeTellsTheDialog
    // expects.
    struct Click {
        int control, item, subItem;
    };
    std::vector<Press> presses;
    std::vector<Click> clicks;

    // Only records, so tests can compare the control id, row and column the list reported.
    void OnListClicked(int controlId, int item, int subItem) override { clicks.push_back({controlId, item, subItem}); }

protected:
    // The tests count these presses to tell a press the list passed on from one it handled itself.
    void mousePressEvent(QMouseEvent* event) override
    {
        presses.push_back({event->button(), event->position().toPoint()});
    }
};

// Reads column 0 of every top-level row in order; tests join the result so that a row order
// compares as one string such as "BCAD".
QStringList Texts(const CListCtrlEx& list)
{
    QStringList out;
    for (int i = 0; i < list.topLevelItemCount(); ++i)
        out << list.topLevelItem(i)->text(0);
    return out;
}

// Centre of the row in viewport coordinates, the frame that QTest mouse events on viewport() use;
// it is only valid once the list is laid out.
QPoint RowCentre(CListCtrlEx& list, int row)
{
    return list.visualItemRect(list.topLevelItem(row)).center();
}

// Appends rows "Item 0" to "Item rows-1"; zero rows adds nothing.
void Fill(CMyListBox& list, int rows)
{
    for (int i = 0; i < rows; ++i)
        list.addItem(QStringLiteral("Item %1").arg(i));
}

// A list of 150 pixels' width in the dialog, filled with rows.
CMyListBox* AddList(CRecordingDialog& dialog, int height, int rows)
{
    // Parented to the dialog, so the dialog deletes it.
    auto* list = new CMyListBox(&dialog);
    list->setGeometry(10, 10, 150, height);
    Fill(*list, rows);
    return list;
}

}  // namespace

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void ColumnsFromDialogUnits()
    {
        CRecordingDialog dialog;
        auto* list = new CMyListBox(&dialog);
        list->setGeometry(10, 10, 400, 200);
        // DialogUnitsToPixels follows the list's font, so the expected edges below are computed
        // through it rather than written as fixed pixels.
        const int unit = list->DialogUnitsToPixels(4);  // one average character
        QVERIFY(unit > 0);
        // The third left edge carries COL_RIGHT in its high bits; the test expects SetColumns to
        // keep it as m_iFlags shifted down by 12.
        const int lefts[] = {0, 40, 80 | CMyListBox::COL_RIGHT, 80};
        // Only column 1 has a width; the zero widths exercise the derived right edges.
        const int widths[] = {0, 20, 0, 0};
        list->SetColumns(4, lefts, widths);
        QCOMPARE(list->ColumnCount(), 4);
        // Width 0 runs to the next left edge ...
        QCOMPARE(list->ColumnAt(0).m_iLeft, 0);
        // Column 0 has left 0 and width 0, and the next left edge is 40, so its right edge is the
        // pixel value of 40 units.
        QCOMPARE(list->ColumnAt(0).m_iRight, list->DialogUnitsToPixels(40));
        // Left 40 plus width 20 are each converted separately, so the expectation rounds the same
        // way SetColumns is expected to.
        QCOMPARE(list->ColumnAt(1).m_iRight, list->DialogUnitsToPixels(40) + list->DialogUnitsToPixels(20));
        // ... or to the list's right edge when the next column starts at the same place.
        QCOMPARE(list->ColumnAt(2).m_iRight, list->viewport()->width());
        // Column 2's right edge is the viewport width because column 3 starts at the same place,
        // 80.
        QCOMPARE(list->ColumnAt(2).m_iFlags, CMyListBox::COL_RIGHT >> 12);
        // Column 3 is the last one, so with width 0 it also runs to the viewport's right edge.
        QCOMPARE(list->ColumnAt(3).m_iRight, list->viewport()->width());
        // Columns never set keep their defaults.
        QCOMPARE(list->ColumnAt(4).m_iLeft, 0);
        // Index 4 lies past the four columns set; its default right edge is 500 even though the
        // list is 400 pixels wide.
        QCOMPARE(list->ColumnAt(4).m_iRight, 500);
    }

    void ItemHeightIsTheHeightOfA()
    {
        CMyListBox list;
        list.addItem(QStringLiteral("one\ttwo"));
        // The expected height is the bounding box of "A" in the list's font, so a tab in the row's
        // text must not change it.
        const int expected = QFontMetrics(list.font()).boundingRect(QStringLiteral("A")).height();
        QCOMPARE(list.ItemHeight(), expected);
        // The laid-out row must use the same height that ItemHeight reports.
        QCOMPARE(list.visualItemRect(list.item(0)).height(), expected);
    }

    void RowsFillTheShownWidth()
    {
        CRecordingDialog dialog;
        // 30 rows in a 100-pixel list force the vertical scroll bar, which is checked next.
        CMyListBox* list = AddList(dialog, 100, 30);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(list->verticalScrollBar()->isVisible());
        // The focus frame is drawn round the row: its right side must be in view.
        QCOMPARE(list->visualItemRect(list->item(0)).width(), list->viewport()->width());
    }

    void AnyRowCanBeScrolledToTheTop()
    {
        CRecordingDialog dialog;
        // Starts at height 0; the next step makes room for exactly ten rows plus the frame on both
        // sides.
        CMyListBox* list = AddList(dialog, 0, 30);
        // Ten whole rows in view.
        list->resize(list->width(), 10 * list->ItemHeight() + 2 * list->frameWidth());
        // Before the list is shown, as a window does while it starts.
        list->ScrollRowToTop(27);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Row 27 is at the top although only two rows follow it, past the top row 20 that ten
        // visible rows would normally allow. So ScrollRowToTop must widen the range, and the
        // request made before show must survive the first layout.
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 27);
        // The middle row, the last row, and then the first row, so the view also scrolls back up
        // from the widened range.
        for (int row : {5, 29, 0}) {
            list->ScrollRowToTop(row);
            QCOMPARE(list->indexAt(QPoint(1, 1)).row(), row);
        }
        // A new filling scrolls no further than its rows need.
        list->clear();
        Fill(*list, 30);
        list->scrollToBottom();
        // 30 rows less the 10 in view gives 20: the range widened for rows 27 and 29 does not
        // carry over to the new filling.
        QCOMPARE(list->verticalScrollBar()->maximum(), 20);
        QCOMPARE(list->indexAt(QPoint(1, 1)).row(), 20);
    }

    void ClicksGoToTheParent()
    {
        CRecordingDialog dialog;
        auto* list = new CMyListBox(&dialog);
        // Offset from the dialog's origin, so mapTo(&dialog, at) differs from at and a press
        // reported in the wrong coordinates would fail.
        list->setGeometry(20, 30, 200, 100);
        for (int i = 0; i < 5; ++i)
            list->addItem(QStringLiteral("Item %1").arg(i));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint at = list->visualItemRect(list->item(2)).center();

        // A right press is expected to reach the dialog, with its position mapped into dialog
        // coordinates.
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
        QCOMPARE(dialog.presses.size(), size_t(1));
        QCOMPARE(dialog.presses[0].button, Qt::RightButton);
        QCOMPARE(dialog.presses[0].at, list->viewport()->mapTo(&dialog, at));

        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(dialog.presses.size(), size_t(1));  // the list handles it itself
        QCOMPARE(list->currentRow(), 2);

        // With forwarding on, a left click also goes to the dialog, and the list does not move its
        // current row to 4.
        list->SetForwardLeftClick(true);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(4)).center());
        QCOMPARE(dialog.presses.size(), size_t(2));
        QCOMPARE(dialog.presses[1].button, Qt::LeftButton);
        QCOMPARE(list->currentRow(), 2);  // not handled by the list
    }
};

class TestListCtrlEx : public QObject {
    Q_OBJECT
private slots:
    void ColumnWidthIsTextPlusFifteen()
    {
        CListCtrlEx list;
        // AddColumn returns the index the column was inserted at.
        QCOMPARE(list.AddColumn(QStringLiteral("Nome"), 0), 0);
        QCOMPARE(list.AddColumn(QStringLiteral("Ruolo"), 1), 1);
        // Inserting at index 1 pushes "Ruolo" to column 2, as the next two checks show.
        QCOMPARE(list.AddColumn(QStringLiteral("Et\u00E0"), 1), 1);
        QCOMPARE(list.headerItem()->text(1), QStringLiteral("Et\u00E0"));
        QCOMPARE(list.headerItem()->text(2), QStringLiteral("Ruolo"));
        // The width is the header font's advance of the text plus 15 pixels.
        QCOMPARE(list.columnWidth(0), list.header()->fontMetrics().horizontalAdvance(QStringLiteral("Nome")) + 15);
        // Two texts for three columns is accepted; the return value is the new row and 77 is kept
        // as its data.
        QCOMPARE(list.AddItem({QStringLiteral("Rossi"), QStringLiteral("30")}, 77), 0);
        QCOMPARE(list.ItemData(0), qulonglong(77));
        // A row that does not exist reads as data 0.
        QCOMPARE(list.ItemData(5), qulonglong(0));
    }

    void ClickModeNoneSelectsNothing()
    {
        CListCtrlEx list;
        list.AddColumn(QStringLiteral("Nome"), 0);
        for (const char* name : {"A", "B", "C"})
            list.AddItem({QString::fromLatin1(name)});
        list.resize(200, 200);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // SetClickMode is never called, so the list's initial mode must leave a click on row 1
        // without any selection.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 1));
        QVERIFY(list.selectedItems().isEmpty());
    }

    void DragMovesTheRow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");  // -1: released below the rows
        QTest::addColumn<QString>("order");
        // The row is removed and then inserted at the target's index: removing A leaves BCD,
        // inserting at 2 gives BCAD; removing D leaves ABC, inserting at 1 gives ADBC; with no
        // target, B goes to the end, giving ACDB.
        QTest::newRow("down") << 0 << 2 << "BCAD";
        QTest::newRow("up") << 3 << 1 << "ADBC";
        QTest::newRow("onto itself") << 1 << 1 << "ABCD";
        QTest::newRow("no target appends") << 1 << -1 << "ACDB";
    }
    void DragMovesTheRow()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        CListCtrlEx list;
        list.AddColumn(QStringLiteral("Nome"), 0);
        for (const char* name : {"A", "B", "C", "D"})
            list.AddItem({QString::fromLatin1(name)}, static_cast<qulonglong>(name[0]));
        list.SetClickMode(CListCtrlEx::CLICK_DRAG);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Five pixels above the bottom of a 300-pixel list holding four rows is below every row,
        // so no row is hit.
        const QPoint target = to < 0 ? QPoint(20, list.viewport()->height() - 5) : RowCentre(list, to);

        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, RowCentre(list, from));
        // The press alone starts the drag, before any move.
        QVERIFY(list.Dragging());
        QTest::mouseMove(list.viewport(), target);
        // DropTarget is the row under the cursor, or -1 below the rows.
        QCOMPARE(list.DropTarget(), to);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, target);
        QVERIFY(!list.Dragging());
        QCOMPARE(Texts(list).join(QString()), order);
        // The row keeps its data and is not selected.
        const int moved = order.indexOf(QChar(QLatin1Char('A' + from)));
        QCOMPARE(list.ItemData(moved), qulonglong('A' + from));
        QVERIFY(list.selectedItems().isEmpty());
        // A default brush means the drop highlight was removed.
        QVERIFY(list.topLevelItem(moved)->background(0) == QBrush());
    }

    // A drag ends in whichever list of the window is under the cursor; the mouse
    // stays with the list the drag started in, as it does while a button is held.
    void DragDropsIntoTheListUnderTheCursor_data()
    {
        QTest::addColumn<int>("where");  // 0 on row 1 of the other list, 1 below its rows, 2 outside both
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        // B from row 1 of the left list dropped on row 1 of the right list gives XBY, below its
        // rows gives XYB, and outside both lists nothing moves.
        QTest::newRow("onto a row") << 0 << "AC" << "XBY";
        QTest::newRow("below the rows") << 1 << "AC" << "XYB";
        QTest::newRow("outside every list") << 2 << "ABC" << "XY";
    }
    void DragDropsIntoTheListUnderTheCursor()
    {
        QFETCH(int, where);
        QFETCH(QString, left);
        QFETCH(QString, right);
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* a = new CListCtrlEx(&window);
        auto* b = new CListCtrlEx(&window);
        // Each row's data is its letter's code, checked on the right list after the drop so a row
        // carried across keeps its data.
        for (auto [list, names] : {std::pair{a, "ABC"}, std::pair{b, "XY"}}) {
            list->AddColumn(QStringLiteral("Nome"), 0);
            for (const char* n = names; *n; ++n)
                list->AddItem({QString(QLatin1Char(*n))}, static_cast<qulonglong>(*n));
            list->SetClickMode(CListCtrlEx::CLICK_DRAG);
            layout->addWidget(list);
        }
        // The spacing leaves empty window area to the right for the drop outside both lists.
        layout->addSpacing(80);
        window.resize(500, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QPoint global;
        if (where == 0)
            global = b->viewport()->mapToGlobal(RowCentre(*b, 1));
        else if (where == 1)
            global = b->viewport()->mapToGlobal(QPoint(20, b->viewport()->height() - 5));
        else
            global = window.mapToGlobal(QPoint(window.width() - 20, window.height() / 2));
        // Positions are mapped into the left list's viewport because every event goes to that
        // list, as it would while a button is held.
        const QPoint at = a->viewport()->mapFromGlobal(global);
        QTest::mousePress(a->viewport(), Qt::LeftButton, {}, RowCentre(*a, 1));
        QTest::mouseMove(a->viewport(), at);
        // DropList names the list under the cursor, or null outside both.
        QCOMPARE(a->DropList(), where == 2 ? nullptr : b);
        QCOMPARE(b->DropTarget(), where == 0 ? 1 : -1);
        // The hovered target row is highlighted while the drag lasts.
        if (where == 0)
            QVERIFY(b->topLevelItem(1)->background(0) != QBrush());
        QTest::mouseRelease(a->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(Texts(*a).join(QString()), left);
        QCOMPARE(Texts(*b).join(QString()), right);
        // After the drop, every row's data still matches its text and no highlight remains.
        for (int i = 0; i < b->topLevelItemCount(); ++i) {
            QCOMPARE(b->ItemData(i), qulonglong(b->topLevelItem(i)->text(0).at(0).unicode()));
            QVERIFY(b->topLevelItem(i)->background(0) == QBrush());
        }
    }

    void ADropHandlerDecidesWhatADropDoes()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        auto* a = new CListCtrlEx(&window);
        auto* b = new CListCtrlEx(&window);
        for (CListCtrlEx* list : {a, b}) {
            list->AddColumn(QStringLiteral("Nome"), 0);
            list->AddItem({QStringLiteral("P")});
            list->AddItem({QStringLiteral("Q")});
            list->SetClickMode(CListCtrlEx::CLICK_DRAG);
            layout->addWidget(list);
        }
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CListCtrlEx* seenTarget = nullptr;
        // Starts at -2 so that a reported -1, meaning no target, differs from a handler that was
        // never called.
        int seenFrom = -2, seenTo = -2;
        // With a handler set, the handler, not the list, decides what the drop does.
        a->SetDropHandler([&](CListCtrlEx* target, int from, int to) {
            seenTarget = target;
            seenFrom = from;
            seenTo = to;
        });
        // Row 0 of the right list, mapped into the left list's viewport.
        const QPoint at = a->viewport()->mapFromGlobal(b->viewport()->mapToGlobal(RowCentre(*b, 0)));
        QTest::mousePress(a->viewport(), Qt::LeftButton, {}, RowCentre(*a, 1));
        QTest::mouseMove(a->viewport(), at);
        QTest::mouseRelease(a->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(seenTarget, b);
        QCOMPARE(seenFrom, 1);
        QCOMPARE(seenTo, 0);
        // The handler moved nothing, so nothing moved.
        QCOMPARE(a->topLevelItemCount(), 2);
        QCOMPARE(b->topLevelItemCount(), 2);
    }

    void EscapeCancelsADrag()
    {
        CListCtrlEx list;
        list.AddColumn(QStringLiteral("Nome"), 0);
        for (const char* name : {"A", "B", "C"})
            list.AddItem({QString::fromLatin1(name)});
        list.SetClickMode(CListCtrlEx::CLICK_DRAG);
        list.resize(200, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QTest::mousePress(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 0));
        QTest::mouseMove(list.viewport(), RowCentre(list, 2));
        // Escape goes to the list itself, not its viewport, and ends the drag; the release that
        // follows must not drop.
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(!list.Dragging());
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, RowCentre(list, 2));
        QCOMPARE(Texts(list).join(QString()), QStringLiteral("ABC"));
    }

    void ForwardModeTellsTheDialog()
    {
        CRecordingDialog dialog;
        auto* list = new CListCtrlEx(&dialog);
        // The id that SetControlId sets is the one expected in the dialog's click report.
        SetControlId(list, 1234);
        list->AddColumn(QStringLiteral("Nome"), 0);
        list->AddColumn(QStringLiteral("Ruolo"), 1);
        list->AddItem({QStringLiteral("Rossi"), QStringLiteral("P")});
        list->AddItem({QStringLiteral("Bianchi"), QStringLiteral("D")});
        list->SetClickMode(CListCtrlEx::CLICK_FORWARD);
        list->setGeometry(0, 0, 300, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Row 1, column 1: the cell holding "D".
        const QRect cell = list->visualRect(list->model()->index(1, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(dialog.clicks.size(), size_t(1));
        QCOMPARE(dialog.clicks[0].control, 1234);
        QCOMPARE(dialog.clicks[0].item, 1);
        QCOMPARE(dialog.clicks[0].subItem, 1);
        // A point near the bottom left lies below both rows, so the reported item is -1.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(dialog.clicks.size(), size_t(2));
        QCOMPARE(dialog.clicks[1].item, -1);
    }
};

KORA_UI_TEST(TestListBox);
KORA_UI_TEST(TestListCtrlEx);
#include "test_lists.moc"
