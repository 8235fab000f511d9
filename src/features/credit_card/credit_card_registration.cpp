/*
 * Wires the card purchase into the application through the route table, the service locator and
 * the provider list. The service and the web view windows are built on demand by factories, and
 * the view model by a declared factory that gathers its dependencies as values and closures over
 * the account and catalogue stores. The view model thus reaches the stores only through those
 * closures and the signal connections made here. The confirm owner goes the other way and looks
 * the view model up when it is called, so it can be registered before the view model is declared.
 */
#include "features/credit_card/credit_card_registration.h"

#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/navigation/route_table.h"
#include "core/managers/network/i_network_manager.h"
#include "core/managers/web_view/web_view_windows.h"
#include "core/providers/provider_list.h"
#include "features/credit_card/service/credit_card_service.h"
#include "features/credit_card/view/card_purchase_dialogs.h"
#include "features/credit_card/view/i_card_purchase_confirm_owner.h"
#include "features/credit_card/view_model/credit_card_view_model.h"
#include "features/home/constants/home_constants.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_reset.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/splash/view_model/splash_view_model.h"

namespace mirvex {

namespace {

// Holds no state: each answer is fetched anew from the provider list, the environment or the
// splash view model.
class CreditCardConfirmOwner : public ICardPurchaseConfirmOwner
{
public:
    QCoro::Task<> confirmQuote() override
    {
        // A null view model ends the task quietly, so the caller sees a normal completion and no
        // error.
        QPointer<CreditCardViewModel> vm = ProviderList::instance().get<CreditCardViewModel>();
        if (!vm)
            co_return;
        // The task stays in a local, so it lives in this coroutine's frame until the awaited work
        // is over.
        auto confirming = vm->confirmQuote();
        co_await std::move(confirming);
    }
    [[nodiscard]] QString pluginName() const override
    {
        return Env::instance().get(QStringLiteral("CREDIT_CARD_PLUGIN"));
    }
    [[nodiscard]] QString pluginLogo() const override
    {
        return SplashViewModel::creditCardPluginLogo().value_or(QString());
    }
};

// A free function without captures, so its address can serve directly as the view model's
// refreshPrices dependency; without a ProTradeViewModel it finishes at once and refreshes nothing.
QCoro::Task<> refreshCardPrices()
{
    QPointer<ProTradeViewModel> pro = ProviderList::instance().get<ProTradeViewModel>();
    if (!pro)
        co_return;
    auto prices = pro->getPrices();
    co_await std::move(prices);
}

QString creditCardCheckoutPage()
{
    // The second argument is the fallback host. The setting must hold a bare host, since the
    // scheme and the path are added below.
    const QString host =
        Env::instance().get(QStringLiteral("CARD_CHECKOUT_HOST"), QStringLiteral("checkout.simplexcc.com"));
    return QStringLiteral("https://") + host + QStringLiteral("/payments/new");
}

// The host of the fiat pictures: a deployment setting; none without it.
QString creditCardFiatIconHost()
{
    const QString host = Env::instance().get(QStringLiteral("CARD_FIAT_ICON_HOST"));
    return host.isEmpty() ? QString() : QStringLiteral("https://") + host;
}

} // namespace

void registerCreditCardFeature(ServiceLocator& locator)
{
    RouteTable::add({QStringLiteral("/buy-crypto"),
                     QStringLiteral("CreditCardScreen"),
                     RouteTable::moduleUrl(QStringLiteral("CreditCard/view/CreditCardScreen.qml")),
                     true,
                     {}});
    RouteTable::add({QStringLiteral("/checkout"),
                     QStringLiteral("CheckoutScreen"),
                     RouteTable::moduleUrl(QStringLiteral("CreditCard/view/components/CheckoutScreen.qml")),
                     true,
                     {}});
    // The network manager and the edition flag are read when the factory runs, not now, so
    // INetworkManager may be registered after this feature.
    locator.registerLazySingleton<ICreditCardService>([] {
        return std::make_shared<CreditCardService>(DI::getI<INetworkManager>(),
                                                   CreditCardPaths::fromEnvironment(HomeConstants::isParlune()));
    });
    locator.registerInstance<ICardPurchaseConfirmOwner>(std::make_shared<CreditCardConfirmOwner>());
    // An IWebViewWindows registered earlier is kept, so this feature does not replace it.
    if (!locator.isRegistered<IWebViewWindows>())
        locator.registerLazySingleton<IWebViewWindows>([] { return std::make_shared<WebViewWindows>(); });

    ProviderList& list = ProviderList::instance();
    // A repeated call leaves the factory already declared in place. The steps above come before
    // this test and run again.
    if (list.isDeclared<CreditCardViewModel>())
        return;
    list.declare<CreditCardViewModel>([] {
        CreditCardViewModel::Dependencies deps;
        deps.service = DI::getI<ICreditCardService>();
        // The same flag chose the service's paths above; the two must agree, or the view model
        // would expect another provider's answers.
        deps.banxa = HomeConstants::isParlune();
        // Either store may be absent, which is why the closures below test their captured handle
        // before using it.
        const auto account = DI::safeGetI<AccountStore>();
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        deps.isLoggedIn = [account] { return account && account->isLoggedIn(); };
        // A user with id 42 gives "42"; a missing store, user or id gives an empty string.
        deps.userKey = [account] {
            return account && account->user() && account->user()->id ? QString::number(*account->user()->id)
                                                                     : QString();
        };
        deps.catalogueCoins = [catalogue] {
            QStringList codes;
            if (catalogue) {
                // A coin without a code adds an empty string, so the list has one entry per coin.
                for (const ConstantCoin& coin : catalogue->coins())
                    codes << coin.code.value_or(QString());
            }
            return codes;
        };
        deps.coinLogo = [catalogue](const QString& code) {
            const ConstantCoin* coin = catalogue ? CoinListHelper::findCoin(catalogue->coins(), code) : nullptr;
            return coin ? coin->logo.value_or(QString()) : QString();
        };
        // An unknown coin gives nullopt, not 0, so the caller can tell a missing digit count from
        // a real one.
        deps.coinDigit = [catalogue](const QString& code) -> std::optional<int> {
            const ConstantCoin* coin = catalogue ? CoinListHelper::findCoin(catalogue->coins(), code) : nullptr;
            return coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
        };
        deps.fiatIconHost = creditCardFiatIconHost();
        deps.refreshPrices = &refreshCardPrices;
        deps.windows = DI::safeGetI<IWebViewWindows>();
        deps.checkoutPageUrl = creditCardCheckoutPage();
        // The name is read once, as the view model is built, while the logo is a closure asked at
        // each use.
        deps.pluginName = Env::instance().get(QStringLiteral("CREDIT_CARD_PLUGIN"));
        deps.pluginLogo = [] { return SplashViewModel::creditCardPluginLogo().value_or(QString()); };
        deps.confirmDisclaimer = &CardPurchaseDialogs::confirmBuyCrypto;
        // The dependencies are moved away here, so nothing below may read deps. With vm as the
        // context object, Qt drops the connections when vm is destroyed, and the captured raw
        // pointer is not used after that.
        auto* vm = new CreditCardViewModel(std::move(deps));
        // The currencies follow the catalogue and the signed-in user while the page shows.
        if (catalogue)
            QObject::connect(catalogue.get(), &CatalogueStore::constantsChanged, vm,
                             [vm] { vm->maybeLoadCurrencies(); });
        if (account) {
            // Signing in and a change of user both lead to maybeLoadCurrencies, so a step that
            // raises both signals calls it twice.
            resetWithAccount(*account, vm, [vm] { vm->resetAccount(); });
            QObject::connect(account.get(), &AccountStore::loggedInChanged, vm, [vm] { vm->maybeLoadCurrencies(); });
            QObject::connect(account.get(), &AccountStore::userChanged, vm, [vm] { vm->maybeLoadCurrencies(); });
        }
        return vm;
    });
}

} // namespace mirvex
