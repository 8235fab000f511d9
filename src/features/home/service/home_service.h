/*
 * Declares the implementation of IHomeService that sends its calls through a network manager
 * passed in at construction.
 */
#pragma once

#include "features/home/service/i_home_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class HomeService : public IHomeService
{
public:
    explicit HomeService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<GetConstantsResponse>> getConstants() override;
    // Default arguments follow the static type of the object, so keep them equal to those in
    // IHomeService.
    QCoro::Task<ResponseModel<GetUserResponse>> getUser(CancelTokenPtr cancelToken = {}) override;
    QCoro::Task<ResponseModel<GetTiersResponse>> getTiers(CancelTokenPtr cancelToken = {}) override;
    QCoro::Task<ResponseModel<GetTickersResponse>> getTickers(CancelTokenPtr cancelToken = {}) override;
    QCoro::Task<ResponseModel<GetUserAffiliationResponse>> getUserAffiliation() override;
    QCoro::Task<ResponseModel<MessageResponse>> logout() override;

private:
    // Shared because running calls hold their own copy.
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
