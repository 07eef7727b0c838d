#pragma once

#include <QPushButton>

// A push button whose surroundings show the shared background.
class CMyButton : public QPushButton {
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};
