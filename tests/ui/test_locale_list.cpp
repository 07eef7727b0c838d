/*
 * Tests the locale table: a label column followed by five language columns. Rows are added by text
 * or by string-table id, each with a maximum length, and texts are set and read as std::string by
 * row key and language. One cell editor commits its text on focus loss, when another cell opens
 * and on Tab; Ctrl with a right click copies a cell to every language. Language lang is table
 * column lang+1, so SetText(key, 4, ...) lands in column 5 and the editor at column 2 shows
 * language 1.
 */
#include "UiTest.h"

#include "ui/controls/LocaleListCtrl.h"
#include "ui/controls/LocaleListEdit.h"

#include <QHeaderView>
#include <QTest>

namespace {

// Needs the item at row and column to exist and the table to be laid out.
QPoint CellCentre(CLocaleListCtrl& list, int row, int column)
{
    return list.visualItemRect(list.item(row, column)).center();
}

// Three rows with a text in every language cell: "r<row>l<language>".
void Fill(CLocaleListCtrl& list)
{
    for (int r = 0; r < 3; ++r) {
        // On an empty table the keys come back as 0, 1 and 2, equal to the row indices that
        // CellCentre and item() use; 29 is each row's maximum text length.
        const int key = list.AddRow(QStringLiteral("Riga %1").arg(r), 29);
        for (int lang = 0; lang < 5; ++lang)
            list.SetText(key, lang, "r" + std::to_string(r) + "l" + std::to_string(lang));
    }
}

}  // namespace

class TestLocaleList : public QObject {
    Q_OBJECT
private slots:
    void HeadersAndRows()
    {
        CLocaleListCtrl list;
        const QStringList expected{"Nome", "Tedesco", "Inglese", "Francese", "Spagnolo", "Italiano"};
        for (int c = 0; c < 6; ++c)
            QCOMPARE(list.horizontalHeaderItem(c)->text(), expected[c]);
        // The header sections are not clickable.
        QVERIFY(!list.horizontalHeader()->sectionsClickable());

        QCOMPARE(list.AddRow(848, 29), 0);  // a string-table label
        QCOMPARE(list.item(0, 0)->text(), QStringLiteral("Nome"));
        // An empty label is rejected with -1 and takes no key.
        QCOMPARE(list.AddRow(QString(), 29), -1);
        QCOMPARE(list.AddRow(999999, 29), -1);  // no such string: an empty label
        // Gets key 1 because the rejected rows took no key.
        QCOMPARE(list.AddRow(QStringLiteral("Citt\u00E0"), 10), 1);
        QCOMPARE(list.MaxLength(1), 10);

        // The byte E0 shows as à in the cell, and GetText gives the same byte back.
        list.SetText(1, 4, "Citt\xE0");
        QCOMPARE(list.item(1, 5)->text(), QStringLiteral(u"Citt\u00E0"));
        QCOMPARE(list.GetText(1, 4), std::string("Citt\xE0"));
        // Keys and languages that do not exist do nothing.
        list.SetText(7, 0, "x");
        // Language 5 is one past the five languages.
        list.SetText(1, 5, "x");
        list.SetText(1, -1, "x");
        QCOMPARE(list.GetText(7, 0), std::string());
        QCOMPARE(list.GetText(1, 5), std::string());

        // ClearTexts empties the language cells but keeps the rows; DeleteAllRows then removes the
        // rows.
        list.ClearTexts();
        QCOMPARE(list.GetText(1, 4), std::string());
        QCOMPARE(list.rowCount(), 2);
        list.DeleteAllRows();
        QCOMPARE(list.rowCount(), 0);
        QCOMPARE(list.AddRow(QStringLiteral("again"), 5), 0);  // keys are free again
    }

    void FiveHundredTwelveRowsAtMost()
    {
        CLocaleListCtrl list;
        // Each add up to kMaxRows returns its index as its key.
        for (int i = 0; i < CLocaleListCtrl::kMaxRows; ++i)
            QCOMPARE(list.AddRow(QStringLiteral("r"), 3), i);
        QCOMPARE(list.AddRow(QStringLiteral("one too many"), 3), -1);
        QCOMPARE(list.rowCount(), CLocaleListCtrl::kMaxRows);
    }

