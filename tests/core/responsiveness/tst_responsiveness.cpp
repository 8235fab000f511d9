/*
 * Checks the rules that turn a window size into a device type and a base size, and from these into
 * values, widths, heights, paddings and free room. The first tests call the static functions with
 * fixed windows. The last two repeat key results through the Responsive object, first on a local
 * instance and then from QML on the process-wide one, where a changed window size must reach the
 * bindings.
 */
#include "core/responsiveness/responsive.h"
#include "core/responsiveness/responsiveness.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

// Lets the enum be a column of the test data. The macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(mirvex::DeviceScreenTypes)

namespace {
const QSizeF desktop(1920, 1080); // ratio 1.78
const QSizeF tablet(1000, 1000);  // ratio 1.0
const QSizeF mobile(400, 800);    // ratio 0.5
} // namespace

class TestResponsiveness : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The rows sit on both sides of each limit. Width / height from 1.5 up is desktop, from 0.8 up
    // tablet, and anything below is mobile. Landscape is judged separately, by height / width
    // under 1.05.
    void screenType_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<DeviceScreenTypes>("type");
        QTest::addColumn<bool>("landscape");
        QTest::newRow("ratio exactly 1.5") << QSizeF(1500, 1000) << DeviceScreenTypes::desktop << true;
        QTest::newRow("ratio just under 1.5") << QSizeF(1499, 1000) << DeviceScreenTypes::tablet << true;
        QTest::newRow("ratio exactly 0.8") << QSizeF(800, 1000) << DeviceScreenTypes::tablet << false;
        QTest::newRow("ratio 0.79") << QSizeF(790, 1000) << DeviceScreenTypes::mobile << false;
        QTest::newRow("square") << QSizeF(1000, 1000) << DeviceScreenTypes::tablet << true;
        // 1040 / 1000 = 1.04 is still under 1.05, so a window slightly taller than wide counts as
        // landscape.
        QTest::newRow("4 % taller than wide") << QSizeF(1000, 1040) << DeviceScreenTypes::tablet << true;
        QTest::newRow("height / width exactly 1.05") << QSizeF(1000, 1050) << DeviceScreenTypes::tablet << false;
        QTest::newRow("full HD") << desktop << DeviceScreenTypes::desktop << true;
        QTest::newRow("phone") << mobile << DeviceScreenTypes::mobile << false;
        // With a zero side a ratio may be infinite or undefined; both rows expect mobile and not
        // landscape.
        QTest::newRow("zero width") << QSizeF(0, 800) << DeviceScreenTypes::mobile << false;
        QTest::newRow("zero size") << QSizeF(0, 0) << DeviceScreenTypes::mobile << false;
    }
    void screenType()
    {
        QFETCH(QSizeF, window);
        QFETCH(DeviceScreenTypes, type);
        QFETCH(bool, landscape);
        QCOMPARE(DeviceTypeExtensions::screenType(window), type);
        QCOMPARE(ResponsivenessExtensions::isLandscape(window), landscape);
        QCOMPARE(ResponsivenessExtensions::isMobile(window), type == DeviceScreenTypes::mobile);
        // A tablet-shaped window counts as desktop.
        QCOMPARE(ResponsivenessExtensions::isDesktop(window), type != DeviceScreenTypes::mobile);
    }

    // The landscape rows fit the smaller of 0.09 × width and 0.16 × height, divided by 24. For
    // 3000 × 1000 that is min(270, 160) / 24, for 1000 × 1000 min(90, 160) / 24. At 1920 × 1080
    // both sides give 172.8, hence 7.2.
    void responsiveSize_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<double>("size");
        QTest::newRow("1920x1080 landscape") << desktop << 7.2;
        QTest::newRow("400x800 portrait") << mobile << 3.0;
        QTest::newRow("wide: height bound") << QSizeF(3000, 1000) << 160.0 / 24;
        QTest::newRow("square: width bound") << QSizeF(1000, 1000) << 90.0 / 24;
        QTest::newRow("zero") << QSizeF(0, 0) << 0.0;
    }
    void responsiveSize()
    {
        QFETCH(QSizeF, window);
        QFETCH(double, size);
        // QCOMPARE allows doubles a tiny relative difference, so rounding in the last digits
        // passes; against 0.0 only an exact zero does.
        QCOMPARE(ResponsivenessExtensions::responsiveSize(window), size);
    }

    void get_data()
    {
        QTest::addColumn<QSizeF>("window");
        QTest::addColumn<bool>("hasDesktop");
        QTest::addColumn<bool>("hasTablet");
        QTest::addColumn<bool>("isHeight");
        QTest::addColumn<double>("expected");
        // mobile value 10, desktop 20, tablet 30
        QTest::newRow("desktop default") << desktop << false << false << false << 6.0;
        // Without a desktop value the mobile one is scaled, by 1.2 for a height (10 to 12) but by
        // 0.6 for a width (10 to 6).
        QTest::newRow("desktop default height") << desktop << false << false << true << 12.0;
        QTest::newRow("desktop given") << desktop << true << true << false << 20.0;
        // A tablet has its own default factors: 0.75 for a width (7.5) and 1.1 for a height (11).
        QTest::newRow("tablet default") << tablet << false << false << false << 7.5;
        QTest::newRow("tablet default height") << tablet << false << false << true << 11.0;
        // A given desktop value comes before the default factor: 20, not 7.5.
        QTest::newRow("tablet takes desktop") << tablet << true << false << false << 20.0;
        QTest::newRow("tablet given") << tablet << true << true << false << 30.0;
        // A mobile window takes the mobile value unscaled, whatever else is given.
        QTest::newRow("mobile") << mobile << true << true << true << 10.0;
    }
    void get()
    {
        QFETCH(QSizeF, window);
        QFETCH(bool, hasDesktop);
        QFETCH(bool, hasTablet);
        QFETCH(bool, isHeight);
        QFETCH(double, expected);
        // An empty optional means "not given", which a number such as 0 could not express.
        const std::optional<double> d = hasDesktop ? std::optional<double>(20) : std::nullopt;
        const std::optional<double> t = hasTablet ? std::optional<double>(30) : std::nullopt;
        QCOMPARE(ResponsiveValue::get<double>(window, 10, d, t, isHeight), expected);
    }

    void getWithoutDefaultFactor()
    {
        // Only the plain real type gets the default factors.
        QCOMPARE(ResponsiveValue::get<std::optional<double>>(desktop, 10.0), 10.0);
        QCOMPARE(ResponsiveValue::get<int>(desktop, 10), 10);
        // The last argument switches the default factors off, so even a plain double keeps its 10
        // instead of becoming 6.
        QCOMPARE(ResponsiveValue::get<double>(desktop, 10, {}, {}, false, false), 10.0);
        // The fallback from tablet to desktop value holds for types that cannot be scaled, too.
        QCOMPARE(ResponsiveValue::get<QString>(tablet, "m", QString("d")), QString("d"));
    }

    void widthAndHeightForms()
    {
        // Mobile: width / height units (4 and 8 here); tablet and desktop: the responsive size.
        QCOMPARE(ResponsiveValue::responsiveWidth(mobile, 5, 2), 20.0);
        QCOMPARE(ResponsiveValue::responsiveHeight(mobile, 5), 40.0);
        QCOMPARE(ResponsiveValue::responsiveWidth(desktop, 5), 36.0);
        // Outside mobile the third argument replaces the second: 2 × 7.2 = 14.4. The mobile call
        // at the top ignores it: 5 × 4 = 20.
        QCOMPARE(ResponsiveValue::responsiveWidth(desktop, 5, 2), 14.4);
        // The responsive size of 1000 × 1000 is 90 / 24 = 3.75, and twice that is 7.5.
        QCOMPARE(ResponsiveValue::responsiveHeight(tablet, 2), 7.5);
        // Flat forms always use the units.
        QCOMPARE(ResponsiveValue::flatWidth(mobile, 2, 3), 8.0);
        // The units are a hundredth of the window, 19.2 and 10.8 here. Desktop takes the last
        // argument if there is one: 3 × 19.2 = 57.6.
        QCOMPARE(ResponsiveValue::flatWidth(desktop, 2, 3), 57.6);
        QCOMPARE(ResponsiveValue::flatHeight(desktop, 2), 21.6);
        QCOMPARE(ResponsiveValue::flatHeight(desktop, 2, 5), 54.0);
        QCOMPARE(ResponsivenessExtensions::sizedW(desktop, 2), 38.4);
        // The 9 is not used on mobile: 1 × 8 = 8.
        QCOMPARE(ResponsivenessExtensions::responsiveSizedH(mobile, 1, 9), 8.0);
    }

    void paddings()
    {
        // Desktop: both factors times the responsive size, so all sides take the smaller (1.5).
        QCOMPARE(ResponsivenessExtensions::allPadding(desktop, Sizes::low), QMarginsF(10.8, 10.8, 10.8, 10.8));
        // Mobile: 2.3 width units (9.2) against 1.5 height units (12).
        QCOMPARE(ResponsivenessExtensions::allPadding(mobile, Sizes::low), QMarginsF(9.2, 9.2, 9.2, 9.2));
        // The margins run left, top, right, bottom. Each direction has its own factor and unit:
        // 4.6 × 4 = 18.4 across and 1.5 × 8 = 12 down.
        QCOMPARE(ResponsivenessExtensions::symmetricPadding(mobile, Sizes::med, Sizes::low),
                 QMarginsF(18.4, 12, 18.4, 12));
        // The same size name has different factors by direction: 10 × 4 = 40 across, but 9 × 8 =
        // 72 down in the next check.
        QCOMPARE(ResponsivenessExtensions::horizontalPadding(mobile, Sizes::extremeHigh), QMarginsF(40, 0, 40, 0));
        QCOMPARE(ResponsivenessExtensions::verticalPadding(mobile, Sizes::extremeHigh), QMarginsF(0, 72, 0, 72));
        QCOMPARE(ResponsivenessExtensions::leftPadding(mobile, Sizes::high), QMarginsF(32, 0, 0, 0));
        QCOMPARE(ResponsivenessExtensions::bottomPadding(mobile, Sizes::high), QMarginsF(0, 0, 0, 56));
        QCOMPARE(ResponsivenessExtensions::allPadding(desktop, Sizes::zero), QMarginsF());
    }

    void roomAroundAView()
    {
        const QRectF box(10, 100, 50, 40);
        // The bottom offset is what remains below the box: 800 - 100 - 40 = 660. The right one is
        // counted from the left edge of the box: 400 - 10 = 390.
        QCOMPARE(RenderBoxExt::findBottomOffset(mobile, box), 660.0);
        QCOMPARE(RenderBoxExt::findRightOffset(mobile, box), 390.0);
        // Without a box both offsets are 0.
        QCOMPARE(RenderBoxExt::findBottomOffset(mobile, std::nullopt), 0.0);
        QCOMPARE(RenderBoxExt::findRightOffset(mobile, std::nullopt), 0.0);
        // For a mobile window a height of 0 is answered with 346, while 400 comes back unchanged.
        // A tablet gives 0 even for 400.
        QCOMPARE(RenderBoxExt::keyboardHeight(mobile, 0), 346.0);
        QCOMPARE(RenderBoxExt::keyboardHeight(mobile, 400), 400.0);
        QCOMPARE(RenderBoxExt::keyboardHeight(tablet, 400), 0.0);
        // 660 - 4 × 3 - 346 - (20 + 10)
        QCOMPARE(RenderBoxExt::maxBottomHeight(mobile, box, 0, QMarginsF(5, 20, 5, 10)), 272.0);
        // 390 - 4 × 3 - (5 + 5)
        QCOMPARE(RenderBoxExt::maxRightWidth(mobile, box, QMarginsF(5, 20, 5, 10)), 368.0);
    }

    void layoutSwitch()
    {
        // A tablet goes with desktop. The second argument must be true as well, and for mobile
        // even that is not enough.
        QVERIFY(ScreenTypeLayout::useDesktopBuilder(DeviceScreenTypes::tablet, true));
        QVERIFY(ScreenTypeLayout::useDesktopBuilder(DeviceScreenTypes::desktop, true));
        QVERIFY(!ScreenTypeLayout::useDesktopBuilder(DeviceScreenTypes::desktop, false));
        QVERIFY(!ScreenTypeLayout::useDesktopBuilder(DeviceScreenTypes::mobile, true));
    }

    void singletonFollowsTheWindow()
    {
        Responsive r(QSizeF(0, 0));
        QCOMPARE(r.screenType(), Responsive::ScreenType::Mobile);
        QCOMPARE(r.responsiveSize(), 0.0);
        QSignalSpy changed(&r, &Responsive::windowSizeChanged);
        r.setWindowWidth(1920);
        r.setWindowHeight(1080);
        // Setting the same height again must not notify: three calls, two signals.
        r.setWindowHeight(1080);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(r.screenType(), Responsive::ScreenType::Desktop);
        QVERIFY(r.isDesktop() && r.isLandscape() && !r.isMobile());
        QCOMPARE(r.responsiveSize(), 7.2);
        QCOMPARE(r.widthUnit(), 19.2);
        QCOMPARE(r.heightUnit(), 10.8);
        // The arguments are in the order mobile, desktop, tablet, so desktop picks the 2.
        QCOMPARE(r.value(1, 2, 3), QVariant(2));
        QCOMPARE(r.value("m"), QVariant("m"));
        QCOMPARE(r.realValue(10), 6.0);
        // An invalid QVariant stands for a value not given, so the height factor applies: 10 × 1.2
        // = 12.
        QCOMPARE(r.realValue(10, QVariant(), QVariant(), true), 12.0);
        QCOMPARE(r.responsiveWidth(5), 36.0);
        QCOMPARE(r.flatWidth(2, 3), 57.6);
        QCOMPARE(r.allPadding(Responsive::Size::Low), 10.8);
        QVERIFY(r.useDesktopLayout(true));

        r.setWindowSize(QSizeF(1000, 1000));
        QCOMPARE(r.screenType(), Responsive::ScreenType::Tablet);
        QCOMPARE(r.value(1, 2, 3), QVariant(3));
        // With no tablet value the desktop one is taken.
        QCOMPARE(r.value(1, 2), QVariant(2));
        r.setWindowSize(mobile);
        // 2.3 width units of 4 make 9.2; 1.5 height units of 8 make 12 below.
        QCOMPARE(r.sizedWidth(Responsive::Size::Low), 9.2);
        QCOMPARE(r.sizedHeight(Responsive::Size::Low), 12.0);
        QVERIFY(!r.useDesktopLayout(true));
    }

    void qmlSeesTheProcessWideInstance()
    {
        test::importQmlModules();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        component.setData("import QtQml\nimport Mirvex.Core\nQtObject {\n"
                          "  property real size: Responsive.responsiveSize\n"
                          "  property bool phone: Responsive.screenType === Responsive.Mobile\n"
                          "  function resize() { Responsive.windowWidth = 400; Responsive.windowHeight = 800 }\n}",
                          QUrl());
        // Set before the object is created, so that its bindings start from a known window and not
        // from a size left by other code.
        Responsive::instance()->setWindowSize(desktop);
        // The caller owns what create() returns. Declared after the engine and the component, the
        // object is destroyed before them.
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("size").toDouble(), 7.2);
        // Writes width and height from QML one after the other; the C++ side must see both, and
        // the bindings must follow without being read anew by hand.
        QMetaObject::invokeMethod(object.get(), "resize");
        QCOMPARE(Responsive::instance()->windowSize(), mobile);
        QCOMPARE(object->property("size").toDouble(), 3.0);
        QVERIFY(object->property("phone").toBool());
        // The engine must not own the shared instance, or it could delete it while C++ still uses
        // it.
        QCOMPARE(QJSEngine::objectOwnership(Responsive::instance()), QJSEngine::CppOwnership);
    }
};

MIRVEX_TEST(TestResponsiveness)

#include "tst_responsiveness.moc"
