/*
 * Checks the view model behind the more menu: how many shortcuts it offers under a given
 * environment and kit, how the search narrows them, and what activating one does to the home view
 * model. State shared by the process (environment, kit, shortcut tables) decides the result, so a
 * test loads the environment text first, then applies a kit, and creates the view model last.
 * init() clears the kit and the tables and puts a small catalogue into m_catalogue, from which the
 * searches take their coins. Tests that follow a tap hand a HomeViewModel to the dependencies and
 * read its indexes and signals afterwards; the others read the lists and targets directly.
 */
#include "../../support/memory_settings.h"
#include "core/managers/env/env.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/verification/more_bar/more_bar_view_model.h"
#include "features/verification/view_model/verification_view_model.h"
#include "run_task.h"
#include "test_base.h"
#include "test_registry.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// The full name is the code in upper case ("btc" gives "BTC"), so apart from case a search word
// that begins one also begins the other. The caps passed in are all different, which leaves no
// ties in an order by market cap.
ConstantCoin moreCoin(const char* code, const char* type, double cap)
{
    ConstantCoin c;
    c.code = QString::fromLatin1(code);
    c.fullnameField = QString::fromLatin1(code).toUpper();
    c.type = QString::fromLatin1(type);
    c.marketCap = cap;
    return c;
}

} // namespace

// The more menu: which shortcuts the kit and the edition offer, what the search lets pass, and which coin a
// shortcut opens on.
class TestMoreBar : public TestBase
{
    Q_OBJECT

    std::shared_ptr<CatalogueStore> m_catalogue;

    // Environment and kit must be in place before this call, since the tables do not follow a kit
    // applied after they are built. No home view model is set, so the result suits tests that read
    // lists and targets, not tests that tap.
    std::unique_ptr<MoreBarViewModel> makeVm()
    {
        MoreBarViewModel::Dependencies deps;
        deps.catalogue = m_catalogue;
        // With an empty string for every other key, a match on a label can come from Deposit or
        // Withdraw alone. The "de" case in search() needs the Deposit label to recognise that the
        // entry's own name is being typed.
        deps.translate = [](const QString& key) {
            if (key == QLatin1String("MORE_OPTIONS_LABEL_ICONS_DEPOSIT"))
                return QStringLiteral("Deposit");
            if (key == QLatin1String("MORE_OPTIONS_LABEL_ICONS_WITHDRAW"))
                return QStringLiteral("Withdraw");
            return QString();
        };
        auto vm = std::make_unique<MoreBarViewModel>(std::move(deps));
        vm->start();
        vm->setDefault();
        return vm;
    }

    // runTask() waits for setTheme(), so the kit is in force on return. The provider itself dies
    // here, but what it applied stays in static state, which is why init() and cleanup() both call
    // resetKits().
    void applyKit(const json::object& kit)
    {
        ThemeProvider provider(std::make_shared<MemorySettings>());
        QVERIFY(runTask(provider.setTheme(KitsResponse::fromJson(kit))));
    }

private Q_SLOTS:
    void init()
    {
        // QTest runs this before each data row as well as each plain test. Without the two resets
        // a row would see the kit and the tables that the row before it left behind.
        TestBase::init();
        ThemeProvider::resetKits();
        MoreScreenConstants::resetTables();
        m_catalogue = std::make_shared<CatalogueStore>();
        GetConstantsResponse constants;
        // "usd" is fiat and also the beginning of "usdt", which is a blockchain coin; search()
        // uses that overlap to see how fiat coins are treated. xrp belongs to no pair.
        constants.coins = {moreCoin("btc", "blockchain", 900), moreCoin("usdt", "blockchain", 500),
                           moreCoin("usd", "fiat", 1000), moreCoin("xrp", "blockchain", 10)};
        // The only traded pair. Its id, 7, is what the trade entry must report once a search has
        // settled on btc.
        ConstantPair pair;
        pair.id = 7;
        pair.name = QStringLiteral("btc-usdt");
        pair.pairBase = QStringLiteral("btc");
        pair.pair2 = QStringLiteral("usdt");
        constants.pairs = {pair};
        m_catalogue->setConstants(constants);
    }
    void cleanup()
    {
        // Reset again after the test, so that whatever runs next in the same process does not
        // inherit this kit or these tables. The base class is wound up last, the reverse of
        // init().
        ThemeProvider::resetKits();
        MoreScreenConstants::resetTables();
        TestBase::cleanup();
    }

