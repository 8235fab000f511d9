/*
 * Tests the disclaimer dialog shown before a card purchase, with a fake owner standing in for the
 * purchase itself. Each test opens the dialog as a running task, clicks its items through
 * DialogFixture, then reads the task's result and the fake's confirmation count. The agreement is
 * kept in the dialog view model, not in the dialog, so it can pass from one opening to the next.
 * The fake can hold a confirmation open, which lets a test act on the dialog while it is busy.
 */
#include "core/network/async_result.h"
#include "core/widgets/dialog/dialog_fixture.h"

#include "features/credit_card/view/card_purchase_dialogs.h"
#include "features/credit_card/view/i_card_purchase_confirm_owner.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

// Holds the quote's confirmation until the test lets it end.
class CardGate : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    // Awaited by the fake's confirmQuote(); emitting it lets a held confirmation finish.
    void released();
};

namespace {

class FakeCardPurchase : public ICardPurchaseConfirmOwner
{
public:
    // Counts the call before it may suspend, so the test can read the count while the confirmation
    // is still held. With hold off it finishes without waiting.
    QCoro::Task<> confirmQuote() override
    {
        ++confirmations;
        if (hold)
            co_await qCoro(&gate, &CardGate::released);
    }
    [[nodiscard]] QString pluginName() const override { return QStringLiteral("Banxa"); }
    [[nodiscard]] QString pluginLogo() const override { return {}; }

    CardGate gate;
    // Read when confirmQuote() is called, so it must be set before AGREE is clicked.
    bool hold = false;
    int confirmations = 0;
};

} // namespace

// The card provider's disclaimer.
class TestCardConfirm : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeCardPurchase> m_card;

    // The dialog's action items wrap the real button in their actionButton property, and clicks
    // must go to that. A missing action gives null.
    static QQuickItem* button(QQuickItem* action)
    {
        return action ? action->property("actionButton").value<QQuickItem*>() : nullptr;
    }
    static bool agreed() { return DialogFixture::viewModel()->buyCryptoAgreed(); }

private Q_SLOTS:
    void init()
    {
        TestBase::init();
        DI::locator().reset();
        DI::locator().allowReassignment(true);
        m_card = std::make_shared<FakeCardPurchase>();
        // Registered under the interface, the fake is what the dialog finds as its owner; m_card
        // keeps access to its counters.
        DI::locator().registerInstance<ICardPurchaseConfirmOwner>(m_card);
    }
    void cleanup()
    {
        m_card.reset();
        DI::locator().reset();
        TestBase::cleanup();
    }

    // The box gates AGREE, its label toggles it too; the agreement outlives a close by AGREE but not the close mark.
    void agreementGatesAgree()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // Started but not awaited: the task ends only when the dialog closes, and the clicks that
        // close it come below.
        auto first = startTask(CardPurchaseDialogs::confirmBuyCrypto());
        QTRY_VERIFY(f.item("agreeTile"));
        QVERIFY(!f.item("agreeAction")->isEnabled());
        QVERIFY(f.item("poweredByText")->property("shownText").toString().contains(QLatin1String("Banxa")));
        f.click(f.item("tileLabel"));
        QTRY_VERIFY(agreed());
        QTRY_VERIFY(f.item("agreeAction")->isEnabled());
        f.click(f.item("tileLabel"));
        QTRY_VERIFY(!agreed());
        QTRY_VERIFY(!f.item("agreeAction")->isEnabled());
        f.click(f.item("tileLabel"));
        QTRY_VERIFY(f.item("agreeAction")->isEnabled());
        QVERIFY(!f.grabber().grab(QStringLiteral("card_confirm_dark")).isEmpty());
        {
            // The light theme is held by this block only; the clicks that follow need no theme.
            ThemeFixture light;
            light.use(QStringLiteral("white"));
            QVERIFY(!f.grabber().grab(QStringLiteral("card_confirm_light")).isEmpty());
        }
        f.click(button(f.item("agreeAction")));
        QTRY_VERIFY(first->done);
        QVERIFY(*first->value);
        // Toggling the box three times confirmed nothing; only the click on AGREE reached the
        // owner.
        QCOMPARE(m_card->confirmations, 1);

        auto second = startTask(CardPurchaseDialogs::confirmBuyCrypto());
        QTRY_VERIFY(f.item("agreeTile"));
        // A new dialog opens already ticked, since closing by AGREE left the agreement in the view
        // model.
        QVERIFY(f.item("agreeTile")->property("checked").toBool());
        QVERIFY(f.item("agreeAction")->isEnabled());
        f.click(f.item("closeMark"));
        QTRY_VERIFY(second->done);
        QVERIFY(!*second->value);
        // The close mark returns false and also clears the agreement, so the third opening starts
        // unticked.
        QVERIFY(!agreed());

        auto third = startTask(CardPurchaseDialogs::confirmBuyCrypto());
        QTRY_VERIFY(f.item("agreeTile"));
        QVERIFY(!f.item("agreeTile")->property("checked").toBool());
        f.click(button(f.item("backAction")));
        QTRY_VERIFY(third->done);
        QVERIFY(!*third->value);
        // Still 1 after three openings: neither the close mark nor BACK confirms the quote.
        QCOMPARE(m_card->confirmations, 1);
    }

    // While the confirmation runs: BACK, the close mark and a second AGREE do nothing; then it closes with true.
    void busyWhileConfirming()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        // Agreeing through the view model beforehand opens the dialog with AGREE enabled, with no
        // click on the box.
        DialogFixture::viewModel()->setBuyCryptoAgreed(true);
        m_card->hold = true;
        auto shown = startTask(CardPurchaseDialogs::confirmBuyCrypto());
        QTRY_VERIFY(f.item("agreeAction"));
        QTRY_VERIFY(f.item("agreeAction")->isEnabled());
        f.click(button(f.item("agreeAction")));
        // The view model leaves its completed state once the confirmation is under way; the clicks
        // below must come after that to test the busy dialog.
        QTRY_VERIFY(!DialogFixture::viewModel()->isCompleted());
        f.click(button(f.item("agreeAction")));
        f.click(button(f.item("backAction")));
        f.click(f.item("closeMark"));
        // The dialog is still open and the count still 1, so none of the three clicks had an
        // effect.
        QCOMPARE(f.builder->openDialogs(), 1);
        QCOMPARE(m_card->confirmations, 1);
        Q_EMIT m_card->gate.released();
        QTRY_VERIFY(shown->done);
        QVERIFY(*shown->value);
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QVERIFY(agreed());
    }
};

MIRVEX_TEST(TestCardConfirm)
#include "tst_card_confirm.moc"
