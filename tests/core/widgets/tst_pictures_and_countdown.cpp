/*
 * Checks picture loading and tinting, the rules that choose a picture's kind and placeholder
 * shape, and the countdown's arithmetic. The tinting tests render a page and judge the grabbed
 * pixels, since a wrong colour or shape would not show in the properties. The kind and shape rules
 * are plain function calls fed from data tables. The countdown runs without QML on a clock that
 * the test moves by hand, so no test has to wait for real seconds.
 */
#include "core/base/clock.h"
#include "core/widgets/images/image_kinds.h"
#include "core/widgets/images/tinted_image.h"
#include "core/widgets/progress/countdown_controller.h"
#include "screen_grabber.h"
#include "silent_server.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

class TestImageKinds : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Replacing a picture whose download still runs lets go of the old download without touching a cleared reply.
    void aReplacedDownloadLetsGoOfItsReply()
    {
        // The server has to leave the request open: both status checks expect Loading, and an
        // answer or a refusal would end it.
        const test::SilentServer server;
        QVERIFY(server.isListening());
        test::ScreenGrabber grabber;
        QQuickItem* image = grabber.loadInline("import QtQuick\nimport Mirvex.Widgets\nTintedImage {}", QSize(40, 40),
                                               {{QStringLiteral("source"), server.url(QStringLiteral("first.svg"))}});
        QVERIFY2(image, qPrintable(grabber.lastError()));
        QCOMPARE(image->property("status").toInt(), int(TintedImage::Loading));
        // Set after the first load and valid until the function ends, so it watches just the
        // moment when one download replaces the other.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("null receiver")));
        image->setProperty("source", server.url(QStringLiteral("second.svg")));
        QCOMPARE(image->property("status").toInt(), int(TintedImage::Loading));
    }

    // A tinted drawing takes a new colour where it stands: an icon on a page whose theme turns stays visible (the
    // colour used to reach the drawing as a reference to the old one, which it never saw change).
    void aTintFollowsItsColour()
    {
        test::ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Widgets
Rectangle {
    property color tint: "#101214"
    color: "#808080"
    BaseImage { objectName: "icon"; anchors.centerIn: parent; width: 48; height: 48; path: "accounts/account-icons-08.svg"; color: parent.tint }
}
)",
                                              QSize(120, 120));
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // Scans a fresh grab for its brightest or darkest grey. The start value is the opposite
        // end of the scale, so the first pixel already replaces it or equals it.
        const auto extreme = [&grabber](bool brightest) {
            const QImage shot = grabber.window()->grabWindow();
            int best = brightest ? 0 : 255;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x)
                    best =
                        brightest ? std::max(best, qGray(shot.pixel(x, y))) : std::min(best, qGray(shot.pixel(x, y)));
            }
            return best;
        };
        // The page is grey 128 and the first tint about 17, so a darkest value below 40 can come
        // only from the drawn icon.
        QTRY_VERIFY(extreme(false) < 40);
        root->setProperty("tint", QColor(QStringLiteral("#F0F0F0")));
        QTRY_VERIFY(extreme(true) > 220);
        // The old dark strokes must be gone as well: with the new tint at 240, the darkest thing
        // left is the page at 128.
        QTRY_VERIFY(extreme(false) > 100);
    }

    // A tint paints every drawn pixel in one colour, so a shipped arrow drawn as a white mark on a filled disc showed
    // as a plain dot: the arrow must be drawn by its own strokes.
    void aTintedArrowKeepsItsShape()
    {
        test::ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Widgets
Rectangle {
    color: "white"
    BaseImage { objectName: "icon"; x: 0; y: 0; width: 96; height: 96; path: "icons/right-icon.svg"; color: "#0000ff" }
}
)",
                                              QSize(96, 96));
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The share of clearly blue pixels, from 0 to 1. White has full blue too, so red tells
        // them apart; an edge pixel that is more than half white is not counted.
        const auto tintedShare = [&grabber] {
            const QImage shot = grabber.window()->grabWindow();
            int tinted = 0;
            for (int y = 0; y < shot.height(); ++y) {
                for (int x = 0; x < shot.width(); ++x) {
                    const QColor c = shot.pixelColor(x, y);
                    tinted += c.blue() > 200 && c.red() < 128 ? 1 : 0;
                }
            }
            return double(tinted) / (shot.width() * shot.height());
        };
        QTRY_VERIFY(tintedShare() > 0.05);
        // The upper limit catches a filled disc: one that touches all four sides covers about
        // 0.785 of the square, while an arrow made of strokes stays well below half.
        QVERIFY2(tintedShare() < 0.5, qPrintable(QString::number(tintedShare())));
        // The middle, between the arrow's arms, shows the page.
        QCOMPARE(grabber.window()->grabWindow().pixelColor(44, 48), QColor(Qt::white));
    }

    void kinds_data()
    {
        // The kind is carried as an int, so the enum needs no registration with Qt's type system
        // to be used in a data table.
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::newRow("fetched svg") << "https://cdn/x/logo.svg" << int(ImageKinds::NetworkSvg);
        QTest::newRow("shipped svg") << "icons/search.svg" << int(ImageKinds::AssetSvg);
        QTest::newRow("upper-case SVG is a bitmap") << "https://cdn/x/logo.SVG" << int(ImageKinds::NetworkBitmap);
        QTest::newRow("shipped upper SVG") << "icons/x.SVG" << int(ImageKinds::AssetBitmap);
        QTest::newRow("fetched png") << "http://cdn/x.png" << int(ImageKinds::NetworkBitmap);
        QTest::newRow("shipped png") << "images/a.png" << int(ImageKinds::AssetBitmap);
    }
    void kinds()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QCOMPARE(int(ImageKinds::kindOf(path)), kind);
    }

    void placeholderShape_data()
    {
        // These columns are QVariant so that an empty one can mean "not given", which is different
        // from false or from a factor of 0.
        QTest::addColumn<QVariant>("isCircle");
        QTest::addColumn<bool>("isCoin");
        QTest::addColumn<QVariant>("w");
        QTest::addColumn<QVariant>("h");
        QTest::addColumn<bool>("expected");
        QTest::newRow("two different factors") << QVariant() << false << QVariant(4) << QVariant(3) << false;
        QTest::newRow("coin with two factors") << QVariant() << true << QVariant(4) << QVariant(3) << true;
        QTest::newRow("one factor") << QVariant() << false << QVariant(4) << QVariant() << true;
        QTest::newRow("equal factors") << QVariant() << false << QVariant(4) << QVariant(4) << true;
        QTest::newRow("given wins") << QVariant(false) << true << QVariant() << QVariant() << false;
    }
    void placeholderShape()
    {
        QFETCH(QVariant, isCircle);
        QFETCH(bool, isCoin);
        QFETCH(QVariant, w);
        QFETCH(QVariant, h);
        QFETCH(bool, expected);
        // The rows fix the order of the rules: a given value wins even over a coin, a coin is
        // round whatever its factors, and otherwise 4 by 3 is not round while 4 by 4 or a single 4
        // is.
        QCOMPARE(ImageKinds::isCircle(isCircle, isCoin, w, h), expected);
    }
};

