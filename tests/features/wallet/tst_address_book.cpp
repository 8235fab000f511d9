/*
 * Tests the address book view model, and the picker and scanner that fill address forms, against a
 * wallet service kept in memory. The view model reads the whole book through the service and
 * writes the whole book back. The fake records each accepted list and then serves it as the new
 * book, so a test can check what was sent as well as what is shown. Loads can be made to fail or
 * to wait, which lets tests set the order in which loads and saves finish. Each test starts with a
 * new service, catalogue and view model.
 */
#include "../../core/network/async_result.h"
#include "core/providers/provider_list.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/service/i_wallet_service.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/scan_qr_controller.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/view_model/withdraw_address_picker.h"
#include "memory_settings.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Gives a coroutine a signal to wait on: a load suspended on released() goes on when a test emits
// it.
class Hold : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void released();
};

// The exchange's book as the fake keeps it; loads may fail or wait for a release.
class FakeBookService : public IWalletService
{
public:
    // What the service would answer now. An accepted save replaces it.
    QList<AddressBookAddress> book;
    // One complete list for each accepted save, in order. A refused save adds nothing, so an empty
    // list here proves that nothing was written.
    QList<QList<AddressBookAddress>> saved;
    // How many of the coming loads fail. With 2, the next two loads fail and the third succeeds.
    int failLoads = 0;
    bool failSaves = false;
    // Looked at once per load, when the load starts. Clearing it does not free a load that is
    // already waiting; that takes released().
    bool holdLoads = false;
    Hold hold;

    // The outcome and the answer are both fixed before the possible wait, so whatever a test
    // changes while a load is held does not reach that load.
    QCoro::Task<ResponseModel<AddressBookResponse>> getAddressBook() override
    {
        // The failure is used up before the wait, so a held load can't pass it on to a load
        // started after it.
        const bool fail = failLoads > 0;
        if (fail)
            --failLoads;
        // A copy taken at the start: if a save replaces the book during the wait, this load still
        // answers with the old one. The test of a load older than a save depends on this.
        const QList<AddressBookAddress> answer = book;
        if (holdLoads)
            co_await qCoro(&hold, &Hold::released);
        if (fail)
            co_return ResponseModel<AddressBookResponse>::failure(ErrorModel(nullptr, QStringLiteral("down")));
        AddressBookResponse r;
        r.addresses = answer;
        co_return ResponseModel<AddressBookResponse>::success(r);
    }
    QCoro::Task<ResponseModel<AddressBookResponse>> updateAddress(AddressBookResponse request) override
    {
        if (failSaves)
            co_return ResponseModel<AddressBookResponse>::failure(ErrorModel(nullptr, QStringLiteral("down")));
        // Records the list before adopting it. The failure branch returns earlier, so a refused
        // save leaves both lists as they were.
        saved.append(request.addresses);
        book = request.addresses;
        co_return ResponseModel<AddressBookResponse>::success(request);
    }

    // The answer to the wallet operations that have no part in these tests. An unexpected call
    // gets an error response, not an invented success.
    template <class T> static QCoro::Task<ResponseModel<T>> refused()
    {
        co_return ResponseModel<T>::failure(ErrorModel(nullptr, QStringLiteral("not here")));
    }
    QCoro::Task<ResponseModel<WithdrawResponse>> requestWithdraw(WithdrawRequest) override
    {
        return refused<WithdrawResponse>();
    }
    QCoro::Task<ResponseModel<WithdrawResponse>> withdrawFiat(WithdrawRequest) override
    {
        return refused<WithdrawResponse>();
    }
    QCoro::Task<ResponseModel<DepositFiatResponse>> depositFiat(DepositFiatRequest) override
    {
        return refused<DepositFiatResponse>();
    }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createJibitId() override { return refused<CreateJibitVandarId>(); }
    QCoro::Task<ResponseModel<CreateJibitVandarId>> createVandarId() override { return refused<CreateJibitVandarId>(); }
    QCoro::Task<ResponseModel<MaxWithdrawalResponse>> maxWithdrawal(QString, QString) override
    {
        return refused<MaxWithdrawalResponse>();
    }
    QCoro::Task<ResponseModel<AnyModel>> generateWallet(QString, std::optional<QString>) override
    {
        return refused<AnyModel>();
    }
    QCoro::Task<ResponseModel<AnyModel>> estimateDust(QStringList) override { return refused<AnyModel>(); }
    QCoro::Task<ResponseModel<AnyModel>> orderDust(QStringList) override { return refused<AnyModel>(); }
};

