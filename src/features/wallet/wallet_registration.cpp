/*
 * Connects the wallet to the rest of the app: the scanner route, the wallet service, the dialog
 * owners, the one-time-code resolver and the view models. registerWalletFeature() enters them in
 * the route table, service locator and provider list, largely as factories. The wallet view model
 * is a proxy: createWallet() builds it from the home view model, and updateWalletFromHome() feeds
 * it from home and the home stream. The duster is fed in turn by the wallet's change signal. Home
 * and its stream must be declared before registration, or the wallet is not declared.
 */
#include "features/wallet/wallet_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/i_network_manager.h"
#include "core/providers/provider_proxy.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/splash/view_model/splash_view_model.h"
#include "features/wallet/service/wallet_service.h"
#include "features/wallet/view/dialogs/dust_dialogs.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/balance_performance_view_model.h"
#include "features/wallet/view_model/wallet_duster_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/wallet_owners.h"

namespace mirvex {

namespace {

WalletViewModel* createWallet(HomeViewModel& home)
{
    WalletViewModel::Dependencies deps;
    deps.catalogue = DI::getI<CatalogueStore>();
    deps.account = DI::getI<AccountStore>();
    // The callback holds its own shared pointer to the catalogue, so it does not depend on deps,
    // which is moved away below.
    deps.prices = [catalogue = deps.catalogue] { return ProTradeViewModel::cataloguePrices(catalogue); };
    deps.fiatMeta = [] { return SplashViewModel::fiatPluginMeta(); };
    deps.bankMetaList = [] { return SplashViewModel::bankMetaList(); };
    // Copied out because std::move(deps) gives the dependencies away in the next statement, while
    // the account store is still needed for the reset.
    const std::shared_ptr<AccountStore> account = deps.account;
    // Without a signed-in user the wallet starts from a default response. The view model is also
    // the context of the three home connections below, so Qt removes them with it and their
    // captured raw pointer is not used afterwards.
    auto* vm = new WalletViewModel(home.account().user().value_or(GetUserResponse{}), std::move(deps));
    // A sign-out or another user forgets the last account's balances, addresses and form.
    resetWithAccount(*account, vm, [vm] { vm->setDefault(); });
    // The home shell's links open a wallet sub-screen, for a coin when one is named.
    QObject::connect(&home, &HomeViewModel::walletOperationRequested, vm,
                     [vm](HomeViewModel::WalletOperation operation, const QString& coin) {
                         openWalletOperation(*vm, operation, coin);
                     });
    // The history link leaves the wallet on its overview.
    QObject::connect(&home, &HomeViewModel::walletSelectionResetRequested, vm,
                     [vm](bool notify) { vm->assignDefault(notify); });
    // A desktop top-tab press drops the chosen coin and its form.
    QObject::connect(&home, &HomeViewModel::walletCoinSelectionClearRequested, vm, [vm] { vm->clearCoinSelection(); });
    return vm;
}

} // namespace

void openWalletOperation(WalletViewModel& wallet, HomeViewModel::WalletOperation operation, const QString& coin)
{
    CoinOperationType type = CoinOperationType::balancePerformance;
    // Mapped case by case, so the two enums need not share their numeric values; a value outside
    // these cases keeps the balance performance set above.
    switch (operation) {
    case HomeViewModel::WalletOperation::balancePerformance:
        type = CoinOperationType::balancePerformance;
        break;
    case HomeViewModel::WalletOperation::deposit:
        type = CoinOperationType::deposit;
        break;
    case HomeViewModel::WalletOperation::withdraw:
        type = CoinOperationType::withdraw;
        break;
    case HomeViewModel::WalletOperation::addresses:
        type = CoinOperationType::addresses;
        break;
    }
    // Selecting the coin carries the operation along, so setOperationType() is only the fallback.
    // For withdraw with "BTC", a successful selection ends here; with no coin, or one that cannot
    // be selected, just the operation changes.
    if (coin.isEmpty() || !wallet.selectCoinByCode(coin, static_cast<int>(type)))
        wallet.setOperationType(type);
}

WalletDusterViewModel::WalletInputs dusterInputs(const WalletViewModel& wallet)
{
    return WalletDusterViewModel::WalletInputs{wallet.walletList(), wallet.usdtPrices(), wallet.baseCurrencyPrices(),
                                               ThemeProvider::baseCoinCode(), wallet.coins()};
}

void updateWalletFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, WalletViewModel& wallet)
{
    const auto& state = stream.walletState();
    const std::optional<GetUserResponse>& user = home.account().user();
    // A stream without state or a missing user becomes an empty list, so the wallet is still
    // updated, with nothing in it, rather than left with earlier data.
    wallet.updateWalletData(state ? state->data() : QList<WalletData>{},
                            user ? user->wallet : QList<WalletCurrencyData>{});
    wallet.updateUser(user.value_or(GetUserResponse{}));
}

