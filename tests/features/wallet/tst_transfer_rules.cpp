/*
 * Checks the plain functions behind the crypto deposit and withdrawal pages without a service,
 * view model or window. Hand-built coins, book entries and step inputs go in, and the results are
 * compared as text or as values. The step tables squeeze a list of steps into one line, so a
 * single row checks which steps exist, their order and which are active. Scanned text is tested as
 * bare strings and once more through a generated QR picture that has to be decoded first. The
 * class keeps no fields of its own, so each test builds all the data it needs.
 */
#include "features/wallet/model/qr_scan_rules.h"
#include "features/wallet/model/transfer_steps.h"
#include "features/wallet/view/transfer_screen_state.h"
#include "qr_image.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Joins the steps in their given order and marks an inactive one, so a listed but inactive network
// step reads "network(off)". A step that is absent and one that is only off thus give different
// texts, and the tables below depend on that difference.
QString names(const QList<StepState>& steps)
{
    QStringList out;
    for (const StepState& s : steps)
        out << transferStepName(s.id) + (s.active ? QString() : QStringLiteral("(off)"));
    return out.join(QLatin1Char(' '));
}

// The full name is just the code in capitals, so "xrp" gives "XRP"; no test here needs a real coin
// name from the catalogue.
ConstantCoin coin(const char* code, const char* network)
{
    ConstantCoin c;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.type = QStringLiteral("blockchain");
    c.network = QString::fromLatin1(network);
    return c;
}

// The address goes in raw, with any tag still behind its colon. Splitting it is the work of
// withdrawAddressItems.
AddressBookAddress bookEntry(const char* label, const char* address, const char* currency, const char* network)
{
    AddressBookAddress a;
    a.label = QString::fromLatin1(label);
    a.address = QString::fromLatin1(address);
    a.currency = QString::fromLatin1(currency);
    a.network = QString::fromLatin1(network);
    return a;
}

} // namespace

// This macro has to stand outside every namespace, hence the fully qualified type name.
Q_DECLARE_METATYPE(mirvex::WithdrawStepInput)

// The rules of the crypto deposit and withdrawal pages: their steps, the address drop-down, the held and estimated
// amounts, and what a scanned code gives the form.
class TestTransferRules : public TestBase
{
    Q_OBJECT

private Q_SLOTS:
    void withdrawStepTable_data()
    {
        QTest::addColumn<WithdrawStepInput>("input");
        QTest::addColumn<QString>("steps");
        // Fields not named here keep their defaults. The later rows copy an input and change one
        // field at a time; a row stores its own copy of the value, so changing the variable
        // afterwards does not touch rows already added.
        WithdrawStepInput btcEmail{.hasCoin = true, .emailMethod = true, .networkSelected = true, .emailValid = true};
        QTest::newRow("btc by e-mail: four steps") << btcEmail << "method asset email amount";
        WithdrawStepInput xrpEmail = btcEmail;
        xrpEmail.needsTag = true;
        QTest::newRow("xrp by e-mail: the tag before the amount") << xrpEmail << "method asset email tag amount(off)";
        xrpEmail.tagFilled = true;
        QTest::newRow("xrp by e-mail with a tag") << xrpEmail << "method asset email tag amount";
        WithdrawStepInput xrp{.hasCoin = true, .networkSelected = true, .needsTag = true, .addressValid = true};
        QTest::newRow("xrp: a tag is needed") << xrp << "method asset network address tag amount(off)";
        // The address is valid and the tag is still empty, so noTag alone moves the activity from
        // the tag step to the amount step. The tag step stays in the list, switched off.
        xrp.noTag = true;
        QTest::newRow("xrp: confirmed no tag") << xrp << "method asset network address tag(off) amount";
        // With no coin the later steps are still listed, only off, so the page keeps its outline.
        WithdrawStepInput none;
        QTest::newRow("no coin") << none << "method asset network(off) address(off) amount(off)";
        WithdrawStepInput shortAddress{.hasCoin = true, .networkSelected = true};
        QTest::newRow("address under 3 characters") << shortAddress << "method asset network address amount(off)";
        // Everything but the permission is filled in. The refusal wins over the chosen network and
        // the valid address, and the tag step is left out altogether although needsTag is set.
        WithdrawStepInput refused{
            .hasCoin = true, .allowed = false, .networkSelected = true, .needsTag = true, .addressValid = true};
        QTest::newRow("withdrawals not allowed") << refused << "method asset network(off) address(off) amount(off)";
    }
    void withdrawStepTable()
    {
        QFETCH(WithdrawStepInput, input);
        QFETCH(QString, steps);
        QCOMPARE(names(withdrawSteps(input)), steps);
    }

