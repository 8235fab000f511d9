/*
 * Drives the security settings' view model through typing, saving and resetting a four-digit PIN,
 * then reads back what the protected store and the settings file hold. Each test gets its model
 * from security(), which waits for the model's asynchronous start, so anything the model must find
 * at start has to be in place before that call. PIN checks and saves are coroutines: the tests
 * await their results or poll with QTRY macros. Unlocking is tried through a separate
 * LocalPinViewModel, so it depends on what was stored and not on the text still typed in the form.
 */
#include "pin_fixture.h"

#include "features/security/view_model/security_view_model.h"
#include "test_registry.h"

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The app's PIN check, counting the checks that have ended.
class CountingPinCheck : public ILocalPinCheck
{
public:
    // Passes the text to the real check and counts after the await, so a check still under way is
    // not in the count. storedPinEntry uses this to tell "answered no" from "not answered yet".
    QCoro::Task<bool> checkPin(QString text) override
    {
        auto pending = m_inner.checkPin(std::move(text));
        const bool matches = co_await std::move(pending);
        ++completed;
        co_return matches;
    }
    int completed = 0;

private:
    LocalPinCheck m_inner;
};

} // namespace

// Setting and resetting the local PIN from the security settings.
class TestSecurityPin : public PinFixture
{
    Q_OBJECT

    SecurityViewModel* security()
    {
        SecurityViewModel* model = ProviderList::instance().get<SecurityViewModel>();
        auto ready = startTask(model->waitInitialized());
        // qWaitFor keeps the event loop running while it polls, which lets the started coroutine
        // finish; it gives up after 30 seconds.
        [[maybe_unused]] const bool done = QTest::qWaitFor([ready] { return ready->done; }, 30000);
        return model;
    }

private Q_SLOTS:
    void init()
    {
        PinFixture::init();
        setUpPin();
        ProviderList::instance().declare<SecurityViewModel>([] { return new SecurityViewModel(nullptr); });
    }
    void cleanup()
    {
        // Undoes init() in reverse: the PIN setup goes before the base fixture it was built on.
        tearDownPin();
        PinFixture::cleanup();
    }

