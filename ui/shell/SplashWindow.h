#pragma once

#include <QBasicTimer>
#include <QPixmap>
#include <QWidget>

// The start-up picture: one borderless window for the whole run, created on first
// use. It goes when its time-out has passed, when it is clicked, or when the main
// window has finished opening (HideSplashWindow), whichever comes first.
class CSplashWindow : public QWidget {
    Q_OBJECT
public:
    static CSplashWindow& Instance();
    // Deletes the window, if it was ever made (at shutdown, before the application).
    static void Destroy();
    static bool Exists();

    // Hides an earlier showing, takes the picture, sizes itself to it, centres on
    // the screen, shows and paints at once, and starts the time-out.
    void ShowSplash(const QPixmap& picture, int timeoutMs);
    void HideSplash();
    bool IsTimerActive() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CSplashWindow();

    QBasicTimer m_timer;
    QPixmap m_picture;
};

// For the main window once it is ready: hides the splash and stops its time-out
// (nothing when there is no splash).
void HideSplashWindow();
