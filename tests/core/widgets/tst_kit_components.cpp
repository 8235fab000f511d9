/*
 * Loads small QML pages into an offscreen window and checks how the kit's widgets behave: buttons,
 * texts, pictures, a paged list, a countdown and a logo. Each test builds its own ScreenGrabber,
 * finds items by object name, then drives them through properties, invoked methods or mouse clicks
 * and reads the result back as properties or pixels. The theme fixture is shared by the whole
 * class, so a theme chosen in one test is still set when the next one starts. Effects that need
 * the event loop are awaited with the QTRY macros, while plain comparisons demand that the change
 * has already happened.
 */
#include "core/base/clock.h"
#include "core/managers/env/env.h"
#include "find_item.h"
#include "screen_grabber.h"
#include "test_registry.h"
#include "widget_fixture.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Animations and repeating timers below `root` that are running now: at rest there are none.
QStringList runningAnimations(QObject* root)
{
    // One line per running animation, such as "class in parent class", so that a failed comparison
    // with an empty list names what is still moving.
    QStringList running;
    // The search follows QObject ownership through every level below `root`; `root` itself is not
    // examined.
    for (QObject* o : root->findChildren<QObject*>()) {
        // The classes are matched by name because Qt keeps their headers private. A timer counts
        // only when it repeats, since a single-shot one stops by itself.
        const bool animates =
            o->inherits("QQuickAbstractAnimation") || (o->inherits("QQmlTimer") && o->property("repeat").toBool());
        if (animates && o->property("running").toBool())
            running << QString::fromLatin1(o->metaObject()->className()) + QLatin1String(" in ") +
                           QString::fromLatin1(o->parent() ? o->parent()->metaObject()->className() : "?");
    }
    return running;
}

// The source size of an image each time it shows a picture (a load ends or the size changes while ready).
class SourceSizes : public QObject
{
    Q_OBJECT
public:
    // One entry per signal received while ready, so the same size may appear more than once.
    QList<QSize> sizes;
public Q_SLOTS:
    // The image is reached through sender(), so this works only when a signal calls it, not as a
    // plain function call.
    void record()
    {
        constexpr int ready = 1; // QQuickImageBase::Ready
        // A size announced while the image is still loading is skipped; the status change that
        // ends the load records it instead.
        if (sender()->property("status").toInt() == ready)
            sizes << sender()->property("sourceSize").toSize();
    }
};

} // namespace

// The kit's components driven through QML in an offscreen window.
class TestKitComponents : public QObject
{
    Q_OBJECT
    std::unique_ptr<ThemeFixture> m_theme;

private Q_SLOTS:
    void initTestCase()
    {
        // Made here rather than as a plain member, so the theme is set up when the tests begin and
        // not when the test object is constructed.
        m_theme = std::make_unique<ThemeFixture>();
        setWindowSize(400, 800);
    }
    void cleanupTestCase() { m_theme.reset(); }

