/*
 * Exercises the helpers of CDialogB directly on small hand-built dialogs. A CDialogB embedded as a
 * child widget must ignore Escape and accept while its top-level parent still closes. Context
 * menus are built from a menu template registered under a test id and move the list selection to
 * the item under the cursor. Other tests cover adding control items to menus, combo entries that
 * carry full 32-bit values, clamping an edit's number to a range, and a shared background picture
 * that stays aligned across nested children.
 */
#include "UiTest.h"

#include "ui/common/ControlId.h"
#include "ui/common/MenuTemplate.h"
#include "ui/controls/DialogB.h"
#include "ui/controls/MyButton.h"
#include "ui/controls/MyGroupBox.h"
#include "ui/controls/MyStaticControl.h"
#include "ui/shell/Background.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

namespace {

constexpr int kMenu = 9001;

void RegisterTestMenu()
{
    // Two popups: the first has ids 100 and 101 with a separator (id 0, no text) between them, the
    // second has id 200; popup index 0 selects the first.
    RegisterMenuTemplate(kMenu, {{QStringLiteral("Primo"), {{100, QStringLiteral("Apri")}, {0, {}}, {101, QStringLiteral("Elimina")}}},
                                 {QStringLiteral("Secondo"), {{200, QStringLiteral("Copia")}}}});
}

}  // namespace

class TestDialogB : public QObject {
    Q_OBJECT
private slots:
    void PageIgnoresEnterAndEscape()
    {
        CDialogB outer;
        auto* page = new CDialogB(&outer);
        // With this flag the page becomes a child widget, and as such Escape and accept() must
        // leave it open and emit no signals.
        page->setWindowFlags(Qt::Widget);  // embedded, as a tab page is
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        QSignalSpy pageRejected(page, &QDialog::rejected);
        QSignalSpy pageAccepted(page, &QDialog::accepted);
        QTest::keyClick(page, Qt::Key_Escape);
        page->accept();
        QCOMPARE(pageRejected.count(), 0);
        QCOMPARE(pageAccepted.count(), 0);
        QVERIFY(page->isVisible());

        QSignalSpy outerRejected(&outer, &QDialog::rejected);
        // The top-level dialog still closes on Escape.
        QTest::keyClick(&outer, Qt::Key_Escape);
        QCOMPARE(outerRejected.count(), 1);
        QVERIFY(!outer.isVisible());
    }

    void ListBoxContextMenuSelectsTheItemUnderTheCursor()
    {
        RegisterTestMenu();
        CDialogB dialog;
        auto* list = new QListWidget(&dialog);
        list->setGeometry(10, 10, 200, 150);
        for (int i = 0; i < 4; ++i)
            list->addItem(QStringLiteral("Voce %1").arg(i));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto global = [&](const QPoint& p) { return list->viewport()->mapToGlobal(p); };

        // The point is the centre of item 2, in global coordinates; the menu must select that row
        // and come from popup 0.
        QMenu* menu = dialog.ListBoxContextMenu(list, global(list->visualItemRect(list->item(2)).center()), kMenu, 0);
        QVERIFY(menu);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(menu->title(), QStringLiteral("Primo"));
        const auto actions = menu->actions();
        QCOMPARE(actions.size(), 3);
        QCOMPARE(MenuCommandId(actions[2]), 101);
        QVERIFY(actions[1]->isSeparator());

        // Below the items: the selection stays, the menu still comes.
        QVERIFY(dialog.ListBoxContextMenu(list, global(QPoint(5, list->viewport()->height() - 2)), kMenu, 1));
        QCOMPARE(list->currentRow(), 2);
        // Popup index 2 does not exist, so no menu is built.
        QVERIFY(!dialog.ListBoxContextMenu(list, global(QPoint(5, 5)), kMenu, 2));  // no such popup
        // A point outside the list gives no menu.
        QVERIFY(!dialog.ListBoxContextMenu(list, list->mapToGlobal(QPoint(-30, -30)), kMenu, 0));
    }

