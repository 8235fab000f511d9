#pragma once

#include "features/settings/service/i_settings_service.h"

#include <memory>

namespace mirvex {

class INetworkManager;

class SettingsService : public ISettingsService
{
public:
    explicit SettingsService(std::shared_ptr<INetworkManager> network);

    QCoro::Task<ResponseModel<GetUserResponse>> updateSettings(Settings settings, CancelTokenPtr cancel) override;
    QCoro::Task<ResponseModel<AnyModel>> updateUsername(QString username, CancelTokenPtr cancel) override;

    // The body of a settings update: the record without the device's own lock fields.
    [[nodiscard]] static json::object settingsBody(const Settings& settings);

private:
    std::shared_ptr<INetworkManager> m_network;
};

} // namespace mirvex