    // Four digits are a PIN, "0000" too; nothing else is.
    void entryValidity_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("four digits") << "1234" << true;
        QTest::newRow("all zeros") << "0000" << true;
        QTest::newRow("three digits") << "123" << false;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("a letter") << "12a4" << false;
        QTest::newRow("blank inside") << "12 4" << false;
        QTest::newRow("empty") << "" << false;
    }
    void entryValidity()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        SecurityViewModel* vm = security();
        QVERIFY(!vm->pinValid());
        vm->setPinText(text);
        // A valid entry turns true some time after it is typed, hence the polling. For the other
        // rows the value is false from the start, so the savePin() result below is what shows the
        // refusal.
        QTRY_COMPARE(vm->pinValid(), valid);
        MIRVEX_AWAIT(saved, vm->savePin());
        if (valid) {
            // savePin() yields an optional error text; no value means the PIN was saved.
            QVERIFY(!saved->value->has_value());
            QCOMPARE(stored(SettingsStorageKeys::localAuth), QStringLiteral("true"));
        } else {
            QCOMPARE(saved->value->value_or(QString()), QStringLiteral("Not a valid PIN"));
            QVERIFY(stored(SettingsStorageKeys::localAuth).isEmpty());
            QVERIFY(stored(SettingsStorageKeys::localPin).isEmpty());
        }
    }

    // The lock's switch and verifier never reach the settings file, so editing that file cannot turn the lock
    // off; an install that kept them there has them moved to the protected box once.
    void lockStaysOutOfTheSettingsFile()
    {
        SecurityViewModel* vm = security();
        vm->setPinText(QStringLiteral("0472"));
        QTRY_VERIFY(vm->pinValid());
        MIRVEX_AWAIT(saved, vm->savePin());
        SettingsLocalManager& settings = SettingsLocalManager::instance();
        QVERIFY(!settings.get(SettingsStorageKeys::localAuth));
        QVERIFY(!settings.get(SettingsStorageKeys::localPin));
        MIRVEX_AWAIT(edited, settings.addOrUpdate(SettingsStorageKeys::localAuth, QStringLiteral("false")));
        QVERIFY(AuthLocalManager::instance().localAuthOn());

        // An older install: both in the settings file, the protected box new.
        const QString verifier = PinVerifier::make(QStringLiteral("1111"));
        // "TRUE" differs from the "true" that savePin() writes, and 1111 from the 0472 saved
        // above, so the comparisons below can tell moved values from leftovers.
        MIRVEX_AWAIT(oldSwitch, settings.addOrUpdate(SettingsStorageKeys::localAuth, QStringLiteral("TRUE")));
        MIRVEX_AWAIT(oldPin, settings.addOrUpdate(SettingsStorageKeys::localPin, verifier));
        // The new manager and the deleted box drop the earlier PIN; initStorage() then starts with
        // the old entries already in the settings file.
        AuthLocalManager::resetInstance(std::make_shared<FixedKeyStore>());
        BoxStore::instance().deleteBoxFromDisk(AuthLocalManager::instance().boxName());
        MIRVEX_AWAIT(reopened, AuthLocalManager::instance().initStorage());
        QCOMPARE(stored(SettingsStorageKeys::localAuth), QStringLiteral("TRUE"));
        QCOMPARE(stored(SettingsStorageKeys::localPin), verifier);
        QVERIFY(!settings.get(SettingsStorageKeys::localAuth));
        QVERIFY(!settings.get(SettingsStorageKeys::localPin));
        MIRVEX_AWAIT(unlocks, LocalPinViewModel::create(nullptr, nullptr)->checkPin(QStringLiteral("1111")));
        QVERIFY(*unlocks->value);
    }

    // The store holds a verifier the unlock accepts, never the PIN; reset leaves localAuth "false" and no PIN.
    void savedPinUnlocksAndResets()
    {
        SecurityViewModel* vm = security();
        vm->setPinText(QStringLiteral("0472"));
        QTRY_VERIFY(vm->pinValid());
        MIRVEX_AWAIT(saved, vm->savePin());
        QVERIFY(!saved->value->has_value());
        QVERIFY(vm->hasStoredPin());
        const QString record = stored(SettingsStorageKeys::localPin);
        QVERIFY(PinVerifier::isVerifier(record));
        QVERIFY(!record.contains(QLatin1String("0472")));
        MIRVEX_AWAIT(right, LocalPinViewModel::create(nullptr, nullptr)->checkPin(QStringLiteral("0472")));
        QVERIFY(*right->value);
        // One digit off the saved PIN, to show that the verifier does not accept just any four
        // digits.
        MIRVEX_AWAIT(wrong, LocalPinViewModel::create(nullptr, nullptr)->checkPin(QStringLiteral("0473")));
        QVERIFY(!*wrong->value);

        MIRVEX_AWAIT(reset, vm->resetPin());
        QCOMPARE(stored(SettingsStorageKeys::localAuth), QStringLiteral("false"));
        QVERIFY(stored(SettingsStorageKeys::localPin).isEmpty());
        QVERIFY(!vm->hasStoredPin());
        // With nothing typed, pinValid() follows the stored PIN: true at the start of
        // storedPinEntry, false here once the PIN is gone.
        QVERIFY(!vm->pinValid());
        QVERIFY(vm->pinText().isEmpty());
    }

    // With a PIN stored the action starts enabled; the stored PIN typed again does not enable it, another does.
    void storedPinEntry()
    {
        auto checks = std::make_shared<CountingPinCheck>();
        // Registered before security() is called, so the model finds the counting check; the test
        // keeps its own pointer to read the count.
        DI::locator().registerInstance<ILocalPinCheck>(checks);
        storePin(QStringLiteral("2580"));
        SecurityViewModel* vm = security();
        QVERIFY(vm->hasStoredPin());
        QVERIFY(vm->pinValid());
        vm->setPinText(QStringLiteral("2"));
        QVERIFY(!vm->pinValid());
        vm->setPinText(QStringLiteral("2580"));
        // Before the check ends, pinValid() would be false anyway; waiting for the count makes the
        // next line test the answer itself.
        QTRY_COMPARE(checks->completed, 1);
        QVERIFY(!vm->pinValid());
        vm->setPinText(QStringLiteral("2581"));
        QTRY_VERIFY(vm->pinValid());
        // "2" started no check: one ended for 2580 and one for 2581, which makes two.
        QCOMPARE(checks->completed, 2);
    }
};

MIRVEX_TEST(TestSecurityPin)
#include "tst_security_pin.moc"
