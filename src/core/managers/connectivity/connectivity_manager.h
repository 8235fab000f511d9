#pragma once

#include "core/managers/connectivity/i_connectivity_manager.h"

#include <memory>

namespace mirvex {

class ILogManager;

// Watches the platform's connection kinds: publishes a list whenever its set of kinds changes.
class ConnectivityManager : public IConnectivityManager
{
    Q_OBJECT
public:
    ConnectivityManager(std::shared_ptr<IConnectivityPlatform> connectivity, std::shared_ptr<ILogManager> logManager,
                        QObject* parent = nullptr);
    ~ConnectivityManager() override;

    QCoro::Task<bool> hasConnection() override;
    QCoro::Task<QList<ConnectivityResultType>> getConnectivityResult() override;
    [[nodiscard]] bool cachedHasConnection() const override { return m_hasConnection; }
    [[nodiscard]] QList<ConnectivityResultType> lastKinds() const override { return m_lastKinds; }
    [[nodiscard]] bool hasPublished() const override { return m_published; }
    void dispose() override;

private:
    QCoro::Task<> initConnectivity();
    void onPlatformReport(const QStringList& report);
    void publish(const QList<ConnectivityResultType>& kinds);

    std::shared_ptr<IConnectivityPlatform> m_connectivity;
    std::shared_ptr<ILogManager> m_logManager;
    QMetaObject::Connection m_connectivitySubscription;
    bool m_hasConnection = false;
    QList<ConnectivityResultType> m_lastKinds{ConnectivityResultType::none};
    bool m_published = false;
    bool m_disposed = false;
};

// Reruns a screen's load whenever the connection comes back.
class DataReloader
{
public:
    // Calls `reload` on each change from not connected to connected (the replayed list included).
    static QMetaObject::Connection reloadIfConnected(IConnectivityManager& manager, QObject* context,
                                                     std::function<void()> reload);
};

} // namespace mirvex
