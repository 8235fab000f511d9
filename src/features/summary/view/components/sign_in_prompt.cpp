/*
 * Resets the home and trading view models, then moves navigation to the requested page. A view
 * model whose provider is not declared is skipped, and without a navigation manager the resets
 * still happen but no page changes.
 */
#include "features/summary/view/components/sign_in_prompt.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

namespace mirvex {

void SignInPrompt::signUpLoginAction(const ScreenConfig& route)
{
    ProviderList& list = ProviderList::instance();
    if (auto* home = list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr)
        home->setDefault();
    if (auto* trading = list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr)
        trading->setDefault();
    if (const auto navigation = DI::safeGetI<INavigationManager>())
        navigation->popUntil(route);
}

} // namespace mirvex
