/*
 * Tests the deposit address dialogs by opening each one as a task and driving its items by object
 * name through the dialog fixture. The task's done flag and value then tell how the dialog ended.
 * A fake wallet owner, registered in the DI locator before each test, links test and dialog: the
 * test scripts its answers, may hold a generation at a gate, and counts the calls that reached it.
 * Settings on the owner must be in place before the press that starts a generation.
 */
#include "../../core/network/async_result.h"
#include "../../core/widgets/dialog/dialog_fixture.h"

#include "features/wallet/view/dialogs/deposit_dialogs.h"
#include "features/wallet/view/dialogs/i_deposit_wallet_owner.h"
#include "test_base.h"
#include "test_registry.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Lets a held generation go on.
class Gate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Resumes a held generation. An emission before the coroutine has begun to wait is not
    // remembered, so emit it only once the generation is under way.
    void opened();
};

// The wallet's side of the generation: answers in turn from `answers` (none: success), optionally held at the gate.
class FakeOwner : public IDepositWalletOwner
{
public:
    // Taken from the front, one for each call: a text is a failure to report, nullopt a success.
    QList<std::optional<QString>> answers;
    bool tagWarning = false;
    bool hold = false;
    int calls = 0;
    Gate gate;

    QCoro::Task<std::optional<QString>> generateWallet() override
    {
        // Counted before the wait, so a generation still held is already in the number.
        ++calls;
        if (hold)
            co_await qCoro(&gate, &Gate::opened);
        // The empty check comes first because takeFirst() needs at least one entry.
        co_return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    bool claimTagWarning() override { return tagWarning; }
};

// A null item gives an empty string, so a comparison fails with a readable difference instead of a
// crash.
QString textOf(QQuickItem* item)
{
    return item ? item->property("shownText").toString() : QString();
}

ConstantCoin xrp()
{
    ConstantCoin coin;
    coin.code = QStringLiteral("xrp");
    coin.fullnameField = QStringLiteral("Ripple");
    return coin;
}

} // namespace

// The deposit address dialogs: the QR code with its copyable lines, the address generation and the tag warning.
class TestDepositDialogs : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeOwner> m_owner;

