#pragma once

#include "core/managers/connectivity/i_connectivity_manager.h"

namespace mirvex {

// The platform connectivity service on QNetworkInformation. Without a backend it reports [other]: the
// connection counts as available rather than blocking every request.
class QtNetworkConnectivity : public IConnectivityPlatform
{
    Q_OBJECT
public:
    explicit QtNetworkConnectivity(QObject* parent = nullptr);

    QCoro::Task<QStringList> checkConnectivity() override;
    [[nodiscard]] bool hasBackend() const override { return m_hasBackend; }

    [[nodiscard]] QStringList current() const;

private:
    bool m_hasBackend = false;
};

// Makes the registry's connectivity facility.
class ConnectivityModule
{
public:
    [[nodiscard]] std::shared_ptr<IConnectivityPlatform> connectivity() const;
};

} // namespace mirvex
