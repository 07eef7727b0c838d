/*
 * Tests CSelectColour, a combo box of colour items filled either from a tabbed table (the bundled
 * interface colours) or from a team colour list. They check the swap of red and blue between RGB
 * and the platform order, which item each fill selects, the per-item records and their external
 * index mapping. ShownSwatchColour reads a pixel back from a rendered image of the combo to check
 * the painted swatch.
 */
#include "UiTest.h"

#include "persistence/TabbedConfig.h"
#include "persistence/TextLists.h"
#include "ui/controls/SelectColour.h"

#include <QStyleOptionComboBox>
#include <QTest>

namespace {

// The interface colour table shipped with the sources, found through KORA_SOURCE_DIR.
const std::string kGuiColours = std::string(KORA_SOURCE_DIR) + "/data/install/database/GUIColors.txt";

// The colour painted in the middle of the swatch of the shown item.
QColor ShownSwatchColour(CSelectColour& combo, double across)
{
    // Renders the whole combo into an image and works out the swatch from the style's edit-field
    // rectangle: the test takes the swatch as the field inset by 2 pixels, a quarter of its width
    // minus 4 wide. across is a fraction of that width sampled at its vertical centre, so 0.25 and
    // 0.75 read the left and right halves.
    QImage image(combo.size(), QImage::Format_RGB32);
    combo.render(&image);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    // Set as non-editable, so the style gives the field rectangle of a plain drop-down.
    option.editable = false;
    const QRect field =
        combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    const QRect swatch(field.left() + 2, field.top() + 2, field.width() / 4 - 4, field.height() - 4);
    const int x = swatch.left() + static_cast<int>(swatch.width() * across);
    return QColor(image.pixel(x, swatch.center().y()));
}

}  // namespace

class TestSelectColour : public QObject {
    Q_OBJECT
private slots:
    void PlatformColourSwapsRedAndBlue()
    {
        // Only the outer bytes swap: 0xD01818 becomes 0x1818D0, and 0x123456 becomes 0x563412.
        QCOMPARE(CSelectColour::ToPlatformColour(0xD01818), 0x1818D0u);
        QCOMPARE(CSelectColour::ToPlatformColour(0x123456), 0x563412u);
        // The reverse: the low byte 0x12 of 0x563412 becomes the red component.
        QCOMPARE(CSelectColour::PlatformToQColor(0x563412), QColor(0x12, 0x34, 0x56));
    }

    void FillsFromTheBundledInterfaceColours()
    {
        CTabbedConfig table;
        QVERIFY(table.Load(kGuiColours));
        CSelectColour combo;
        // The last argument picks the item whose key is 2, here the third row, "Rosso", whose
        // record keeps both colours in platform order.
        combo.FillFromTable(table, 0, 1, 2);
        QCOMPARE(static_cast<size_t>(combo.count()), table.Count());
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(combo.currentText(), QStringLiteral("Rosso"));
        const CSelectColour::Record* red = combo.ItemRecord(2);
        QVERIFY(red);
        QCOMPARE(red->m_uIndex, 2u);
        QCOMPARE(red->m_uColour1, 0x1818D0u);
        QCOMPARE(red->m_uColour2, 0x0E0E7Cu);
        QCOMPARE(red->m_uKind, 1u);

        // No row has key 999, so nothing is selected and currentIndex is -1.
        combo.FillFromTable(table, 0, -1, 999);  // no such key: nothing selected
        QCOMPARE(combo.currentIndex(), -1);
        QCOMPARE(combo.ItemRecord(1)->m_uKind, 0u);
        // One past the last item gives a null record.
        QVERIFY(!combo.ItemRecord(combo.count()));
    }

    void TeamColoursWithOneOrTwoColours()
    {
        CTextList list;
        // Two lines with one colour and one line with two colours.
        QVERIFY(list.LoadMemory("Bianco\tFFFFFF\r\nRossonero\tFF0000\t000000\r\nBlu\t0000FF\r\n"));
        CSelectColour combo;
        combo.FillFromTeamColours(list, 1);
        QCOMPARE(combo.count(), 3);
        QCOMPARE(combo.currentIndex(), 1);
        // Items keep the list's order; here two colours give kind 1 and one colour gives kind 0.
        QCOMPARE(combo.ItemRecord(0)->m_uKind, 0u);
        QCOMPARE(combo.ItemRecord(1)->m_uKind, 1u);
        // Colours are stored in platform order: Rossonero's FF0000 becomes 0x0000FF and its 000000
        // gives 0; Blu's 0000FF becomes 0xFF0000.
        QCOMPARE(combo.ItemRecord(1)->m_uColour1, 0x0000FFu);
        QCOMPARE(combo.ItemRecord(1)->m_uColour2, 0u);
        QCOMPARE(combo.ItemRecord(2)->m_uColour1, 0xFF0000u);

        // Binds the item at position 2 to the outside index 40, which SelectIndex then finds.
        QVERIFY(combo.SetItemIndex(2, 40));
        QCOMPARE(combo.ItemIndex(2), 40);
        QVERIFY(combo.SelectIndex(40));
        QCOMPARE(combo.currentIndex(), 2);
        // Position 9 does not exist: binding fails and its index reads -1.
        QVERIFY(!combo.SetItemIndex(9, 1));
        QCOMPARE(combo.ItemIndex(9), -1);
    }

    void SwatchShowsTheColours()
    {
        CTextList list;
        QVERIFY(list.LoadMemory("Rossonero\tFF0000\t0000FF\r\nVerde\t00C000\r\n"));
        CSelectColour combo;
        combo.resize(240, 28);
        combo.FillFromTeamColours(list, 0);
        // A two-colour item paints the first colour on the left half and the second on the right,
        // in RGB again.
        QCOMPARE(ShownSwatchColour(combo, 0.25), QColor(255, 0, 0));
        QCOMPARE(ShownSwatchColour(combo, 0.75), QColor(0, 0, 255));
        combo.setCurrentIndex(1);
        QCOMPARE(ShownSwatchColour(combo, 0.25), QColor(0, 192, 0));
        // A one-colour item fills both halves.
        QCOMPARE(ShownSwatchColour(combo, 0.75), QColor(0, 192, 0));
        // Disabled, the swatch no longer shows the colour.
        combo.setEnabled(false);
        QVERIFY(ShownSwatchColour(combo, 0.5) != QColor(0, 192, 0));
    }
};

KORA_UI_TEST(TestSelectColour);
#include "test_select_colour.moc"
