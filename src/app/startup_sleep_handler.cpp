/*
 * Stores the time when the system goes to sleep and passes termination requests to a callback.
 * listenToSystem() opens the bus on a worker thread, which queues hookUp() back to this object's
 * thread; from then on the D-Bus signal reaches onPrepareForSleep(), which feeds handle().
 */
#include "app/startup_sleep_handler.h"

#include "core/base/clock.h"
#include "core/managers/storage/settings_local_manager.h"

#include <QDBusConnection>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcSleep, "mirvex.sleep")

namespace mirvex {

StartupSleepHandler::StartupSleepHandler(std::function<void()> terminate, QObject* parent)
    : QObject(parent), m_terminate(std::move(terminate))
{}

StartupSleepHandler::~StartupSleepHandler()
{
    // The worker's lambda uses this object, so it must end before the members go. A hookUp() call
    // still queued by then is discarded by Qt together with its receiver.
    if (m_opening)
        m_opening->wait();
}

QCoro::Task<> StartupSleepHandler::handle(QString event)
{
    const QString name = event.toLower();
    if (name == QLatin1String("sleep")) {
        SettingsLocalManager& settings = SettingsLocalManager::instance();
        if (!settings.isInitialised())
            co_return;
        // UTC keeps the stored time independent of a time zone change during sleep.
        auto write =
            settings.addOrUpdate(SettingsStorageKeys::sleepTime, Clock::now().toUTC().toString(Qt::ISODateWithMs));
        co_await std::move(write);
    } else if (name == QLatin1String("terminate_app")) {
        if (m_terminate)
            m_terminate();
    }
}

void StartupSleepHandler::listenToSystem()
{
    // The thread object is kept after it finishes, so a second call cannot connect the signal
    // twice.
    if (m_opening)
        return;
    // Opening the system bus connects to its daemon and waits for its greeting: the start goes on meanwhile.
    m_opening.reset(QThread::create([this] {
        if (QDBusConnection::systemBus().isConnected())
            QMetaObject::invokeMethod(this, &StartupSleepHandler::hookUp, Qt::QueuedConnection);
    }));
    m_opening->setObjectName(QStringLiteral("SystemBusOpen"));
    m_opening->start();
}

void StartupSleepHandler::hookUp()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    const bool ok = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                this, SLOT(onPrepareForSleep(bool)));
    if (!ok)
        qCDebug(lcSleep) << "No sleep notifications from the system bus";
}

void StartupSleepHandler::onPrepareForSleep(bool start)
{
    // logind sends true before sleeping and false after waking; "woke_up" matches no branch in
    // handle().
    handle(start ? QStringLiteral("sleep") : QStringLiteral("woke_up"));
}

} // namespace mirvex
