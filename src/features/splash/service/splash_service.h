/*
 * Declares the network-backed form of the start-up calls; it shares ownership of the network
 * manager, which must be set because each call uses it directly.
 */
#pragma once

#include "features/splash/service/i_splash_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class SplashService : public ISplashService
{
public:
    explicit SplashService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<KitsResponse>> getKits() override;
    QCoro::Task<ResponseModel<AnyModel>> getPlugins() override;
    QCoro::Task<ResponseModel<AnyModel>> getHealth() override;

private:
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
