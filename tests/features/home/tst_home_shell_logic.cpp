/*
 * Feeds fixed inputs to small parts of the home screen and compares the results exactly, mostly
 * through data tables whose rows are run one at a time. The two arrow-key tests go further: they
 * load a small QML scene and watch the Flickable move. The favourites test fills a list model step
 * by step and counts the signals it sends, so its steps depend on their order. The other tests
 * share no state.
 */
#include "test_registry.h"

#include "core/managers/network/http_exception.h"
#include "core/widgets/focused_menu/focused_menu_layout.h"
#include "features/home/view/app_bar_settings.h"
#include "features/home/view/desktop_home_keyboard_listener.h"
#include "features/home/view/favourites_model.h"
#include "features/home/view/home_load_error.h"
#include "features/home/view/referral/invite_overlay_state.h"
#include "find_item.h"
#include "screen_grabber.h"

#include <QAbstractItemModelTester>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// An error record as the HTTP layer makes it: the answer's status and body, and the record's message.
std::optional<ErrorModel> answered(std::optional<int> status, const boost::json::value& body, const QString& message)
{
    // Status, body and message are set apart from each other, so a row can leave out one and show
    // which of them the page falls back on. The exception kind is badResponse for all of them,
    // even without a status.
    HttpAnswer answer;
    answer.statusCode = status;
    answer.data = body;
    auto error = std::make_shared<HttpException>(RequestOptions{}, HttpErrorKind::badResponse, std::nullopt, answer);
    return ErrorModel(error, message);
}

} // namespace

// Qt Test keeps the cells of a table as meta types, so the optional must be known as one before a
// column of it is added. The macro has to stand at global scope, which is why it is outside the
// namespace above.
Q_DECLARE_METATYPE(std::optional<mirvex::ErrorModel>)

