/*
 * Tests CSpinEditCtrl, a line edit with a spin button that keeps a stored integer inside a range
 * and can show it with a fixed number of decimals, the stored value being the shown value times a
 * power of ten. GetValue reads the current text, while typed text becomes the stored value only
 * when the edit loses focus, which LeaveEdit sends by hand. Recorder keeps StoredValue at each
 * ISpinEditNotify callback, so tests can count how often and with what a change was reported.
 */
#include "UiTest.h"

#include "ui/common/ControlId.h"
#include "ui/controls/SpinEditCtrl.h"
#include "ui/controls/SpinEditNotify.h"

#include <QFocusEvent>
#include <QTest>
#include <QToolButton>

#include <vector>

namespace {

struct Recorder : ISpinEditNotify {
    std::vector<int> values;
    // Records the value already stored when the callback runs, not the text.
    void OnSpinEditChanged(CSpinEditCtrl* spinEdit) override { values.push_back(spinEdit->StoredValue()); }
};

// What the edit sees when the user tabs away from it.
void LeaveEdit(CSpinEditCtrl& edit)
{
    // The event is sent straight to the edit, so no window has to hold real focus.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&edit, &out);
}

void Type(CSpinEditCtrl& edit, const QString& text)
{
    // Selecting all first makes the typed text replace the old text instead of adding to it.
    edit.selectAll();
    QTest::keyClicks(&edit, text);
}

}  // namespace

class TestSpinEdit : public QObject {
    Q_OBJECT
private slots:
    void TypedValueIsClampedOnLeavingAndNotifiedOnce()
    {
        CSpinEditCtrl edit;
        Recorder rec;
        edit.SetIntRange(1, 5);
        edit.SetNotify(&rec);
        Type(edit, QStringLiteral("9"));
        // Typed "9" is outside 1..5, yet GetValue returns it until the edit is left.
        QCOMPARE(edit.GetValue(), 9);  // what is typed counts until it is taken
        LeaveEdit(edit);
        QCOMPARE(edit.text(), QStringLiteral("5"));
        QCOMPARE(edit.StoredValue(), 5);
        // Leaving clamps 9 to 5, shows it and reports once with 5; the spin button moves to 5 too.
        QCOMPARE(rec.values, std::vector<int>{5});
        QCOMPARE(edit.Spin()->Pos(), 5);
    }

    void DecimalsTakeCommaAndShowPoint()
    {
        CSpinEditCtrl edit;
        // Two decimals give a scale of 100, so the stored value 0 is shown as "0.00".
        edit.SetDecimalRange(0.0, 1.0, 2);
        QCOMPARE(edit.text(), QStringLiteral("0.00"));
        Type(edit, QStringLiteral("0,5"));
        LeaveEdit(edit);
        // The comma is read as a decimal point: 0,5 times 100 is stored as 50 and shown with a
        // point.
        QCOMPARE(edit.StoredValue(), 50);
        QCOMPARE(edit.text(), QStringLiteral("0.50"));
        // Typing the value it already has in another spelling still shows it plainly.
        Type(edit, QStringLiteral("0,50"));
        LeaveEdit(edit);
        QCOMPARE(edit.text(), QStringLiteral("0.50"));
    }

    void SetValueClampsShowsAndNotifies_data()
    {
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("inside") << 0 << 100 << 0 << 42 << 42 << "42";
        QTest::newRow("above") << 0 << 100 << 0 << 150 << 100 << "100";
        // A reversed range still clamps: with bounds 10 and -10, 50 becomes 10 and -50 becomes
        // -10.
        QTest::newRow("reversed range") << 10 << -10 << 0 << 50 << 10 << "10";
        QTest::newRow("reversed below") << 10 << -10 << 0 << -50 << -10 << "-10";
        // The decimal range is in shown units and the value in stored units: 0..20 with two
        // decimals holds 1205, shown as "12.05".
        QTest::newRow("decimals") << 0 << 20 << 2 << 1205 << 1205 << "12.05";
        QTest::newRow("negative decimals") << -5 << 5 << 1 << -25 << -25 << "-2.5";
    }
    void SetValueClampsShowsAndNotifies()
    {
        QFETCH(int, low);
        QFETCH(int, high);
        QFETCH(int, decimals);
        QFETCH(int, value);
        QFETCH(int, stored);
        QFETCH(QString, text);
        CSpinEditCtrl edit;
        if (decimals == 0)
            edit.SetIntRange(low, high);
        else
            edit.SetDecimalRange(low, high, decimals);
        Recorder rec;
        edit.SetNotify(&rec);
        edit.SetValue(value);
        QCOMPARE(edit.StoredValue(), stored);
        QCOMPARE(edit.text(), text);
        // One report for the first SetValue, including when it clamps.
        QCOMPARE(rec.values.size(), size_t(1));
        // Setting the same value again tells nobody.
        edit.SetValue(value == stored ? value : stored);
        QCOMPARE(rec.values.size(), size_t(1));
    }

