/*
 * Follows an address path to the page it opens: the route parser turns the path into a
 * ScreenConfig, the route table turns that into a URL with properties, and a ScreenGrabber loads
 * the page so that items can be looked up by object name. The setup builds a theme and a language
 * on empty in-memory settings and lends them to the Theme and Translations singletons, which
 * outlive a test, so the teardown has to detach them again. Rows that name a picture file must
 * also yield a non-empty grab.
 */
#include "core/extensions/i_provider_settings.h"
#include "core/managers/env/env.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/custom_route_info_parser.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/theme_provider.h"
#include "core/responsiveness/responsive.h"
#include "features/auth/auth_registration.h"
#include "features/splash/splash_registration.h"
#include "features/splash/view/error_screen_content.h"
#include "find_item.h"
#include "memory_settings.h"
#include "product/constants/icon_keys.h"
#include "product/theme/theme.h"
#include "screen_grabber.h"
#include "test_base.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Reads the shownText property of the named item. A missing item gives a text such as "<missing
// errorTitle>", so a comparison fails with the item's name in the message instead of dereferencing
// null. An item without that property gives an empty text.
QString shown(QQuickItem* root, const QString& name)
{
    QQuickItem* item = findItem(root, name);
    return item ? item->property("shownText").toString() : QStringLiteral("<missing %1>").arg(name);
}

} // namespace

