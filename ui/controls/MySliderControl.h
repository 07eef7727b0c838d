#pragma once

#include <QSlider>

// A slider that blends into the dialog: the shared background shows behind its
// groove, ticks and thumb.
class CMySliderControl : public QSlider {
    Q_OBJECT
public:
    using QSlider::QSlider;

protected:
    void paintEvent(QPaintEvent* event) override;
};
