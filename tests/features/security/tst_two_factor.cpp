/*
 * These tests drive two-factor activation through the view model and the real dialogs, and check
 * each outcome against the simulated exchange's own state. The exchange starts once for the class,
 * while the security setup is built and torn down around each test function or data row. The small
 * tests cover the authenticator text, the key check and the disposal of keys. The wizard test then
 * walks from the first dialog through QR code, key and code, comparing the screen, the account,
 * the exchange and the log as it goes.
 */
#include "security_fixture.h"

#include "features/security/view/security_dialogs.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QUrlQuery>

// Text as UTF-8, the decoder's coming default.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The QR code inside the item's rectangle of the window, decoded.
QString decodeQr(QQuickWindow* window, QQuickItem* item)
{
    // Eight-bit grayscale holds one byte per pixel, the layout that ImageFormat::Lum tells the
    // decoder to expect.
    const QImage shot = window->grabWindow().convertToFormat(QImage::Format_Grayscale8);
    const qreal dpr = shot.devicePixelRatio();
    const QRectF r = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Item geometry is in logical units but the grabbed image is in device pixels. At a ratio of
    // 2, an item at x 10 with width 100 is cut from pixel 20 with width 200.
    const QImage qr = shot.copy(QRectF(r.x() * dpr, r.y() * dpr, r.width() * dpr, r.height() * dpr).toRect());
    // The view only points at the bytes of qr, so qr must outlive the read. QImage pads rows to
    // four bytes, so a width of 101 has a stride of 104, which is why the stride is passed along.
    const ZXing::ImageView view(qr.constBits(), qr.width(), qr.height(), ZXing::ImageFormat::Lum,
                                static_cast<int>(qr.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    // A failed read gives an empty string instead of failing the test, so a caller can keep trying
    // until the code is painted.
    return result.isValid() ? QString::fromStdString(result.text()) : QString();
}

// Runs a dialog action the way its button does.
void press(QQuickItem* action)
{
    // An untyped QML function returns a QVariant, so the call supplies room for one and drops it.
    QVariant ignored;
    QMetaObject::invokeMethod(action, "press", Q_RETURN_ARG(QVariant, ignored));
}

// Puts the whole text into the field's inner input at once, then invokes _applyEdit itself, since
// no key events are sent here.
void setTwoFactorField(QQuickItem* field, const QString& text)
{
    QQuickItem* input = field->property("input").value<QQuickItem*>();
    input->setProperty("text", text);
    QMetaObject::invokeMethod(field, "_applyEdit");
}

} // namespace

// Switching two-factor authentication on against the simulated exchange.
class TestTwoFactor : public SecurityFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpSecurity();
    }
    void cleanup()
    {
        // Teardown runs in the reverse order of init, so the security setup goes while the base is
        // still in place.
        tearDownSecurity();
        TestBase::cleanup();
    }

    void authenticatorText_data()
    {
        QTest::addColumn<QString>("apiName");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "Mirvex"
                               << "demo@mirvex.example"
                               << "otpauth://totp/Mirvex-demo%40mirvex.example?secret=ABC234&issuer=Mirvex";
        // Blanks vanish from the api name in both places where it appears, the label and the
        // issuer, including the leading, trailing and doubled ones.
        QTest::newRow("blanks in the api name") << " Mirvex Pro  Exchange "
                                                << "a@b.c"
                                                << "otpauth://totp/MirvexProExchange-a%40b.c?secret=ABC234"
                                                   "&issuer=MirvexProExchange";
        // An empty e-mail keeps the hyphen, so the label ends in "Mirvex-".
        QTest::newRow("no e-mail") << "Mirvex"
                                   << ""
                                   << "otpauth://totp/Mirvex-?secret=ABC234&issuer=Mirvex";
        QTest::newRow("+ # ? & in the e-mail")
            << "Mirvex"
            << "x+y#z?w&v@m.io"
            << "otpauth://totp/Mirvex-x%2By%23z%3Fw%26v%40m.io?secret=ABC234&issuer=Mirvex";
        QTest::newRow("& in the api name") << "A&B"
                                           << "a@b.c"
                                           << "otpauth://totp/A%26B-a%40b.c?secret=ABC234&issuer=A%26B";
    }
    void authenticatorText()
    {
        QFETCH(QString, apiName);
        QFETCH(QString, email);
        QFETCH(QString, expected);
        QCOMPARE(TwoFAViewModel::otpAuthText(apiName, email, QStringLiteral("ABC234")), expected);
        // Read back as an address, the label and the issuer come out whole.
        const QUrl url(expected);
        // The word totp is the host of the address, so the path is a slash and the label. An
        // unescaped # in the e-mail would end the path early; as %23 it reads back as part of the
        // label.
        QCOMPARE(url.path(QUrl::FullyDecoded), QLatin1Char('/') + TwoFAViewModel::issuer(apiName) + '-' + email);
        // For "A&B" the query holds A%26B. A bare & would start a new parameter and leave only "A"
        // as the issuer.
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("issuer"), QUrl::FullyDecoded),
                 TwoFAViewModel::issuer(apiName));
    }

    // The key typed back must equal the secret exactly; the request log never shows the secret.
    void keyCheckIsExact_data()
    {
        QTest::addColumn<QString>("typed"); // "%s" stands for the secret
        QTest::addColumn<QString>("error");
        QTest::newRow("exact") << "%s"
                               << "";
        // "%l" stands for the secret in lower case.
        QTest::newRow("lower case") << "%l"
                                    << "Wrong OTP secret";
        QTest::newRow("trailing blank") << "%s "
                                        << "Wrong OTP secret";
        QTest::newRow("empty") << ""
                               << "Please enter your OTP secret";
    }
    void keyCheckIsExact()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        MIRVEX_AWAIT(r, twoFa()->requestOTP());
        // The awaited value is an optional error, so an empty one means that the request
        // succeeded.
        QVERIFY(!r->value->has_value());
        const QString secret = twoFa()->secret();
        QCOMPARE(secret, QString::fromStdString(std::string(exchangeState().at("secret").as_string())));
        QVERIFY(!secret.isEmpty());
        QVERIFY(!logText().contains(secret));
        // Finding the request's path shows that the call was logged at all; without it, the
        // missing secret would prove nothing.
        QVERIFY(logText().contains(QLatin1String("/user/request-otp")));

        twoFa()->initKeyDialog();
        // The secret is known only at run time, so the placeholders are filled in here: "%s "
        // becomes the secret plus one blank, and the empty row stays empty.
        typed.replace(QLatin1String("%s"), secret).replace(QLatin1String("%l"), secret.toLower());
        twoFa()->setManualKey(typed);
        QCOMPARE(twoFa()->checkSecret(), error);
        // Typing clears the message.
        twoFa()->setManualKey(typed + QLatin1Char('x'));
        QCOMPARE(twoFa()->keyError(), QString());
    }

    void disposingWithoutAFieldIsLogged()
    {
        // This test never calls initKeyDialog, so there is no key field to dispose of and the
        // error line is expected.
        twoFa()->disposeKeys();
        QVERIFY(logText().contains(QLatin1String("E Error disposing key controller")));
    }

    // The whole wizard: the QR code decodes to the authenticator text, a wrong key and a wrong code are refused,
    // the right code switches the protection on.
    void wizard()
    {
        // The + and # make the wizard prove the escaping on screen too: they must appear as %2B
        // and %23 in the decoded text.
        account->mail = QStringLiteral("trader+one#1@mirvex.example");
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        applyKit();
        auto done = startTask(SecurityDialogs::enable2FA());
        QTRY_VERIFY(f.item("proceedAction"));
        f.click(f.item("proceedAction"));
        // The task ends with the first dialog, before the QR code is awaited. Its true result
        // therefore says nothing about the protection being on; the exchange state at the end
        // does.
        QTRY_VERIFY(done->done);
        QVERIFY(*done->value);

        QTRY_VERIFY(f.item("qrCode"));
        const QString secret = QString::fromStdString(std::string(exchangeState().at("secret").as_string()));
        QVERIFY(!secret.isEmpty());
        const QString expected = QStringLiteral("otpauth://totp/MirvexPro-trader%2Bone%231%40mirvex.example?secret=") +
                                 secret + QStringLiteral("&issuer=MirvexPro");
        QCOMPARE(twoFa()->otpAuthText(), expected);
        QQuickItem* qr = f.item("qrCode");
        QTRY_VERIFY(qr->property("valid").toBool());
        // The item can be valid before its picture is in a grabbed frame, so the decoding is
        // repeated until it matches.
        QTRY_COMPARE(decodeQr(f.window(), qr), expected);
        QCOMPARE(f.item("secretBox")->property("code").toString(), secret);
        QVERIFY(!f.grabber().grab(QStringLiteral("two_factor_setup")).isEmpty());

        press(f.item("nextAction"));
        QTRY_VERIFY(f.item("keyField"));
        QQuickItem* field = f.item("keyField");
        QQuickItem* keyError = f.item("keyError");
        setTwoFactorField(field, secret.toLower());
        press(f.item("nextAction"));
        QTRY_VERIFY(keyError->isVisible());
        QCOMPARE(keyError->property("message").toString(), QStringLiteral("Wrong OTP secret"));
        setTwoFactorField(field, secret + QLatin1Char(' '));
        // The message must be gone as soon as the edit is applied, hence a plain check without
        // waiting. It also makes the next wait for the message meaningful.
        QVERIFY(!keyError->isVisible());
        // The button's pressedFlag from the previous press must drop before it is pressed again.
        QTRY_VERIFY(!f.item("nextAction")->property("pressedFlag").toBool());
        press(f.item("nextAction"));
        QTRY_VERIFY(keyError->isVisible());
        QVERIFY(f.item("keyField")); // still the key step

        setTwoFactorField(field, secret);
        QTRY_VERIFY(!f.item("nextAction")->property("pressedFlag").toBool());
        press(f.item("nextAction"));
        QTRY_VERIFY(f.item("codeField"));
        // The code step must replace the key step, not open a second dialog on top of it.
        QCOMPARE(f.builder->openDialogs(), 1);
        QQuickItem* code = f.item("codeField");
        // Key events go to the window, which passes them to the focused item, so typing must wait
        // for focus.
        QTRY_VERIFY(code->hasActiveFocus());
        for (const char c : QByteArrayLiteral("000000"))
            QTest::keyClick(f.window(), c);
        press(f.item("enableAction"));
        // The row may not exist yet, so its presence is tested before its visibility on each try.
        QTRY_VERIFY(f.item("errorRow") && f.item("errorRow")->isVisible());
        QVERIFY(!exchangeState().at("otp_enabled").as_bool());
        QVERIFY(!account->otp);

        // The second code is typed without a click, so focus has to be back in the field after the
        // refusal.
        QTRY_VERIFY(code->hasActiveFocus());
        for (const char c : QByteArrayLiteral("123456"))
            QTest::keyClick(f.window(), c);
        QTRY_VERIFY(!f.item("enableAction")->property("pressedFlag").toBool());
        press(f.item("enableAction"));
        QTRY_COMPARE(f.builder->openDialogs(), 0);
        QVERIFY(exchangeState().at("otp_enabled").as_bool());
        QVERIFY(account->otp);
        // Finishing the wizard must also release the key field made for the key step.
        QVERIFY(!twoFa()->hasKeyField());
        QVERIFY(!logText().contains(secret));
    }
};

MIRVEX_TEST(TestTwoFactor)
#include "tst_two_factor.moc"
