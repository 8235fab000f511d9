/*
 * Turns logind's sleep signal on the system bus into named events and hands them to the one
 * installed handler; an event without a handler is dropped.
 */
#include "features/home/stream/system_sleep_plugin.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSleepPlugin, "mirvex.sleep.plugin")

namespace mirvex {

void SystemSleepPlugin::listenToSystem()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // The slot is matched by its text signature at run time, so renaming it or changing its bool
    // argument breaks the link without a compile error.
    const bool ok = bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                                this, SLOT(onPrepareForSleep(bool)));
    if (!ok)
        qCDebug(lcSleepPlugin) << "No sleep notifications from the system bus";
}

void SystemSleepPlugin::dispatch(const QString& event)
{
    if (m_handler)
        m_handler(event);
}

void SystemSleepPlugin::terminateApp()
{
    QCoreApplication::quit();
}

void SystemSleepPlugin::onPrepareForSleep(bool start)
{
    // logind sends true just before the system sleeps and false after it resumes.
    dispatch(start ? QStringLiteral("sleep") : QStringLiteral("woke_up"));
}

} // namespace mirvex
