#pragma once

#include <QLabel>

// A static text drawn in black straight over the shared background, word-wrapped
// and aligned as the label says. SetText repaints at once.
class CMyStaticControl : public QLabel {
    Q_OBJECT
public:
    explicit CMyStaticControl(QWidget* parent = nullptr);
    explicit CMyStaticControl(const QString& text, QWidget* parent = nullptr);

    void SetText(const QString& text);
    // The text painted: the one given to SetText when there was one, else the label's.
    QString ShownText() const { return m_bOverride ? m_strText : text(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_strText;
    bool m_bOverride = false;
};
