/*
 * Turns the platform's connectivity reports into a cached state and a change signal. Construction
 * starts one check, whose result is published, and only then subscribes to later reports, which
 * are published when the kinds differ from the last ones. DataReloader builds on that signal and
 * calls back when a lost connection returns.
 */
#include "core/managers/connectivity/connectivity_manager.h"

#include "core/managers/log/i_log_manager.h"

#include <QPointer>

namespace mirvex {

ConnectivityManager::ConnectivityManager(std::shared_ptr<IConnectivityPlatform> connectivity,
                                         std::shared_ptr<ILogManager> logManager, QObject* parent)
    : IConnectivityManager(parent), m_connectivity(std::move(connectivity)), m_logManager(std::move(logManager))
{
    (void)initConnectivity();
}

ConnectivityManager::~ConnectivityManager()
{
    QObject::disconnect(m_connectivitySubscription);
}

QCoro::Task<> ConnectivityManager::initConnectivity()
{
    // The manager may be destroyed while the check is pending; the guarded pointer reveals that,
    // and the local platform pointer keeps the platform alive.
    QPointer<ConnectivityManager> self(this);
    const auto platform = m_connectivity;
    if (!platform)
        co_return;
    if (!platform->hasBackend() && m_logManager)
        m_logManager->lInfo(QString::fromUtf8("No network information backend: the connection counts as available"));
    QList<ConnectivityResultType> kinds;
    bool ok = true;
    try {
        kinds = toConnectivityResultList(co_await platform->checkConnectivity());
    } catch (const std::exception& e) {
        ok = false;
        if (self && self->m_logManager)
            self->m_logManager->lError(QString::fromUtf8("Connectivity check failed"), QString::fromUtf8(e.what()));
    }
    // Members may be touched only after this test, and a disposed manager must not subscribe
    // again.
    if (!self || self->m_disposed)
        co_return;
    // A failed check publishes nothing and leaves the state as it was, but the subscription is
    // still made, so a later report can set it.
    if (ok) {
        m_lastKinds = kinds;
        m_hasConnection = mirvex::hasConnection(kinds);
        publish(kinds);
    }
    m_connectivitySubscription = connect(platform.get(), &IConnectivityPlatform::connectivityChanged, this,
                                         &ConnectivityManager::onPlatformReport);
}

void ConnectivityManager::onPlatformReport(const QStringList& report)
{
    const QList<ConnectivityResultType> kinds = toConnectivityResultList(report);
    // Updated before the comparison, so the flag follows each report even when nothing is
    // published.
    m_hasConnection = mirvex::hasConnection(kinds);
    if (sameConnectivityKinds(kinds, m_lastKinds))
        return;
    if (m_logManager)
        m_logManager->lDebug(QString::fromUtf8("Connectivity changed:\n\n          Old Connections: ") +
                             connectivityListText(m_lastKinds) + QString::fromUtf8("\n\n          New Connections: ") +
                             connectivityListText(kinds));
    m_lastKinds = kinds;
    publish(kinds);
}

void ConnectivityManager::publish(const QList<ConnectivityResultType>& kinds)
{
    if (m_disposed)
        return;
    m_published = true;
    Q_EMIT connectionChanged(kinds);
}

// Asks the platform afresh without touching the cached state or emitting a signal; an exception
// from the check reaches the caller.
QCoro::Task<bool> ConnectivityManager::hasConnection()
{
    const auto platform = m_connectivity;
    const QStringList report = co_await platform->checkConnectivity();
    co_return mirvex::hasConnection(toConnectivityResultList(report));
}

QCoro::Task<QList<ConnectivityResultType>> ConnectivityManager::getConnectivityResult()
{
    const auto platform = m_connectivity;
    co_return toConnectivityResultList(co_await platform->checkConnectivity());
}

void ConnectivityManager::dispose()
{
    // Later reports stop here, and the flag also covers a first check that is still running.
    QObject::disconnect(m_connectivitySubscription);
    m_disposed = true;
}

QMetaObject::Connection DataReloader::reloadIfConnected(IConnectivityManager& manager, QObject* context,
                                                        std::function<void()> reload)
{
    // Shared state carries the last known connection from one signal to the next, starting from
    // the manager's cached value.
    auto previous = std::make_shared<bool>(manager.cachedHasConnection());
    return manager.monitorConnection(context, [previous, reload](const QList<ConnectivityResultType>& kinds) {
        const bool now = hasConnection(kinds);
        // Only a step from offline to online reloads: the reports online, offline, online, online
        // cause one reload, at the third.
        if (!*previous && now && reload)
            reload();
        *previous = now;
    });
}

} // namespace mirvex