// The same arguments give equal entries, so tests can name an expected entry by number: entry(3)
// is "Entry 3" at "0xaddress3", on usdt and eth unless told otherwise.
AddressBookAddress entry(int i, const char* currency = "usdt", const char* network = "eth")
{
    AddressBookAddress a;
    a.label = QStringLiteral("Entry %1").arg(i);
    a.address = QStringLiteral("0xaddress%1").arg(i);
    a.currency = QString::fromLatin1(currency);
    a.network = QString::fromLatin1(network);
    return a;
}

// Numbers start at 1 while list positions start at 0, so entries(45) holds entry(41) at position
// 40.
QList<AddressBookAddress> entries(int n)
{
    QList<AddressBookAddress> out;
    for (int i = 0; i < n; ++i)
        out.append(entry(i + 1));
    return out;
}

// The network is a comma-separated list: "eth,trx" gives the coin two networks to choose from,
// "btc" just one.
ConstantCoin coin(const char* code, const char* network)
{
    ConstantCoin c;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.type = QStringLiteral("blockchain");
    c.network = QString::fromLatin1(network);
    return c;
}

} // namespace

// The address book: paging over the whole list, the entry the wizard adds, and saving only a book that was read.
class TestAddressBook : public TestBase
{
    Q_OBJECT

    std::shared_ptr<FakeBookService> m_service;
    // Shared with the view models, including those that single tests build for themselves.
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::unique_ptr<AddressBookViewModel> m_vm;

    // Returns when the load has ended, whether it worked or not. A test that expects a failure has
    // to ask loadFailed().
    void loadBook() { MIRVEX_AWAIT(loading, m_vm->getInitialData()); }

private Q_SLOTS:
    void init()
    {
        TestBase::init();
        m_service = std::make_shared<FakeBookService>();
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // usdt has two networks and the other coins one each, which covers both the case where the
        // user must choose a network and the case where it is preselected.
        constants.coins = {coin("usdt", "eth,trx"), coin("btc", "btc"), coin("xrp", "xrp"), coin("xlm", "xlm")};
        m_catalogue->setConstants(constants);
        m_vm = std::make_unique<AddressBookViewModel>(AddressBookViewModel::Dependencies{m_service, m_catalogue});
    }
    void cleanup()
    {
        m_vm.reset();
        m_service.reset();
        TestBase::cleanup();
    }

    // 45 entries: pages of 20, 20 and 5, the pager reading "1 / 3" at first.
    void pagesOfTwenty()
    {
        m_service->book = entries(45);
        loadBook();
        // 45 entries at 20 a page need two full pages and a third with the remaining 5.
        QCOMPARE(m_vm->pageCount(), 3);
        QCOMPARE(QStringLiteral("%1 / %2").arg(m_vm->page()).arg(m_vm->pageCount()), QStringLiteral("1 / 3"));
        QVERIFY(!m_vm->canPrevious());
        QCOMPARE(m_vm->pageAddresses().size(), 20);
        m_vm->nextPage();
        QCOMPARE(m_vm->pageAddresses().size(), 20);
        m_vm->nextPage();
        QCOMPARE(m_vm->pageAddresses().size(), 5);
        // Pages 1 and 2 take positions 0 to 39, so page 3 opens with position 40, which is
        // entry(41).
        QCOMPARE(m_vm->pageAddresses().first(), entry(41));
        QVERIFY(!m_vm->canNext());
        // A further step on the last page must change nothing.
        m_vm->nextPage();
        QCOMPARE(m_vm->page(), 3);
        // The index given to the view is the position in the whole book, 40 here, and not the
        // position on the page, which would be 0.
        QCOMPARE(m_vm->pageEntries().first().toMap().value(QStringLiteral("index")).toInt(), 40);
    }