    void depositStepTable()
    {
        // The deposit list grows as choices are made: the address step is missing until a network
        // is selected, and the tag step until the entry has a tag.
        QCOMPARE(names(depositSteps({})), QStringLiteral("asset network(off)"));
        QCOMPARE(names(depositSteps({.hasCoin = true})), QStringLiteral("asset network"));
        QCOMPARE(names(depositSteps({.hasCoin = true, .networkSelected = true})),
                 QStringLiteral("asset network address"));
        QCOMPARE(names(depositSteps({.hasCoin = true, .networkSelected = true, .entryHasTag = true})),
                 QStringLiteral("asset network address tag"));
        // A refused deposit lists the address step as off and drops the tag step, even though the
        // entry has a tag.
        QCOMPARE(names(depositSteps({.hasCoin = true, .allowed = false, .networkSelected = true, .entryHasTag = true})),
                 QStringLiteral("asset network(off) address(off)"));
    }

    // XRP keeps "address:tag" and splits at the first ":"; a BTC address with ":" stays whole. A picked entry
    // carries the split parts, whatever its label holds.
    void addressItems()
    {
        const QList<ConstantCoin> catalogue{coin("xrp", "xrp"), coin("btc", "btc")};
        const QList<AddressBookAddress> book{bookEntry("Ledger: main", "rXXX:12345:9", "xrp", "xrp"),
                                             bookEntry("Cold", "bc1q:abc", "btc", "btc"),
                                             bookEntry("Other", "rYYY", "XRP", "XRP")};
        // The size of 4 is the new-address item, the two XRP entries and the address book item.
        // The BTC entry is left out, and "Other" is kept although its currency and network are in
        // capitals, so the match ignores case.
        const auto xrp = withdrawAddressItems(book, QStringLiteral("xrp"), QStringLiteral("xrp"), catalogue,
                                              QStringLiteral("New address"), QStringLiteral("Tag:"),
                                              QStringLiteral("View address book"));
        QCOMPARE(xrp.size(), 4);
        QCOMPARE(xrp.first().kind, WithdrawAddressItem::Kind::newAddress);
        QCOMPARE(xrp.last().kind, WithdrawAddressItem::Kind::viewAddressBook);
        QCOMPARE(xrp.at(1).address, QStringLiteral("rXXX"));
        QCOMPARE(xrp.at(1).tag, QStringLiteral("12345:9"));
        QCOMPARE(xrp.at(1).label, QStringLiteral("Ledger: main: rXXX\n              Tag: 12345:9"));
        QCOMPARE(xrp.at(2).label, QStringLiteral("Other: rYYY"));
        QCOMPARE(xrp.at(2).tag, QString());
        const auto btc = withdrawAddressItems(book, QStringLiteral("btc"), QStringLiteral("btc"), catalogue, QString(),
                                              QString(), QString());
        QCOMPARE(btc.at(1).address, QStringLiteral("bc1q:abc"));
        QCOMPARE(btc.at(1).tag, QString());
    }