    void actionButtonRunsOncePerPress()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ActionButtonCase.qml"), {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* button = namedChild(root, "button");
        // Taken before the first press, because the button shrinks as soon as its action runs and
        // the idle width could no longer be read.
        const double idleWidth = root->property("buttonWidth").toDouble();
        // A double press while the action runs starts it once.
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(button));
        // The centre is worked out again for this press, so it still lands on the button if the
        // first press has already begun to narrow it.
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(root->property("runs").toInt(), 1);
        QVERIFY(root->property("loading").toBool());
        QTRY_VERIFY(root->property("buttonWidth").toDouble() < idleWidth); // narrows around the spinner
        // The action stays pending until the page is told to resolve it, which lets the test look
        // at the loading state for as long as it needs.
        QMetaObject::invokeMethod(root, "resolvePending");
        QTRY_VERIFY(!root->property("loading").toBool());
        // A press after the action has ended must count again: this shows that the block on
        // repeated presses is lifted and not permanent.
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(button));
        QCOMPARE(root->property("runs").toInt(), 2);
    }

    // A width the layout hands down is taken at once: an animated catch-up draws the label cut off meanwhile.
    void fixedWidthFollowsTheLayoutAtOnce()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ActionButtonCase.qml"), {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* box = namedChild(namedChild(root, "laneButton"), "actionBox");
        QCOMPARE(box->width(), 300.0);
        root->setProperty("laneWidth", 180);
        // There is no retry here on purpose: a width that was animated from 300 would not have
        // reached 180 yet, and the comparison would fail.
        QCOMPARE(box->width(), 180.0);
    }

    // A filled button's label reads on its fill at 4.5:1 or more, in both themes and on the kits' blues.
    void actionButtonLabelContrast_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("fill"); // "" for the theme's highlight colour
        // Two themes times six fills give twelve rows, named like "dark highlight" or "white
        // #3d7eff". The empty fill needs a word of its own in the row name.
        for (const char* theme : {"dark", "white"}) {
            for (const char* fill : {"", "#3d7eff", "#1f5fd6", "#0066b4", "#00a69c", "#ee4036"})
                QTest::addRow("%s %s", theme, *fill ? fill : "highlight") << theme << fill;
        }
    }
    void actionButtonLabelContrast()
    {
        QFETCH(QString, theme);
        QFETCH(QString, fill);
        m_theme->use(theme);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ActionButtonCase.qml"), {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* button = namedChild(root, "button");
        // With an empty fill the button's colour is left untouched, so the row measures what the
        // theme itself supplies.
        if (!fill.isEmpty())
            button->setProperty("color", QColor(fill));
        // Relative luminance as the web contrast guidelines define it: each channel is made linear
        // first, then weighted. The weights add up to 1, so black gives 0 and white gives 1.
        const auto luminance = [](const QColor& c) {
            const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        // Both colours are read from the items that draw them and not from the row's fill, so
        // anything the button does to choose a readable label is part of the measurement.
        const QColor back = namedChild(button, "actionBox")->property("color").value<QColor>();
        const QColor text = namedChild(button, "label")->property("textColor").value<QColor>();
        const double a = luminance(back);
        const double b = luminance(text);
        // The lighter colour goes on top whichever of the two it is, so the ratio is at least 1.
        // White on a fill of luminance 0.18 gives 1.05 / 0.23, about 4.57, and passes; on a fill
        // of 0.20 it gives 1.05 / 0.25 = 4.2 and fails.
        const double ratio = (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3").arg(text.name(), back.name()).arg(ratio)));
        m_theme->use(QStringLiteral("dark"));
    }

    // Qt's own combo box and its open list take the theme's colours and change with it: they stayed white on the
    // dark page.
    void qtControlsFollowTheTheme()
    {
        ScreenGrabber grabber;
        // The page's mid grey of 128 lies outside each range accepted below, dark or light, so a
        // sample that misses the control and hits the page cannot pass for either theme.
        QQuickItem* root = grabber.loadInline(R"(
import QtQuick
import QtQuick.Controls
Rectangle {
    color: "#808080"
    ComboBox { objectName: "combo"; x: 10; y: 10; width: 220; model: ["One", "Two", "Three", "Four"] }
}
)",
                                              {320, 260});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* combo = namedChild(root, "combo");
        QVERIFY(combo);
        auto* popup = combo->property("popup").value<QObject*>();
        QVERIFY(popup);
        // Each call grabs a new frame, so a retry sees fresh pixels. The scene position is used
        // directly as an image pixel, which matches when the window's device pixel ratio is 1.
        const auto grey = [&grabber](QPointF at) { return qGray(grabber.window()->grabWindow().pixel(at.toPoint())); };
        // Dark comes round a second time to check the way back: the first pass alone could succeed
        // on colours that were fixed when the box was created.
        for (const char* theme : {"dark", "white", "dark"}) {
            m_theme->use(QString::fromLatin1(theme));
            const bool dark = qstrcmp(theme, "dark") == 0;
            // The closed box, beside its text.
            const QPointF inBox = combo->mapToScene(QPointF(combo->width() * 0.6, combo->height() / 2));
            // The macro evaluates the whole condition again on every try, so a theme change that
            // needs a few frames to reach the control is allowed for.
            QTRY_VERIFY2(dark ? grey(inBox) < 100 : grey(inBox) > 180, qPrintable(QString::number(grey(inBox))));
            QMetaObject::invokeMethod(popup, "open");
            // `opened` turns true only after the popup's enter transition, so the list is sampled
            // at its full opacity and final place.
            QTRY_VERIFY(popup->property("opened").toBool());
            auto* list = popup->property("contentItem").value<QQuickItem*>();
            QVERIFY(list);
            // The last row's right end: the list's own colour, away from its text and from the current row's mark.
            const QPointF inList = list->mapToScene(QPointF(list->width() - 6, list->height() - 6));
            QTRY_VERIFY2(dark ? grey(inList) < 80 : grey(inList) > 200, qPrintable(QString::number(grey(inList))));
            QVERIFY(!grabber.grab(QStringLiteral("qt_combo_list_") + QLatin1String(theme)).isEmpty());
            QMetaObject::invokeMethod(popup, "close");
            // Waiting for the popup to vanish lets the next theme open it from a closed state and
            // keeps the list from covering the box when that is sampled.
            QTRY_VERIFY(!popup->property("visible").toBool());
        }
    }

    void failingActionEndsLoading_data()
    {
        // The three ways an action can fail: a promise that is rejected, an error thrown from the
        // call itself, and a promise that is rejected only after loading has been seen.
        QTest::addColumn<QString>("mode");
        QTest::newRow("rejected promise") << "reject";
        QTest::newRow("thrown error") << "throw";
        QTest::newRow("rejected later") << "pending";
    }
    void failingActionEndsLoading()
    {
        QFETCH(QString, mode);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ActionButtonCase.qml"), {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        root->setProperty("mode", mode);
        // The press handler is invoked directly, so this test depends on the action's outcome
        // alone and not on where the button lies or how wide it is.
        QMetaObject::invokeMethod(namedChild(root, "button"), "localOnPressed");
        // Only in this mode is the action certain to be unfinished right after the press; in the
        // other two, loading may already be over, so it is not checked.
        if (mode == QLatin1String("pending")) {
            QVERIFY(root->property("loading").toBool());
            QMetaObject::invokeMethod(root, "rejectPending");
        }
        QTRY_VERIFY(!root->property("loading").toBool());
        // And the button takes the next press.
        QMetaObject::invokeMethod(namedChild(root, "button"), "localOnPressed");
        // The mode is unchanged, so the second action fails as well. The count shows that it was
        // started, which a button stuck in loading would have refused.
        QCOMPARE(root->property("runs").toInt(), 2);
    }

    void baseTextFitsOnOneLine()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("BaseTextCase.qml"), {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* longText = namedChild(root, "long");
        QCOMPARE(longText->property("lineCount").toInt(), 1);
        const double scale = longText->property("fitScale").toDouble();
        QVERIFY(scale < 1.0);
        // implicitWidth is the width the text would like to have. A text that wants 500 in a box
        // of 400 needs a scale of 0.8 or less; the extra half pixel allows for rounding.
        QVERIFY(longText->implicitWidth() * scale <= longText->width() + 0.5);
        // An empty text draws one space and keeps the line's height.
        QQuickItem* empty = namedChild(root, "empty");
        QCOMPARE(empty->property("shownText").toString(), QStringLiteral(" "));
        QVERIFY(empty->implicitHeight() > 0);
    }

    void placeholderValuesNeverBecomeMarkup()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("BaseTextCase.qml"), {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* rich = namedChild(root, "rich");
        // Checked first so that the assertions below really look at the rich text path, where a
        // value could be taken for markup.
        QVERIFY(rich->property("isRich").toBool());
        const QString html = rich->property("shownText").toString();
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        // The escaped form has to be there too: without this check a value that was simply dropped
        // would satisfy the two assertions above.
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;boss&lt;/b&gt;")));
        // Links dispatch by index: the second value's action runs.
        auto* label = rich->childItems().constFirst();
        // The inner label is recognised by having a linkActivated signal, as indexOfSignal gives
        // -1 for an item without one. The first child is only a starting value.
        for (QQuickItem* c : rich->childItems()) {
            if (c->metaObject()->indexOfSignal("linkActivated(QString)") >= 0)
                label = c;
        }
        QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("seg:3")));
        QCOMPARE(root->property("taps").toInt(), 1);
        // A link that is not one of the text's own segments must run no action, so the count stays
        // at 1.
        QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, QStringLiteral("http://127.0.0.1:9/")));
        QCOMPARE(root->property("taps").toInt(), 1);
    }

    void imageKindFollowsThePath_data()
    {
        // The rows cross two choices: fetched or shipped, and drawing or bitmap. Only a lower-case
        // ".svg" ending makes a drawing; ".SVG" goes to the bitmap component in both cases.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("component");
        QTest::newRow("http svg") << "http://127.0.0.1:9/a.svg"
                                  << "BaseNetworkSvg";
        QTest::newRow("http SVG") << "http://127.0.0.1:9/a.SVG"
                                  << "BaseNetworkImage";
        QTest::newRow("shipped svg") << "images/sample_mark.svg"
                                     << "BaseSvg";
        QTest::newRow("shipped SVG") << "images/sample_mark.SVG"
                                     << "BaseAssetImage";
    }
    void imageKindFollowsThePath()
    {
        QFETCH(QString, path);
        QFETCH(QString, component);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ImageCase.qml"), {300, 300}, {{"path", path}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* picture = root->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        // Only the beginning of the name is compared, because the QML engine adds its own suffix
        // to the class name of a type written in QML.
        QVERIFY2(QString::fromLatin1(picture->metaObject()->className()).startsWith(component),
                 picture->metaObject()->className());
    }

    // A drawing is rendered once, at the size its layout settles on: sizes passed on the way are not rendered, and
    // a new size reaches the picture in place rather than building another.
    void aDrawingRendersOnceAtItsSettledSize()
    {
        // Stays in force until this test function ends, so a binding loop during the later resizes
        // fails the test as well as one during loading.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Binding loop")));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Widgets
            Item {
                property real factor: 10
                readonly property Item picture: drawing.picture
                BaseImage {
                    id: drawing
                    path: "images/sample_mark.svg"
                    widthFactor: parent.factor
                    heightFactor: parent.factor
                }
            })",
                                              {400, 400});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(grabber.isSettled());
        // A QPointer turns null when its item is destroyed, so a rebuilt picture is noticed below
        // even if the new item happened to get the old address.
        const QPointer<QQuickItem> picture = root->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        QQuickItem* image = nullptr;
        // The item that does the drawing is a child of the picture; it is matched by Qt's internal
        // class name, which covers derived classes too.
        for (QQuickItem* c : picture->childItems()) {
            if (c->inherits("QQuickImage"))
                image = c;
        }
        QVERIFY(image);
        // The size in device pixels, rounded up so that the drawing is never smaller than its box:
        // 40.3 wide at a ratio of 2 is 80.6 and gives 81. It is computed anew on each call, so
        // after a resize it gives the new size.
        const auto coveredPixels = [&] {
            const qreal ratio = grabber.window()->effectiveDevicePixelRatio();
            return QSize(qCeil(picture->width() * ratio), qCeil(picture->height() * ratio));
        };
        constexpr int ready = 1; // QQuickImageBase::Ready
        QTRY_COMPARE(image->property("status").toInt(), ready);
        QVERIFY(!coveredPixels().isEmpty());
        QCOMPARE(image->property("sourceSize").toSize(), coveredPixels());

        // Three layout passes before the event loop runs again: only the last size is rendered.
        SourceSizes rendered;
        // Connected by signature strings because the class that declares these signals is in a
        // private Qt header. A misspelt signature is found only at run time, which is why the
        // result is verified.
        QVERIFY(QObject::connect(image, SIGNAL(sourceSizeChanged()), &rendered, SLOT(record())));
        QVERIFY(QObject::connect(image, SIGNAL(statusChanged(QQuickImageBase::Status)), &rendered, SLOT(record())));
        for (const double factor : {11.0, 12.5, 14.0})
            root->setProperty("factor", factor);
        QTRY_VERIFY(grabber.isSettled());
        // The same item must still be in place: the new size was passed to it and no second
        // picture was built.
        QCOMPARE(root->property("picture").value<QQuickItem*>(), picture.data());
        QCOMPARE(image->property("status").toInt(), ready);
        // Without this the loop below would pass on an empty list, which would mean that no new
        // render had been seen at all.
        QVERIFY(!rendered.sizes.isEmpty());
        for (const QSize& size : std::as_const(rendered.sizes))
            QCOMPARE(size, coveredPixels());
    }

    // A picture that cannot be had settles on its fallback: nothing keeps pulsing.
    void aFailedPictureComesToRest_data()
    {
        // Shipped and fetched, drawing and bitmap: each has its own component and so its own way
        // to fail. The fetched rows point at this machine, so no outside network is needed.
        QTest::addColumn<QString>("path");
        QTest::newRow("shipped drawing") << "images/no_such_drawing.svg";
        QTest::newRow("shipped bitmap") << "images/no_such_bitmap.png";
        QTest::newRow("fetched drawing") << "https://127.0.0.1:9/no_such.svg";
        QTest::newRow("fetched bitmap") << "https://127.0.0.1:9/no_such.png";
    }
    void aFailedPictureComesToRest()
    {
        QFETCH(QString, path);
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("ImageCase.qml"), {300, 300}, {{"path", path}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(grabber.isSettled());
        // Retried because a running fade may need a moment to finish; if something keeps running,
        // the message lists it by class.
        QTRY_COMPARE(runningAnimations(root), QStringList());
    }

    // A fetched picture given a short box (a provider's logo under a line of text) shows its error mark inside it.
    void aFailedPictureStaysInItsBox()
    {
        ScreenGrabber grabber;
        QQuickItem* root =
            grabber.loadUrl(qmlFile("ImageCase.qml"), {300, 300},
                            {{"path", QStringLiteral("https://127.0.0.1:9/no_such.png")}, {"heightFactor", 2}});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* picture = root->property("picture").value<QQuickItem*>();
        QVERIFY(picture);
        // The error mark is looked for only after the fetch has failed, since until then the
        // picture is still waiting for an answer.
        QTRY_VERIFY(picture->property("failed").toBool());
        QQuickItem* mark = nullptr;
        // The mark is known by its icon name, as the picture has other children, and a plain item
        // simply returns an empty string for the unknown property.
        for (QQuickItem* c : picture->childItems()) {
            if (c->property("icon").toString() == QLatin1String("error_outline"))
                mark = c;
        }
        QVERIFY(mark);
        QVERIFY(mark->isVisible());
        // Half a pixel is allowed for rounding between the two heights.
        QVERIFY2(mark->height() <= picture->height() + 0.5,
                 qPrintable(QStringLiteral("mark %1 in a box of %2").arg(mark->height()).arg(picture->height())));
    }

    void pagedListStates()
    {
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("PagedListCase.qml"), {600, 700});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        auto* list = namedChild(root, "list");
        // Items absent: only the loading dots.
        QVERIFY(list->property("loading").toBool());
        int visibleChildren = 0;
        // Only direct children that are visible and have a height are counted, so an item
        // collapsed to zero does not spoil the count.
        for (QQuickItem* c : list->childItems())
            visibleChildren += c->isVisible() && c->height() > 0 ? 1 : 0;
        QCOMPARE(visibleChildren, 1);
        QVERIFY(!root->property("pagerShown").toBool());

        // 41 items over pages of 20: "1 / 3".
        QVariantList rows;
        // Three rows are enough although the count says 41: the number of pages comes from the
        // count, 41 / 20 = 2.05, rounded up to 3, and not from the rows handed over.
        for (int i = 0; i < 3; ++i)
            rows << QVariant(QVariantList{QStringLiteral("a%1").arg(i), QStringLiteral("b"), QStringLiteral("c")});
        root->setProperty("count", 41);
        root->setProperty("items", rows);
        QVERIFY(root->property("pagerShown").toBool());
        QCOMPARE(root->property("pageText").toString(), QStringLiteral("1 / 3"));
        QCOMPARE(namedChild(root, "pageText")->property("shownText").toString(), QStringLiteral("1 / 3"));

        // Last page: next is inactive and does nothing.
        root->setProperty("page", 3);
        root->setProperty("canNext", false);
        QCOMPARE(root->property("pageText").toString(), QStringLiteral("3 / 3"));
        QQuickItem* nextText = nullptr;
        // Several items may carry this text. Asking for a valid `shownText` keeps only the kit's
        // own text item, because property() returns an invalid value for a name the item does not
        // have.
        for (QQuickItem* t : list->findChildren<QQuickItem*>()) {
            if (t->property("text").toString() == QLatin1String("NEXT_PAGE") && t->property("shownText").isValid())
                nextText = t;
        }
        QVERIFY(nextText);
        QCOMPARE(nextText->property("textColor").value<QColor>(),
                 Theme::instance()->inactiveTextColor().value<QColor>());
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(nextText));
        QCOMPARE(root->property("nextCalls").toInt(), 0);
        // The same click at the same item now counts, which also proves that the earlier one had
        // reached the text and was refused.
        root->setProperty("canNext", true);
        QTest::mouseClick(grabber.window(), Qt::LeftButton, {}, centreOf(nextText));
        QCOMPARE(root->property("nextCalls").toInt(), 1);

        // Empty: the empty state and no pager.
        root->setProperty("items", QVariantList{});
        QVERIFY(!root->property("pagerShown").toBool());
    }

    void countdownStartsHalfFullAndCompletesOnce()
    {
        QDateTime now = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000LL, Qt::UTC);
        // The function reads `now` by reference, so assigning to the variable below moves the time
        // that the page sees without any real waiting.
        Clock::setNow([&now] { return now; });
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(qmlFile("CountdownCase.qml"), {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QObject* controller = root->property("controller").value<QObject*>();
        QVERIFY(controller);
        // Progress is the share already spent: 30 of 60 seconds remain, so the bar starts at 0.5.
        QCOMPARE(controller->property("progress").toDouble(), 0.5);
        QCOMPARE(controller->property("remainingSeconds").toInt(), 30);
        // One second more than the 30 that remain. The controller notices at one of its own ticks,
        // hence the retry on the next line.
        now = now.addSecs(31);
        QTRY_VERIFY(controller->property("expired").toBool());
        for (int i = 0; i < 3; ++i) // a few more ticks
            QMetaObject::invokeMethod(controller, "tick");
        // Ticks that come after expiry must not report completion again.
        QCOMPARE(root->property("completions").toInt(), 1);
        // The expiry text is drawn in orange.
        const QColor orange(0xFE, 0x9D, 0x00);
        QCOMPARE(root->property("expiredColor").value<QColor>(), orange);
        bool orangeText = false;
        // Hidden items and wrappers that merely pass the text on are left out, so the colour is
        // taken from the text item that is on show.
        for (QQuickItem* t : root->findChildren<QQuickItem*>()) {
            if (t->property("text").toString() == QLatin1String("QUOTE_EXPIRED_DIALOG") && t->isVisible() &&
                t->property("shownText").isValid())
                orangeText = t->property("textColor").value<QColor>() == orange;
        }
        QVERIFY(orangeText);
        Clock::setNow({});
    }

    // Without the kit's logo (or with `alwaysDark`) the logo is the environment's file for the theme; a missing
    // setting gives no path.
    void logoFromTheEnvironment()
    {
        // Loaded before the page is built, so the logo finds the setting when its path is first
        // worked out.
        Env::instance().loadFromText(QStringLiteral("ASSET_LOGO_DARK=images/env-logo-dark\n"));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            import Mirvex.Widgets
            Item { BaseLogo { objectName: "logo"; alwaysDark: true } })",
                                              {400, 200});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* logo = namedChild(root, "logo");
        QCOMPARE(logo->property("logoPath").toString(), QStringLiteral("images/env-logo-dark"));
        // Only the dark setting is in the loaded text, so the light file stands for a missing one
        // and has to come out empty.
        QCOMPARE(logo->property("lightLogoFile").toString(), QString());
        Env::instance().clear();
    }
};

MIRVEX_TEST(TestKitComponents)
#include "tst_kit_components.moc"