    // Removing the only entry of the last page shows the last page that is left.
    void removingTheLastPagesOnlyEntry()
    {
        // 41 entries put a single one on page 3. Once it is gone, 40 entries fill exactly two
        // pages, so the page number has to drop from 3 to 2.
        m_service->book = entries(41);
        loadBook();
        m_vm->nextPage();
        m_vm->nextPage();
        QCOMPARE(m_vm->page(), 3);
        MIRVEX_AWAIT(removed, m_vm->removeAddress(entry(41)));
        QVERIFY(*removed->value);
        QCOMPARE(m_vm->totalCount(), 40);
        QCOMPARE(m_vm->page(), 2);
        QCOMPARE(m_vm->pageAddresses().size(), 20);
    }

    // Two entries equal in every field go together; the whole list is sent.
    void removeSendsTheWholeList()
    {
        // Removal compares by value, not by position: from entries 1, 2, 1 both copies of entry 1
        // go, in a single save that holds just entry 2.
        m_service->book = {entry(1), entry(2), entry(1)};
        loadBook();
        MIRVEX_AWAIT(removed, m_vm->removeAddress(entry(1)));
        QVERIFY(*removed->value);
        QCOMPARE(m_service->saved.size(), 1);
        QCOMPARE(m_service->saved.first(), QList<AddressBookAddress>{entry(2)});
        QCOMPARE(*m_vm->addresses(), QList<AddressBookAddress>{entry(2)});
    }

    // A failed load leaves an empty table but is never written back: the save loads again first, and saves
    // nothing when that load fails too.
    void failedLoadBlocksSaving()
    {
        m_service->book = entries(3);
        // The first failure is used by loadBook() and the second by the reload inside the first
        // createAddress(). The second createAddress() then gets a working load.
        m_service->failLoads = 2;
        loadBook();
        // loaded() is true after a failed load as well; it is loadFailed() that tells an unread
        // book from one that is really empty.
        QVERIFY(m_vm->loaded());
        QVERIFY(m_vm->loadFailed());
        QCOMPARE(m_vm->totalCount(), 0);
        // btc has one network, which is chosen along with the coin, so the form needs only an
        // address and a label to be complete.
        QVERIFY(m_vm->selectCoinByCode(QStringLiteral("btc")));
        m_vm->assignAddress(QStringLiteral("bc1qnewaddress"));
        m_vm->assignLabel(QStringLiteral("Cold wallet"));
        MIRVEX_AWAIT(refused, m_vm->createAddress());
        QVERIFY(!*refused->value);
        QVERIFY(m_service->saved.isEmpty());
        QCOMPARE(m_service->book.size(), 3);

        // The next try reads the book first and appends to it.
        MIRVEX_AWAIT(created, m_vm->createAddress());
        // Nothing is typed again between the two tries, so the refused save must have kept the
        // form as it was.
        QVERIFY(*created->value);
        QCOMPARE(m_service->saved.size(), 1);
        // The three entries already in the book keep their order and the new one follows them.
        // Writing from the empty table would have sent one entry and lost the other three.
        QCOMPARE(m_service->saved.first().size(), 4);
        QCOMPARE(m_service->saved.first().mid(0, 3), entries(3));
        QCOMPARE(m_service->saved.first().last().address, std::optional<QString>(QStringLiteral("bc1qnewaddress")));
        QVERIFY(!m_vm->loadFailed());
    }

