/*
 * Renders one page of the kit's widgets in a dark and a white theme and saves a picture of each.
 * The simulated exchange has to be running before the page loads, because its address goes in as
 * an initial property. The grab waits until two fetched pictures are ready, a third has failed and
 * animation frames have passed.
 */
#include "core/widgets/images/tls_network_factory.h"
#include "screen_grabber.h"
#include "sim_exchange.h"
#include "test_registry.h"
#include "widget_fixture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// The kit laid out in one window, fetched pictures over TLS from the simulated exchange, grabbed in both themes.
class TestGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gallery_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("file");
        QTest::newRow("dark") << "dark"
                              << "gallery_dark";
        QTest::newRow("light") << "white"
                               << "gallery_light";
    }
    void gallery()
    {
        QFETCH(QString, theme);
        QFETCH(QString, file);
        SimExchange sim;
        QVERIFY(sim.start());
        ThemeFixture themes;
        themes.use(theme);
        setWindowSize(1600, 1000);

        ScreenGrabber grabber;
        // This comes before loadUrl: a QML engine needs its network factory in place before it
        // runs a page that fetches pictures.
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(qmlFile("Gallery.qml"), {1600, 1000}, {{"serverBase", sim.baseUrl()}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY_WITH_TIMEOUT(root->property("fetchedSvgReady").toBool(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(root->property("fetchedPngReady").toBool(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(root->property("missingFailed").toBool(), 30000);
        // The saved picture has to show a button in the middle of its action, so a button that is
        // already idle fails here.
        QVERIFY(root->property("buttonLoading").toBool());
        // The spinner and the dots have drawn a few frames.
        QSignalSpy frames(grabber.window(), &QQuickWindow::afterAnimating);
        QTRY_VERIFY(frames.size() >= 3);
        const QString path = grabber.grab(file);
        QVERIFY(!path.isEmpty());
        qInfo() << "saved" << path;
    }
};

MIRVEX_TEST(TestGallery)
#include "tst_gallery.moc"
