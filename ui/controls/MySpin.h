#pragma once

#include <QWidget>

#include <cstdint>

class QToolButton;

// A spin button on its own: two arrows, a range and a position. A click moves the
// position by one step within the range and reports the step.
class CMySpin : public QWidget {
    Q_OBJECT
public:
    explicit CMySpin(QWidget* parent = nullptr);

    void SetRange(int low, int high);
    int Low() const { return m_iLow; }
    int High() const { return m_iHigh; }
    void SetPos(int pos);
    int Pos() const { return m_iPos; }
    // The position as the unsigned 16-bit value older callers expect.
    uint16_t GetPos16() const { return static_cast<uint16_t>(m_iPos); }
    int Step() const { return m_iStep; }

    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

    QSize sizeHint() const override;

signals:
    // +Step() or -Step(): the user clicked an arrow.
    void Stepped(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Click(int direction);

    QToolButton* m_up;
    QToolButton* m_down;
    int m_iLow = 0;
    int m_iHigh = 100;
    int m_iPos = 0;
    int m_iStep = 1;
};