    // A load that was answered after a save started carries the book from before the save: it is dropped.
    void loadOlderThanASaveIsDropped()
    {
        m_service->book = entries(2);
        loadBook();
        m_service->holdLoads = true;
        // The load starts, copies the two entries and then waits. The flag is cleared straight
        // afterwards, so only this load is held and any load that the removal makes could finish.
        auto stale = startTask(m_vm->getInitialData());
        m_service->holdLoads = false;
        MIRVEX_AWAIT(removed, m_vm->removeAddress(entry(1)));
        QVERIFY(*removed->value);
        QCOMPARE(*m_vm->addresses(), QList<AddressBookAddress>{entry(2)});
        // The held load now answers with entries 1 and 2, although the service's book has only
        // entry 2 left.
        Q_EMIT m_service->hold.released();
        QTRY_VERIFY(stale->done);
        // Had the late answer been taken, entry 1 would be back in the list, and the next save
        // would write it to the service again.
        QCOMPARE(*m_vm->addresses(), QList<AddressBookAddress>{entry(2)});
    }

    // The stored form of the entry being added: "address:tag" only for a coin or network that needs a tag.
    void newEntryForm_data()
    {
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("stored");
        QTest::newRow("xrp with tag") << "xrp"
                                      << "xrp"
                                      << "12345"
                                      << "rAddr:12345";
        QTest::newRow("xrp without tag") << "xrp"
                                         << "xrp"
                                         << ""
                                         << "rAddr";
        QTest::newRow("usdt on trx keeps no tag") << "usdt"
                                                  << "trx"
                                                  << "12345"
                                                  << "rAddr";
    }
    void newEntryForm()
    {
        QFETCH(QString, coin);
        QFETCH(QString, network);
        QFETCH(QString, tag);
        QFETCH(QString, stored);
        QVERIFY(m_vm->selectCoinByCode(coin));
        // The coin has to come first, then the network, then the fields, because choosing another
        // coin clears both the network and what was typed.
        m_vm->selectNetwork(network);
        m_vm->assignAddress(QStringLiteral("rAddr"));
        // An empty tag must leave the address bare, without a trailing colon.
        m_vm->assignTag(tag);
        m_vm->assignLabel(QStringLiteral("Mine"));
        const AddressBookAddress e = m_vm->createAddressModel();
        QCOMPARE(e.address, std::optional<QString>(stored));
        QCOMPARE(e.currency, std::optional<QString>(coin));
        QCOMPARE(e.network, std::optional<QString>(network));
    }

