#include "core/network/async_result.h"
#include "core/network/fakes.h"
#include "core/widgets/dialog/dialog_fixture.h"
#include "test_registry.h"

#include "core/managers/env/env.h"
#include "core/providers/theme_provider.h"
#include "features/auth/components/auth_navigator.h"
#include "features/home/view/help_dialog.h"
#include "product/init/app_version.h"

#include <QDesktopServices>
#include <QQuickItem>

using namespace mirvex;
using namespace mirvex::test;

namespace {

// Stands in for the system's handlers of every scheme a link could carry, so nothing leaves the test.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    static QStringList schemes() { return {"http", "https", "mailto", "file", "javascript", "tel", "ftp"}; }
    UrlRecorder()
    {
        for (const QString& scheme : schemes())
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    ~UrlRecorder() override
    {
        for (const QString& scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    QStringList opened;

public Q_SLOTS:
    void handle(const QUrl& url) { opened << url.toString(); }
};

// Applies a kit whose links map holds the given documentation link ("" for none).
class KitWithLink
{
public:
    explicit KitWithLink(const QString& docLink) : m_provider(std::make_shared<MemorySettings>())
    {
        json::object links;
        if (!docLink.isEmpty())
            links["api_doc_link"] = docLink.toStdString();
        MIRVEX_AWAIT(applied, m_provider.setTheme(KitsResponse::fromJson(json::object{{"links", links}})));
    }

private:
    ThemeProvider m_provider;
};

} // namespace

// The help dialog: what it shows in both themes, where its links lead, and the screens that open it.
class TestHelpDialog : public QObject
{
    Q_OBJECT
private:
    std::shared_ptr<FakeNavigation> m_navigation;

    // The dialog opened the way screens open it, through the registry.
    std::shared_ptr<AsyncResult<void>> open(DialogFixture& f)
    {
        auto shown = startTask(DI::getI<IHelpDialog>()->helpDialog());
        const bool up =
            QTest::qWaitFor([&f] { return f.item("versionText") && f.item("versionText")->height() > 0; }, 30000);
        return up ? shown : nullptr;
    }

    // Runs the tappable placeholder of a resource row as a tap on it does.
    static void tapLink(DialogFixture& f, const char* row)
    {
        QQuickItem* text = f.item(row);
        QVERIFY(text);
        QQuickItem* label = nullptr;
        for (QQuickItem* child : text->childItems()) {
            if (child->metaObject()->indexOfSignal("linkActivated(QString)") >= 0)
                label = child;
        }
        QVERIFY(label);
        // The placeholder is the row's one link; links are numbered by span.
        const QString markup = label->property("text").toString();
        const qsizetype at = markup.indexOf(QLatin1String("href=\"seg:"));
        QVERIFY(at >= 0);
        const QString link = markup.mid(at + 6, markup.indexOf(QLatin1Char('"'), at + 6) - at - 6);
        QMetaObject::invokeMethod(label, "linkActivated", Q_ARG(QString, link));
    }

private Q_SLOTS:
    void init()
    {
        Env::instance().loadFromText(QStringLiteral(
            "APP_NAME=Mirvex\nCONTACT_US=mailto:support@mirvex.example\nPROD_BASE=api.mirvex.example/api\n"));
        m_navigation = std::make_shared<FakeNavigation>();
        m_navigation->stack = QStringList{QStringLiteral("/login")};
        DI::locator().allowReassignment(true);
        DI::locator().registerInstance<INavigationManager>(m_navigation);
        DI::locator().registerInstance<IHelpDialog>(std::make_shared<HelpDialog>());
        AppVersion::instance()->fetchVersionNumber();
    }

    void cleanup() { ThemeProvider::resetKits(); }

    void showsItsResourcesInBothThemes()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        auto shown = open(f);
        QVERIFY(shown);
        QCOMPARE(f.item("titleText")->property("shownText").toString(), QStringLiteral("Helpful resources"));
        QCOMPARE(f.item("versionText")->property("shownText").toString(),
                 QStringLiteral("App ") + AppVersion::instance()->versionText());
        QVERIFY(AppVersion::instance()->versionText().startsWith(QLatin1Char('v')));
        QVERIFY(!f.grabber().grab(QStringLiteral("help_dialog_dark")).isEmpty());
        {
            ThemeFixture light;
            light.use(QStringLiteral("white"));
            QVERIFY(!f.grabber().grab(QStringLiteral("help_dialog_light")).isEmpty());
        }
        // Its back button closes it with false, which no caller reads.
        f.click(f.item("backAction"));
        QTRY_VERIFY(shown->done);
        QCOMPARE(f.builder->openDialogs(), 0);
    }

    void linksOpenOnlyWebAndMailAddresses_data()
    {
        QTest::addColumn<QString>("docLink"); // the kit's documentation link, "" for none
        QTest::addColumn<QString>("opened");  // "" for nothing opened
        QTest::newRow("kit link") << "https://docs.mirvex.example/api"
                                  << "https://docs.mirvex.example/api";
        QTest::newRow("mail link") << "mailto:docs@mirvex.example"
                                   << "mailto:docs@mirvex.example";
        QTest::newRow("no kit link: the translated address") << ""
                                                             << "https://mirvex.example/community";
        QTest::newRow("script refused") << "javascript:alert(1)"
                                        << "";
        QTest::newRow("local file refused") << "file:///etc/passwd"
                                            << "";
        QTest::newRow("other scheme refused") << "tel:+15551234"
                                              << "";
    }
    void linksOpenOnlyWebAndMailAddresses()
    {
        QFETCH(QString, docLink);
        QFETCH(QString, opened);
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        KitWithLink kit(docLink);
        UrlRecorder urls;
        auto shown = open(f);
        QVERIFY(shown);
        tapLink(f, "communityRowText");
        QCOMPARE(urls.opened, opened.isEmpty() ? QStringList{} : QStringList{opened});
        // A refused link changes nothing: the dialog stays as it was.
        QCOMPARE(f.builder->openDialogs(), 1);
        f.builder->closeTopDialog();
        QTRY_VERIFY(shown->done);
    }

    void helpDeskAndTutorialLinks()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        UrlRecorder urls;
        auto shown = open(f);
        QVERIFY(shown);
        tapLink(f, "helpDeskRowText");
        QCOMPARE(urls.opened, QStringList{"mailto:support@mirvex.example"});
        // The support button opens the help desk too and leaves the dialog open.
        f.click(f.item("supportAction"));
        QTRY_COMPARE(urls.opened.size(), 2);
        QTRY_VERIFY(DialogFixture::viewModel()->isCompleted());
        QCOMPARE(f.builder->openDialogs(), 1);
        // The tutorial link makes the walkthrough the only page.
        tapLink(f, "tutorialRowText");
        QCOMPARE(m_navigation->stack, QStringList{"/walkthrough"});
        f.builder->closeTopDialog();
        QTRY_VERIFY(shown->done);
    }

    void theSignInScreensHelpLinkOpensIt()
    {
        DialogFixture f;
        QVERIFY2(f.ready(), qPrintable(f.error()));
        AuthNavigator navigator;
        navigator.openHelp();
        QTRY_VERIFY(f.item("versionText"));
        // A tap outside closes it.
        f.tapBarrier();
        QTRY_COMPARE(f.builder->openDialogs(), 0);
    }
};

MIRVEX_TEST(TestHelpDialog)
#include "tst_help_dialog.moc"
