/*
 * Implements the referral interface on top of a shared network manager and keeps no other state,
 * so requests may overlap without affecting one another here. The interface methods delegate to
 * the private call, and an error answer is left in the returned ResponseModel for the caller to
 * check.
 */
#pragma once

#include "core/managers/network/method_types.h"
#include "features/referral/service/i_referral_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class ReferralService : public IReferralService
{
public:
    explicit ReferralService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<AnyModel>> createCode(json::object body) override;
    QCoro::Task<ResponseModel<AnyModel>> getCodes() override;
    QCoro::Task<ResponseModel<AnyModel>> getHistory() override;
    QCoro::Task<ResponseModel<AnyModel>> getUnrealized() override;
    QCoro::Task<ResponseModel<AnyModel>> getRealized() override;
    QCoro::Task<ResponseModel<AnyModel>> settleUnrealized() override;

private:
    QCoro::Task<ResponseModel<AnyModel>> call(QString path, MethodTypes method, std::optional<json::value> body);

    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
