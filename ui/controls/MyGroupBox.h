#pragma once

#include <QGroupBox>

// A group box drawn with an etched frame over the shared background, its caption
// in black breaking the top line.
class CMyGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CMyGroupBox(QWidget* parent = nullptr);
    explicit CMyGroupBox(const QString& title, QWidget* parent = nullptr);

    // Frame colours for the enabled state or not: dark line, light line.
    static QColor DarkLine(bool enabled);
    static QColor LightLine(bool enabled);
    // Where the top line is broken for the caption: from x = 6 to its end.
    int CaptionEnd() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