    void tables_data()
    {
        // The columns hot and other hold the expected list sizes. The six switches together add
        // six entries, three to each list: 1 becomes 4 and 22 becomes 25. Leaving out the card
        // plugin costs the other list one entry, 22 becoming 21.
        QTest::addColumn<bool>("kit");
        QTest::addColumn<bool>("switches");
        QTest::addColumn<bool>("card");
        QTest::addColumn<int>("hot");
        QTest::addColumn<int>("other");
        QTest::newRow("no kit") << false << false << true << 1 << 22;
        QTest::newRow("kit, switches off") << true << false << true << 1 << 22;
        QTest::newRow("every switch") << true << true << true << 4 << 25;
        QTest::newRow("no card purchase: no buy-crypto entry") << false << false << false << 1 << 21;
    }
    void tables()
    {
        QFETCH(bool, kit);
        QFETCH(bool, switches);
        QFETCH(bool, card);
        QFETCH(int, hot);
        QFETCH(int, other);
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n") +
                                     (card ? QStringLiteral("CREDIT_CARD_PLUGIN=banxa\n") : QString()));
        // The row without a kit never calls setTheme(), which is a different case from a kit whose
        // switches are all false, though both must give 1 and 22.
        if (kit) {
            const bool on = switches;
            applyKit(json::object{{"features", json::object{{"pro_trade", on},
                                                            {"quick_trade", on},
                                                            {"referral_history_config", on},
                                                            {"balance_history_config", on},
                                                            {"ultimate_fiat", on}}},
                                  {"p2p_config", json::object{{"active", on}}}});
        }
        const auto vm = makeVm();
        QCOMPARE(vm->searchedHotItems().size(), hot);
        QCOMPARE(vm->searchedOtherItems().size(), other);
        // Nothing has been typed, so the searched list must be as long as the full one.
        QCOMPARE(vm->hotItems().size(), hot);
        // Deposit opens the hot list and the e-mail step closes the other one in each row, so
        // entries that come and go with the switches must be placed between these ends.
        QCOMPARE(vm->searchedHotItems().first().title, QStringLiteral("MORE_OPTIONS_LABEL_ICONS_DEPOSIT"));
        QCOMPARE(vm->searchedOtherItems().last().title, QStringLiteral("USER_VERIFICATION_TITLE_EMAIL"));
        // A kit applied later leaves the built tables as they are.
        applyKit(json::object{{"features", json::object{{"pro_trade", !switches}}}});
        // The later kit turns pro_trade to the opposite of the row's value. That switch brings the
        // trade entry into the hot list, so a rebuilt table would change the count compared here.
        vm->setDefault();
        QCOMPARE(vm->searchedHotItems().size(), hot);
    }

    // Every label and search word has an English text: a missing one would read "NOT FOUND" and be found by
    // any search for "not".
    void everyKeyHasAnEnglishText()
    {
        // Card plugin and all six switches on give the longest tables listed in tables_data(), so
        // the optional entries are checked for texts too.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\nCREDIT_CARD_PLUGIN=banxa\n"));
        applyKit(json::object{{"features", json::object{{"pro_trade", true},
                                                        {"quick_trade", true},
                                                        {"referral_history_config", true},
                                                        {"balance_history_config", true},
                                                        {"ultimate_fiat", true}}},
                              {"p2p_config", json::object{{"active", true}}}});
        QFile file(QStringLiteral(":/assets/lang/en.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const json::object english = json::parse(file.readAll().toStdString()).as_object();
        // Collects the keys instead of stopping at the first, so one failure names them all; a key
        // used by several entries is listed once.
        QStringList missing;
        // init() reset the tables, so what is read here reflects the environment and kit set
        // above.
        for (const QList<FunctionItem>* table :
             {&MoreScreenConstants::hotFunctions(), &MoreScreenConstants::otherFunctions()})
            for (const FunctionItem& item : *table)
                for (const QString& key : QStringList{item.title} + item.searchKeys)
                    if (!english.contains(key.toStdString()) && !missing.contains(key))
                        missing << key;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // What a tap opens: the page and its tab, and the coin the search names (none from one character); the P2P
    // entry opens nothing.
    void actions_data()
    {
        // bottomBar 4 in the P2P row is where the test itself puts the bar before the tap, so it
        // means "not moved". The same search path gives "btc" for "bt" and an empty coin for "b".
        // A step of 0 stands in the rows whose tap chooses no verification step.
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("bottomBar");
        QTest::addColumn<int>("subTab");
        QTest::addColumn<QString>("coin");
        QTest::addColumn<int>("step");
        QTest::newRow("withdraw on the named coin") << "MORE_OPTIONS_LABEL_ICONS_WITHDRAW"
                                                    << "bt" << 3 << 0 << "btc" << 0;
        QTest::newRow("one character names no coin") << "MORE_OPTIONS_LABEL_ICONS_WITHDRAW"
                                                     << "b" << 3 << 0 << "" << 0;
        QTest::newRow("phone step") << "USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_TITLE_PHONE"
                                    << "" << 0 << 2 << "" << 1;
        QTest::newRow("p2p does nothing") << "MORE_OPTIONS_LABEL_ICONS_P2P"
                                          << "" << 4 << 0 << "" << 0;
    }
    void actions()
    {
        QFETCH(QString, title);
        QFETCH(QString, search);
        QFETCH(int, bottomBar);
        QFETCH(int, subTab);
        QFETCH(QString, coin);
        QFETCH(int, step);
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        // The P2P entry depends on this switch; with it on, the row tests an offered entry that
        // does nothing rather than one that is absent.
        applyKit(json::object{{"p2p_config", json::object{{"active", true}}}});
        HomeViewModel home(std::make_shared<AccountStore>(), m_catalogue);
        ProviderList& list = ProviderList::instance();
        list.clear();
        // The tap is not given the verification view model; it is found through the registry, so
        // it must be declared before activate(). Clearing first drops an instance that an earlier
        // test may have left, whose step could differ.
        list.declare<VerificationViewModel>(
            [] { return new VerificationViewModel(GetUserResponse{}, VerificationViewModel::Dependencies{}); });
        MoreBarViewModel::Dependencies deps;
        deps.catalogue = m_catalogue;
        // A plain pointer: home is declared before vm, so it is destroyed after it and stays valid
        // for vm's whole life.
        deps.home = &home;
        MoreBarViewModel vm(std::move(deps));
        vm.start();
        vm.setDefault();
        // The menu is on show: the more tab of the bottom bar.
        QVERIFY(home.setBottomNavIndex(HomeBottomBar::more));
        // Created after the bar was moved to the more tab, so it counts signals from the tap
        // alone.
        QSignalSpy operations(&home, &HomeViewModel::walletOperationRequested);
        // The search comes before the tap because the coin to open on is worked out from the typed
        // text.
        vm.filterOptions(search);
        vm.activate(title);
        QCOMPARE(home.bottomBarPosition(), bottomBar);
        QCOMPARE(home.mobileTabBarIndex(), subTab);
        // Both withdraw rows land on bar 3 and must ask for exactly one wallet operation, even
        // when no coin is named; argument 1 then carries an empty string.
        if (bottomBar == 3) {
            QCOMPARE(operations.count(), 1);
            QCOMPARE(operations.first().at(1).toString(), coin);
        } else {
            QCOMPARE(operations.count(), 0);
        }
        QCOMPARE(list.get<VerificationViewModel>()->optionIndex(), step);
        // Drops the view model created for this row, so that it does not outlive the test.
        list.clear();
    }

    // The fees entry opens the fees and limits page on its fees tab, the limits entry on its limits tab.
    void feesAndLimitsTabs_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("tab");
        // The limits tab has index 2, not 1, so the two entries do not open neighbouring tabs.
        QTest::newRow("fees") << "FEES" << 0;
        QTest::newRow("limits") << "MORE_OPTIONS_LABEL_ICONS_LIMITS" << 2;
    }
    void feesAndLimitsTabs()
    {
        QFETCH(QString, title);
        QFETCH(int, tab);
        // No kit is applied: both entries must work without one.
        HomeViewModel home(std::make_shared<AccountStore>(), m_catalogue);
        MoreBarViewModel::Dependencies deps;
        deps.catalogue = m_catalogue;
        deps.home = &home;
        MoreBarViewModel vm(std::move(deps));
        vm.start();
        vm.setDefault();
        QVERIFY(home.setBottomNavIndex(HomeBottomBar::more));
        QSignalSpy requested(&home, &HomeViewModel::feesLimitsRequested);
        vm.activate(title);
        QCOMPARE(requested.count(), 1);
        QCOMPARE(requested.first().at(0).toInt(), tab);
    }

    // The search: by title, by coin (not a fiat one), and a coin chosen only from two characters that are not
    // the start of the entry's own name.
    void search()
    {
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        // pro_trade adds the trade entry to the hot list. It looks for its coin among traded
        // pairs, unlike Deposit, so both kinds of lookup are covered.
        applyKit(json::object{{"features", json::object{{"pro_trade", true}}}});
        const auto vm = makeVm();
        const auto titles = [](const QList<FunctionItem>& items) {
            QStringList out;
            for (const FunctionItem& i : items)
                out << i.title;
            return out;
        };

        vm->filterOptions(QStringLiteral("b"));
        QVERIFY(titles(vm->searchedHotItems()).contains(QStringLiteral("MORE_OPTIONS_LABEL_ICONS_DEPOSIT")));
        // One character is enough to filter the list but not to choose a coin, so the target's
        // coin stays unset.
        QVERIFY(!vm->targetOf(vm->searchedHotItems().first()).coin);

        vm->filterOptions(QStringLiteral("bt"));
        // "bt" begins the coin btc, not the labels Deposit or Withdraw, so these entries are found
        // by coin. Whole lists are compared: an extra entry or a changed order fails as well.
        QCOMPARE(titles(vm->searchedHotItems()),
                 (QStringList{"MORE_OPTIONS_LABEL_ICONS_DEPOSIT", "MORE_OPTIONS_LABEL_HOT_FUNCTION_TRADE"}));
        QCOMPARE(titles(vm->searchedOtherItems()), (QStringList{"ASSET_TXT", "MORE_OPTIONS_LABEL_ICONS_WITHDRAW"}));
        const MoreBarViewModel::Target deposit = vm->targetOf(vm->searchedHotItems().at(0));
        QCOMPARE(deposit.coin, QStringLiteral("btc"));
        const MoreBarViewModel::Target trade = vm->targetOf(vm->searchedHotItems().at(1));
        // The trade entry answers with a pair instead of a coin: "bt" leads to btc, and btc to the
        // pair btc-usdt with id 7.
        QCOMPARE(trade.pairId, std::optional<qint64>(7));

        // "De" begins "Deposit": the user typed the entry's name, so no coin is chosen.
        vm->filterOptions(QStringLiteral("de"));
        QVERIFY(titles(vm->searchedHotItems()).contains(QStringLiteral("MORE_OPTIONS_LABEL_ICONS_DEPOSIT")));
        // The item comes from the full table, where Deposit is first, so its place in the filtered
        // list does not matter.
        QVERIFY(!vm->targetOf(MoreScreenConstants::hotFunctions().first()).coin);

        // A fiat coin finds no entry by itself, though a tap could still choose it; the trade entry looks only at
        // traded coins, and finds "usdt".
        vm->filterOptions(QStringLiteral("usd"));
        QCOMPARE(titles(vm->searchedHotItems()), QStringList{"MORE_OPTIONS_LABEL_HOT_FUNCTION_TRADE"});
        // Both usd and usdt begin with the typed text; for Deposit the match is the fiat usd,
        // which is why the entry is missing from the filtered list above.
        QCOMPARE(vm->findMatchedCoin(QStringLiteral("MORE_OPTIONS_LABEL_ICONS_DEPOSIT"))->code, QStringLiteral("usd"));

        vm->filterOptions(QStringLiteral("zzzz"));
        QVERIFY(vm->searchedHotItems().isEmpty());
        QVERIFY(vm->searchedOtherItems().isEmpty());
        // An empty search brings back the full table, also after one that found nothing.
        vm->filterOptions(QString());
        QCOMPARE(vm->searchedOtherItems().size(), MoreScreenConstants::otherFunctions().size());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, below
// the complete class.
MIRVEX_TEST(TestMoreBar)
#include "tst_more_bar.moc"