void registerWalletFeature(ServiceLocator& locator)
{
    // "/scan-qr/book": the address book's wizard opened the scanner, so the code fills that form.
    RouteDefinition scanner{QStringLiteral("/scan-qr"), QStringLiteral("ScanQrScreen"),
                            RouteTable::moduleUrl(QStringLiteral("Wallet/view/ScanQrScreen.qml")), true,
                            [](const QStringList& segments) {
                                // value(0) gives an empty string when the route has no segment,
                                // where at(0) would be out of range: "/scan-qr/book" yields
                                // "book", plain "/scan-qr" an empty target.
                                return QVariantMap{{QStringLiteral("target"), segments.value(0)}};
                            }};
    RouteTable::add(std::move(scanner));
    locator.registerLazySingleton<IWalletService>(
        [] { return std::make_shared<WalletService>(DI::getI<INetworkManager>()); });
    // One object serves both interfaces, so the deposit and review dialogs share the same owner.
    auto owner = std::make_shared<WalletDialogOwner>();
    locator.registerInstance<IDepositWalletOwner>(owner);
    locator.registerInstance<IWithdrawReviewOwner>(owner);

    // The withdrawal code is ours; the other purposes stay with the resolver before us.
    std::shared_ptr<IOtpOwnerResolver> previous = locator.find<IOtpOwnerResolver>();
    // Replacing the resolver needs reassignment switched on; the earlier setting is kept and
    // restored afterwards, so later registrations follow the locator's own rule again.
    const bool reassign = locator.allowsReassignment();
    locator.allowReassignment(true);
    // The previous resolver is fetched before this call and captured. Looked up inside the
    // factory, the same interface would lead back to this registration. It may be null, and other
    // purposes then have no owner.
    locator.registerLazySingleton<IOtpOwnerResolver>(
        [previous] { return std::make_shared<WalletOtpOwnerResolver>(previous); });
    locator.allowReassignment(reassign);

    ProviderList& list = ProviderList::instance();
    // A view model that is already declared is kept, here and for the ones below.
    if (!list.isDeclared<AddressBookViewModel>())
        list.declare<AddressBookViewModel>([] {
            auto* vm = new AddressBookViewModel(AddressBookViewModel::Dependencies{{}, DI::getI<CatalogueStore>()});
            // The reset on an account change is optional: without an account store the view model
            // is still created.
            if (const auto account = DI::safeGetI<AccountStore>())
                resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            return vm;
        });
    if (!list.isDeclared<BalancePerformanceViewModel>())
        list.declare<BalancePerformanceViewModel>([] {
            auto* vm = new BalancePerformanceViewModel({});
            if (const auto account = DI::safeGetI<AccountStore>())
                resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            return vm;
        });
    if (!list.isDeclared<WalletDusterViewModel>())
        list.declare<WalletDusterViewModel>([] {
            auto* duster = new WalletDusterViewModel({});
            duster->setConvertDialog(&DustDialogs::convertDust);
            ProviderList& providers = ProviderList::instance();
            // Checked when the factory runs, not at registration, because the wallet is declared
            // further down.
            if (providers.isDeclared<WalletViewModel>()) {
                WalletViewModel* wallet = providers.get<WalletViewModel>();
                const auto feed = [duster, wallet] { duster->updateWallet(dusterInputs(*wallet)); };
                // The duster is the connection's context, so the feed stops when it is destroyed.
                QObject::connect(wallet, &WalletViewModel::changed, duster, feed);
                // The signal reports only later changes, so without this first call the duster
                // would have no wallet data until the next one.
                feed();
            }
            return duster;
        });
    // Both sources have to be declared by now, as the proxy is built from them. Creation uses only
    // home; the stream's balances arrive through updateWalletFromHome().
    if (!list.isDeclared<WalletViewModel>() && list.isDeclared<HomeViewModel>() &&
        list.isDeclared<HomeStreamViewModel>())
        declareProxy<WalletViewModel, HomeViewModel, HomeStreamViewModel>(
            list, [](HomeViewModel& home, HomeStreamViewModel&) { return createWallet(home); }, &updateWalletFromHome);
}

} // namespace mirvex
