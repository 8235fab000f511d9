/*
 * Brings the application from launch to a mounted root view, or to a failure state that can be
 * retried. An attempt runs in initAndRunApp, which catches whatever runSteps throws and hands the
 * text to failedInitHandler. The steps build on each other: the directory and the environment file
 * decide the store root, and services and settings must be ready before the providers are
 * declared. QML follows along through the state, whose change signal also covers the texts and the
 * attempt count. Coroutines here hold a QPointer to the object and test it after suspending, since
 * it may be destroyed meanwhile.
 */
#include "app/app_init.h"

#include "app/default_startup_steps.h"
#include "app/failure_text.h"
#include "app/startup_sleep_handler.h"
#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/env/env_check.h"
#include "core/managers/log/framework_error_hooks.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/local_file_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/splash/service/plugin_hosts.h"
#include "packages/exception_report_manager/cloud_platform.h"
#include "product/init/app_version.h"
#include "product/init/service_registration.h"
#include "product/init/startup_steps.h"
#include "product/theme/theme.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QQmlEngine>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcAppInit, "mirvex.init")

namespace mirvex {

namespace {

// Returns the slot itself by reference, so the constructor and destructor can assign to it as well
// as read it.
AppInit*& currentRef()
{
    static AppInit* init = nullptr;
    return init;
}

} // namespace

void declareAppProviders()
{
    ProviderList& list = ProviderList::instance();
    list.declareShared<NavigationManager>(NavigationManager::instance());
    list.declare<ThemeProvider>([] {
        auto* provider = new ThemeProvider();
        provider->getStoredTheme();
        // The stored theme is read without a change notice; QML reads it afresh now.
        Theme::instance()->attach(provider);
        return provider;
    });
    list.declare<LanguageProvider>([] { return new LanguageProvider(); });
}

namespace {

// Parameters are taken by value so that they live in the coroutine's frame while the set-up is
// suspended. A failure is logged and turned into InitResult{0, false}.
QCoro::Task<InitResult> initDependencies(std::shared_ptr<ILogManager> log, DI::Registration registerServices,
                                         RegistrationOptions options)
{
    try {
        // An empty registration function selects the product's ServiceRegistration::init. The DI
        // object is local to the frame and so outlives the set-up awaited below.
        DI di(log, registerServices ? std::move(registerServices) : DI::Registration(&ServiceRegistration::init),
              std::move(options));
        auto setUp = di.setUp();
        co_return co_await std::move(setUp);
    } catch (const std::exception& e) {
        log->lError(QString::fromUtf8("❌ Dependency initialization failed"), QString::fromUtf8(e.what()));
    } catch (...) {
        log->lError(QString::fromUtf8("❌ Dependency initialization failed"));
    }
    co_return InitResult{0, false};
}

// The settings the client cannot reach its exchange without, for the edition the file names.
QList<EnvCheck::Rule> requiredSettings(const Env& env)
{
    using Form = EnvCheck::Form;
    // Two rules come from the fixed keys and one from the edition's own key. A file that also has
    // WALK_5_TITLE gets a fourth, for DASHBOARD_HOST.
    QList<EnvCheck::Rule> rules{
        {QStringLiteral("PROD_BASE"), Form::HostAndPath},
        {PluginHosts::keyForEdition(), Form::WebAddress},
        {QStringLiteral("CHART_URL_BASE"), Form::WebAddress, false},
    };
    // The walkthrough's fifth page sends the user to the exchange's web dashboard.
    if (env.maybeGet(QStringLiteral("WALK_5_TITLE")))
        rules.append({QStringLiteral("DASHBOARD_HOST"), Form::HostAndPath});
    return rules;
}

QCoro::Task<> openSettingsStore()
{
    co_await SettingsLocalManager::instance().initStorage();
}

} // namespace

AppInit::AppInit(QStringList arguments, std::shared_ptr<ILogManager> rootLog, AppInitOptions options, QObject* parent)
    : QObject(parent), m_arguments(std::move(arguments)), m_rootLog(std::move(rootLog)), m_options(std::move(options))
{
    // The newest instance becomes the current one, replacing an earlier one that still exists.
    currentRef() = this;
}

AppInit::~AppInit()
{
    FrameworkErrorHooks::uninstall(m_rootLog.get());
    // Clears the slot only if it still points here; a newer instance may have taken it over.
    if (currentRef() == this)
        currentRef() = nullptr;
}

AppInit* AppInit::current()
{
    return currentRef();
}

AppInit* AppInit::create(QQmlEngine*, QJSEngine*)
{
    AppInit* init = current();
    // Without explicit C++ ownership the QML engine would delete the singleton it gets from this
    // factory. With no instance set, QML receives null.
    if (init)
        QQmlEngine::setObjectOwnership(init, QQmlEngine::CppOwnership);
    return init;
}

// For example, {"web_view_title_bar", "12", "x"} gives (12, 0), while "12a" as the second argument
// gives no value and the normal start goes ahead.
std::optional<std::pair<int, int>> AppInit::titleBarArguments(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(0) != QLatin1String("web_view_title_bar"))
        return std::nullopt;
    bool ok = false;
    const int windowId = arguments.at(1).toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int extra = arguments.size() > 2 ? arguments.at(2).toInt() : 0; // 0 when not a number
    return std::make_pair(windowId, extra);
}