    // The held amount is shown to the coin's own digits, beyond the eight of a coin-less amount.
    void heldAmountText_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("available");
        // A row's values must have exactly the column's type, which is why the rows spell out
        // std::optional<int>(12) and not a bare 12.
        QTest::addColumn<std::optional<int>>("digits");
        QTest::addColumn<QString>("expected");
        QTest::newRow("twelve-digit coin")
            << 1.000000000003 << 1.000000000001 << std::optional<int>(12) << QStringLiteral("0.000000000002");
        // The difference is 1.123456789. Cut to four digits it is 1.1234, while rounding would
        // give 1.1235 and show more than is held.
        QTest::newRow("floored to the coin's digits")
            << 2.123456789 << 1.0 << std::optional<int>(4) << QStringLiteral("1.1234");
        // In binary doubles 1.5 - 1.2 is slightly above 0.3; the text must not show that
        // remainder.
        QTest::newRow("no residue") << 1.5 << 1.2 << std::optional<int>(8) << QStringLiteral("0.3");
        QTest::newRow("grouped") << 12500.75 << 11200.75 << std::optional<int>(2) << QStringLiteral("1,300");
    }
    void heldAmountText()
    {
        QFETCH(double, total);
        QFETCH(double, available);
        QFETCH(std::optional<int>, digits);
        QFETCH(QString, expected);
        QCOMPARE(TransferScreenState::heldAmountText(total, available, digits), expected);
    }

    void heldAndEstimate()
    {
        QCOMPARE(heldAmount(1.5, 1.2).toString(), QStringLiteral("0.3"));
        // Plain doubles give 0.19999999999999998 here, which flooring would turn into 0.1999 and
        // so on. The subtraction therefore has to come out as exactly 0.2.
        QCOMPARE(heldAmount(0.3, 0.1).toString(), QStringLiteral("0.2"));
        const QList<SinglePriceResponse> prices{{QStringLiteral("xrp"), 0.52}};
        // The group comma is accepted: 1000.5 * 0.52 = 520.26, shown as 520. The code XRP finds
        // the price stored under "xrp".
        QCOMPARE(estimatedNativeValue(QStringLiteral("1,000.5"), prices, QStringLiteral("XRP")), QStringLiteral("520"));
        // 0.52 becomes "1" while 520.26 above became "520", so the estimate is rounded to the
        // nearest whole number, neither cut nor raised.
        QCOMPARE(estimatedNativeValue(QStringLiteral("1"), prices, QStringLiteral("XRP")), QStringLiteral("1"));
        // A coin without a price and a missing price list both give a dash, never a zero that
        // could be read as a real value.
        QCOMPARE(estimatedNativeValue(QStringLiteral("25"), prices, QStringLiteral("btc")), QStringLiteral("-"));
        QCOMPARE(estimatedNativeValue(QStringLiteral("25"), std::nullopt, QStringLiteral("xrp")), QStringLiteral("-"));
    }

    void scannedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("tag"); // "-" for none
        QTest::newRow("plain address") << "0xabc"
                                       << "0xabc"
                                       << "-";
        QTest::newRow("address and tag") << "rXXX:12345"
                                         << "rXXX"
                                         << "12345";
        QTest::newRow("coin name scheme") << "BITCOIN:bc1qxyz"
                                          << "bc1qxyz"
                                          << "-";
        QTest::newRow("scheme, address and tag") << "ripple:rXXX:77"
                                                 << "rXXX"
                                                 << "77";
        // The names handed to the reader are Bitcoin and Ripple. "xrp" is a code and not one of
        // them, so it is kept as the address.
        QTest::newRow("code is no scheme") << "xrp:12"
                                           << "xrp"
                                           << "12";
        QTest::newRow("white space and controls") << " \t0x a\u0007b\r\nc "
                                                  << "0xabc"
                                                  << "-";
        QTest::newRow("tag that is no number") << "rXXX:12a"
                                               << ""
                                               << "";
        // "ripple:rXXX:77" also has two colons, but its first part is a coin name and is dropped.
        // Here nothing can be dropped, so the text is refused.
        QTest::newRow("two colons") << "abc:1:2"
                                    << ""
                                    << "";
        QTest::newRow("nothing left") << "bitcoin:"
                                      << ""
                                      << "";
    }
    void scannedText()
    {
        QFETCH(QString, text);
        QFETCH(QString, address);
        QFETCH(QString, tag);
        const QStringList coinNames{QStringLiteral("Bitcoin"), QStringLiteral("Ripple")};
        const std::optional<ScannedAddress> read = QrScanRules::read(text, coinNames);
        // An empty expected address means that the whole text must be refused; the tag column is
        // not looked at in such rows.
        if (address.isEmpty()) {
            QVERIFY(!read);
            return;
        }
        QVERIFY(read);
        QCOMPARE(read->address, address);
        // "-" becomes nullopt, which keeps "no tag" apart from a tag that is present but empty.
        QCOMPARE(read->tag, tag == QLatin1String("-") ? std::nullopt : std::optional<QString>(tag));
    }

    void scannedTextIsCapped()
    {
        // Overlong text is cut and not refused: 1000 letters go in and an address of exactly
        // maxLength comes out.
        const std::optional<ScannedAddress> read = QrScanRules::read(QString(1000, QLatin1Char('a')), {});
        QVERIFY(read);
        QCOMPARE(read->address.size(), QrScanRules::maxLength);
    }

    // A code made by the QR encoder, read back by the decoder and the rules.
    void qrRoundTrip()
    {
        const QImage image = qrImage("ripple:rPEPPER7kfTD9w2To4CQk6UCfuHM9c6GDY:12345");
        QVERIFY(!image.isNull());
        // The picture holds one code and the list has one entry. An entry is itself optional, so
        // the text is checked before it is dereferenced for the rules.
        const QList<std::optional<QString>> capture = QrScanRules::decode(image);
        QCOMPARE(capture.size(), 1);
        const std::optional<QString> text = QrScanRules::lastText(capture);
        QVERIFY(text);
        // "ripple" matches the name "Ripple" in spite of its case and is dropped; the rest is
        // split at the colon.
        const std::optional<ScannedAddress> read = QrScanRules::read(*text, {QStringLiteral("Ripple")});
        QVERIFY(read);
        QCOMPARE(read->address, QStringLiteral("rPEPPER7kfTD9w2To4CQk6UCfuHM9c6GDY"));
        QCOMPARE(read->tag, std::optional<QString>(QStringLiteral("12345")));
        QVERIFY(QrScanRules::decode(QImage(64, 64, QImage::Format_Grayscale8)).isEmpty());
    }
};

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
MIRVEX_TEST(TestTransferRules)
#include "tst_transfer_rules.moc"
