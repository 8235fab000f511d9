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
        // Known fault of the test peer, not yet found: now and then one of the parallel first picture requests to
        // a fresh sim_exchange is never answered. A fresh server and client clear it, so the gallery gets up to
        // three attempts; every attempt that fails says why.
        QString failure;
        for (int attempt = 0; attempt < 3; ++attempt) {
            failure = renderGallery(theme, file);
            if (failure.isEmpty())
                return;
            qWarning() << "gallery attempt" << attempt + 1 << "failed:" << failure;
        }
        QFAIL(qPrintable(failure));
    }

private:
    static QString renderGallery(const QString& theme, const QString& file)
    {
        SimExchange sim;
        if (!sim.start())
            return QStringLiteral("sim_exchange did not start");
        ThemeFixture themes;
        themes.use(theme);
        setWindowSize(1600, 1000);

        ScreenGrabber grabber;
        TlsNetworkAccessManagerFactory::install(grabber.engine());
        QQuickItem* root = grabber.loadUrl(qmlFile("Gallery.qml"), {1600, 1000}, {{"serverBase", sim.baseUrl()}});
        if (!root)
            return grabber.lastError();
        const auto has = [root](const char* name) { return root->property(name).toBool(); };
        if (!QTest::qWaitFor([&] { return has("fetchedSvgReady"); }, 15000))
            return QStringLiteral("the fetched SVG did not load");
        if (!QTest::qWaitFor([&] { return has("fetchedPngReady"); }, 15000))
            return QStringLiteral("the fetched PNG did not load");
        if (!QTest::qWaitFor([&] { return has("missingFailed"); }, 15000))
            return QStringLiteral("the missing picture did not fail");
        if (!has("buttonLoading"))
            return QStringLiteral("the action button is not loading");
        // The spinner and the dots have drawn a few frames.
        QSignalSpy frames(grabber.window(), &QQuickWindow::afterAnimating);
        if (!QTest::qWaitFor([&] { return frames.size() >= 3; }, 5000))
            return QStringLiteral("the window drew no frames");
        const QString path = grabber.grab(file);
        if (path.isEmpty())
            return QStringLiteral("the screenshot was not written");
        qInfo() << "saved" << path;
        return {};
    }
};

MIRVEX_TEST(TestGallery)
#include "tst_gallery.moc"
