/*
 * Wires quick trade into the registry and the provider list, and links it with the trading view
 * model. Balances flow from the home stream into the quick-trade view model through
 * updateQuickTradeFromHome; a confirmed quote goes from QuickTradeConfirmOwner to
 * ProTradeViewModel, together with the order screen it was placed from. The adapters hold no view
 * model but look it up at each call, so they cope with one that is not provided.
 * registerQuickTradeFeature has to run after both home view models are declared, or the
 * quick-trade entry is left out.
 */
#include "features/quick_trade/quick_trade_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_proxy.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/dialogs/order_dialogs.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/quick_trade/service/quick_trade_service.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"

namespace mirvex {

void updateQuickTradeFromHome(const HomeViewModel&, const HomeStreamViewModel& stream, QuickTradeViewModel& quick)
{
    const auto& wallet = stream.walletState();
    // Without a wallet state an empty list is passed on. Equal records are kept once, in the order
    // they first appear.
    QList<WalletData> balances;
    if (wallet) {
        for (const WalletData& w : wallet->data()) {
            if (!balances.contains(w))
                balances.append(w);
        }
    }
    quick.updateWalletData(balances);
}

QCoro::Task<> QuickTradeHook::afterDialogActions()
{
    if (QuickTradeViewModel* vm = ProviderList::instance().get<QuickTradeViewModel>()) {
        auto clearing = vm->afterDialogActions();
        co_await std::move(clearing);
    }
}

bool QuickTradeOrderScreen::isShown() const
{
    const QuickTradeViewModel* vm = ProviderList::instance().get<QuickTradeViewModel>();
    return vm && vm->isScreenShown();
}

QCoro::Task<bool> QuickTradeOrderScreen::orderFilled(OrderResponseData order)
{
    auto shown = OrderDialogs::orderFilled(std::move(order));
    co_return co_await std::move(shown);
}

QuickTradeConfirmOwner::QuickTradeConfirmOwner(ScreenFactory screen) : m_screen(std::move(screen))
{
    // An empty factory is replaced here, so executeQuote can call m_screen without a check; the
    // default makes a new screen for each execution.
    if (!m_screen)
        m_screen = [] { return std::make_shared<QuickTradeOrderScreen>(); };
}

QuickTradeConfirmData QuickTradeConfirmOwner::confirmData() const
{
    const QuickTradeViewModel* vm = ProviderList::instance().get<QuickTradeViewModel>();
    return vm ? vm->confirmData() : QuickTradeConfirmData{};
}

QCoro::Task<QuickTradeResult> QuickTradeConfirmOwner::executeQuote(QuickTradeExecution execution)
{
    // A QPointer, because the view model may be destroyed while the order is awaited; it then
    // reads as null and the fill check after the wait is skipped.
    QPointer<ProTradeViewModel> pro = ProviderList::instance().get<ProTradeViewModel>();
    if (!pro)
        co_return QuickTradeResult{};
    OrderPopupOptions options;
    options.showErrorDialog = true;
    // Only the exact lower-case text counts as a buy.
    options.isBuyParam = execution.side == QLatin1String("buy");
    options.isQuick = true;
    options.pairCode = execution.pairCode;
    options.pop = true;
    options.price = execution.price;
    options.showDialog = true;
    options.showQuickTrade = true;
    options.size = execution.size;
    options.token = execution.token;
    options.expected = ExpectedFill{execution.pairCode, execution.side, execution.size, execution.value};
    auto pending = pro->createOrderAndPopup(m_screen(), std::move(options));
    const bool done = co_await std::move(pending);
    if (done)
        co_return QuickTradeResult{true, std::nullopt};
    // A used quote that came back otherwise than confirmed is executed all the same: it is reported, not retried.
    if (pro && pro->fillDifference())
        co_return QuickTradeResult{true, pro->fillDifference()};
    co_return QuickTradeResult{};
}

void registerQuickTradeFeature(ServiceLocator& locator)
{
    locator.registerLazySingleton<IQuickTradeService>([] {
        // The account store may be absent, which counts as signed out. The lambda asks it on each
        // quote, so signing in later takes effect without a new service.
        const auto account = DI::safeGetI<AccountStore>();
        return std::make_shared<QuickTradeService>(DI::getI<INetworkManager>(),
                                                   [account] { return account && account->isLoggedIn(); });
    });
    locator.registerInstance<IQuickTradeHook>(std::make_shared<QuickTradeHook>());
    locator.registerInstance<IQuickTradeConfirmOwner>(std::make_shared<QuickTradeConfirmOwner>());

    ProviderList& list = ProviderList::instance();
    // The first check lets this function run again without declaring the view model twice.
    if (!list.isDeclared<QuickTradeViewModel>() && list.isDeclared<HomeViewModel>() &&
        list.isDeclared<HomeStreamViewModel>())
        declareProxy<QuickTradeViewModel, HomeViewModel, HomeStreamViewModel>(
            list,
            [](HomeViewModel&, HomeStreamViewModel&) {
                QuickTradeViewModel::Dependencies deps;
                deps.catalogue = DI::getI<CatalogueStore>();
                const auto account = DI::safeGetI<AccountStore>();
                deps.isLoggedIn = [account] { return account && account->isLoggedIn(); };
                QuickTradeViewModel* vm = QuickTradeViewModel::fromCatalogue(std::move(deps));
                // vm is the connection's context object, so Qt drops the connection when vm is
                // destroyed and the captured pointer is not used after that.
                if (account)
                    QObject::connect(account.get(), &AccountStore::loggedInChanged, vm, [vm] { Q_EMIT vm->changed(); });
                return vm;
            },
            &updateQuickTradeFromHome);
}

} // namespace mirvex
