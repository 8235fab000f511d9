/*
 * Checks the service locator behind DI: what a failed lookup reports, when a lazy factory runs,
 * how names separate registrations and when a type may be registered again. The locator is reached
 * through a static call and outlives a single test, so it is reset before and after each one. A
 * missing type makes getI throw, while safeGetI returns a result that tests as false.
 */
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "features/home/service/i_home_service.h"
#include "features/wallet/service/wallet_service.h"
#include "packages/exception_report_manager/i_exception_report_manager.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

// Passes null for the constructor argument, so a wallet can be built without its real dependency.
struct FakeWallet : WalletService
{
    FakeWallet() : WalletService(nullptr) {}
};

// Returns a null string when the lookup succeeds, so a type that is registered by mistake fails
// the text comparison. Other exception types pass through.
template <class T> QString lookupError()
{
    try {
        (void)DI::getI<T>();
    } catch (const UnRegisteredDependencyException& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace

class TestDi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { DI::locator().reset(); }
    void cleanup() { DI::locator().reset(); }

    void unregisteredLookupNamesTheType()
    {
        QCOMPARE(lookupError<IWalletService>(),
                 QStringLiteral("UnRegisteredDependencyException: No registered dependency of type IWalletService."));
        QCOMPARE(lookupError<IHomeService>(),
                 QStringLiteral("UnRegisteredDependencyException: No registered dependency of type IHomeService."));
        QCOMPARE(lookupError<ILogManager>(),
                 QStringLiteral("UnRegisteredDependencyException: No registered dependency of type ILogManager."));
        QVERIFY(!DI::safeGetI<IWalletService>());
    }

    void lazySingletonIsMadeOnceAtFirstLookup()
    {
        int made = 0;
        // The factory refers to a local and stays in the locator until cleanup, so it must not run
        // after this test returns.
        DI::locator().registerLazySingleton<IWalletService>([&] {
            ++made;
            return std::make_shared<FakeWallet>();
        });
        QCOMPARE(made, 0);
        const auto a = DI::getI<IWalletService>();
        const auto b = DI::getI<IWalletService>();
        QCOMPARE(made, 1);
        QCOMPARE(a.get(), b.get());
    }

    void namedRegistrationIsFoundOnlyByName()
    {
        struct Reporter : IExceptionReportManager
        {
            Reporter() : IExceptionReportManager(nullptr) {}
        };
        DI::locator().registerInstance<IExceptionReportManager>(std::make_shared<Reporter>(), QStringLiteral("Sentry"));
        QVERIFY(DI::safeGetI<IExceptionReportManager>(QStringLiteral("Sentry")));
        // A lookup without a name does not fall back to the named entry, even though it is the
        // sole one.
        QVERIFY(!DI::safeGetI<IExceptionReportManager>());
        QVERIFY(!DI::safeGetI<IExceptionReportManager>(QStringLiteral("CrashlyticsManager")));
    }

    void secondRegistrationFailsUntilARunCompletedThenReplaces()
    {
        const auto factory = [] { return std::make_shared<FakeWallet>(); };
        DI::locator().registerLazySingleton<IWalletService>(factory);
        // The refused call leaves the first registration usable, as the next lookup shows.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, DI::locator().registerLazySingleton<IWalletService>(factory));

        // Holding the old wallet also keeps its address in use; if it were freed, the new one
        // could land there and the pointers would compare equal by chance.
        const auto held = DI::getI<IWalletService>();
        DI::locator().allowReassignment(true);
        DI::locator().registerLazySingleton<IWalletService>(factory);
        const auto fresh = DI::getI<IWalletService>();
        QVERIFY(fresh.get() != held.get()); // a later lookup makes a new instance
        QVERIFY(held);                      // the old holder keeps its own
    }
};

MIRVEX_TEST(TestDi)
#include "tst_di.moc"
