#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// Shows nothing, a solid colour, or its own copy of a picture at natural size.
class CShowBitmap : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Empty, Colour, Bitmap };

    explicit CShowBitmap(QWidget* parent = nullptr);

    void ShowBitmap(const QImage& image);
    void ShowColour(const QColor& colour);
    void Clear();

    Mode CurrentMode() const { return m_mode; }
    QColor Colour() const { return m_colour; }
    const QImage& Bitmap() const { return m_image; }

    // Draws src over dst at pos, leaving dst's pixels where src is RGB(8,8,8).
    static void DrawTransparent(QImage& dst, const QImage& src, const QPoint& pos);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Mode m_mode = Mode::Empty;
    QColor m_colour;
    QImage m_image;
};
