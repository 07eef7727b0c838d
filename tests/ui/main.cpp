/*
 * Runs the Qt UI test classes that registered themselves through KORA_UI_TEST. A first argument
 * that names a registered class runs only that class, and the remaining arguments go to QTest.
 * Otherwise every class runs in name order with all the arguments. The exit code is 1 if any class
 * reports failures.
 */
#include "UiTest.h"

#include <QApplication>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

std::map<std::string, UiTestFactory>& Registry()
{
    // A function-local static is built on first use, so registrations from other files' static
    // initialisers find it ready, whatever the order of initialisation.
    static std::map<std::string, UiTestFactory> registry;
    return registry;
}

}  // namespace

bool RegisterUiTest(const char* name, UiTestFactory factory)
{
    Registry()[name] = std::move(factory);
    return true;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::vector<std::string> names;
    std::vector<char*> rest{argv[0]};
    if (argc > 1 && Registry().count(argv[1])) {
        names.push_back(argv[1]);
        for (int i = 2; i < argc; ++i)
            rest.push_back(argv[i]);
    } else if (argc > 1 && argv[1][0] != '-') {
        std::fprintf(stderr, "no test class named %s\n", argv[1]);
        return 2;
    } else {
        for (const auto& entry : Registry())
            names.push_back(entry.first);
        for (int i = 1; i < argc; ++i)
            rest.push_back(argv[i]);
    }
    int failures = 0;
    for (const std::string& name : names) {
        auto test = Registry()[name]();
        // Each class gets its own QTest::qExec run with the same argument list, and the failure
        // counts are added up.
        failures += QTest::qExec(test.get(), static_cast<int>(rest.size()), rest.data());
    }
    return failures == 0 ? 0 : 1;
}
