// The exchange's plug-in list and the bank accounts its national-currency plug-in publishes.
#include "fuzz_support.h"

#include "core/managers/env/env.h"
#include "features/splash/view_model/splash_view_model.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    // The static's initializer runs once per process, before the first list is applied, so every
    // input meets the same plug-in setting.
    static const bool env = [] {
        Env::instance().loadFromText(QStringLiteral("CREDIT_CARD_PLUGIN=card\n"));
        return true;
    }();
    (void)env;
    const ResponseModel<AnyModel> answer =
        INetworkManager::successReturn<AnyModel>(fuzz::answer(data, size), AnyModel{}, std::nullopt);
    SplashViewModel::applyPlugins(answer);
    (void)SplashViewModel::creditCardPluginInfo();
    (void)SplashViewModel::creditCardPluginLogo();
    for (const FiatMetaBank& bank : SplashViewModel::bankMetaList())
        fuzz::check(bank.isComplete(), "only complete bank accounts are listed");
    // The view model is used through static calls only, so what one input loaded would still be
    // there for the next, and a failure might not repeat from its input alone.
    SplashViewModel::resetLoadedValues();
    return 0;
}
