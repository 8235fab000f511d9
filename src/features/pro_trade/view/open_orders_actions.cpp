/*
 * Carries out the cancels asked for by the open-orders model, with the trading view model looked
 * up afresh for each request. Both requests answer false when that view model is not declared. A
 * true answer tells the caller that the cue is still to be played through playCanceledCue.
 */
#include "features/pro_trade/view/open_orders_actions.h"

#include "core/managers/audio/audio_manager.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/model/audio_switches.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/view/dialogs/order_dialogs.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/pro_trade/view_model/store_trading_state.h"

#include <QPointer>

namespace mirvex {

namespace {

QPointer<ProTradeViewModel> trading()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr;
}

} // namespace

QCoro::Task<bool> AppOpenOrdersActions::cancelOrder(QString orderId)
{
    QPointer<ProTradeViewModel> vm = trading();
    if (!vm)
        co_return false;
    auto pending = vm->cancelOrder(orderId);
    const ResponseModel<OrderResponseData> answer = co_await std::move(pending);
    co_return !answer.error();
}

QCoro::Task<bool> AppOpenOrdersActions::cancelAllOrders(QString pairCode)
{
    QPointer<ProTradeViewModel> vm = trading();
    if (!vm)
        co_return false;
    // The cancel-orders dialog asks, cancels on its confirm and plays the cue itself.
    auto asked = OrderDialogs::cancelOrders(vm, pairCode);
    co_await std::move(asked);
    // False even after a confirmed cancel: the dialog has played the cue, and a true here would
    // make runCancelAll play it again.
    co_return false;
}

void AppOpenOrdersActions::playCanceledCue()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    const auto account = DI::safeGetI<AccountStore>();
    std::optional<Settings> settings;
    // Both stores are needed to read the settings; otherwise the optional stays empty and
    // audioSwitches receives it that way.
    if (catalogue && account)
        settings = StoreTradingState(catalogue, account).userSettings();
    AudioManager::instance().playAudioCue(AudioCuesItem::canceledOrder, audioSwitches(settings));
}

} // namespace mirvex