QCoro::Task<> AppInit::initializeAndRun()
{
    auto attempt = initAndRunApp();
    co_await std::move(attempt);
}

// The exception is kept and handled after the catch block, once the object is known to be alive.
// Success and failure both end in attemptEnded; only destruction of the object skips it.
QCoro::Task<> AppInit::initAndRunApp()
{
    const QPointer<AppInit> self(this);
    ++m_attempts;
    m_trail.clear();
    std::exception_ptr failure;
    try {
        auto steps = runSteps();
        co_await std::move(steps);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        failedInitHandler(failureText(failure));
    // The window shows only now: the first frame is held back while the attempt runs.
    Q_EMIT attemptEnded();
}

void AppInit::enterStep(const QString& step)
{
    // The number is the trail's size before the insert, and new entries go in front. After three
    // steps the trail reads #2, #1, #0, newest first like a call stack, so the failing step is on
    // top.
    m_trail.prepend(QStringLiteral("#%1 AppInit.initAndRunApp: %2").arg(m_trail.size()).arg(step));
}

QCoro::Task<> AppInit::runSteps()
{
    const QPointer<AppInit> self(this);
    // The frame keeps its own share of the logger, so it stays valid even if this object goes away
    // during a suspension.
    const std::shared_ptr<ILogManager> log = m_rootLog;

    // Title-bar mode ends here, before hooks, directory, environment file or stores are touched.
    if (const auto titleBar = titleBarArguments(m_arguments)) {
        if (m_options.runTitleBar)
            m_options.runTitleBar(titleBar->first, titleBar->second);
        else
            qCInfo(lcAppInit) << "Title bar of web-view window" << titleBar->first;
        m_state = TitleBar;
        Q_EMIT stateChanged();
        co_return;
    }

    enterStep(QStringLiteral("error hooks"));
    FrameworkErrorHooks::install(log.get());

    enterStep(QStringLiteral("sleep handler"));
    // A retry comes through here again, so the previous attempt's handler is released before a new
    // one takes its place.
    if (m_sleepHandler)
        m_sleepHandler->deleteLater();
    m_sleepHandler = new StartupSleepHandler(m_options.terminate, this);
    m_sleepHandler->listenToSystem();

    enterStep(QStringLiteral("application directory"));
    LocalFileManager& files = LocalFileManager::instance();
    if (m_options.appDirectory) {
        files.setAppDirectory(m_options.appDirectory);
    } else {
        auto read = files.readAppDirectory();
        co_await std::move(read);
        if (!self)
            co_return;
    }
    const QString appDirectory = files.path();

    enterStep(QStringLiteral("environment file ") + m_options.envFile);
    Env::instance().load(m_options.envFile);
    EnvCheck::require(Env::instance(), m_options.envFile, requiredSettings(Env::instance()));
    const std::optional<QString> appName = Env::instance().maybeGet(QStringLiteral("APP_NAME"));

    enterStep(QStringLiteral("store root"));
    BoxStore::instance().init(BoxStore::rootFolderFor(appDirectory, appName, Clock::now().toUTC()));

    enterStep(QStringLiteral("cloud platform"));
    // A standard exception from the cloud platform is logged and the start goes on without it.
    try {
        CloudPlatform::instance().initialize(
            CloudPlatformOptions::fromSettings([](const QString& key) { return Env::instance().get(key); }));
    } catch (const std::exception& e) {
        log->lError(QString::fromUtf8("❌ Firebase initialization failed"), QString::fromUtf8(e.what()));
    }

    enterStep(QStringLiteral("settings store, registration, version"));
    RegistrationOptions registration = m_options.registration;
    // Wraps the caller's feature registration: that runs first, and the default steps are added
    // only if it left IStartupSteps unregistered. A caller's own implementation therefore wins.
    registration.featureServices = [features = m_options.registration.featureServices](ServiceLocator& locator) {
        if (features)
            features(locator);
        if (!locator.isRegistered<IStartupSteps>())
            locator.registerLazySingleton<IStartupSteps>([] { return std::make_shared<DefaultStartupSteps>(); });
    };
    // QCoro tasks begin running when called, so the store opening and the registration are both
    // under way before either is awaited.
    auto settingsStore = m_options.openSettingsStore ? m_options.openSettingsStore() : openSettingsStore();
    auto dependencies = initDependencies(log, m_options.registerServices, std::move(registration));
    // The version is read at once; global hot keys do not exist on this platform, so there are none to clear.
    std::exception_ptr versionFailure;
    // The exception is held back, because leaving here would skip the two awaits below.
    try {
        AppVersion::instance()->fetchVersionNumber();
    } catch (...) {
        versionFailure = std::current_exception();
    }
    // The registration is awaited on every path: left running, a retry would start a second one beside it.
    std::exception_ptr storeFailure;
    try {
        co_await std::move(settingsStore);
    } catch (...) {
        storeFailure = std::current_exception();
    }
    co_await std::move(dependencies); // reports its own failure; never throws
    if (!self)
        co_return;
    // If both failed, the store's failure is the one reported.
    if (storeFailure)
        std::rethrow_exception(storeFailure);
    if (versionFailure)
        std::rethrow_exception(versionFailure);

    enterStep(QStringLiteral("root view"));
    // Providers are declared before the state turns to Mounted, so that they are in place when the
    // root view is told to appear.
    declareAppProviders();
    m_appName = appName.value_or(QStringLiteral("A"));
    m_windowTitle = appName.value_or(QString());
    m_errorText.clear();
    m_stackTrace.clear();
    m_state = Mounted;
    Q_EMIT stateChanged();
}

void AppInit::failedInitHandler(const QString& error)
{
    m_errorText = error;
    // The stack trace shown to the user is the trail of steps entered, not a native call stack.
    m_stackTrace = m_trail.join(QLatin1Char('\n'));
    m_rootLog->lError(QString::fromUtf8("❌ Initialization failed"), m_errorText, m_stackTrace);
    m_state = Failed;
    Q_EMIT stateChanged();
}

void AppInit::setInProgress(bool value)
{
    if (m_inProgress == value)
        return;
    m_inProgress = value;
    Q_EMIT inProgressChanged();
}

void AppInit::retry()
{
    if (m_inProgress)
        return;
    // The returned task is dropped on purpose: a QCoro coroutine runs on to its end without its
    // task object.
    retryInitialization();
}

QCoro::Task<> AppInit::retryInitialization()
{
    const QPointer<AppInit> self(this);
    setInProgress(true);
    auto attempt = initAndRunApp();
    co_await std::move(attempt);
    if (!self)
        co_return;
    setInProgress(false);
}

} // namespace mirvex
