/*
 * Tests the local PIN from its stored form up to the two places where it is typed: the PIN screen
 * and the lock over the home screen. The verifier and the view model are tested directly, then the
 * same rules are followed through real windows with keys and clicks. A test stores its PIN first
 * and opens the view or the screen afterwards. Time comes from the fixture's now, so the stored
 * unlock time can be compared exactly. The two places differ there: the PIN screen stores now plus
 * five seconds, the lock stores now itself.
 */
#include "key_typing.h"
#include "pin_fixture.h"

#include "core/helpers/date_extensions.h"
#include "core/managers/navigation/route_table.h"
#include "core/responsiveness/responsive.h"
#include "features/auth/auth_registration.h"
#include "find_item.h"
#include "qml_checks/accessible_tree.h"
#include "qml_checks/focus_walk.h"
#include "screen_grabber.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Clicks the middle of the item. The item must already have its size, or the point falls on its
// corner.
void clickItem(QQuickWindow* window, QQuickItem* item)
{
    const QPoint p = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, p);
}

} // namespace

// The local PIN: its stored form, the unlock of the PIN screen and the home screen's PIN lock.
class TestLocalPin : public PinFixture
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The base class is set up first and the PIN parts on top of it; cleanup() goes the other
        // way round.
        TestBase::init();
        setUpPin();
    }
    void cleanup()
    {
        tearDownPin();
        TestBase::cleanup();
    }

    void onlyFourDigitsArePins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pin");
        QTest::newRow("0000") << "0000" << true;
        QTest::newRow("4821") << "4821" << true;
        QTest::newRow("three digits") << "123" << false;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("a letter") << "12a4" << false;
        QTest::newRow("a blank") << "123 " << false;
        // Arabic-Indic digits count as digits in Unicode, so a check built on QChar::isDigit()
        // would let them through. Only 0 to 9 make a PIN.
        QTest::newRow("other digits") << QString::fromUtf8("١٢٣٤") << false;
    }
    void onlyFourDigitsArePins()
    {
        QFETCH(QString, text);
        QFETCH(bool, pin);
        QCOMPARE(PinVerifier::isPin(text), pin);
        // The view model's button follows the same rule.
        vm()->initView();
        // The text goes in as it is, even when it is no PIN; it is canUnlock() that has to turn it
        // down.
        vm()->setPin(text);
        QCOMPARE(vm()->canUnlock(), pin);
        vm()->disposeView();
    }

    // What is stored is a salted Argon2id verifier, never the PIN; a stored plain PIN matches nothing.
    void storedFormHoldsNoPin()
    {
        const QString verifier = PinVerifier::make(QStringLiteral("0000"));
        QVERIFY(verifier.startsWith(QLatin1String("$argon2id$")));
        QVERIFY(!verifier.contains(QLatin1String("0000")));
        QVERIFY(PinVerifier::matches(verifier, QStringLiteral("0000")));
        QVERIFY(!PinVerifier::matches(verifier, QStringLiteral("0001")));
        QVERIFY(PinVerifier::make(QStringLiteral("0000")) != verifier); // salted
        QVERIFY(!PinVerifier::matches(QStringLiteral("0000"), QStringLiteral("0000")));
        // Two empty texts must not match either, or having nothing stored would unlock with
        // nothing typed.
        QVERIFY(!PinVerifier::matches(QString(), QString()));
    }

    void unlock_data()
    {
        QTest::addColumn<QString>("storedPin"); // empty: none; "plain:" prefix: stored in the clear
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");
        QTest::newRow("no PIN stored") << ""
                                       << "1234"
                                       << "You don't have any predefined local pin";
        // A PIN stored in the clear gives the same message as no PIN at all, even though the typed
        // digits are equal to it.
        QTest::newRow("a plain stored PIN") << "plain:1234"
                                            << "1234"
                                            << "You don't have any predefined local pin";
        // The same digits with the last two swapped, so the order has to count as well.
        QTest::newRow("wrong") << "4821"
                               << "4812"
                               << "You entered wrong pin number";
        QTest::newRow("right") << "4821"
                               << "4821"
                               << "";
        // Four zeros would shrink to a single 0 if the PIN were handled as a number anywhere on
        // the way.
        QTest::newRow("0000") << "0000"
                              << "0000"
                              << "";
    }
    void unlock()
    {
        QFETCH(QString, storedPin);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        // Writes the value straight to storage, without the verifier that storePin stands for.
        // mid(6) cuts off the six characters of "plain:" and leaves "1234".
        if (storedPin.startsWith(QLatin1String("plain:"))) {
            MIRVEX_AWAIT(
                w, AuthLocalManager::instance().setLocalAuthValue(SettingsStorageKeys::localPin, storedPin.mid(6)));
        } else if (!storedPin.isEmpty()) {
            storePin(storedPin);
        }
        vm()->initView();
        vm()->setPin(typed);
        QVERIFY(vm()->canUnlock());
        // The spy has to exist before startLogin(), or an early signal would be missed.
        QSignalSpy finished(vm(), &LocalPinViewModel::loginFinished);
        vm()->startLogin();
        vm()->startLogin(); // a second press while the first runs is ignored
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.first().first().toString(), error);
        QCOMPARE(vm()->errorText(), error);
        if (error.isEmpty()) {
            QCOMPARE(navigation->stack, QStringList{QStringLiteral("/")});
            // The PIN screen sets the stored time five seconds ahead of the clock. A failed
            // attempt must leave it empty and must not navigate.
            QCOMPARE(stored(SettingsStorageKeys::sleepTime), utcString(now.addSecs(5)));
        } else {
            // A failed attempt empties the PIN, which also switches the button off until four
            // digits are typed again.
            QVERIFY(vm()->pin().isEmpty());
            QVERIFY(!vm()->canUnlock());
            QVERIFY(navigation->stack.isEmpty());
            QVERIFY(stored(SettingsStorageKeys::sleepTime).isEmpty());
        }
        // Counted again at the end, when a second run from the ignored press would have had time
        // to show.
        QCOMPARE(finished.count(), 1);
    }

    // The screen: the button follows the digits, a wrong PIN empties the field under the error line.
    void pinScreen()
    {
        storePin(QStringLiteral("4821"));
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ThemeFixture theme;
        registerAuthRoutes();
        // The screen is looked up through the route table, so the route's address and properties
        // are tested along with the QML.
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{QStringLiteral("/local-pin")});
        QCOMPARE(route.screenName, QStringLiteral("LocalPinScreen"));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* button = findItem(root, QStringLiteral("actionButton"));
        QQuickItem* field = findItem(root, QStringLiteral("pinField"));
        QQuickItem* error = findItem(root, QStringLiteral("pinError"));
        QVERIFY(button && field && error);
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        clickItem(grabber.window(), field);
        QTRY_VERIFY(field->property("fieldFocused").toBool());

        // The letter is dropped and the digits around it stay, leaving three, one short of a PIN.
        typeKeys(grabber.window(), QStringLiteral("12x3"));
        QCOMPARE(vm()->pin(), QStringLiteral("123"));
        QVERIFY(!button->isEnabled());
        // The fourth digit makes 1239 and enables the button, Backspace disables it, and the
        // second 9 makes 1239 again. That is a valid PIN but not the stored 4821, so the press
        // below fails.
        typeKeys(grabber.window(), QStringLiteral("9"));
        QTRY_VERIFY(button->isEnabled());
        QTest::keyClick(grabber.window(), Qt::Key_Backspace);
        QTRY_VERIFY(!button->isEnabled());
        typeKeys(grabber.window(), QStringLiteral("9"));
        QTRY_VERIFY(button->isEnabled());

        QSignalSpy finished(vm(), &LocalPinViewModel::loginFinished);
        clickItem(grabber.window(), button);
        QTRY_COMPARE(finished.count(), 1);
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(error->property("shownText").toString(), QStringLiteral("You entered wrong pin number"));
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!button->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("local_pin_wrong")).isEmpty());

        // Keys go to whatever holds the focus, and the last click was on the button, so the field
        // is clicked again before typing.
        clickItem(grabber.window(), field);
        QTRY_VERIFY(field->property("fieldFocused").toBool());
        typeKeys(grabber.window(), QStringLiteral("4821"));
        QTRY_VERIFY(button->isEnabled());
        clickItem(grabber.window(), button);
        QTRY_COMPARE(navigation->stack, QStringList{QStringLiteral("/")});
    }

    // Keyboard alone: Tab reaches the PIN field, the button and the link in reading order, each with a visible
    // focus mark, and comes back to the first.
    void pinScreenTabOrder()
    {
        storePin(QStringLiteral("4821"));
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ThemeFixture theme;
        registerAuthRoutes();
        const ScreenRoute route = RouteTable::screenFor(ScreenConfig{QStringLiteral("/local-pin")});
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        QQuickItem* field = findItem(root, QStringLiteral("pinField"));
        clickItem(grabber.window(), field);
        QTRY_VERIFY(field->property("fieldFocused").toBool());
        // Any four digits will do: they enable the button, and a disabled button would not be a
        // Tab stop.
        typeKeys(grabber.window(), QStringLiteral("1234"));
        QTRY_VERIFY(findItem(root, QStringLiteral("actionButton"))->isEnabled());

        QList<QQuickItem*> controls;
        // Disabled controls are left out, because the walk is expected to reach every control in
        // this list.
        for (QQuickItem* c : visibleControls(grabber.window())) {
            if (c->isEnabled())
                controls << c;
        }
        // The code field is a row of digit boxes under one clear input, which is the stop, and a screen reader
        // finds it as a named field.
        QQuickItem* pinInput = findItem(field, QStringLiteral("pinInput"));
        QVERIFY(controls.contains(pinInput));
        QVERIFY(accessibleNames(grabber.window(), QAccessible::EditableText).contains(QStringLiteral("PIN")));
        // At least the field, the button and the link. Without this check a screen that had lost
        // its controls could pass the walk.
        QVERIFY(controls.size() >= 3);
        const FocusWalk walk = walkTabOrder(grabber.window(), firstInReadingOrder(controls));
        const QStringList faults = focusWalkFaults(walk, controls);
        // The stops in the order they were reached, used only in the message if the walk finds
        // faults.
        QStringList order;
        for (const QQuickItem* stop : walk.stops)
            order << describe(stop);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n')) + QStringLiteral("\norder: ") +
                                              order.join(QStringLiteral(", "))));
    }

    // The home screen's lock: "Invalid PIN" under an emptied field, then the right PIN hides the lock, stores the
    // unlock time and runs the callback once.
    void pinLock()
    {
        storePin(QStringLiteral("0000"));
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        ThemeFixture theme;
        ScreenGrabber grabber;
        // The page around the lock counts callbacks and hide requests in two properties, which the
        // test reads to see what the lock did.
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Dialogs
            Rectangle {
                id: page
                color: "#10151f"
                property int calls: 0
                property int hides: 0
                DesktopLocalAuthDialog {
                    objectName: "lock"
                    anchors.fill: parent
                    showClose: false
                    callback: () => page.calls++
                    onHideRequested: page.hides++
                }
            })",
                                              {1280, 720});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(grabber.window(), 30000));
        QQuickItem* field = findItem(root, QStringLiteral("lockPinField"));
        QQuickItem* error = findItem(root, QStringLiteral("lockError"));
        QVERIFY(field && error);
        QCOMPARE(findItem(root, QStringLiteral("lockTitle"))->property("shownText").toString(),
                 QStringLiteral("Enter your 4-digit PIN to access the account:"));
        QVERIFY(!findItem(root, QStringLiteral("closeMark"))->isVisible());
        // Nothing was clicked: the lock has to take the focus by itself, so that the PIN can be
        // typed at once.
        QTRY_VERIFY(field->property("fieldFocused").toBool());
        QVERIFY(!error->isVisible());

        // No button is pressed here. The fourth digit alone starts the check, for the wrong PIN
        // and for the right one below.
        typeKeys(grabber.window(), QStringLiteral("0001"));
        QTRY_VERIFY(error->isVisible());
        QCOMPARE(findItem(error, QStringLiteral("errorText"))->property("shownText").toString(),
                 QStringLiteral("Invalid PIN"));
        QCOMPARE(field->property("text").toString(), QString());
        QVERIFY(!grabber.grab(QStringLiteral("local_pin_lock_error")).isEmpty());
        QCOMPARE(root->property("hides").toInt(), 0);

        // Typed without clicking the field again, so it must have kept the focus after the error
        // and be empty, or these digits would add to the old ones.
        typeKeys(grabber.window(), QStringLiteral("0000"));
        QTRY_COMPARE(root->property("calls").toInt(), 1);
        QCOMPARE(root->property("hides").toInt(), 1);
        QCOMPARE(stored(SettingsStorageKeys::sleepTime), utcString(now));
        QCOMPARE(field->property("text").toString(), QString());
        // Read a second time after the other checks, so a late second callback would be noticed.
        QCOMPARE(root->property("calls").toInt(), 1);
    }
};

MIRVEX_TEST(TestLocalPin)
#include "tst_local_pin.moc"
