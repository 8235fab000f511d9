#pragma once

#include "core/extensions/i_provider_settings.h"
#include "core/managers/network/response_model.h"
#include "product/theme/kit/kits_response.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

class INetworkManager;
class LanguageProvider;
class ThemeProvider;

// Fetches the exchange's kit and applies it: theme and language at the same time, then the files of the kit's
// other languages in the background, then the links.
class KitLoader
{
public:
    // GET "/kit" without authorisation and without error dialog or screen.
    static QCoro::Task<ResponseModel<KitsResponse>> getKits(std::shared_ptr<INetworkManager> network);
    // A failed request or an unreadable kit changes nothing.
    static QCoro::Task<void> fetchKits(std::shared_ptr<INetworkManager> network, ThemeProvider* theme,
                                       LanguageProvider* language, std::shared_ptr<IProviderSettings> settings);
    static QCoro::Task<void> saveKits(ThemeProvider* theme, LanguageProvider* language,
                                      ResponseModel<KitsResponse> response,
                                      std::shared_ptr<IProviderSettings> settings);
};

} // namespace mirvex