    // The check before saving lists the entry as it will be saved: a tag typed on a network that takes one is
    // gone from it once a network without tags is chosen, as it is gone from the saved entry.
    void checkListsTheSavedTag()
    {
        // The QML column is not handed a view model, so the test declares one in the provider
        // list, where the column can find it, and does not use m_vm.
        ProviderList& list = ProviderList::instance();
        list.clear();
        list.declare<AddressBookViewModel>([this] {
            return new AddressBookViewModel(AddressBookViewModel::Dependencies{m_service, m_catalogue});
        });
        AddressBookViewModel* vm = list.get<AddressBookViewModel>();
        QVERIFY(vm->selectCoinByCode(QStringLiteral("usdt")));
        // The catalogue lists only eth and trx for usdt, yet this network is accepted as given.
        // The stored form checked below shows that it takes a tag.
        vm->selectNetwork(QStringLiteral("ton"));
        vm->assignAddress(QStringLiteral("UQaddr"));
        vm->assignTag(QStringLiteral("4242"));
        ScreenGrabber grabber;
        QQuickItem* column =
            grabber.loadInline("import QtQuick\nimport Mirvex.Wallet\nAddressDetailColumn { width: 400 }");
        QVERIFY(column);
        // Looks at the column's direct children. A child without a text property gives an empty
        // string and is passed over, and a hidden row does not count as listing the tag.
        const auto shownTag = [column] {
            for (QQuickItem* row : column->childItems()) {
                if (row->isVisible() && row->property("text").toString().contains(QStringLiteral("4242")))
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shownTag(), 20000);
        QCOMPARE(vm->createAddressModel().address, std::optional<QString>(QStringLiteral("UQaddr:4242")));

        // Only the network changes; the tag is not cleared by the test. The row has to disappear
        // and the stored form has to go from "UQaddr:4242" to "UQaddr".
        vm->selectNetwork(QStringLiteral("trx"));
        QTRY_VERIFY_WITH_TIMEOUT(!shownTag(), 20000);
        QCOMPARE(vm->createAddressModel().address, std::optional<QString>(QStringLiteral("UQaddr")));
        // The declared factory captures this test object, so it must not stay in the shared list
        // for later tests.
        list.clear();
    }

    // "next" of the wizard: coin, network and an address of 3 characters; a coin's only network is preselected
    // and another coin empties the fields.
    void wizardState()
    {
        QVERIFY(!m_vm->canCreateAddress());
        QVERIFY(m_vm->selectCoinByCode(QStringLiteral("btc")));
        QCOMPARE(m_vm->newNetworkText(), QStringLiteral("btc"));
        // Spaces at the ends do not count: " ab " is four characters as typed but two once
        // trimmed, one short of the minimum.
        m_vm->assignAddress(QStringLiteral(" ab "));
        QVERIFY(!m_vm->canCreateAddress());
        m_vm->assignAddress(QStringLiteral("abc"));
        QVERIFY(m_vm->canCreateAddress());
        QVERIFY(m_vm->selectCoinByCode(QStringLiteral("usdt")));
        // With two networks to choose from, usdt gets none preselected, and the btc network chosen
        // before must not stay.
        QVERIFY(!m_vm->hasNewNetwork());
        QCOMPARE(m_vm->newAddressText(), QString());
        QVERIFY(!m_vm->canCreateAddress());
        m_vm->assignLabel(QStringLiteral("12"));
        QVERIFY(!m_vm->labelValid());
        // "123" is as long as "Ab1" below, yet only the latter is valid, so length alone does not
        // make a label valid.
        m_vm->assignLabel(QStringLiteral("123"));
        QVERIFY(!m_vm->labelValid());
        m_vm->assignLabel(QStringLiteral("Ab1"));
        QVERIFY(m_vm->labelValid());
    }

    // A picked entry fills the address and the tag from its data, even when its label holds ": "; another
    // network forgets the pick; the view-address-book item empties the address and asks for the book.
    void pickedEntryFillsTheForm()
    {
        AddressBookAddress xrpEntry = entry(1, "xrp", "xrp");
        // The label looks like a name followed by an address. Code that took the address from the
        // displayed text could end up with "rWRONG".
        xrpEntry.label = QStringLiteral("Desk: rWRONG");
        xrpEntry.address = QStringLiteral("rXXX:12345");
        m_service->book = {xrpEntry, entry(2)};
        loadBook();
        WalletViewModel::Dependencies deps;
        deps.service = m_service;
        deps.catalogue = m_catalogue;
        deps.settings = std::make_shared<MemorySettings>();
        deps.nativeCurrency = QStringLiteral("USDT");
        WalletViewModel wallet(GetUserResponse{}, deps);
        // The picker works on the wallet and the view model through pointers. The wallet is
        // declared first and so outlives it.
        WithdrawAddressPicker picker(&wallet, m_vm.get());
        QVERIFY(wallet.selectCoinByCode(QStringLiteral("xrp"), int(CoinOperationType::withdraw)));
        const QList<WithdrawAddressItem> items = picker.items();
        // One of the two book entries is for xrp. It stands at index 1, between the item for
        // typing an address at 0 and the item that opens the book at 2.
        QCOMPARE(items.size(), 3);
        QVERIFY(picker.labels().at(1).contains(QLatin1Char('\n'))); // two lines: address, then tag
        QVERIFY(!picker.showField());
        picker.select(1);
        // The stored "rXXX:12345" is split at the colon: the address goes to one field and the tag
        // to the other.
        QCOMPARE(wallet.addressText(), QStringLiteral("rXXX"));
        QCOMPARE(wallet.tagText(), QStringLiteral("12345"));
        QCOMPARE(picker.selectedIndex(), 1);
        picker.select(0);
        QVERIFY(picker.showField());
        QCOMPARE(wallet.addressText(), QString());
        QSignalSpy opened(&picker, &WithdrawAddressPicker::openAddressBook);
        picker.select(2);
        QCOMPARE(opened.size(), 1);
        // Opening the book is an action, not a choice, so no item stays selected afterwards.
        QCOMPARE(picker.selectedIndex(), -1);
        // Picks the entry again, so that the network change below has a selection to forget.
        picker.select(1);
        wallet.selectNetwork(QStringLiteral("xlm"));
        QCOMPARE(picker.selectedIndex(), -1);
        // No saved entry fits xrp on xlm, and then the two fixed items are left out as well.
        QVERIFY(picker.items().isEmpty());
    }

    // A scanned code fills the form that opened the scanner, once; a code that is no address is passed over.
    void scanFillsItsOwnForm()
    {
        WalletViewModel::Dependencies deps;
        deps.service = m_service;
        deps.catalogue = m_catalogue;
        deps.settings = std::make_shared<MemorySettings>();
        deps.nativeCurrency = QStringLiteral("USDT");
        WalletViewModel wallet(GetUserResponse{}, deps);
        // The scanner is given both forms, and its target decides which one a code fills.
        ScanQrController scanner(ScanQrController::Target::addressBook, &wallet, m_vm.get());
        // This differs from the accepted code below in what follows the colon: "12ab" is refused
        // as a tag where "77" is taken.
        QVERIFY(!scanner.onDetect({QStringLiteral("rXXX:12ab")}));
        // The codes are tried in turn: "junk" is skipped, the next is trimmed and then split into
        // "rXXX" and "77".
        QVERIFY(scanner.onDetect({QStringLiteral("junk"), QStringLiteral(" rXXX:77\n")}));
        QCOMPARE(m_vm->newAddressText(), QStringLiteral("rXXX"));
        QCOMPARE(m_vm->newTagText(), QStringLiteral("77"));
        QCOMPARE(wallet.addressText(), QString());
        // The scanner has already delivered its one result, so even a new code is refused and the
        // first address stays.
        QVERIFY(!scanner.onDetect({QStringLiteral("rOTHER")}));
        QCOMPARE(m_vm->newAddressText(), QStringLiteral("rXXX"));

        // A second controller is needed because the first one is used up.
        ScanQrController forWithdrawal(ScanQrController::Target::withdrawal, &wallet, m_vm.get());
        QVERIFY(forWithdrawal.onDetect({QStringLiteral("0xabc")}));
        QCOMPARE(wallet.addressText(), QStringLiteral("0xabc"));
        QCOMPARE(wallet.tagText(), QString());
    }

    // The record as the exchange reads and writes it.
    void recordJson()
    {
        // The bare 5 among the addresses is not an object and must be skipped without losing its
        // neighbours, so three elements give two entries.
        const json::object o = json::parse(R"({"id":7,"user_id":3,"addresses":[
            {"label":"A","address":"rX:1","network":"xrp","currency":"xrp","created_at":"2024-03-01T09:00:00.000Z"},
            5,
            {"label":"B","address":"0x1","network":"","currency":"usdt"}]})")
                                   .as_object();
        const AddressBookResponse r = AddressBookResponse::fromJson(o);
        QCOMPARE(r.addresses.size(), 2);
        QVERIFY(r.addresses.first().createdAt);
        const json::object first = r.addresses.first().toJson();
        // The creation time is read from the exchange but not written back.
        QVERIFY(!first.contains("created_at"));
        // An empty network stays an empty string and does not turn into a missing value.
        QCOMPARE(r.addresses.at(1).network, std::optional<QString>(QString()));
        // Case is ignored here: "XRP" finds the entry stored as "xrp". In the next check one of
        // the two values is missing, and then nothing matches, even though the other would fit.
        QCOMPARE(AddressBookListExt::filteredCoinNetwork(r.addresses, QStringLiteral("XRP"), QStringLiteral("XRP")),
                 QList<AddressBookAddress>{r.addresses.first()});
        QVERIFY(AddressBookListExt::filteredCoinNetwork(r.addresses, std::nullopt, QStringLiteral("xrp")).isEmpty());
    }
};

MIRVEX_TEST(TestAddressBook)
#include "tst_address_book.moc"
