#pragma once

#include "core/managers/di/registration_options.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

class ILogManager;
class StartupSleepHandler;

// The app-wide providers: the process-wide navigation manager and a theme and language provider per generation.
// Feature view models add their entries as their features are built.
void declareAppProviders();

// What a start attempt takes from its surroundings; every member has a product default.
struct AppInitOptions
{
    // The environment file (".env" beside the assets).
    QString envFile;
    // Shows only the title bar of a web-view window (window id, extra argument).
    std::function<void(int, int)> runTitleBar;
    // Tests: the application directory instead of the one found on the system.
    std::optional<QString> appDirectory;
    RegistrationOptions registration;
    // Ends the app on the system's request.
    std::function<void()> terminate;
    // Tests: opens the settings store in place of the app's own.
    std::function<QCoro::Task<>()> openSettingsStore;
    // Tests: runs the service registration in place of the product's own.
    std::function<QCoro::Task<>(ServiceLocator&, RegistrationOptions)> registerServices;
};

// The start sequence: runs one start attempt after another (a retry is a new attempt) and tells the window what
// to show: nothing yet, the root view, the failure screen, or only a web-view window's title bar.
class AppInit : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(State state READ state NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString stackTrace READ stackTrace NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY inProgressChanged FINAL)
    Q_PROPERTY(QString appName READ appName NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY stateChanged FINAL)
    Q_PROPERTY(int attempts READ attempts NOTIFY stateChanged FINAL)
public:
    enum State
    {
        Starting,
        TitleBar,
        Mounted,
        Failed
    };
    Q_ENUM(State)

    AppInit(QStringList arguments, std::shared_ptr<ILogManager> rootLog, AppInitOptions options,
            QObject* parent = nullptr);
    ~AppInit() override;

    // The instance QML reads; the entry point (or a test) sets it before loading the window.
    static AppInit* current();
    static AppInit* create(QQmlEngine*, QJSEngine*);

    // One start attempt; completes when it has ended.
    QCoro::Task<> initializeAndRun();
    // The failure screen's refresh: a whole new attempt, with the progress shown while it runs.
    Q_INVOKABLE void retry();

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString stackTrace() const { return m_stackTrace; }
    [[nodiscard]] bool inProgress() const { return m_inProgress; }
    // The root view's title: APP_NAME, "A" when missing.
    [[nodiscard]] QString appName() const { return m_appName; }
    // The window's title: APP_NAME, "" when missing.
    [[nodiscard]] QString windowTitle() const { return m_windowTitle; }
    [[nodiscard]] int attempts() const { return m_attempts; }

    // Title-bar mode: the first argument "web_view_title_bar" and the second an integer.
    [[nodiscard]] static std::optional<std::pair<int, int>> titleBarArguments(const QStringList& arguments);

Q_SIGNALS:
    void stateChanged();
    void inProgressChanged();
    // The attempt has ended: the window may show.
    void attemptEnded();

private:
    QCoro::Task<> initAndRunApp();
    QCoro::Task<> runSteps();
    void failedInitHandler(const QString& error);
    void enterStep(const QString& step);
    void setInProgress(bool value);
    QCoro::Task<> retryInitialization();

    QStringList m_arguments;
    std::shared_ptr<ILogManager> m_rootLog;
    AppInitOptions m_options;
    State m_state = Starting;
    QString m_errorText;
    QString m_stackTrace;
    QStringList m_trail;
    bool m_inProgress = false;
    QString m_appName;
    QString m_windowTitle;
    int m_attempts = 0;
    QPointer<StartupSleepHandler> m_sleepHandler;
};

} // namespace mirvex