// The error pages as the route parser and the route table build them: the server-failure page of every type and
// the invalid-code page of the e-mail links.
class TestErrorScreens : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every data row, not just once per test function, so no row sees
    // the theme, language or settings of the one before.
    void init()
    {
        TestBase::init();
        registerSplashRoutes();
        registerAuthRoutes();
        Env::instance().loadFromText(QStringLiteral("APP_NAME=Mirvex\n"));
        // Both file managers get the same directory, the one this test uses as its store.
        LocalFileManager::instance().setAppDirectory(storeDir());
        LanguageFileManager::instance().setPath(storeDir());
        // The chosen language, the kit and the icons are static state that would outlast the
        // providers; clearing them here keeps an earlier test from deciding what these pages show.
        LanguageProvider::resetLanguage();
        ThemeProvider::resetKits();
        IconKeys::setIcons({});
        // One settings object serves both providers. It starts empty, so neither a theme nor a
        // language counts as chosen by the user.
        m_settings = std::make_shared<MemorySettings>();
        m_theme = std::make_unique<ThemeProvider>(m_settings);
        // A kit read from an empty object still has the built-in "dark" and "white" palettes, so
        // "dark" names a palette that exists.
        m_theme->setTheme(KitsResponse::fromJson({}), QStringLiteral("dark"));
        m_language = std::make_unique<LanguageProvider>(m_settings);
        // The singletons receive raw pointers while the unique_ptr members keep ownership. Both
        // providers must therefore live until cleanup() detaches them.
        Theme::instance()->attach(m_theme.get());
        Translations::instance()->attach(m_language.get());
    }

    void cleanup()
    {
        // Detach before destroying: with the resets first, the singletons would be left with
        // pointers to deleted providers.
        Theme::instance()->attach(nullptr);
        Translations::instance()->attach(nullptr);
        m_theme.reset();
        m_language.reset();
        ThemeProvider::resetKits();
        TestBase::cleanup();
    }

    // The type travels through the table as an int and is cast back in the test, so the enum needs
    // no metatype declaration of its own.
    void contentOfEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("title");
        QTest::newRow("server") << int(ErrorScreenType::server) << "images/error-screens/server_error.svg"
                                << "server_error";
        QTest::newRow("maintenance") << int(ErrorScreenType::maintenance)
                                     << "images/error-screens/server_maintenance.svg"
                                     << "server_maintenance";
        QTest::newRow("too many") << int(ErrorScreenType::tooManyRequests)
                                  << "images/error-screens/too_many_requests.svg"
                                  << "too_many_requests";
        QTest::newRow("websocket") << int(ErrorScreenType::websocketConnectionIssue)
                                   << "images/error-screens/websocket_connection_issue.svg"
                                   << "websocket_connection_issue";
    }
    // Checks the content table by itself, without loading a page.
    void contentOfEachType()
    {
        QFETCH(int, type);
        QFETCH(QString, image);
        QFETCH(QString, title);
        const ErrorScreenContent content = ErrorScreenContent::of(ErrorScreenType(type));
        QCOMPARE(content.image, image);
        QCOMPARE(content.titleKey, title);
        // The description key is derived from the title key: "server_error" goes with
        // "server_error_desc". A new type needs both texts.
        QCOMPARE(content.descriptionKey, title + QStringLiteral("_desc"));
        // The image path is relative to the static asset folder in the Qt resources. This catches
        // a picture that is named in the content but not built into the binary.
        QVERIFY(QFile::exists(QStringLiteral(":/assets/static/") + image));
        // Independent of the row: the text form carries the enum's name, a dot and the value's
        // name.
        QCOMPARE(ErrorScreenContent::typeText(ErrorScreenType::maintenance),
                 QStringLiteral("ErrorScreenType.maintenance"));
    }

    // Each route as the parser reads it: the picture, the code line only with a code, the title and the
    // description in English, and the restart button. An unknown type shows the server page.
    void errorScreenRoutes_data()
    {
        // An empty code means that the code line must be hidden, and an empty file name means that
        // no picture is grabbed.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("titleKey");
        QTest::addColumn<QString>("file");
        QTest::newRow("maintenance 503") << "/error-screen/maintenance/503"
                                         << "images/error-screens/server_maintenance.svg"
                                         << "503"
                                         << "server_maintenance"
                                         << "error_screen_maintenance";
        QTest::newRow("server 500") << "/error-screen/server/500"
                                    << "images/error-screens/server_error.svg"
                                    << "500"
                                    << "server_error"
                                    << "error_screen_server";
        // The type is matched without regard to case, and the word "null" in the code's place
        // counts as no code.
        QTest::newRow("too many, no code") << "/error-screen/toomanyrequests/null"
                                           << "images/error-screens/too_many_requests.svg"
                                           << ""
                                           << "too_many_requests"
                                           << "error_screen_too_many_requests";
        // Here the code segment is absent altogether, which must give the same hidden code line as
        // "null" above.
        QTest::newRow("websocket, no code") << "/error-screen/websocketConnectionIssue"
                                            << "images/error-screens/websocket_connection_issue.svg"
                                            << ""
                                            << "websocket_connection_issue"
                                            << "error_screen_websocket";
        // The fallback replaces the type but not the code: 502 is still shown on the server page.
        QTest::newRow("unknown type") << "/error-screen/whatever/502"
                                      << "images/error-screens/server_error.svg"
                                      << "502"
                                      << "server_error"
                                      << "";
    }
    // Takes one path through parser, route table and loader, then compares the visible items with
    // the row.
    void errorScreenRoutes()
    {
        QFETCH(QString, path);
        QFETCH(QString, image);
        QFETCH(QString, code);
        QFETCH(QString, titleKey);
        QFETCH(QString, file);
        // Set before loading and equal to the size given to the grabber, so the responsive values
        // and the real view agree.
        Responsive::instance()->setWindowSize(QSizeF(1280, 720));
        const ScreenConfig config =
            CustomRouteInfoParser([] { return ScreenConfig::login(); }).parseRouteInformation(path);
        const ScreenRoute route = RouteTable::screenFor(config);
        QCOMPARE(route.screenName, QStringLiteral("ErrorScreen"));
        // The name check above says nothing about the URL, so the placeholder page is ruled out
        // separately.
        QVERIFY(route.url != RouteTable::placeholderUrl());

        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, {1280, 720}, route.properties);
        // Stops here if loading failed, since the lookups below need a root item; the loader's own
        // error goes into the message.
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QCOMPARE(findItem(root, QStringLiteral("errorImage"))->property("path").toString(), image);
        // Compared in both directions: a code line that shows without a code fails just like one
        // that is hidden despite a code.
        QCOMPARE(findItem(root, QStringLiteral("errorCode"))->isVisible(), !code.isEmpty());
        if (!code.isEmpty())
            QCOMPARE(shown(root, QStringLiteral("errorCode")), code);
        // Both sides go through the same translations, so this alone would also pass if the lookup
        // handed back the key; the next check closes that gap.
        QCOMPARE(shown(root, QStringLiteral("errorTitle")), Translations::instance()->tr(titleKey));
        QVERIFY(shown(root, QStringLiteral("errorTitle")) != titleKey); // translated, not the bare key
        QCOMPARE(shown(root, QStringLiteral("errorDescription")),
                 Translations::instance()->tr(titleKey + QStringLiteral("_desc")));
        QVERIFY(findItem(root, QStringLiteral("restartButton"))->isVisible());
        if (!file.isEmpty())
            QVERIFY(!grabber.grab(file).isEmpty());
    }

    // The invalid-code page: "alreadyUsed" shows the letter, any other name (or none) the expired page.
    void invalidCodeRoutes_data()
    {
        // One flag decides both the expected text and the expected picture. The unknown and
        // missing names have to match the expired rows in everything but the grab.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        QTest::newRow("already used") << "/invalid-code/alreadyUsed" << true << "invalid_code_already_used"
                                      << QSize(1280, 720);
        QTest::newRow("expired") << "/invalid-code/expired" << false << "invalid_code_expired" << QSize(1280, 720);
        QTest::newRow("expired, mobile") << "/invalid-code/expired" << false << "invalid_code_expired_mobile"
                                         << QSize(412, 860);
        QTest::newRow("unknown") << "/invalid-code/other" << false << "" << QSize(1280, 720);
        QTest::newRow("missing") << "/invalid-code" << false << "" << QSize(1280, 720);
    }
    void invalidCodeRoutes()
    {
        QFETCH(QString, path);
        QFETCH(bool, used);
        QFETCH(QString, file);
        QFETCH(QSize, size);
        // The row's size goes to both Responsive and the loader, so the 412 by 860 row is laid out
        // and drawn at the same narrow size.
        Responsive::instance()->setWindowSize(QSizeF(size));
        const ScreenRoute route = RouteTable::screenFor(
            CustomRouteInfoParser([] { return ScreenConfig::login(); }).parseRouteInformation(path));
        QCOMPARE(route.screenName, QStringLiteral("InvalidCodeScreen"));
        ScreenGrabber grabber;
        QQuickItem* root = grabber.loadUrl(route.url, size, route.properties);
        QVERIFY2(root, qPrintable(grabber.lastError()));
        // The expected texts are literal English, so this relies on the language provider settling
        // on English when the settings are empty.
        QCOMPARE(shown(root, QStringLiteral("invalidCodeText")), used ? QStringLiteral("Verification code already used")
                                                                      : QStringLiteral("Verification code is expired"));
        // The expected path is asked from IconKeys after init() has cleared the kit's icons, so it
        // is the value that holds without a kit.
        QCOMPARE(findItem(root, QStringLiteral("invalidCodeImage"))->property("path").toString(),
                 used ? IconKeys::letter() : IconKeys::expired());
        // The button must be present in the page yet hidden, whichever of the two variants is
        // shown.
        QVERIFY(!findItem(root, QStringLiteral("actionButton"))->isVisible());
        if (!file.isEmpty())
            QVERIFY(!grabber.grab(file).isEmpty());
    }

private:
    // Held here and by the providers; replaced for each row.
    std::shared_ptr<MemorySettings> m_settings;
    // Owned here and lent to the Theme singleton as a raw pointer.
    std::unique_ptr<ThemeProvider> m_theme;
    std::unique_ptr<LanguageProvider> m_language;
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output is included after it, where
// the full definition is known.
MIRVEX_TEST(TestErrorScreens)
#include "tst_error_screens.moc"