    void ClickEditsCellAndLeavingCommits()
    {
        CLocaleListCtrl list;
        list.resize(700, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Filled after show, so the cell positions come from a laid-out table.
        Fill(list);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(list, 1, 2));
        CLocaleListEdit* editor = list.Editor();
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->Row(), 1);
        QCOMPARE(editor->Column(), 2);
        // Named as the cell it edits, for screen readers.
        QCOMPARE(editor->accessibleName(), QStringLiteral("Riga 1 (Inglese)"));
        QCOMPARE(editor->text(), QStringLiteral("r1l1"));
        // The whole text is selected when the editor opens, so typing replaces it.
        QCOMPARE(editor->selectedText(), QStringLiteral("r1l1"));
        // The row's AddRow limit of 29 becomes the editor's maximum length.
        QCOMPARE(editor->maxLength(), 29);
        TypeText(editor, QStringLiteral(u"Londra \u6771"));  // the last one cannot be stored
        QFocusEvent out(QEvent::FocusOut);
        // The focus-out event is sent straight to the editor, which must close and commit.
        QCoreApplication::sendEvent(editor, &out);
        QVERIFY(!editor->isVisible());
        // Language 1 is the column 2 that was edited; only the character that cannot be stored is
        // dropped, leaving "Londra ".
        QCOMPARE(list.GetText(1, 1), std::string("Londra "));
        // Opening another cell keeps what was typed into the open one.
        list.EditCell(0, 1);
        TypeText(editor, QStringLiteral("Roma"));
        list.EditCell(2, 3);
        QCOMPARE(list.GetText(0, 0), std::string("Roma"));
        QCOMPARE(editor->Row(), 2);
        QCOMPARE(editor->accessibleName(), QStringLiteral("Riga 2 (Francese)"));
        list.CloseEditor(false);
        // The label column is not edited.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, CellCentre(list, 0, 0));
        QVERIFY(!editor->isVisible());
    }

    void TabWalksTheLanguageCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColumn");
        // Tab after Italiano (column 5) wraps to German (column 1) of the next row, and after the
        // last row to row 0; Backtab walks the same cells in reverse.
        QTest::newRow("next cell") << 0 << 1 << false << 0 << 2;
        QTest::newRow("after Italian") << 0 << 5 << false << 1 << 1;
        QTest::newRow("after the last row") << 2 << 5 << false << 0 << 1;
        QTest::newRow("back") << 1 << 3 << true << 1 << 2;
        QTest::newRow("before German") << 1 << 1 << true << 0 << 5;
        QTest::newRow("before the first row") << 0 << 1 << true << 2 << 5;
    }
    void TabWalksTheLanguageCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(bool, back);
        QFETCH(int, toRow);
        QFETCH(int, toColumn);
        CLocaleListCtrl list;
        list.resize(700, 300);
        Fill(list);
        // The editor works without the table being shown.
        list.EditCell(row, column);
        QTest::keyClicks(list.Editor(), QStringLiteral("typed"));
        if (back)
            QTest::keyClick(list.Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(list.Editor(), Qt::Key_Tab);
        QCOMPARE(list.item(row, column)->text(), QStringLiteral("typed"));  // committed on the way
        QCOMPARE(list.Editor()->Row(), toRow);
        QCOMPARE(list.Editor()->Column(), toColumn);
        QCOMPARE(list.Editor()->text(), list.item(toRow, toColumn)->text());
    }

    void CtrlRightClickCopiesToEveryLanguage()
    {
        CLocaleListCtrl list;
        list.resize(700, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        Fill(list);
        // A Ctrl right click on row 2's Italiano cell copies "r2l4" into all five of that row's
        // languages.
        QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::ControlModifier, CellCentre(list, 2, 5));
        for (int lang = 0; lang < 5; ++lang)
            QCOMPARE(list.GetText(2, lang), std::string("r2l4"));
        QCOMPARE(list.GetText(1, 0), std::string("r1l0"));  // other rows untouched
        // Without Ctrl a right click copies nothing.
        QTest::mouseClick(list.viewport(), Qt::RightButton, {}, CellCentre(list, 1, 1));
        QCOMPARE(list.GetText(1, 4), std::string("r1l4"));
    }
};

KORA_UI_TEST(TestLocaleList);
#include "test_locale_list.moc"
