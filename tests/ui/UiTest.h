#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// Each test class registers itself; the test binary runs the class named on its
// command line (or all of them).
using UiTestFactory = std::function<std::unique_ptr<QObject>()>;
bool RegisterUiTest(const char* name, UiTestFactory factory);

#define KORA_UI_TEST(Class) \
    static const bool kRegistered##Class = RegisterUiTest(#Class, [] { return std::make_unique<Class>(); })

// Types text the way a keyboard would, one key event per character; unlike
// QTest::keyClicks it also takes characters outside ASCII.
inline void TypeText(QObject* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(widget, &release);
    }
}
