/*
 * Takes an AccountStore through a sign-out or a new record and checks whether an AccountTicket
 * issued before still holds and how often a callback registered with resetWithAccount has run.
 * Ticket and callback are made after any starting record, so they see the tested change and
 * nothing earlier. No event loop runs between the change and the checks, so the callback has to
 * run inside the store's own call.
 */
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/home/store/account_ticket.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// A record without an id names its user by email alone. An empty username leaves the optional
// unset, which is not the same as setting it to an empty text.
GetUserResponse userRecord(std::optional<qint64> id, const QString& email, const QString& username = {})
{
    GetUserResponse user;
    user.id = id;
    user.email = email;
    if (!username.isEmpty())
        user.username = username;
    return user;
}

} // namespace

// The account store's epoch: which changes end an account, and what a ticket and a reset registration see.
class TestAccountEpoch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void epochFollowsTheAccount_data()
    {
        // 0 sign-out, 1 another user, 2 same user's new record, 3 first record, 4 same user's record without its id
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("changes");
        QTest::newRow("sign-out") << 0 << true;
        QTest::newRow("another user's record") << 1 << true;
        QTest::newRow("the same user's new record") << 2 << false;
        QTest::newRow("the first record after start") << 3 << false;
        QTest::newRow("the same user's record without its id") << 4 << false;
    }
    void epochFollowsTheAccount()
    {
        QFETCH(int, step);
        QFETCH(bool, changes);
        AccountStore store;
        // Step 3 needs a store that has never had a record; the other steps start as user 1.
        if (step != 3)
            store.setUser(userRecord(1, QStringLiteral("a@x.test"), QStringLiteral("alice")));
        const AccountTicket ticket(&store);
        int resets = 0;
        QObject receiver;
        resetWithAccount(store, &receiver, [&resets] { ++resets; });

        switch (step) {
        case 0:
            store.reset();
            break;
        case 1:
            store.setUser(userRecord(2, QStringLiteral("b@x.test")));
            break;
        case 2:
            store.setUser(userRecord(1, QStringLiteral("a@x.test"), QStringLiteral("alice2")));
            break;
        case 3:
            store.setUser(userRecord(1, QStringLiteral("a@x.test")));
            break;
        default:
            store.setUser(userRecord(std::nullopt, QStringLiteral("A@x.test")));
            break;
        }
        // One change must end the ticket and run the callback exactly once, not once per field
        // cleared.
        QCOMPARE(ticket.holds(), !changes);
        QCOMPARE(resets, changes ? 1 : 0);
    }

    void signOutLeavesTheStoreSignedOutAndEmpty()
    {
        AccountStore store;
        store.setLoggedIn(true);
        store.setUser(userRecord(1, QStringLiteral("a@x.test")));
        store.setAffiliation(GetUserAffiliationResponse{});
        bool userGoneWhenReset = false;
        QObject receiver;
        // What a holder reads when it resets is already the signed-out store.
        resetWithAccount(store, &receiver,
                         [&] { userGoneWhenReset = !store.user() && !store.affiliation() && !store.isLoggedIn(); });
        QSignalSpy cleared(&store, &AccountStore::accountCleared);
        store.reset();
        QVERIFY(!store.isLoggedIn());
        QVERIFY(!store.user());
        QVERIFY(!store.affiliation());
        QCOMPARE(cleared.size(), 1);
        QVERIFY(userGoneWhenReset);
    }

    void ticketWithoutStoreAlwaysHoldsAndOutlivesIt()
    {
        QVERIFY(AccountTicket(nullptr).holds());
        auto store = std::make_unique<AccountStore>();
        const AccountTicket ticket(store.get());
        QVERIFY(ticket.holds());
        // This is the unique_ptr's reset: it destroys the store instead of signing out, and the
        // ticket is asked afterwards.
        store.reset();
        // The store is gone with the registry: nothing it held is current any more.
        QVERIFY(!ticket.holds());
    }
};

MIRVEX_TEST(TestAccountEpoch)
#include "tst_account_epoch.moc"
