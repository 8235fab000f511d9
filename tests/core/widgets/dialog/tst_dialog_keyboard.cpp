#include "core/network/async_result.h"
#include "dialog_fixture.h"
#include "qml_checks/focus_walk.h"
#include "test_registry.h"

#include <QColor>
#include <QPointer>
#include <QRegularExpression>

#include <QQmlComponent>
#include <cmath>

using namespace mirvex;
using namespace mirvex::test;

// The keyboard inside dialogs: Tab walks only the top dialog, Escape closes it, the focus comes back after.
class TestDialogKeyboard : public QObject
{
    Q_OBJECT

    // A screen with links that take Tab, under the dialogs.
    static QQuickItem* addPage(DialogFixture& f)
    {
        QQmlComponent page(f.grabber().engine());
        page.setData(R"(
            import QtQuick
            Column {
                spacing: 8
                Repeater {
                    model: 4
                    Rectangle {
                        required property int index
                        objectName: "pageLink" + index
                        activeFocusOnTab: true
                        width: 240; height: 40
                        color: activeFocus ? "#f0a030" : "#3070c0"
                    }
                }
            })",
                     QUrl());
        auto* column = qobject_cast<QQuickItem*>(page.create());
        if (!column)
            return nullptr;
        column->setParent(f.root());
        column->setParentItem(f.root());
        return column;
    }

    // Repeater's items are children of the column as items, not as objects.
    static QQuickItem* link(QQuickItem* page, int index)
    {
        const QString name = QStringLiteral("pageLink") + QString::number(index);
        for (QQuickItem* child : page->childItems()) {
            if (child->objectName() == name)
                return child;
        }
        return nullptr;
    }

    static double contrastOf(const QColor& a, const QColor& b)
    {
        const auto lum = [](const QColor& c) {
            const auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
        };
        const double la = lum(a);
        const double lb = lum(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    static TextDialogOptions twoButtons(const QString& title)
    {
        TextDialogOptions options{title, QStringLiteral("Tab stays in here"), false};
        options.cancelText = QStringLiteral("Back");
        options.cancelTranslated = false;
        return options;
    }

private Q_SLOTS:
    void tabStaysInTheTopDialog_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text dialog over a page") << "text";
        QTest::newRow("exit confirmation, no close mark") << "exit";
        QTest::newRow("dialog over a dialog") << "stacked";
    }
    void tabStaysInTheTopDialog()
    {
        QFETCH(QString, kind);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQuickItem* page = addPage(f);
        QVERIFY(page);
        QPointer<QQuickItem> link = TestDialogKeyboard::link(page, 1);
        QVERIFY(link);
        link->forceActiveFocus(Qt::TabFocusReason);
        QWindow* window = f.window();

        std::shared_ptr<AsyncResult<bool>> below;
        std::shared_ptr<AsyncResult<bool>> top;
        std::shared_ptr<AsyncResult<std::optional<bool>>> exit;
        if (kind == QLatin1String("stacked")) {
            below = startTask(f.builder->textDialog(twoButtons(QStringLiteral("Below"))));
            QTRY_COMPARE(f.builder->openDialogs(), 1);
        }
        QPointer<DialogRoute> belowRoute = f.builder->topRoute();
        QPointer<QQuickItem> focusBelow = f.window()->activeFocusItem();
        if (kind == QLatin1String("exit"))
            exit = startTask(f.builder->confirmExitApp(false));
        else
            top = startTask(f.builder->textDialog(twoButtons(QStringLiteral("Top"))));
        QTRY_COMPARE(f.builder->openDialogs(), kind == QLatin1String("stacked") ? 2 : 1);
        QTRY_VERIFY(f.item("alertBox") && f.item("alertBox")->height() > 0);
        DialogRoute* route = f.builder->topRoute();
        const auto inside = [route](const QQuickItem* item) { return item && route->isAncestorOf(item); };

        // The first Tab goes into the dialog, not to the page (or the dialog) behind it.
        QTest::keyClick(window, Qt::Key_Tab);
        QVERIFY2(inside(f.window()->activeFocusItem()), qPrintable(describe(f.window()->activeFocusItem())));

        const FocusWalk walk = walkTabOrder(f.window(), f.window()->activeFocusItem(), 40);
        QVERIFY(walk.wrapped);
        QVERIFY(walk.stops.size() >= 2); // its two buttons at least
        for (const QQuickItem* stop : walk.stops)
            QVERIFY2(inside(stop), qPrintable(describe(stop)));
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
            QVERIFY2(inside(f.window()->activeFocusItem()), qPrintable(describe(f.window()->activeFocusItem())));
        }
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_keyboard_") + kind).isEmpty());

        // Escape closes the top dialog only; the focus goes back where it was when it opened. The stop that held the
        // focus leaves the Tab order without a complaint.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("activeFocusOnTab")));
        QTest::keyClick(window, Qt::Key_Escape);
        if (exit) {
            QTRY_VERIFY(exit->done);
            QVERIFY(!exit->value->has_value());
        } else {
            QTRY_VERIFY(top->done);
        }
        if (kind == QLatin1String("stacked")) {
            QCOMPARE(f.builder->openDialogs(), 1);
            QVERIFY(!below->done);
            QTRY_VERIFY(belowRoute->isAncestorOf(f.window()->activeFocusItem()) ||
                        f.window()->activeFocusItem() == belowRoute);
            QCOMPARE(f.window()->activeFocusItem(), focusBelow.data());
            QTest::keyClick(window, Qt::Key_Escape);
            QTRY_VERIFY(below->done);
        }
        QTRY_COMPARE(f.window()->activeFocusItem(), link.data());
        // Back on the page, Tab walks the page again.
        QTest::keyClick(window, Qt::Key_Tab);
        QCOMPARE(f.window()->activeFocusItem()->objectName(), QStringLiteral("pageLink2"));
    }

    // A button of a dialog reached by Tab shows its focus ring in both themes, set off from the dialog behind it.
    void focusedButtonShowsItsRing_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("dark") << QStringLiteral("dark");
        QTest::newRow("light") << QStringLiteral("white");
    }
    void focusedButtonShowsItsRing()
    {
        QFETCH(QString, theme);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        f.useTheme(theme);
        auto answer = startTask(f.builder->textDialog(twoButtons(QStringLiteral("Ring"))));
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        QTRY_VERIFY(f.item("alertBox") && f.item("alertBox")->height() > 0);
        DialogRoute* route = f.builder->topRoute();
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            QQuickItem* focused = f.window()->activeFocusItem();
            QVERIFY(focused && route->isAncestorOf(focused));
            if (focused->objectName() != QLatin1String("actionButton"))
                continue;
            QQuickItem* ring = nullptr;
            const QList<QQuickItem*> below = focused->findChildren<QQuickItem*>();
            for (QQuickItem* item : below) {
                if (QByteArray(item->metaObject()->className()).startsWith("FocusMark"))
                    ring = item;
            }
            QVERIFY(ring);
            QVERIFY2(ring->isVisible(), qPrintable(describe(focused)));
            const QColor mark = ring->property("border").value<QObject*>()->property("color").value<QColor>();
            const QColor box = f.item("alertBox")->property("color").value<QColor>();
            QVERIFY2(contrastOf(mark, box) >= 3.0, qPrintable(mark.name() + QStringLiteral(" on ") + box.name()));
        }
        QVERIFY(!f.grabber().grab(QStringLiteral("dialog_focus_ring_") + theme).isEmpty());
        // Enter on the focused button answers and closes the dialog; the button, hidden with the focus on it, leaves
        // the Tab order without a complaint.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("activeFocusOnTab")));
        for (int i = 0; i < 6 && f.window()->activeFocusItem()->objectName() != QLatin1String("actionButton"); ++i)
            QTest::keyClick(f.window(), Qt::Key_Tab);
        QCOMPARE(f.window()->activeFocusItem()->objectName(), QStringLiteral("actionButton"));
        QTest::keyClick(f.window(), Qt::Key_Return);
        QTRY_VERIFY(answer->done);
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }

    // A dialog that holds no stop keeps the keyboard too: Tab stays on it and Escape closes it.
    void dialogWithoutStopsKeepsTheKeys()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQuickItem* page = addPage(f);
        QVERIFY(page);
        QPointer<QQuickItem> link = TestDialogKeyboard::link(page, 0);
        QVERIFY(link);
        link->forceActiveFocus(Qt::TabFocusReason);
        auto loading = startTask(f.builder->loadingIndicator());
        QTRY_COMPARE(f.builder->openDialogs(), 1);
        DialogRoute* route = f.builder->topRoute();
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(f.window(), Qt::Key_Tab);
            QQuickItem* focused = f.window()->activeFocusItem();
            QVERIFY2(focused == route || route->isAncestorOf(focused), qPrintable(describe(focused)));
        }
        // The loading indicator cannot be dismissed; its opener closes it.
        QTest::keyClick(f.window(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(f.builder->openDialogs(), 1);
        f.builder->closeTopDialog();
        QTRY_VERIFY(loading->done);
        QTRY_COMPARE(f.window()->activeFocusItem(), link.data());
    }

    // The focus walk looks for each stop's mark where the stop is in its frame, also when the page moves while
    // the walk runs (here a spacer before a stop widens as the key is let go, laid out with the next frame).
    void focusWalkKeepsWhereEachFrameShowsItsStop()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        QQmlComponent component(f.grabber().engine());
        component.setData(R"(
            import QtQuick
            Row {
                Rectangle { objectName: "first"; activeFocusOnTab: true; width: 40; height: 40; color: "#3070c0" }
                Rectangle { width: second.reached ? 120 : 10; height: 40; color: "transparent" }
                Rectangle {
                    id: second
                    property bool reached: false
                    objectName: "second"
                    activeFocusOnTab: true
                    width: 40; height: 40
                    color: activeFocus ? "#f0a030" : "#3070c0"
                    Keys.onReleased: second.reached = true
                }
            })",
                          QUrl());
        auto* row = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(row, qPrintable(component.errorString()));
        row->setParent(f.root());
        row->setParentItem(f.root());
        QQuickItem* first = row->childItems().at(0);
        QQuickItem* second = row->childItems().at(2);
        QTRY_VERIFY(!f.window()->grabWindow().isNull() && second->x() > 0);

        const FocusWalk walk = walkTabOrder(f.window(), first, 10);
        const qsizetype at = walk.stops.indexOf(second);
        QVERIFY(at > 0);
        QCOMPARE(walk.places.at(at), second->mapRectToScene(QRectF(0, 0, second->width(), second->height())));
    }
};

MIRVEX_TEST(TestDialogKeyboard)
#include "tst_dialog_keyboard.moc"