// The home shell's rules that need no screen: which page a failed load shows, the arrow-key step, where a focused
// menu opens, the language table, the referred-users text and the top bar's favourites list.
class TestHomeShellLogic : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadErrorPage_data()
    {
        QTest::addColumn<std::optional<ErrorModel>>("error");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("status"); // -1: none
        QTest::addColumn<QString>("text");
        // Pages travel through the table as int, since a plain int column needs no meta type of
        // its own; loadErrorPage() casts the result the same way before it compares.
        const auto home = static_cast<int>(HomeLoadError::Page::home);
        const auto maintenance = static_cast<int>(HomeLoadError::Page::maintenance);
        const auto server = static_cast<int>(HomeLoadError::Page::server);
        const auto text = static_cast<int>(HomeLoadError::Page::text);
        // A default-built JSON value is null and stands for an answer without a body.
        const boost::json::value none;
        QTest::newRow("success") << std::optional<ErrorModel>() << home << -1 << "";
        QTest::newRow("503") << answered(503, none, "x") << maintenance << 503 << "";
        QTest::newRow("502") << answered(502, none, "x") << server << 502 << "";
        QTest::newRow("504") << answered(504, none, "x") << server << 504 << "";
        QTest::newRow("500") << answered(500, none, "x") << server << 500 << "";
        // Here the record holds no exception at all, only a message. The result is still the
        // server page with status 500, and the message "timeout" is not shown.
        QTest::newRow("no answer: 500") << std::optional<ErrorModel>(ErrorModel({}, "timeout")) << server << 500 << "";
        QTest::newRow("answer without status: 500") << answered(std::nullopt, none, "x") << server << 500 << "";
        QTest::newRow("404 message") << answered(404, boost::json::object{{"message", "Gone"}}, "Gone") << text << 404
                                     << "Error: Gone";
        // With an empty message the body's string is the text. In the row before, body and message
        // say the same, so that row does not tell which one was used.
        QTest::newRow("404 body only") << answered(404, boost::json::value("moved away"), "") << text << 404
                                       << "Error: moved away";
        // Neither message nor body: the fixed fallback text is shown, so the page is not left with
        // a bare "Error: ".
        QTest::newRow("404 nothing") << answered(404, none, "") << text << 404 << "Error: Undetermined Error Message";
        // The tags come through unchanged: describe() neither strips nor escapes them, so how they
        // are drawn is up to the view that shows the text.
        QTest::newRow("markup stays text") << answered(400, none, "<b>bold</b>") << text << 400 << "Error: <b>bold</b>";
    }
    void loadErrorPage()
    {
        QFETCH(std::optional<ErrorModel>, error);
        QFETCH(int, page);
        QFETCH(int, status);
        QFETCH(QString, text);
        const HomeLoadError described = HomeLoadError::describe(error);
        QCOMPARE(static_cast<int>(described.page), page);
        QCOMPARE(described.status.value_or(-1), status);
        QCOMPARE(described.text, text);
    }

    void aLoadThatThrewShowsItsText()
    {
        // Without the second argument an empty error means success and the home page, as in the
        // "success" row. The thrown text alone turns the result into the text page.
        const HomeLoadError described = HomeLoadError::describe(std::nullopt, QStringLiteral("bad state"));
        QCOMPARE(described.page, HomeLoadError::Page::text);
        QCOMPARE(described.text, QStringLiteral("Error: bad state"));
    }

    void arrowStep_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("up");
        QTest::addColumn<double>("target"); // -1: no move
        // One step is 80 and the result is held between 0 and max: 0 + 80 = 80, 450 + 80 = 530
        // becomes 500, 200 - 80 = 120, and 30 - 80 = -50 becomes 0. A step that would not change
        // the offset gives no value instead of the same offset.
        QTest::newRow("down") << 0.0 << 500.0 << false << 80.0;
        QTest::newRow("down clamped") << 450.0 << 500.0 << false << 500.0;
        QTest::newRow("down at the end") << 500.0 << 500.0 << false << -1.0;
        QTest::newRow("up") << 200.0 << 500.0 << true << 120.0;
        QTest::newRow("up clamped") << 30.0 << 500.0 << true << 0.0;
        QTest::newRow("up at the top") << 0.0 << 500.0 << true << -1.0;
        // Max is negative when the content is shorter than its view. That must count as no move,
        // not as a jump to -20.
        QTest::newRow("nothing to scroll") << 0.0 << -20.0 << false << -1.0;
    }
    void arrowStep()
    {
        QFETCH(double, offset);
        QFETCH(double, max);
        QFETCH(bool, up);
        QFETCH(double, target);
        // Using -1 for "no move" cannot hide a real target, because the targets in the table are 0
        // or more.
        QCOMPARE(DesktopHomeKeyboardListener::target(offset, max, up).value_or(-1.0), target);
    }

    // Press and release each step 80 px, never past the end; an order field's focus keeps the keys.
    void arrowKeysScrollTheSharedView()
    {
        ScreenGrabber grabber;
        // Content 400 high in a view 200 high leaves 200 to scroll. The field has no ownsArrowKeys
        // itself, only its parent has, so the check must look up from the focused item.
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            Item {
                Flickable { objectName: "view"; width: 300; height: 200; contentHeight: 400 }
                Item { objectName: "form"; property bool ownsArrowKeys: true
                       Item { objectName: "field" } }
            })",
                                              {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QQuickItem* view = findItem(root, QStringLiteral("view"));
        DesktopHomeKeyboardListener scroll;
        // No view yet: nothing happens.
        QVERIFY(!scroll.handleKey(Qt::Key_Down, nullptr));
        scroll.setScrollView(view);
        QVERIFY(scroll.handleKey(Qt::Key_Down, nullptr)); // press
        QVERIFY(scroll.handleKey(Qt::Key_Down, nullptr)); // release
        // Two keys sent without a wait between them must still add up to 2 x 80 = 160. The
        // position is polled because it need not have arrived when handleKey() returns.
        QTRY_COMPARE(view->property("contentY").toDouble(), 160.0);
        QVERIFY(scroll.handleKey(Qt::Key_Down, nullptr));
        // 160 + 80 would be 240, so the step is cut to 200.
        QTRY_COMPARE(view->property("contentY").toDouble(), 200.0); // the end
        // False means the key was not used: at the end, for a key that is not an up or down step,
        // and for focus inside the form.
        QVERIFY(!scroll.handleKey(Qt::Key_Down, nullptr));
        QVERIFY(!scroll.handleKey(Qt::Key_Left, nullptr));
        QVERIFY(!scroll.handleKey(Qt::Key_Up, findItem(root, QStringLiteral("field"))));
        QCOMPARE(view->property("contentY").toDouble(), 200.0);
        // Root has no ownsArrowKeys owner above it, so a focus item as such does not block the
        // keys: 200 - 80 = 120.
        QVERIFY(scroll.handleKey(Qt::Key_Up, root));
        QTRY_COMPARE(view->property("contentY").toDouble(), 120.0);
    }

    // The keys scroll the shown page's own scroll view, found inside the page: not a strip that scrolls sideways,
    // not a list inside the page.
    void arrowKeysScrollTheShownPage()
    {
        ScreenGrabber grabber;
        // Both wrong choices are placed to be easy to pick: the strip comes before the page's view
        // in the tree, and the inner list has the longer way to scroll, 700 against 200.
        QQuickItem* root = grabber.loadInline(R"(
            import QtQuick
            Item {
                Item {
                    objectName: "page"
                    width: 300; height: 200
                    Item {
                        Flickable { objectName: "strip"; width: 300; height: 50; contentWidth: 600
                                    flickableDirection: Flickable.HorizontalFlick }
                    }
                    Flickable {
                        objectName: "pageView"; width: 300; height: 200; contentHeight: 400
                        Flickable { objectName: "inner"; width: 300; height: 100; contentHeight: 800 }
                    }
                }
            })",
                                              {400, 300});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        DesktopHomeKeyboardListener scroll;
        scroll.setScrollView(findItem(root, QStringLiteral("page")));
        QVERIFY(scroll.handleKey(Qt::Key_Down, nullptr));
        QTRY_COMPARE(findItem(root, QStringLiteral("pageView"))->property("contentY").toDouble(), 80.0);
        // These two need no polling, as the line before has already waited for the page's view to
        // arrive.
        QCOMPARE(findItem(root, QStringLiteral("inner"))->property("contentY").toDouble(), 0.0);
        QCOMPARE(findItem(root, QStringLiteral("strip"))->property("contentX").toDouble(), 0.0);
    }

    void menuPlacement_data()
    {
        QTest::addColumn<QRectF>("button");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QRectF>("expected");
        // unit 10, row factor 8, 14 visible rows, menu 500 wide, window 1280 x 720, desktop.
        QTest::newRow("3 rows below") << QRectF(100, 50, 200, 40) << 3 << QRectF(110, 108, 500, 273);
        // Expected heights follow 81 a row: 3 x 81 + 30 = 273 for three rows, but 14 x 81 = 1134
        // once the limit of visible rows is reached. Below the button that does not fit into 720,
        // so the menu goes above it, at 50 - 1134 + 18 = -1066, even though it then starts outside
        // the window.
        QTest::newRow("40 rows: 14 shown, over the button")
            << QRectF(100, 50, 200, 40) << 40 << QRectF(110, -1066, 500, 1134);
        // Starting at 1010 the menu would end at 1510, past 1280. Its right edge is put on the
        // button's instead: 1000 + 200 - 500 = 700.
        QTest::newRow("right edge") << QRectF(1000, 50, 200, 40) << 3 << QRectF(700, 108, 500, 273);
        // Below would be 640 + 18 + 273 = 931, past 720. Above gives 600 - 273 + 18 = 345.
        QTest::newRow("bottom: above") << QRectF(100, 600, 200, 40) << 3 << QRectF(110, 345, 500, 273);
    }
    void menuPlacement()
    {
        QFETCH(QRectF, button);
        QFETCH(int, rows);
        QFETCH(QRectF, expected);
        const QRectF box = FocusedMenuLayout::place(button, QSizeF(1280, 720), 10, false, rows, 14, 8, 0, 0, 0);
        QCOMPARE(box, expected);
    }

    void languageTable()
    {
        // A lower-case and a capitalised name both find their code; an unknown name gives no value
        // rather than a default language.
        QCOMPARE(AppBarSettings::languageCode(QStringLiteral("english")), QStringLiteral("en"));
        QCOMPARE(AppBarSettings::languageCode(QStringLiteral("Dutch")), QStringLiteral("nl"));
        QVERIFY(!AppBarSettings::languageCode(QStringLiteral("Klingon")));
        QStringList offered;
        for (const auto& row : AppBarSettings::offered(QStringLiteral("fa,en")))
            offered << QString::fromLatin1(row.value);
        QCOMPARE(offered, (QStringList{"en", "fa"})); // table order
        // Blanks are not trimmed: the second entry is " fa" with its space, which matches no row,
        // so one language is left.
        QCOMPARE(AppBarSettings::offered(QStringLiteral("en, fa")).size(), 1);
    }

    // New prices change only the rows whose entry changed; another set or order of favourites makes the rows anew.
    void favouritesModelChangesOnlyWhatChanged()
    {
        const auto entry = [](const char* code, const char* price) {
            return QVariantMap{{QStringLiteral("code"), QString::fromLatin1(code)},
                               {QStringLiteral("price"), QString::fromLatin1(price)}};
        };
        FavouritesModel model;
        // The tester follows the model's signals and checks its indexes and row counts at each
        // change, failing the test on a breach. It is attached before the first fill so that the
        // fill is checked too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setEntries({entry("BTC/USDT:", "64,000"), entry("ETH/USDT:", "3,100"), entry("XRP/USDT:", "0.52")});
        QCOMPARE(model.rowCount(), 3);
        // The spies start after the first fill, so its reset is not in the counts below.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);

        model.setEntries({entry("BTC/USDT:", "64,000"), entry("ETH/USDT:", "3,101"), entry("XRP/USDT:", "0.52")});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toModelIndex().row(), 1);
        QCOMPARE(changes.at(0).at(1).toModelIndex().row(), 1);
        QCOMPARE(model.index(1).data(FavouritesModel::EntryRole).toMap().value("price").toString(), "3,101");

        // Equal entries must send nothing, or each price tick would make unchanged rows redraw.
        model.setEntries({entry("BTC/USDT:", "64,000"), entry("ETH/USDT:", "3,101"), entry("XRP/USDT:", "0.52")});
        QCOMPARE(changes.count(), 1);
        QCOMPARE(resets.count(), 0);

        // The same three codes with the first two swapped count as another list: a reset, not two
        // changed rows.
        model.setEntries({entry("ETH/USDT:", "3,101"), entry("BTC/USDT:", "64,000"), entry("XRP/USDT:", "0.52")});
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.index(0).data(FavouritesModel::CodeRole).toString(), "ETH/USDT:");
        model.setEntries({entry("ETH/USDT:", "3,101")});
        QCOMPARE(resets.count(), 2);
        QCOMPARE(model.rowCount(), 1);
        model.setEntries({});
        QCOMPARE(model.rowCount(), 0);
    }

    void referredUsersText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        // The text always splits into two parts, before and after the placeholder, so the view can
        // put the number between them. Without a placeholder the second part is empty.
        QTest::newRow("placeholder") << "Users referred: {count} so far" << QStringList{"Users referred: ", " so far"};
        QTest::newRow("none") << "Referred users" << QStringList{"Referred users", ""};
        // Not only {count} is a placeholder but another name in braces too; later pairs stay as
        // plain text.
        QTest::newRow("first pair only") << "{a} and {b}" << QStringList{"", " and {b}"};
    }
    void referredUsersText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QCOMPARE(InviteOverlayState::splitCountText(text), parts);
    }
};

// The class declares Q_OBJECT inside a .cpp, so the .moc include must stay below the class
// definition.
MIRVEX_TEST(TestHomeShellLogic)
#include "tst_home_shell_logic.moc"
