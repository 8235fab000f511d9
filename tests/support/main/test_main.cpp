// The shared main of every test executable: runs each registered test class; non-zero when any fails.
#include "core/providers/provider_list.h"
#include "test_registry.h"

#include <QGuiApplication>
#include <QStandardPaths>
#include <QTest>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    // MIRVEX_TEST_CLASS=TestFoo runs that class alone, so its function names can be given on the command line.
    const QByteArray only = qgetenv("MIRVEX_TEST_CLASS");
    int failures = 0;
    for (auto& [name, factory] : mirvex::test::TestRegistry::entries()) {
        if (!only.isEmpty() && name != only)
            continue;
        std::unique_ptr<QObject> test = factory();
        failures += QTest::qExec(test.get(), argc, argv);
    }
    // What the last tests left in the app-wide scope (a dialog fixture's view model) goes before the application.
    mirvex::ProviderList::instance().rebuild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return failures == 0 ? 0 : 1;
}
