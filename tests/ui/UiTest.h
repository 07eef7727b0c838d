#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Each test class registers itself; the test binary runs the class named on its
// command line (or all of them).
using UiTestFactory = std::function<std::unique_ptr<QObject>()>;
bool RegisterUiTest(const char* name, UiTestFactory factory);

#define KORA_UI_TEST(Class) \
    static const bool kRegistered##Class = RegisterUiTest(#Class, [] { return std::make_unique<Class>(); })