    void NarrowingTheRangeReclampsTheValue()
    {
        CSpinEditCtrl edit;
        // Before any range is set, 80 is taken as it is.
        edit.SetValue(80);
        Recorder rec;
        edit.SetNotify(&rec);
        edit.SetIntRange(0, 50);
        QCOMPARE(edit.StoredValue(), 50);
        QCOMPARE(edit.text(), QStringLiteral("50"));
        // Narrowing the range below the stored value clamps it and reports once.
        QCOMPARE(rec.values, std::vector<int>{50});
        edit.SetIntRange(0, 60);  // nothing to clamp: nothing to tell
        QCOMPARE(rec.values.size(), size_t(1));
        // A negative number of decimals leaves the mode as it was.
        edit.SetDecimalRange(0, 100, 1);
        edit.SetDecimalRange(0, 100, -3);
        QCOMPARE(edit.Decimals(), 1);
        // The -3 call is ignored: one decimal and a scale of 10 remain.
        QCOMPARE(edit.Scale(), int64_t(10));
    }

    void SpinButtonAndArrowKeysStep()
    {
        CSpinEditCtrl edit;
        edit.SetIntRange(0, 3);
        // The spin button carries the control id kSpinId.
        QCOMPARE(ControlId(edit.Spin()), CSpinEditCtrl::kSpinId);
        edit.Spin()->UpButton()->click();
        QCOMPARE(edit.StoredValue(), 1);
        QTest::keyClick(&edit, Qt::Key_Up);
        QTest::keyClick(&edit, Qt::Key_Up);
        QTest::keyClick(&edit, Qt::Key_Up);
        // Up keys step too, and stop at the top of the range: 1, 2, 3, 3.
        QCOMPARE(edit.StoredValue(), 3);
        QCOMPARE(edit.text(), QStringLiteral("3"));
        edit.Spin()->DownButton()->click();
        QCOMPARE(edit.StoredValue(), 2);
        // The step starts from what is typed.
        Type(edit, QStringLiteral("1"));
        edit.Spin()->DownButton()->click();
        // The down step starts from the typed 1, not from the stored 2, and gives 0.
        QCOMPARE(edit.StoredValue(), 0);
    }

    void TextThatIsNoNumberReadsAsZeroThenClamps()
    {
        CSpinEditCtrl edit;
        edit.SetIntRange(5, 9);
        edit.SetValue(7);
        // setText puts in text no keystroke could type; GetValue reads it as 0.
        edit.setText(QStringLiteral("abc"));
        QCOMPARE(edit.GetValue(), 0);
        LeaveEdit(edit);
        // Leaving clamps that 0 up to the low end of 5..9.
        QCOMPARE(edit.StoredValue(), 5);
        QCOMPARE(edit.text(), QStringLiteral("5"));
        // Letters cannot be typed at all.
        Type(edit, QStringLiteral("x8"));
        // The typed x is refused and only the 8 gets in.
        QCOMPARE(edit.text(), QStringLiteral("8"));
    }

    void EnableAndShowCoverTheSpinButton()
    {
        // The host is shown, so isVisible reflects what Show does; Enable and Show also apply to
        // the spin button.
        QWidget host;
        auto* edit = new CSpinEditCtrl(&host);
        host.show();
        edit->Enable(false);
        QVERIFY(!edit->Spin()->isEnabled());
        edit->Enable(true);
        QVERIFY(edit->Spin()->isEnabled());
        edit->Show(false);
        QVERIFY(!edit->Spin()->isVisible());
    }
};

KORA_UI_TEST(TestSpinEdit);
#include "test_spin_edit.moc"
