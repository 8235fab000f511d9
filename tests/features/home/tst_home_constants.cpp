/*
 * Checks how the product name and the card setting in the environment choose the home screen's
 * edition flags and tab tables. Tests that need an environment load it as text into the shared Env
 * instance and then ask HomeConstants; cleanup empties Env again after each test function and each
 * data row. The flags follow whatever is loaded at the moment, while the list from tabKeys() stays
 * as it was first computed.
 */
#include "core/managers/env/env.h"
#include "features/home/constants/home_constants.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

class TestHomeConstants : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Env is shared by the whole process, so text left loaded would leak into the next test.
    // editionsNeedTheEnvironment loads nothing and relies on this to see the exception.
    void cleanup() { Env::instance().clear(); }

    void editions_data()
    {
        QTest::addColumn<QString>("env");
        QTest::addColumn<QList<bool>>("flags"); // mirvex, parlune, orun, lumenfold
        // Capitals count for this product but not for the one in the next row: MIRVEX sets its
        // flag, PARLUNE sets none, Parlune Pro does.
        QTest::newRow("capital product word") << "APP_NAME=MIRVEX Exchange" << QList<bool>{true, false, false, false};
        QTest::newRow("parlune in capitals") << "APP_NAME=PARLUNE" << QList<bool>{false, false, false, false};
        QTest::newRow("parlune") << "APP_NAME=Parlune Pro" << QList<bool>{false, true, false, false};
        // The flags are independent, so one name can set two of them.
        QTest::newRow("two words") << "APP_NAME=Orun by Lumenfold" << QList<bool>{false, false, true, true};
        QTest::newRow("missing") << "OTHER=1" << QList<bool>{false, false, false, false};
    }
    void editions()
    {
        QFETCH(QString, env);
        QFETCH(QList<bool>, flags);
        Env::instance().loadFromText(env);
        QCOMPARE((QList<bool>{HomeConstants::isMirvex(), HomeConstants::isParlune(), HomeConstants::isOrun(),
                              HomeConstants::isLumenfold()}),
                 flags);
    }

    void editionsNeedTheEnvironment()
    {
        QVERIFY_THROWS_EXCEPTION(EnvNotInitializedError, (void)HomeConstants::isMirvex());
    }

    void creditCardTables()
    {
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Parlune\nCREDIT_CARD_PLUGIN=\n"));
        QVERIFY(HomeConstants::hasCreditCard());
        const auto withCard = HomeConstants::tabKeysFor(true, HomeConstants::isParlune());
        QCOMPARE(withCard.size(), 9);
        // With the card, BUY_CRYPTO stands at index 6 and help_text at 7; without it, help_text is
        // at 6 and the list has 8 keys instead of 9.
        QCOMPARE(withCard[6], QStringLiteral("BUY_CRYPTO"));
        QCOMPARE(withCard[7], QStringLiteral("help_text"));
        QCOMPARE(HomeConstants::barTabTextsFor(true, false).size(), 6);
        QCOMPARE(HomeConstants::barTabTextsFor(true, false).last(), QStringLiteral("CREDIT_CARD"));
        QCOMPARE(HomeConstants::tabIconKeysFor(true).size(), 9);

        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        QVERIFY(!HomeConstants::hasCreditCard());
        const auto plain = HomeConstants::tabKeysFor(false, false);
        QCOMPARE(plain.size(), 8);
        QCOMPARE(plain[6], QStringLiteral("help_text"));
        QCOMPARE(plain[7], QStringLiteral("accounts_tab_signout"));
        QCOMPARE(HomeConstants::barTabTextsFor(false, false).size(), 5);
    }

    void tablesAreKeptOnceComputed()
    {
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        const QStringList first = HomeConstants::tabKeys();
        // Product and card setting both change here, yet the second tabKeys() call must still
        // return the first list.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Parlune\nCREDIT_CARD_PLUGIN=x\n"));
        QCOMPARE(HomeConstants::tabKeys(), first);
        QVERIFY(HomeConstants::isParlune()); // the flags follow the environment
    }

    void fixedTexts() { QCOMPARE(HomeConstants::pingJson(), QStringLiteral(R"({"op":"ping"})")); }
};

MIRVEX_TEST(TestHomeConstants)
#include "tst_home_constants.moc"
