#include "core/widgets/placeholders/data_error_text.h"
#include "core/widgets/placeholders/shimmer_clock.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"
#include "widget_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The loading placeholders on their one shared clock, and the scroll frame.
class TestPlaceholders : public QObject
{
    Q_OBJECT
    std::unique_ptr<ThemeFixture> m_theme;

private Q_SLOTS:
    void initTestCase()
    {
        importQmlModules();
        m_theme = std::make_unique<ThemeFixture>();
        setWindowSize(400, 800);
        ShimmerClock::instance()->setIntervalMs(300);
    }
    void cleanupTestCase() { m_theme.reset(); }

    void theClockAlternatesStartingWithTrue()
    {
        ShimmerClock* clock = ShimmerClock::instance();
        QSignalSpy ticks(clock, &ShimmerClock::tick);
        clock->hold();
        const int before = clock->ticks();
        QTRY_VERIFY(ticks.count() >= 2);
        clock->release();
        // True on an even count from 0.
        QCOMPARE(ticks.at(0).at(0).toBool(), before % 2 == 0);
        QCOMPARE(ticks.at(1).at(0).toBool(), before % 2 != 0);
    }

    void placeholdersRippleOneDelayApartAndTakeTheirSizes()
    {
        // A fresh period, long enough that no tick comes before the three first turns even when loading the screen
        // is slow (a sanitized build).
        ShimmerClock::instance()->setIntervalMs(1000);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("PlaceholdersCase.qml"), {400, 800});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Each placeholder first turns once after its own delay, then follows every tick one delay behind.
        QTRY_VERIFY_WITH_TIMEOUT(root->property("changes").toList().size() >= 9, 30000);
        ShimmerClock::instance()->setIntervalMs(300);
        const QVariantList changes = root->property("changes").toList();
        QList<int> order;
        for (int i = 0; i < 3; ++i)
            order << changes.at(i).toMap().value(QStringLiteral("index")).toInt();
        QCOMPARE(order, (QList<int>{0, 1, 2}));
        // The three follow the same value at each tick.
        QCOMPARE(changes.at(3).toMap().value(QStringLiteral("value")),
                 changes.at(5).toMap().value(QStringLiteral("value")));

        auto* heightOnly = root->findChild<QQuickItem*>(QStringLiteral("heightOnly"));
        auto* noFactors = root->findChild<QQuickItem*>(QStringLiteral("noFactors"));
        auto* round = root->findChild<QQuickItem*>(QStringLiteral("round"));
        Responsive* r = Responsive::instance();
        QCOMPARE(heightOnly->width(), r->responsiveWidth(10));
        QCOMPARE(heightOnly->height(), r->responsiveHeight(10));
        QCOMPARE(noFactors->width(), r->responsiveWidth(4));
        QCOMPARE(noFactors->height(), r->responsiveHeight(4));
        auto* circle = round->findChild<QQuickItem*>(QStringLiteral("shimmerBox"));
        QCOMPARE(circle->width(), std::min(round->width(), round->height()));
        QCOMPARE(circle->height(), circle->width());
        QCOMPARE(circle->property("radius").toDouble(), circle->width() / 2);
        QVERIFY(!grabber.grab(QStringLiteral("placeholders")).isEmpty());
    }

    // Only a shown placeholder holds the shared clock: hidden, the page's placeholders let go of it, and the clock
    // stops when none holds it; shown again, they take it back.
    void theClockRunsOnlyWhilePlaceholdersShow()
    {
        ShimmerClock* clock = ShimmerClock::instance();
        const int before = clock->holders();
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("PlaceholdersCase.qml"), {400, 800});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const int held = clock->holders() - before;
        QVERIFY(held >= 3);
        QVERIFY(clock->isRunning());
        root->setVisible(false);
        QCOMPARE(clock->holders(), before);
        QCOMPARE(clock->isRunning(), before > 0);
        root->setVisible(true);
        QCOMPARE(clock->holders(), before + held);
        QVERIFY(clock->isRunning());
    }

    void theScrollFrameTurnsGrabbingOverOnEachPressAndRelease()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("PlaceholdersCase.qml"), {400, 800});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* scroller = root->findChild<QQuickItem*>(QStringLiteral("scroller"));
        const QPoint inside = scroller->mapToScene(QPointF(50, 50)).toPoint();
        QVERIFY(!scroller->property("isGrabbing").toBool());
        QTest::mousePress(grabber.window(), Qt::LeftButton, {}, inside);
        QTRY_VERIFY(scroller->property("isGrabbing").toBool());
        QTest::mouseRelease(grabber.window(), Qt::LeftButton, {}, inside);
        QTRY_VERIFY(!scroller->property("isGrabbing").toBool());
        // Content that fits still scrolls (it is always scrollable).
        QVERIFY(scroller->property("interactive").toBool());
    }

    void dataErrorTextNamesTheFirstReasonPresent()
    {
        const QString prefix = QStringLiteral("Failed to load data:\n");
        QCOMPARE(DataErrorText::text(std::nullopt), prefix + QStringLiteral("Data not found."));
        QCOMPARE(DataErrorText::text(ErrorModel(nullptr, QString())),
                 prefix + QStringLiteral("Undetermined Error Message"));
        QCOMPARE(DataErrorText::text(ErrorModel(nullptr, QStringLiteral("down"))), prefix + QStringLiteral("down"));
        const ResponseModel<int>* none = nullptr;
        QCOMPARE(DataErrorText::text(none), prefix + QStringLiteral("Data not found."));
    }
};

MIRVEX_TEST(TestPlaceholders)
#include "tst_placeholders.moc"
