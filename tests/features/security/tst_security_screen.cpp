#include "core/widgets/widget_fixture.h"
#include "find_item.h"
#include "key_typing.h"
#include "language_fixture.h"
#include "product/theme/contrast.h"
#include "screen_grabber.h"
#include "security_fixture.h"
#include "test_registry.h"

#include "core/managers/storage/auth_local_manager.h"
#include "core/widgets/scroll/focus_scroller.h"
#include "features/history/history_registration.h"
#include "features/history/view/history_screen_state.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/security/view_model/security_view_model.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

// Text as UTF-8, the decoder's coming default.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

namespace mirvex::test {

namespace security_screen {

// The QR code drawn inside the item's rectangle of the window, decoded.
QString qrTextIn(QQuickWindow* window, QQuickItem* item)
{
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_Grayscale8);
    const qreal dpr = shot.devicePixelRatio();
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    const QImage qr = shot.copy(QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toRect());
    const ZXing::ImageView view(qr.constBits(), qr.width(), qr.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(qr.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// The first visible item of that name (hidden twins live in the closed rows and the other columns).
QQuickItem* visibleItem(QQuickItem* root, const QString& name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = visibleItem(child, name))
            return found;
    }
    return nullptr;
}

// The item that takes the keyboard inside a control: the control itself when it takes the focus, else the first
// child below it that does.
QQuickItem* focusTarget(QQuickItem* item)
{
    if (!item)
        return nullptr;
    if (item->activeFocusOnTab())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = focusTarget(child))
            return found;
    }
    return nullptr;
}

// Whether the control is a Tab stop now: shown and enabled.
bool isTabStop(QQuickItem* item)
{
    QQuickItem* target = focusTarget(item);
    return target && target->isEnabled() && target->isVisible();
}

// Presses Tab until the target holds the focus; false when it is not in the Tab chain of the window.
bool tabTo(QQuickWindow* window, QQuickItem* target)
{
    for (int i = 0; i < 300 && target; ++i) {
        if (target->hasActiveFocus())
            return true;
        QTest::keyClick(window, Qt::Key_Tab);
    }
    return target && target->hasActiveFocus();
}

QString accessibleName(QQuickItem* item)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(item);
    return node ? node->text(QAccessible::Name) : QString();
}

} // namespace security_screen

using namespace security_screen;

// The security page against the simulated exchange: its six tabs, the PIN and password tabs, and the developer
// tab's key rows with their permission columns, worked with the keyboard; pictures of each in both themes.
class TestSecurityScreen : public SecurityFixture
{
    Q_OBJECT

    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;

