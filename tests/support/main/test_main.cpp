// The shared main of every test executable: runs each registered test class; non-zero when any fails.
#include "test_registry.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    int failures = 0;
    for (auto& [name, factory] : mirvex::test::TestRegistry::entries()) {
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    return failures == 0 ? 0 : 1;
}
