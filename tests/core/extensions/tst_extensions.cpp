/*
 * Checks the colour helpers and the refusal path of the URL launcher. The colour tests cover the
 * text form, lightening and darkening, and the "others" colour, which is drawn once and then read
 * back from a cache passed in as callbacks. The launcher test feeds links it must refuse and pins
 * down the exact log line for each.
 */
#include "core/extensions/color_extensions.h"
#include "core/helpers/url_launcher_helper.h"
#include "test_registry.h"

#include <QHash>
#include <QTest>

using namespace mirvex;

class TestExtensions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void colorText()
    {
        // The text form puts alpha first and uses lower-case hex digits after the 0x.
        QCOMPARE(ColorExtensions::hexValueNotNull(QColor::fromRgba(0xFF0066B4)),
                 std::optional<QString>(QStringLiteral("0xff0066b4")));
        const QColor grey = QColor::fromRgba(0x80808080);
        const QColor lighter = ColorExtensions::lighten(grey, 0.2);
        QCOMPARE(lighter.alpha(), 0x80);
        QVERIFY(lighter.lightnessF() > grey.lightnessF());
        // An amount far above 1 saturates at white, and below at black. rgb() reports an opaque
        // alpha, so the mask leaves just the colour channels to compare.
        QCOMPARE(ColorExtensions::lighten(grey, 5).toRgb().rgb() & 0xFFFFFF, 0xFFFFFFU);
        QCOMPARE(ColorExtensions::darken(grey, 5).toRgb().rgb() & 0xFFFFFF, 0x000000U);
        // The colour itself is random, so the alpha is the part that can be compared with a fixed
        // value.
        QCOMPARE(ColorHelpers::randomColor().alpha(), 217);
    }

    void othersColorIsKeptOnceChosen()
    {
        // The box has no "others" entry yet, so the first call has to pick a colour and store it.
        // The callbacks capture the box by reference, which lets the test see and alter what the
        // cache holds.
        QHash<QString, QString> box{{QStringLiteral("btc"), QStringLiteral("0xff112233")}};
        StringCacheAccess cache{
            [&box] { return QStringList(box.values()); },
            [&box](const QString& k) { return box.contains(k) ? std::optional<QString>(box.value(k)) : std::nullopt; },
            [&box](const QString& k, const QString& v) { box.insert(k, v); }};
        const QColor first = ColorHelpers::othersColor({QColor(Qt::red)}, cache);
        QVERIFY(first != QColor::fromRgba(0xff112233));
        QCOMPARE(box.value(QStringLiteral("others")), *ColorExtensions::hexValueNotNull(first));
        QCOMPARE(ColorHelpers::othersColor({}, cache), first);
        // Unreadable stored text gives opaque black; a new colour is not drawn in its place.
        box.insert(QStringLiteral("others"), QStringLiteral("not a colour"));
        QCOMPARE(ColorHelpers::othersColor({}, cache), QColor::fromRgba(0xFF000000));
    }

    void urlLauncherRefusesOtherSchemes_data()
    {
        // The log names where a refused link points, never its path or query (a payment link is the user's own).
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("logged");
        QTest::newRow("file") << "file:///etc/passwd"
                              << "file://";
        QTest::newRow("javascript") << "javascript:alert(1)"
                                    << "javascript:";
        // User name, password, path, query and fragment are all dropped; just the scheme and host
        // remain.
        QTest::newRow("smb") << "smb://user:pw@host/share/PAY-42?token=T#F"
                             << "smb://host";
        QTest::newRow("custom handler") << "steam://run/1"
                                        << "steam://run";
        QTest::newRow("relative") << "help/page"
                                  << "";
    }
    void urlLauncherRefusesOtherSchemes()
    {
        QFETCH(QString, url);
        QFETCH(QString, logged);
        // This must come before the launch. It also acts as a check: Qt Test fails the row if a
        // debug message with exactly this text does not arrive.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable(QStringLiteral("ERROR[URL_LAUNCHER] => Couldn't launch the url: ") + logged));
        QVERIFY(!UrlLauncherHelper::launch(url));
    }
};

MIRVEX_TEST(TestExtensions)
#include "tst_extensions.moc"
