/*
 * Checks that the IAccountInfo registered by the security feature is a live view of AccountStore
 * and not a copy. The store is registered first, then the feature, and values are followed in both
 * directions: from the store to the interface and back.
 */
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/store/account_store.h"
#include "features/security/security_registration.h"
#include "features/security/service/i_account_info.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The security feature reads the signed-in user from the home shell's account store.
class TestAccountInfo : public TestBase
{
    Q_OBJECT

private Q_SLOTS:
    // Registry and provider list are process-wide, so they are emptied for the next test.
    void cleanup()
    {
        ProviderList::instance().clear();
        DI::locator().reset();
        TestBase::cleanup();
    }

    void followsTheAccountStore()
    {
        DI::locator().reset();
        ProviderList::instance().clear();
        auto store = std::make_shared<AccountStore>();
        DI::locator().registerInstance<AccountStore>(store);
        registerSecurityFeature(DI::locator());
        const auto account = DI::getI<IAccountInfo>();
        // Without a user the interface answers with an empty address and false instead of failing.
        QVERIFY(account->email().isEmpty());
        QVERIFY(!account->otpEnabled());

        GetUserResponse user;
        user.email = QStringLiteral("demo@mirvex.example");
        user.otpEnabled = false;
        store->setUser(user);
        QCOMPARE(account->email(), QStringLiteral("demo@mirvex.example"));
        // Writes through to the user held by the store; the address checked at the end shows that
        // the other fields are kept.
        account->setOtpEnabled(true);
        QVERIFY(store->user()->otpEnabled.value_or(false));
        QVERIFY(account->otpEnabled());
        QCOMPARE(store->user()->email, std::optional<QString>(QStringLiteral("demo@mirvex.example")));
    }
};

MIRVEX_TEST(TestAccountInfo)
#include "tst_account_info.moc"
