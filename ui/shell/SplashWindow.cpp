/*
 * Keeps one splash window per process in a guarded pointer held by a function-local static.
 * Instance creates the window on its first call, Destroy deletes it, and Exists asks whether it is
 * alive without creating it. ShowSplash sizes the window to the picture, centres it and starts a
 * basic timer. The timer, a mouse press and HideSplashWindow all end in HideSplash, which stops
 * the timer and hides the window but keeps it for a later showing.
 */
#include "ui/shell/SplashWindow.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>

namespace {

QPointer<CSplashWindow>& Slot()
{
    // QPointer clears itself when the widget is deleted, so after Destroy the slot reads null and
    // a later Instance builds a new window.
    static QPointer<CSplashWindow> window;
    return window;
}

}  // namespace

CSplashWindow::CSplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    // Not kept on top: the main window's first messages must not open behind it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("splash"));
}

CSplashWindow& CSplashWindow::Instance()
{
    QPointer<CSplashWindow>& slot = Slot();
    if (!slot)
        slot = new CSplashWindow;
    return *slot;
}

void CSplashWindow::Destroy()
{
    delete Slot().data();
}

bool CSplashWindow::Exists()
{
    return !Slot().isNull();
}

void CSplashWindow::ShowSplash(const QPixmap& picture, int timeoutMs)
{
    HideSplash();
    m_picture = picture;
    // No picture: a plain window would only be an empty box in the way.
    if (m_picture.isNull())
        return;
    // deviceIndependentSize divides by the pixmap's device pixel ratio, so a 1120x640 picture at
    // ratio 2 gives a 560x320 window.
    const QSize size = m_picture.deviceIndependentSize().toSize();
    setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    show();
    raise();
    // repaint paints at once rather than waiting for the event loop, so the picture appears even
    // while start-up has not yet returned to it.
    repaint();
    m_timer.start(timeoutMs, this);
}

void CSplashWindow::HideSplash()
{
    m_timer.stop();
    hide();
}

void CSplashWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}

void CSplashWindow::timerEvent(QTimerEvent* event)
{
    // Only the window's own timer hides it; any other timer id goes on to the base class.
    if (event->timerId() == m_timer.timerId())
        HideSplash();
    else
        QWidget::timerEvent(event);
}

void CSplashWindow::mousePressEvent(QMouseEvent* /*event*/)
{
    HideSplash();
}

void HideSplashWindow()
{
    // Checking Exists first keeps a call made when there is no splash from creating a window just
    // to hide it.
    if (CSplashWindow::Exists())
        CSplashWindow::Instance().HideSplash();
}