    void ListViewContextMenuLooksTwoPixelsUp()
    {
        RegisterTestMenu();
        CDialogB dialog;
        auto* tree = new QTreeWidget(&dialog);
        tree->setGeometry(0, 0, 200, 200);
        for (int i = 0; i < 3; ++i)
            new QTreeWidgetItem(tree, QStringList(QStringLiteral("Riga %1").arg(i)));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // One pixel into row 1 is still row 0 two pixels higher up.
        const QRect row1 = tree->visualItemRect(tree->topLevelItem(1));
        QVERIFY(dialog.ListViewContextMenu(tree, tree->viewport()->mapToGlobal(QPoint(10, row1.top() + 1)), kMenu, 0));
        QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
        QVERIFY(tree->topLevelItem(0)->isSelected());
    }

    void ControlItemsAndCombos()
    {
        CDialogB dialog;
        auto* button = new CMyButton(QStringLiteral("Nuovo club"), &dialog);
        SetControlId(button, 1044);
        QMenu menu;
        // The third argument sets whether the action is enabled; id 7 matches no child, so nothing
        // is added for it.
        dialog.AppendControlItem(&menu, 1044, false);
        dialog.AppendControlItem(&menu, 7, true);  // no such control
        QCOMPARE(menu.actions().size(), 1);
        QCOMPARE(menu.actions()[0]->text(), QStringLiteral("Nuovo club"));
        QCOMPARE(MenuCommandId(menu.actions()[0]), 1044);
        QVERIFY(!menu.actions()[0]->isEnabled());

        QComboBox combo;
        // An empty combo gives 0.
        QCOMPARE(CDialogB::ComboValue(&combo), 0u);
        CDialogB::AddComboString(&combo, QStringLiteral("Italia"), 0x05000000u);
        // A value with all 32 bits set round-trips, so entry values are kept as unsigned 32-bit
        // numbers.
        CDialogB::AddComboString(&combo, QStringLiteral("Francia"), 0xFFFFFFFFu);
        QVERIFY(CDialogB::SelectComboValue(&combo, 0xFFFFFFFFu));
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(CDialogB::ComboValue(&combo), 0xFFFFFFFFu);
        // A value not in the combo returns false and leaves the current selection alone.
        QVERIFY(!CDialogB::SelectComboValue(&combo, 3));
        QCOMPARE(combo.currentIndex(), 1);
    }

    void ClampEditToRange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<QString>("shown");
        QTest::newRow("inside") << "7" << 0 << 10 << "7";
        QTest::newRow("above") << "70" << 0 << 10 << "10";
        // With low 10 above high -5, the typed -70 comes out as -5, the high bound.
        QTest::newRow("reversed range") << "-70" << 10 << -5 << "-5";
        // Text that is not a number becomes the low bound.
        QTest::newRow("not a number") << "abc" << 3 << 10 << "3";
    }
    void ClampEditToRange()
    {
        QFETCH(QString, typed);
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(QString, shown);
        QLineEdit edit(typed);
        // The clamped value is both returned and written back into the edit.
        QCOMPARE(CDialogB::ClampEditToRange(&edit, low, high), shown.toInt());
        QCOMPARE(edit.text(), shown);
    }

    void BackgroundLinesUpAcrossChildren()
    {
        CDialogB dialog;
        dialog.resize(400, 300);
        auto* group = new CMyGroupBox(QString(), &dialog);
        group->setGeometry(37, 53, 250, 200);
        auto* label = new CMyStaticControl(QString(), group);
        label->setGeometry(21, 30, 120, 60);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The label sits at (21, 30) inside the group at (37, 53), so its origin is (-58, -83),
        // its offset in the window negated.
        QCOMPARE(BackgroundOrigin(label), -QPoint(37 + 21, 53 + 30));

        const QImage shot = dialog.grab().toImage();
        const QImage picture = SharedBackground().toImage();
        // The grab is taken in device pixels, so logical points are scaled by this ratio before
        // sampling.
        const qreal ratio = shot.devicePixelRatio();
        const int size = picture.width();
        // Points inside the dialog, the group box and the label all show the picture
        // at their window position.
        for (const QPoint p : {QPoint(5, 5), QPoint(100, 80), QPoint(37 + 21 + 50, 53 + 30 + 40), QPoint(390, 290)}) {
            const QRgb shown = shot.pixel(static_cast<int>(p.x() * ratio), static_cast<int>(p.y() * ratio));
            // The picture repeats from the window origin, using its width as the period on both
            // axes.
            QCOMPARE(QColor(shown), QColor(picture.pixel(p.x() % size, p.y() % size)));
        }
    }
};

KORA_UI_TEST(TestDialogB);
#include "test_dialog_b.moc"
