#pragma once

#include "ui/controls/MySpin.h"

#include <QLineEdit>

#include <cstdint>

class ISpinEditNotify;

// The spin button a CSpinEditCtrl owns.
class CPrivateEditSpinCtrlSpin : public CMySpin {
    Q_OBJECT
public:
    using CMySpin::CMySpin;
};

// A numeric edit with its own spin button, in whole numbers or with a fixed number
// of decimals. The value is an integer: with 2 decimals 1205 stands for 12.05.
// Typed text is taken when the edit loses the focus: clamped, reformatted, notified.
class CSpinEditCtrl : public QLineEdit {
    Q_OBJECT
public:
    static constexpr int kSpinId = 30004;
    static constexpr int kMaxDecimals = 9;

    explicit CSpinEditCtrl(QWidget* parent = nullptr);

    void SetIntRange(int low, int high);
    // Minimum and maximum as real numbers; a negative number of decimals is ignored.
    void SetDecimalRange(double low, double high, int decimals);
    void SetValue(int value);
    // Reads the edit's text (not the stored value): what the user typed counts.
    int GetValue() const;
    int StoredValue() const { return m_iValue; }
    void SetNotify(ISpinEditNotify* notify) { m_notify = notify; }

    // Both act on the edit and its spin button together.
    void Enable(bool on) { setEnabled(on); }
    void Show(bool on) { setVisible(on); }

    int Low() const { return m_iLow; }
    int High() const { return m_iHigh; }
    int Decimals() const { return m_iDecimals; }
    int64_t Scale() const { return m_iScale; }
    CPrivateEditSpinCtrlSpin* Spin() const { return m_spin; }

signals:
    void ValueChanged(int value);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Clamps, shows, stores and notifies; force re-applies an unchanged value.
    void Apply(int value, bool force);
    void Display();
    void StepBy(int delta);

    CPrivateEditSpinCtrlSpin* m_spin;
    ISpinEditNotify* m_notify = nullptr;
    int m_iValue = 0;
    int m_iLow = 0;
    int m_iHigh = 100;
    int m_iDecimals = 0;
    int64_t m_iScale = 1;
};