class TestCountdownController : public QObject
{
    Q_OBJECT
    QDateTime m_now;

private Q_SLOTS:
    void init()
    {
        m_now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, Qt::UTC);
        // The function reads the member on each call, so a test moves time just by assigning to
        // m_now.
        Clock::setNow([this] { return m_now; });
    }
    // Qt Test calls this after each test function, also a failed one, so the function that
    // captures this object does not stay installed between tests.
    void cleanup() { Clock::setNow({}); }

    void halfSpentQuoteCompletesOnce()
    {
        CountdownController c;
        c.setRemainingMs(30000); // of the default 60 s
        QSignalSpy completed(&c, &CountdownController::completed);
        c.start();
        QCOMPARE(c.progress(), 0.5);
        QCOMPARE(c.remainingSeconds(), 30);
        // 30 s less 10.5 s leaves 19.5 s.
        m_now = m_now.addMSecs(10'500);
        c.tick();
        QCOMPARE(c.remainingSeconds(), 20); // 19.5 rounded up
        QVERIFY(!c.expired());
        // 30.5 s have now passed since the start, half a second more than remained.
        m_now = m_now.addSecs(20);
        c.tick();
        QVERIFY(c.expired());
        QCOMPARE(c.remainingSeconds(), 0);
        // The time spent is 60.5 s of 60, so without a cap progress would be a little over 1.
        QCOMPARE(c.progress(), 1.0);
        m_now = m_now.addSecs(5);
        c.tick();
        c.tick();
        QCOMPARE(completed.count(), 1);
        QVERIFY(!c.running());
    }

    void fullyElapsedQuoteCompletesAtStart()
    {
        CountdownController c;
        c.setTotalMs(60000);
        c.setRemainingMs(0);
        // The spy must exist before start(), because a quote with nothing left completes inside
        // that call and not at a later tick.
        QSignalSpy completed(&c, &CountdownController::completed);
        c.start();
        QCOMPARE(completed.count(), 1);
    }
};

MIRVEX_TEST(TestImageKinds)
MIRVEX_TEST(TestCountdownController)
#include "tst_pictures_and_countdown.moc"