private Q_SLOTS:
    void init()
    {
        TestBase::init();
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        // A new owner starts with no answers, no hold and a count of zero, so nothing scripted in
        // one test reaches the next.
        m_owner = std::make_shared<FakeOwner>();
        DI::locator().registerInstance<IDepositWalletOwner>(m_owner);
    }
    void cleanup()
    {
        DI::locator().reset();
        TestBase::cleanup();
    }

    void qrData_data()
    {
        // QVariant columns can tell an absent value (invalid, turned into nullopt) from one that
        // is present but empty.
        QTest::addColumn<QVariant>("address");
        QTest::addColumn<QVariant>("tag");
        QTest::addColumn<QString>("data");
        QTest::newRow("address alone") << QVariant(QStringLiteral("rDemo1")) << QVariant() << "rDemo1";
        // A tag that is present but empty adds no colon: the data stays "rDemo1".
        QTest::newRow("empty tag") << QVariant(QStringLiteral("rDemo1")) << QVariant(QString()) << "rDemo1";
        QTest::newRow("with tag") << QVariant(QStringLiteral("rDemo1")) << QVariant(QStringLiteral("90210"))
                                  << "rDemo1:90210";
        QTest::newRow("nothing") << QVariant() << QVariant() << "";
    }
    void qrData()
    {
        QFETCH(QVariant, address);
        QFETCH(QVariant, tag);
        const auto opt = [](const QVariant& v) {
            return v.isValid() ? std::optional<QString>(v.toString()) : std::nullopt;
        };
        QTEST(DepositDialogs::qrData(opt(address), opt(tag)), "data");
    }

    // A tag coin: both lines show, the QR holds address and tag, the copy action copies the address alone.
    void depositQrWithTag()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto shown = startTask(
            DepositDialogs::depositQR(QStringLiteral("xrp"), QStringLiteral("rDemoAddress7"), QStringLiteral("90210")));
        QTRY_VERIFY(f.item("copyAction"));
        QCOMPARE(textOf(f.item("titleText")), QStringLiteral("XRP Deposit Information"));
        QCOMPARE(f.item("qrCode")->property("text").toString(), QStringLiteral("rDemoAddress7:90210"));
        QVERIFY(f.item("tagLine")->isVisible());
        QVERIFY(!f.grabber().grab(QStringLiteral("deposit_qr_with_tag")).isEmpty());
        // Emptied first, so that text left from before cannot satisfy the check below.
        QGuiApplication::clipboard()->clear();
        f.click(f.item("copyAction"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("rDemoAddress7"));
        // Copying does not close the dialog; the back action does, with a false result.
        QCOMPARE(f.builder->openDialogs(), 1);
        f.click(f.item("backAction"));
        QTRY_VERIFY(shown->done);
        QVERIFY(!*shown->value);
    }

    void depositQrWithoutAddress()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto shown = startTask(DepositDialogs::depositQR(QStringLiteral("btc"), std::nullopt, std::nullopt));
        QTRY_VERIFY(f.item("backAction"));
        // The action exists but is hidden, as is the tag line; the QR code item stays, with empty
        // text.
        QVERIFY(!f.item("copyAction")->isVisible());
        QVERIFY(!f.item("tagLine")->isVisible());
        QCOMPARE(f.item("qrCode")->property("text").toString(), QString());
        f.tapBarrier();
        QTRY_VERIFY(shown->done);
        QVERIFY(!*shown->value);
    }

    // A failure shows its text and leaves only the way back; the error is gone at the next opening.
    void generationFails()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->answers = {QStringLiteral("Address limit reached")};
        auto generated = startTask(DepositDialogs::generateWallet(xrp()));
        QTRY_VERIFY(f.item("generateAction"));
        QVERIFY(textOf(f.item("titleText")).contains(QStringLiteral("Ripple")));
        f.click(f.item("generateAction"));
        QTRY_VERIFY(textOf(f.item("messageText")).contains(QStringLiteral("Address limit reached")));
        QVERIFY(!f.item("generateAction")->isEnabled());
        QVERIFY(!f.grabber().grab(QStringLiteral("deposit_generate_failed")).isEmpty());
        // The action is disabled after the failure, so this press must not reach the owner: the
        // count stays at 1.
        f.click(f.item("generateAction"));
        QCOMPARE(m_owner->calls, 1);
        f.click(f.item("backAction"));
        QTRY_VERIFY(generated->done);
        QVERIFY(!*generated->value);

        auto again = startTask(DepositDialogs::generateWallet(xrp()));
        QTRY_VERIFY(f.item("generateAction"));
        QVERIFY(f.item("generateAction")->isEnabled());
        QVERIFY(!textOf(f.item("messageText")).contains(QStringLiteral("Address limit reached")));
        f.tapBarrier();
        QTRY_VERIFY(again->done);
    }

    // While a generation runs, presses are ignored; success closes with true and the tag warning follows.
    void generationSucceeds()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        m_owner->hold = true;
        m_owner->tagWarning = true;
        auto generated = startTask(DepositDialogs::generateWallet(xrp()));
        QTRY_VERIFY(f.item("generateAction"));
        f.click(f.item("generateAction"));
        // Waits until the generation is under way; only then do the next two presses test that
        // input is ignored.
        QTRY_VERIFY(!DialogFixture::viewModel()->isCompleted());
        f.click(f.item("generateAction"));
        f.click(f.item("backAction"));
        QCOMPARE(m_owner->calls, 1);
        QCOMPARE(f.builder->openDialogs(), 1);
        // No answers were scripted, so the resumed call returns nullopt, a success.
        Q_EMIT m_owner->gate.opened();
        QTRY_VERIFY(generated->done);
        QVERIFY(*generated->value);
        // The generation's task is already done here: the warning is a dialog of its own, and
        // closing it brings the count to 0.
        QTRY_VERIFY(f.item("understoodAction"));
        f.click(f.item("understoodAction"));
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }
};

// The .moc include has to follow the classes, since their Q_OBJECT declarations are in this source
// file.
MIRVEX_TEST(TestDepositDialogs)
#include "tst_deposit_dialogs.moc"
