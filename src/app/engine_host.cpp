#include "app/engine_host.h"

#include "app/app_entry.h"
#include "app/app_init.h"
#include "app/bench_home_entry.h"
#include "app/bench_page.h"
#include "app/bench_soak.h"
#include "app/feature_services.h"
#include "app/startup_probe.h"
#include "core/decorations/fonts.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/log/log_manager.h"
#include "core/managers/log/logger.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/web_view/web_view_windows.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_registration.h"
#include "core/widgets/images/tls_network_factory.h"
#include "core/widgets/scroll/focus_scroller.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickWindow>
#include <QUrl>
#include <QVariantMap>

#include <cstdio>
#include <functional>
#include <memory>

namespace mirvex {

EngineHost::EngineHost(const std::vector<QByteArray>& arguments)
    : m_rootLog(std::make_shared<LogManager>(LoggerModule{}.logger()))
{
    // The root logger comes first; everything else starts after its set-up.
    m_rootLog->setUp([](ILogManager&) { return 0; }, BaseLogOptions{});

    // QGuiApplication wants the program name first; the app's own arguments follow it.
    m_arguments.reserve(arguments.size() + 1);
    m_arguments.emplace_back("mirvex");
    QStringList appArguments;
    for (const auto& a : arguments) {
        m_arguments.push_back(a);
        appArguments << QString::fromUtf8(a);
    }
    for (auto& a : m_arguments)
        m_argv.push_back(a.data());
    m_argc = static_cast<int>(m_argv.size());
    m_argv.push_back(nullptr);

    m_app = std::make_unique<QGuiApplication>(m_argc, m_argv.data());
    Fonts::preload();
    AppInitOptions options;
    options.envFile = defaultEnvFile();
    options.registration.featureServices = registerFeatureServices;
    // Title-bar mode: only the default title bar of the given web-view window, on the window's engine.
    options.runTitleBar = [this](int windowId, int extra) {
        if (m_engine)
            showWebViewTitleBar(*m_engine, windowId, extra);
    };
    // exit(), not quit(): quit() asks the window, whose close confirmation would refuse.
    options.terminate = [] { QCoreApplication::exit(0); };
    m_init = std::make_unique<AppInit>(appArguments, m_rootLog, std::move(options));
}

EngineHost::~EngineHost()
{
    m_engine.reset();
    // The view models outlive the screens: released here, while the services they use are still there.
    ProviderList::instance().rebuild();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_init.reset();
    // A preload still reading must end while the application object it uses exists.
    Fonts::ensureLoaded();
    // The services go while the application object exists too: their network threads close kept-alive TLS
    // connections on the way out, which needs the TLS plugin the application object holds.
    DI::locator().reset();
    m_app.reset();
}

bool EngineHost::openWindow(const std::optional<WindowPlacement>& placement)
{
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // The window's QML and the root view's, with their imports, compile on the engine's loader thread while this
    // thread sets up the rest and starts the attempt; the window's load below and the root view's later one then
    // find them ready instead of waiting for them.
    for (const char* file : {"qrc:/qt/qml/Mirvex/App/Main.qml", "qrc:/qt/qml/Mirvex/App/RootView.qml"})
        new QQmlComponent(m_engine.get(), QUrl(QString::fromLatin1(file)), QQmlComponent::Asynchronous, m_engine.get());
    // Pictures from the exchange's hosts go through the same certificate checks as its API.
    TlsNetworkAccessManagerFactory::install(m_engine.get());
    FocusScroller::install();
    if (placement) {
        m_engine->setInitialProperties({{QStringLiteral("x"), placement->x},
                                        {QStringLiteral("y"), placement->y},
                                        {QStringLiteral("width"), placement->width},
                                        {QStringLiteral("height"), placement->height},
                                        {QStringLiteral("hostTitle"), placement->title}});
    }
    declareDialogProviders();
    // The attempt's file work (the settings store) runs on a pool thread while the window loads; the window shows
    // when the attempt ends, before or after its loading.
    if (!m_attempt)
        m_attempt.emplace(m_init->initializeAndRun());
    m_engine->load(QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/App/Main.qml")));
    if (!hasView())
        return false;
    if (BenchSoak::enabled())
        BenchSoak::start();
    if (BenchPage::enabled())
        BenchPage::start();
    if (StartupProbe::enabled()) {
        auto* window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().constFirst());
        if (BenchHomeEntry::enabled()) {
            StartupProbe::watch(window, &BenchHomeEntry::whenHomeBookIsLive);
            return true;
        }
        // Memory is read on the first screen (the router's first page), not on the splash.
        StartupProbe::watch(window, [](std::function<void()> measure) {
            NavigationManager* navigation = NavigationManager::instance();
            const auto sayPages = [navigation] {
                std::printf("PAGES %s\n", navigation->pagePaths().join(QLatin1Char(',')).toUtf8().constData());
                std::fflush(stdout);
            };
            sayPages();
            QObject::connect(navigation, &NavigationManager::pagesChanged, navigation, sayPages);
            if (!navigation->pagePaths().isEmpty())
                return measure();
            auto done = std::make_shared<bool>(false);
            QObject::connect(navigation, &NavigationManager::pagesChanged, navigation, [navigation, done, measure] {
                if (*done || navigation->pagePaths().isEmpty())
                    return;
                *done = true;
                measure();
            });
        });
    }
    return true;
}

bool EngineHost::hasView() const
{
    return m_engine && !m_engine->rootObjects().isEmpty();
}

int EngineHost::run()
{
    if (!m_attempt)
        m_attempt.emplace(m_init->initializeAndRun());
    const int code = QGuiApplication::exec();
    if (const auto windows = DI::safeGetI<IWebViewWindows>())
        windows->closeAll();
    if (const auto connectivity = DI::safeGetI<IConnectivityManager>())
        connectivity->dispose();
    return code;
}

} // namespace mirvex