    static SecurityViewModel* vm() { return ProviderList::instance().get<SecurityViewModel>(); }
    QString mailedCode() { return QString::fromStdString(std::string(exchangeState().at("email_code").as_string())); }
    std::int64_t tokenFetches()
    {
        return json::parse(
                   m_sim.request("GET", QStringLiteral("/__control/last?path=/api/v2/user/tokens")).toStdString())
            .as_object()
            .at("count")
            .as_int64();
    }
    void createKey(const QString& name)
    {
        MIRVEX_AWAIT(sent, vm()->sendEmailCode());
        vm()->setApiName(name);
        vm()->setEmailCode(mailedCode());
        if (account->otp)
            vm()->setOtpCode(QStringLiteral("123456")); // the simulated authenticator's code
        MIRVEX_AWAIT(created, vm()->createToken());
        QVERIFY(!created->value->has_value());
    }
    void setTwoFactor(bool on)
    {
        (void)m_sim.request("POST", QStringLiteral("/__control/security"),
                            on ? R"({"otp_enabled":true})" : R"({"otp_enabled":false})");
        account->otp = on;
        Q_EMIT vm()->securityChanged();
    }
    // Loads the page into an active window.
    QQuickItem* openPage(ScreenGrabber& grabber, int height = 900)
    {
        setWindowSize(1280, height);
        QQuickItem* root = grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/SecurityScreen.qml")),
                                           {1280, height});
        if (!root)
            return nullptr;
        // The app's window colour under the page, as in the running client.
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        grabber.window()->requestActivate();
        if (!QTest::qWaitForWindowActive(grabber.window(), 30000))
            return nullptr;
        return root;
    }
    // Chooses a tab the way a keyboard user does: Tab to it, then Space.
    static bool chooseTab(ScreenGrabber& grabber, QQuickItem* root, int index)
    {
        QQuickItem* tab = findItem(root, QStringLiteral("tab%1").arg(index));
        if (!tabTo(grabber.window(), tab))
            return false;
        QTest::keyClick(grabber.window(), Qt::Key_Space);
        return vm()->tabIndex() == index;
    }
    static bool pressWithKeyboard(ScreenGrabber& grabber, QQuickItem* control, Qt::Key key = Qt::Key_Space)
    {
        if (!tabTo(grabber.window(), focusTarget(control)))
            return false;
        QTest::keyClick(grabber.window(), key);
        return true;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        FocusScroller::install();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpSecurity();
        (void)m_sim.request("POST", QStringLiteral("/__control/history"), "{}");
        m_catalogue = std::make_shared<CatalogueStore>();
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        m_account = std::make_shared<AccountStore>();
        m_account->setLoggedIn(true);
        DI::locator().registerInstance<AccountStore>(m_account);
        registerHistoryFeature(DI::locator());
    }
    void cleanup()
    {
        m_account.reset();
        m_catalogue.reset();
        tearDownSecurity();
        TestBase::cleanup();
    }

    // Every tab chosen with the keyboard shows its own content and action: the two-factor warning and status, the
    // password form, the PIN entry, the session and login lists; each tab on record in both themes.
    void everyTab()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            ScreenGrabber grabber;
            QQuickItem* root = openPage(grabber);
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* state = root->property("screenState").value<HistoryScreenState*>();
            QVERIFY(state);
            QCOMPARE(vm()->tabIndex(), 0);
            QVERIFY(visibleItem(root, QStringLiteral("otpWarning")));
            // The warning's text reads on its red fill.
            const QColor warningFill = findItem(root, QStringLiteral("otpWarning"))->property("color").value<QColor>();
            const QColor warningText =
                findItem(root, QStringLiteral("otpWarningText"))->property("textColor").value<QColor>();
            QVERIFY2(
                Contrast::ratio(warningText, warningFill) >= 4.5,
                qPrintable(name + QLatin1Char(' ') + warningText.name() + QStringLiteral(" on ") + warningFill.name()));
            QVERIFY(visibleItem(root, QStringLiteral("otpOffIcon")));
            QCOMPARE(visibleItem(root, QStringLiteral("twoFactorAction"))->property("text").toString(),
                     QStringLiteral("account_security_otp_content_enable"));
            // The labels of tabs 3 to 5 are shown as written and read by those names.
            QCOMPARE(accessibleName(findItem(root, QStringLiteral("tab3"))), QStringLiteral("PIN"));
            QCOMPARE(accessibleName(findItem(root, QStringLiteral("tab5"))), QStringLiteral("Login History"));
            QVERIFY(!grabber.grab(QStringLiteral("security_tab0_otp_off_") + name).isEmpty());

            QVERIFY(chooseTab(grabber, root, 1));
            QVERIFY(visibleItem(root, QStringLiteral("passwordField2")));
            QVERIFY(!visibleItem(root, QStringLiteral("changePasswordAction"))->isEnabled());
            QVERIFY(!grabber.grab(QStringLiteral("security_tab1_password_") + name).isEmpty());

            QVERIFY(chooseTab(grabber, root, 3));
            QVERIFY(visibleItem(root, QStringLiteral("pinEntry")));
            QCOMPARE(visibleItem(root, QStringLiteral("setPinAction"))->property("text").toString(),
                     QStringLiteral("Set PIN"));
            QVERIFY(!grabber.grab(QStringLiteral("security_tab3_pin_") + name).isEmpty());

            QVERIFY(chooseTab(grabber, root, 4));
            QTRY_VERIFY_WITH_TIMEOUT(state->sessions().isValid() && !state->sessions().toList().isEmpty(), 20000);
            QTRY_VERIFY(visibleItem(root, QStringLiteral("sessionsFrame")));
            QVERIFY(!grabber.grab(QStringLiteral("security_tab4_sessions_") + name).isEmpty());

            QVERIFY(chooseTab(grabber, root, 5));
            QTRY_VERIFY_WITH_TIMEOUT(state->logins().isValid() && !state->logins().toList().isEmpty(), 20000);
            QTRY_VERIFY(visibleItem(root, QStringLiteral("loginsFrame")));
            QVERIFY(!grabber.grab(QStringLiteral("security_tab5_logins_") + name).isEmpty());

            // Two-factor on: no warning, the check icon and the switch-off action.
            setTwoFactor(true);
            QVERIFY(chooseTab(grabber, root, 0));
            QTRY_VERIFY(visibleItem(root, QStringLiteral("otpOnIcon")));
            QVERIFY(!visibleItem(root, QStringLiteral("otpWarning")));
            QCOMPARE(visibleItem(root, QStringLiteral("twoFactorAction"))->property("text").toString(),
                     QStringLiteral("account_security_otp_content_disable"));
            QVERIFY(!grabber.grab(QStringLiteral("security_tab0_otp_on_") + name).isEmpty());
            setTwoFactor(false);
        }
    }

    // The page in both right-to-left scripts, German and Japanese, in both themes.
    void everyScript_data() { LanguageFixture::screens_data(); }
    void everyScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        LanguageFixture languages(storeDir());
        QVERIFY(languages.use(*LanguagesHelpers::fromName(language)));
        ThemeFixture themes;
        themes.use(theme);
        ScreenGrabber grabber;
        QQuickItem* root = openPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(visibleItem(root, QStringLiteral("otpWarning")));
        QVERIFY(!grabber.grab(QStringLiteral("script_security_%1_%2").arg(language, theme)).isEmpty());
    }

    // The password tab typed with the keyboard: the button waits for all three fields; a new password equal to the
    // current one is refused by the form before anything is sent, and the repeat row says so.
    void passwordTab()
    {
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root = openPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(chooseTab(grabber, root, 1));
        QQuickItem* button = visibleItem(root, QStringLiteral("changePasswordAction"));
        for (int row = 0; row < 3; ++row) {
            QVERIFY(!button->isEnabled());
            QQuickItem* field = visibleItem(root, QStringLiteral("passwordField%1").arg(row));
            QVERIFY(tabTo(grabber.window(), focusTarget(field)));
            typeKeys(grabber.window(), QStringLiteral("Same-pass1"));
        }
        QVERIFY2(vm()->filledPasswordCount() == 3,
                 qPrintable(vm()->currentPassword() + "|" + vm()->newPassword() + "|" + vm()->repeatPassword()));
        QVERIFY(button->isEnabled());
        QVERIFY(pressWithKeyboard(grabber, button));
        QTRY_VERIFY(visibleItem(visibleItem(root, QStringLiteral("passwordField2")), QStringLiteral("fieldError")));
        QVERIFY(visibleItem(visibleItem(root, QStringLiteral("passwordField2")), QStringLiteral("fieldError"))
                    ->property("text")
                    .toString()
                    .endsWith(QLatin1String("New password must be different from previous password.")));
        QVERIFY(!visibleItem(visibleItem(root, QStringLiteral("passwordField0")), QStringLiteral("fieldError")));
        QCOMPARE(exchangeState().at("password_changes").as_int64(), 0);
        QVERIFY(!grabber.grab(QStringLiteral("security_tab1_password_refused")).isEmpty());

        // A tab change empties the form.
        QVERIFY(chooseTab(grabber, root, 3));
        QCOMPARE(vm()->filledPasswordCount(), 0);
    }

    // The PIN typed into the obscured cells with the keyboard: "Set PIN" stores an Argon2id verifier, never the
    // digits, and the tab then shows that a PIN is set.
    void pinTab()
    {
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root = openPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(chooseTab(grabber, root, 3));
        QQuickItem* input = findItem(visibleItem(root, QStringLiteral("pinField")), QStringLiteral("pinInput"));
        QVERIFY(tabTo(grabber.window(), input));
        typeKeys(grabber.window(), QStringLiteral("20a4")); // the letter does not enter
        QCOMPARE(input->property("text").toString(), QStringLiteral("204"));
        QVERIFY(!vm()->pinValid());
        typeKeys(grabber.window(), QStringLiteral("7"));
        QTRY_VERIFY(vm()->pinValid());
        QVERIFY(!grabber.grab(QStringLiteral("security_tab3_pin_typed")).isEmpty());
        QQuickItem* button = visibleItem(root, QStringLiteral("setPinAction"));
        QVERIFY(button->isEnabled());
        QVERIFY(pressWithKeyboard(grabber, button));
        QTRY_VERIFY_WITH_TIMEOUT(vm()->hasStoredPin(), 20000);
        QTRY_VERIFY(visibleItem(root, QStringLiteral("pinSet")));
        QCOMPARE(button->property("text").toString(), QStringLiteral("Reset PIN"));
        QVERIFY(!grabber.grab(QStringLiteral("security_tab3_pin_set")).isEmpty());
        const std::optional<QString> stored =
            AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
        QVERIFY(stored);
        QVERIFY2(stored->startsWith(QLatin1String("$argon2id$")), qPrintable(*stored));
        QVERIFY(!stored->contains(QLatin1String("2047")));
        QVERIFY(!logText().contains(QLatin1String("2047")));
    }

    // The developer tab with two-factor on: one key load per visit; the key created during the visit opens with
    // its QR code (of the API key, never the secret) and its whole secret, the older key is masked; the read, IP
    // mode, address and withdraw controls worked with the keyboard edit the working copy and enable Save.
    void developerTab()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            (void)m_sim.request("POST", QStringLiteral("/__control/security"), R"({"reset":true})");
            setTwoFactor(true);
            createKey(QStringLiteral("older"));
            ScreenGrabber grabber;
            QQuickItem* root = openPage(grabber, 1300);
            QVERIFY2(root, qPrintable(grabber.lastError()));
            const std::int64_t fetchesBefore = tokenFetches();
            QVERIFY(chooseTab(grabber, root, 2));
            QTRY_VERIFY_WITH_TIMEOUT(vm()->fetchedApiKeys(), 20000);
            QVERIFY(chooseTab(grabber, root, 1));
            QVERIFY(chooseTab(grabber, root, 2));
            QCOMPARE(tokenFetches(), fetchesBefore + 1);
            QVERIFY(visibleItem(root, QStringLiteral("generateKey")));

            createKey(QStringLiteral("trading-bot"));
            const QString key = vm()->lastKey();
            const QString secret = vm()->lastSecret();
            QVERIFY(!secret.isEmpty());
            QTRY_VERIFY(visibleItem(root, QStringLiteral("keyRow_trading-bot")));
            QQuickItem* olderRow = visibleItem(root, QStringLiteral("keyRow_older"));
            QVERIFY(olderRow);
            QVERIFY(visibleItem(olderRow, QStringLiteral("secretCell"))
                        ->property("text")
                        .toString()
                        .endsWith(QLatin1String("********")));
            // The new row starts open: its QR code reads the API key; its secret shows whole.
            QQuickItem* details = visibleItem(root, QStringLiteral("keyDetails"));
            QVERIFY(details);
            QCOMPARE(visibleItem(details, QStringLiteral("secretText"))->property("text").toString(), secret);
            QQuickItem* qr = visibleItem(details, QStringLiteral("keyQr"));
            QVERIFY(qr);
            QTRY_COMPARE(qrTextIn(grabber.window(), qr), key);

            const qint64 id = vm()->createdApiKey()->id.value_or(0);
            QQuickItem* save = visibleItem(details, QStringLiteral("saveKey"));
            QVERIFY(!save->isEnabled());
            QVERIFY(pressWithKeyboard(grabber, visibleItem(details, QStringLiteral("tradeAccess"))));
            QTRY_VERIFY(vm()->keyEdited(id));
            QVERIFY(save->isEnabled());
            QQuickItem* withdraw = visibleItem(details, QStringLiteral("withdrawAccess"));
            QVERIFY(!isTabStop(withdraw)); // no trusted address: not a Tab stop, does not react
            QVERIFY(pressWithKeyboard(grabber, visibleItem(details, QStringLiteral("trustedIps"))));
            QTRY_VERIFY(visibleItem(details, QStringLiteral("ipField")));
            QQuickItem* field = visibleItem(details, QStringLiteral("ipField"));
            QVERIFY(tabTo(grabber.window(), focusTarget(field)));
            typeKeys(grabber.window(), QStringLiteral("10.0.0.256"));
            QTest::keyClick(grabber.window(), Qt::Key_Return);
            QTRY_VERIFY(visibleItem(field, QStringLiteral("fieldError")));
            QVERIFY(visibleItem(field, QStringLiteral("fieldError"))
                        ->property("text")
                        .toString()
                        .endsWith(QLatin1String("Please enter a valid ip")));
            QVERIFY(vm()->apiKeyData().last().whitelistedIps.isEmpty());
            QTest::keyClick(grabber.window(), Qt::Key_A, Qt::ControlModifier);
            typeKeys(grabber.window(), QStringLiteral("10.0.0.1"));
            QTest::keyClick(grabber.window(), Qt::Key_Return);
            QTRY_VERIFY(visibleItem(details, QStringLiteral("ipChip_10.0.0.1")));
            QCOMPARE(field->property("text").toString(), QString());
            QTRY_VERIFY(isTabStop(withdraw));
            QVERIFY(pressWithKeyboard(grabber, withdraw));
            QTRY_VERIFY(vm()->apiKeyData().last().canWithdraw.value_or(false));
            // Adding a second address turns withdrawal off again, and its box follows.
            QVERIFY(tabTo(grabber.window(), focusTarget(field)));
            typeKeys(grabber.window(), QStringLiteral("192.0.2.7"));
            QTest::keyClick(grabber.window(), Qt::Key_Return);
            QTRY_VERIFY(visibleItem(details, QStringLiteral("ipChip_192.0.2.7")));
            QVERIFY(!vm()->apiKeyData().last().canWithdraw.value_or(true));
            QTRY_VERIFY(
                !focusTarget(visibleItem(details, QStringLiteral("withdrawAccess")))->property("checked").toBool());
            QVERIFY(pressWithKeyboard(grabber, visibleItem(details, QStringLiteral("withdrawAccess"))));
            QTRY_VERIFY(vm()->apiKeyData().last().canWithdraw.value_or(false));
            QVERIFY(!grabber.grab(QStringLiteral("security_developer_") + name).isEmpty());

            // Closing the row with the keyboard drops the edits; revoking removes the row.
            QQuickItem* rowPress =
                findItem(visibleItem(root, QStringLiteral("keyRow_trading-bot")), QStringLiteral("keyRowPress"));
            QVERIFY(pressWithKeyboard(grabber, rowPress));
            QTRY_VERIFY(!vm()->keyEdited(id));
            MIRVEX_AWAIT(mailed, vm()->sendEmailCode());
            vm()->setEmailCode(mailedCode());
            vm()->setOtpCode(QStringLiteral("123456"));
            MIRVEX_AWAIT(revoked, vm()->revokeToken(id));
            QTRY_VERIFY(!visibleItem(root, QStringLiteral("keyRow_trading-bot")));
            QVERIFY(visibleItem(root, QStringLiteral("keyRow_older")));
        }
    }

    // With two-factor off the developer tab asks for it: the warning line, the link that leads to the two-factor
    // tab, and an open row that is drawn dimmed and takes no input.
    void developerTabWithoutTwoFactor()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            (void)m_sim.request("POST", QStringLiteral("/__control/security"), R"({"reset":true})");
            setTwoFactor(false);
            createKey(QStringLiteral("reader"));
            ScreenGrabber grabber;
            QQuickItem* root = openPage(grabber, 1100);
            QVERIFY2(root, qPrintable(grabber.lastError()));
            QVERIFY(chooseTab(grabber, root, 2));
            QTRY_VERIFY(visibleItem(root, QStringLiteral("keyRow_reader")));
            QVERIFY(visibleItem(root, QStringLiteral("inactiveOtp")));
            QQuickItem* rowPress =
                findItem(visibleItem(root, QStringLiteral("keyRow_reader")), QStringLiteral("keyRowPress"));
            QVERIFY(pressWithKeyboard(grabber, rowPress));
            QQuickItem* details = visibleItem(root, QStringLiteral("keyDetails"));
            QTRY_VERIFY(details);
            QVERIFY(!visibleItem(details, QStringLiteral("accessColumns"))->isEnabled());
            QVERIFY(isTabStop(visibleItem(details, QStringLiteral("keyCopy")))); // the copy button still copies
            QVERIFY(!isTabStop(visibleItem(details, QStringLiteral("readAccess"))));
            QVERIFY(!grabber.grab(QStringLiteral("security_developer_otp_off_") + name).isEmpty());

            QQuickItem* enable = visibleItem(root, QStringLiteral("enableTwoFactor"));
            QVERIFY(enable);
            QVERIFY(pressWithKeyboard(grabber, enable));
            QTRY_COMPARE(vm()->tabIndex(), 0);
        }
    }

    // On a short window the page follows the keyboard: a control reached by Tab below the fold scrolls into view.
    void focusScrollsIntoView()
    {
        ThemeFixture theme;
        setTwoFactor(true);
        createKey(QStringLiteral("first"));
        createKey(QStringLiteral("second"));
        ScreenGrabber grabber;
        QQuickItem* root = openPage(grabber, 400);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(chooseTab(grabber, root, 2));
        QTRY_VERIFY_WITH_TIMEOUT(vm()->fetchedApiKeys(), 20000);
        createKey(QStringLiteral("low")); // opens at the top, the older rows move down
        QTRY_VERIFY(visibleItem(root, QStringLiteral("keyDetails")));
        QTRY_VERIFY(grabber.isSettled());
        QQuickItem* last = findItem(visibleItem(root, QStringLiteral("keyRow_first")), QStringLiteral("keyRowPress"));
        QVERIFY(last);
        QVERIFY2(last->mapToItem(root, QPointF(0, 0)).y() > root->height(), // below the fold at first
                 qPrintable(QString::number(last->mapToItem(root, QPointF(0, 0)).y())));
        QVERIFY(tabTo(grabber.window(), last));
        const auto top = [last, root] { return last->mapToItem(root, QPointF(0, 0)).y(); };
        QTRY_VERIFY2(top() >= 0 && top() + last->height() <= root->height(), qPrintable(QString::number(top())));
        QVERIFY(root->property("contentY").toReal() > 0);
    }

    // A phone-shaped window: the same tab bar and an open key row with its columns, on record.
    void mobileDeveloperTab()
    {
        ThemeFixture theme;
        setTwoFactor(true);
        ScreenGrabber grabber;
        setWindowSize(420, 900);
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/SecurityScreen.qml")), {420, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        grabber.window()->setColor(Theme::instance()->scaffoldBackground());
        QVERIFY(Responsive::instance()->property("isMobile").toBool());
        QMetaObject::invokeMethod(root, "show", Q_ARG(int, 2));
        QTRY_VERIFY_WITH_TIMEOUT(vm()->fetchedApiKeys(), 20000);
        createKey(QStringLiteral("phone"));
        QTRY_VERIFY(visibleItem(root, QStringLiteral("keyDetails")));
        QVERIFY(!grabber.grab(QStringLiteral("security_developer_mobile")).isEmpty());
    }

    // A page opened straight on a list's tab (the more menu's API and Sessions entries) asks for that list once, in
    // either shape.
    void openedOnAListTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("width");
        const QString tokens = QStringLiteral("/api/v2/user/tokens");
        const QString sessions = QStringLiteral("/api/v2/user/sessions");
        QTest::newRow("keys, phone") << 2 << tokens << 420;
        QTest::newRow("keys, wide") << 2 << tokens << 1280;
        QTest::newRow("sessions, phone") << 4 << sessions << 420;
    }
    void openedOnAListTab()
    {
        QFETCH(int, tab);
        QFETCH(QString, path);
        QFETCH(int, width);
        const auto calls = [this, &path] {
            return json::parse(m_sim.request("GET", QStringLiteral("/__control/last?path=") + path).toStdString())
                .as_object();
        };
        const std::int64_t before = calls().at("count").as_int64();
        vm()->setTabBar(tab);
        ScreenGrabber grabber;
        setWindowSize(width, 900);
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/SecurityScreen.qml")), {width, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QCOMPARE(Responsive::instance()->property("isMobile").toBool(), width < 600);
        // Both asks would have left together: once the first is answered, nothing more is on its way.
        QTRY_VERIFY_WITH_TIMEOUT(calls().at("count").as_int64() > before && calls().at("pending").as_int64() == 0,
                                 20000);
        if (tab == 2)
            QTRY_VERIFY_WITH_TIMEOUT(vm()->fetchedApiKeys(), 20000);
        QCOMPARE(calls().at("count").as_int64(), before + 1);
    }

    // Signed out: title, help row and description, the sign-in card, and no tab bar.
    void signedOut()
    {
        m_account->setLoggedIn(false);
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root = openPage(grabber);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QVERIFY(!findItem(root, QStringLiteral("securityTabs"))->isVisible());
        QVERIFY(findItem(root, QStringLiteral("signInCard"))->isVisible());
        QVERIFY(!visibleItem(root, QStringLiteral("twoFactorAction")));
        QVERIFY(!grabber.grab(QStringLiteral("security_signed_out")).isEmpty());
    }
};

MIRVEX_TEST(TestSecurityScreen)

} // namespace mirvex::test
#include "tst_security_screen.moc"
