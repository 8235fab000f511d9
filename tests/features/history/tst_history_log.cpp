/*
 * Checks the pictures, dates and colours that the history and fees screens show, and that loading,
 * reloading and switching tabs raises no Qt warning. One class turns coin records into rows
 * without a screen. The other starts the simulated exchange once, then gives each test its own
 * catalogue, account and history feature and loads the real QML into a grabber. Since init makes
 * warnings fail the test, just walking through a screen is part of the check.
 */
#include "core/widgets/dialog/dialog_fixture.h"
#include "features/security/security_fixture.h"
#include "find_item.h"
#include "language_fixture.h"
#include "screen_grabber.h"
#include "test_registry.h"

#include "features/history/history_registration.h"
#include "features/history/view/history_rows.h"
#include "features/history/view/history_screen_state.h"
#include "features/home/model/tier_records.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>

#include <cmath>

namespace mirvex::test {

namespace history_log {

json::object parseObject(const char* text)
{
    return json::parse(text).as_object();
}

// Two coins without a picture of their own (the catalogue's records then read "null"), a pair, a tier without one.
GetConstantsResponse catalogue()
{
    return GetConstantsResponse::fromJson(parseObject(R"({
        "coins": {
            "btc": {"code": "btc", "fullname": "Bitcoin", "display_name": "BTC", "allow_withdrawal": true},
            "usdt": {"code": "usdt", "fullname": "Tether", "display_name": "USDT", "allow_withdrawal": true}
        },
        "pairs": {"btc-usdt": {"code": "btc-usdt", "name": "btc-usdt"}}
    })"));
}

// Contrast ratio as WCAG defines it, from 1 for equal colours to 21 for black on white: (1 + 0.05)
// / (0 + 0.05). The order of the arguments does not matter, as the lighter colour always goes on
// top.
double contrastOf(const QColor& a, const QColor& b)
{
    const auto lum = [](const QColor& c) {
        // Undoes the sRGB curve of a channel in the range 0 to 1; very dark values lie on its
        // straight part and are only divided.
        const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        // The three weights add up to 1, so white has luminance 1 and black 0.
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    };
    const double la = lum(a);
    const double lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace history_log

using namespace history_log;

// A coin's picture in a history row: its own logo when it has one, nothing when its record has none.
class TestHistoryRowPictures : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    void coinPicture_data()
    {
        QTest::addColumn<QString>("coin");
        QTest::addColumn<QString>("icon");
        QTest::newRow("no logo") << R"({"code":"eth","fullname":"Ethereum"})"
                                 << "";
        // A null logo must come out as an empty text, not as the word null, which a row would take
        // for a picture's address.
        QTest::newRow("null logo") << R"({"code":"eth","logo":null})"
                                   << "";
        QTest::newRow("own logo") << R"({"code":"eth","logo":"coin-icons/eth.svg"})"
                                  << "coin-icons/eth.svg";
    }
    void coinPicture()
    {
        QFETCH(QString, coin);
        QFETCH(QString, icon);
        const QList<ConstantCoin> coins{ConstantCoin::fromJson(parseObject(coin.toUtf8().constData()))};
        // The transfer names its currency eth, the code of the single coin in the list, so the
        // row's picture can only come from that record.
        const QVariantMap row = HistoryRows::transfer(
            DepositWithdrawData::fromJson(parseObject(R"({"id":1,"type":"deposit","currency":"eth"})")), coins);
        QCOMPARE(row.value("coinIcon").toString(), icon);
    }
};

// The history and fees screens through a reload and the custom period's picker log nothing: no picture asked for
// by the text "null", no refused context value, no script error while a list reloads.
class TestHistoryLog : public SecurityFixture
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // The exchange is started once for the class; stores, feature and window size are set up
        // again for each test.
        TestBase::initTestCase();
        QVERIFY(startExchange());
    }
    void init()
    {
        TestBase::init();
        setUpSecurity();
        (void)m_sim.request("POST", QStringLiteral("/__control/history"), "{}");
        m_catalogue = std::make_shared<CatalogueStore>();
        m_catalogue->setConstants(catalogue());
        // The tier has an id and fees but no icon, the case feesScreen needs to see the level
        // picture.
        m_catalogue->setTiers(GetTiersResponse::fromJson(parseObject(R"({"tiers":[
            {"id":1,"name":"Basic","fees":{"maker":{"btc-usdt":0.1},"taker":{"btc-usdt":0.2}}}]})")));
        // Both stores go into the locator before the history feature is registered, so anything it
        // looks up there is this test's instance.
        DI::locator().registerInstance<CatalogueStore>(m_catalogue);
        m_account = std::make_shared<AccountStore>();
        m_account->setLoggedIn(true);
        DI::locator().registerInstance<AccountStore>(m_account);
        registerHistoryFeature(DI::locator());
        setWindowSize(1280, 900);
        // Comes last, so messages from the set-up above do not count. The pattern matches any text
        // with at least one character, and Qt drops it after each test function, which is why it
        // is set again here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }
    void cleanup()
    {
        // Gives up this class's own references before the fixture is taken down.
        m_account.reset();
        m_catalogue.reset();
        tearDownSecurity();
        TestBase::cleanup();
    }

    // Deposits, then orders reloaded for a custom period; the period's picker shows February 2026 in whole weeks
    // and two clicks on its days pick the range.
    void historyScreen()
    {
        ThemeFixture theme;
        for (const QString& name : {QStringLiteral("dark"), QStringLiteral("white")}) {
            theme.use(name);
            // A new grabber for each theme loads the screen afresh, so the second theme does not
            // inherit the first one's tab or period.
            ScreenGrabber grabber;
            QQuickItem* root =
                grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
            QVERIFY2(root, qPrintable(grabber.lastError()));
            auto* state = root->property("screenState").value<HistoryScreenState*>();
            QVERIFY(state);
            // The trades the screen starts with have to arrive before the tab changes, so that
            // their load runs to its end under the warning check.
            QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
            state->tabPressed(HistoryScreenState::Deposits);
            // Valid alone could still be an empty list; rows are needed so that their items are
            // really built.
            QTRY_VERIFY_WITH_TIMEOUT(state->deposits().isValid() && !state->deposits().toList().isEmpty(), 20000);
            state->tabPressed(HistoryScreenState::Orders);
            QTRY_VERIFY_WITH_TIMEOUT(state->orders().isValid() && !state->orders().toList().isEmpty(), 20000);
            // Each reload takes the rows' items away before the new ones come.
            state->setPeriod(5);
            state->setRange(QDate(2026, 2, 1), QDate(2026, 2, 28));
            // Only validity is asked for here, since the chosen period may hold no orders at all.
            QTRY_VERIFY_WITH_TIMEOUT(state->orders().isValid(), 20000);
            state->refresh();
            QTRY_VERIFY_WITH_TIMEOUT(state->orders().isValid(), 20000);

            QObject* picker = nullptr;
            for (QObject* o : root->findChildren<QObject*>(QStringLiteral("rangePicker"))) {
                // Several pickers can carry this object name, so the one whose parent is visible
                // is taken as the one on the current tab.
                if (o->parent() && static_cast<QQuickItem*>(o->parent())->isVisible())
                    picker = o;
            }
            QVERIFY(picker);
            // The picker opens with 3 to 5 February already chosen; the clicks further down
            // replace that range.
            picker->setProperty("initialStart", QDate(2026, 2, 3).startOfDay());
            picker->setProperty("initialEnd", QDate(2026, 2, 5).startOfDay());
            QVERIFY(QMetaObject::invokeMethod(picker, "open"));
            QTRY_VERIFY(picker->property("opened").toBool());
            QQuickItem* days = findItem(grabber.window()->contentItem(), QStringLiteral("rangeDays"));
            QVERIFY(days);
            // The clicks below are aimed at cell centres, which mean nothing until the grid has
            // been laid out.
            QTRY_VERIFY(days->width() > 0);
            // Six weeks; the month's own days are the 28 at full strength, in order, the first in the first week.
            QList<QQuickItem*> cells;
            for (QQuickItem* c : days->childItems()) {
                // Child items can include helpers, such as a Repeater, that carry no value; only
                // the day cells count.
                if (c->property("value").isValid())
                    cells << c;
            }
            QCOMPARE(cells.size(), 42);
            QList<int> own;
            int firstOwn = -1;
            for (int i = 0; i < cells.size(); ++i) {
                // Days of the neighbouring months are dimmed, so full opacity marks February's own
                // 28.
                if (cells[i]->opacity() == 1.0) {
                    own << cells[i]->property("value").toDateTime().date().day();
                    if (firstOwn < 0)
                        firstOwn = i;
                }
            }
            QCOMPARE(own.size(), 28);
            QCOMPARE(own.first(), 1);
            QCOMPARE(own.last(), 28);
            QVERIFY(firstOwn < 7);
            const QDate firstShown = cells.first()->property("value").toDateTime().date();
            // Holds for any first day of the week. 1 February 2026 is a Sunday: with weeks from
            // Monday firstOwn is 6 and the grid starts on 26 January, with weeks from Sunday it is
            // 0.
            QCOMPARE(firstShown.addDays(firstOwn), QDate(2026, 2, 1));
            // Two cells after the 1st is the 3rd, the start of the initial range.
            QCOMPARE(cells[firstOwn + 2]->property("inRange").toBool(), true);

            // A day's cell lies at firstOwn plus the day less one, so offsets 9 and 11 are the
            // 10th and the 12th.
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(cells[firstOwn + 9]));
            QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(cells[firstOwn + 11]));
            QQuickItem* start = findItem(grabber.window()->contentItem(), QStringLiteral("rangeStartField"));
            QQuickItem* end = findItem(grabber.window()->contentItem(), QStringLiteral("rangeEndField"));
            QCOMPARE(start->property("text").toString(), QStringLiteral("2026-02-10"));
            QCOMPARE(end->property("text").toString(), QStringLiteral("2026-02-12"));
            // A day in the range reads on the highlight behind it.
            QQuickItem* picked = cells[firstOwn + 10];
            // The 11th was not clicked itself; it is in the range because it lies between the two
            // clicked days.
            QVERIFY(picked->property("inRange").toBool());
            const QColor back = picked->property("color").value<QColor>();
            // The cell's first child item is taken to be its number, so an item placed before it
            // in the QML would break this reading.
            const QColor ink = picked->childItems().first()->property("color").value<QColor>();
            // 4.5 is the WCAG AA minimum for text of normal size.
            QVERIFY2(contrastOf(ink, back) >= 4.5, qPrintable(ink.name() + QStringLiteral(" on ") + back.name()));
            QVERIFY(!grabber.grab(QStringLiteral("history_range_picker_") + name).isEmpty());
        }
    }

    // The order history in both right-to-left scripts, German and Japanese, in both themes.
    void everyScript_data() { LanguageFixture::screens_data(); }
    void everyScript()
    {
        QFETCH(QString, language);
        QFETCH(QString, theme);
        LanguageFixture languages(storeDir());
        // The language is set before the screen is loaded, so its texts and direction are right
        // from the first frame. The name from the data row has to be one that fromName knows, as
        // its result is used unchecked.
        QVERIFY(languages.use(*LanguagesHelpers::fromName(language)));
        ThemeFixture themes;
        themes.use(theme);
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/HistoryScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* state = root->property("screenState").value<HistoryScreenState*>();
        QVERIFY(state);
        QTRY_VERIFY_WITH_TIMEOUT(state->trades().isValid(), 20000);
        state->tabPressed(HistoryScreenState::Orders);
        // Waits for real rows, so the picture shows the order list in this script and not an empty
        // page.
        QTRY_VERIFY_WITH_TIMEOUT(state->orders().isValid() && !state->orders().toList().isEmpty(), 20000);
        QVERIFY(!grabber.grab(QStringLiteral("script_history_%1_%2").arg(language, theme)).isEmpty());
    }

    // The fees page with a tier that has no picture of its own shows the level's picture.
    void feesScreen()
    {
        ThemeFixture theme;
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(
            QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/fees_limits/FeesLimitsScreen.qml")), {1280, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QObject* card = root->property("card").value<QObject*>();
        QVERIFY(card);
        // The tier set in init has id 1 and no icon, which gives the picture of level 1.
        QCOMPARE(card->property("tierIcon").toString(), QStringLiteral("images/level-1.svg"));
        for (int tab : {1, 2}) {
            card->setProperty("selectedTab", tab);
            // Each tab has to settle before the next is chosen or the test ends, so that a warning
            // raised while it is built still falls inside this test.
            QTRY_VERIFY(grabber.isSettled());
        }
    }

private:
    // Made anew in init and shared with the locator; a test can reach the stores its screen works
    // with through these.
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
};

MIRVEX_TEST(TestHistoryRowPictures)
MIRVEX_TEST(TestHistoryLog)

} // namespace mirvex::test

#include "tst_history_log.moc"
// The fixture is the security tests' one; its meta-object is built here too.
#include "features/security/moc_security_fixture.cpp"
