/*
 * Draws the named built-in icons on one inline QML page, once per theme, and waits until their
 * pictures have loaded. The paths come from the icon table and feed the page's Repeater, which
 * makes one cell with an image for each. The test then walks the item tree from the root, counts
 * the loaded images by object name and compares that with the number of paths. The final grab must
 * not be empty.
 */
#include "core/widgets/widget_fixture.h"
#include "screen_grabber.h"
#include "test_registry.h"

#include "product/constants/icon_keys.h"

#include <QQuickItem>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Gallery icons below the item whose picture has loaded.
int drawnIcons(QQuickItem* item)
{
    int n = 0;
    if (item->objectName() == QLatin1String("galleryIcon")) {
        auto* picture = qvariant_cast<QQuickItem*>(item->property("picture"));
        // A missing or unready picture adds 0, so the count can be polled while images are still
        // loading.
        n += picture && picture->property("ready").toBool() ? 1 : 0;
    }
    for (QQuickItem* child : item->childItems())
        n += drawnIcons(child);
    return n;
}

} // namespace

// Every named built-in icon drawn by the image primitive, tinted with the theme's text colour, in both themes.
class TestIconGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gallery_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << "dark";
        // The row name goes into the name of the grab, while the value is what the theme fixture
        // receives: row "light" selects "white".
        QTest::newRow("light") << "white";
    }
    void gallery()
    {
        QFETCH(QString, theme);
        IconKeys::setIcons({});
        ThemeFixture themes;
        themes.use(theme);
        setWindowSize(1600, 1000);
        QStringList paths;
        for (const QString& getter : IconKeys::namedGetters()) {
            const QString path = IconKeys::instance()->named(getter);
            // Each path kept here has to load for the count below to match, so entries that must
            // be fetched from the web stay out.
            if (!path.startsWith(QLatin1String("http")) && !getter.endsWith(QLatin1String("Background")))
                paths << path;
        }
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import Mirvex.Core
import Mirvex.Widgets
Rectangle {
    id: page
    property var paths: []
    color: Theme.scaffoldBackground
    Flow {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12
        Repeater {
            id: icons
            model: page.paths
            Item {
                id: cell
                required property string modelData
                width: 72; height: 72
                BaseImage {
                    objectName: "galleryIcon"
                    anchors.centerIn: parent
                    width: 56; height: 56
                    path: cell.modelData
                    forceTextColor: true
                    isCircle: false
                }
            }
        }
    }
}
)",
                                              {1600, 1000}, {{"paths", paths}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        const auto drawn = [root] { return drawnIcons(root); };
        // The lambda runs again on each retry, so images that finish loading late still count.
        QTRY_COMPARE(drawn(), paths.size());
        QVERIFY(!grabber.grab(QStringLiteral("icon_gallery_") + QLatin1String(QTest::currentDataTag())).isEmpty());
    }
};

MIRVEX_TEST(TestIconGallery)
#include "tst_icon_gallery.moc"
