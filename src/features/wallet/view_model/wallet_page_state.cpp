/*
 * Turns the state of a wallet view model into texts and flags that the wallet page can bind to,
 * and turns the page's actions into calls on that view model or on the home shell. The coin and
 * balance getters keep no copy: they read the followed view model afresh, and one shared changed
 * signal makes QML read them again. They work on pointers into that view model's own state, so a
 * null pointer stands for "no coin" and ends in an empty text, false or zero. Actions check the
 * coin's permissions first, then hand over the coin and its balance entry; routeSource then maps
 * the resulting operation to a QML file.
 */
#include "features/wallet/view_model/wallet_page_state.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/wallet_panel_model.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

WalletPageState::WalletPageState(QObject* parent) : QObject(parent)
{
    ProviderList& list = ProviderList::instance();
    // Without a declared wallet view model the page state still builds; it follows null and its
    // coin getters answer empty.
    follow(list.isDeclared<WalletViewModel>() ? list.get<WalletViewModel>() : nullptr);
}

WalletPageState::WalletPageState(WalletViewModel* wallet, QObject* parent) : QObject(parent)
{
    follow(wallet);
}

void WalletPageState::follow(WalletViewModel* wallet)
{
    // The guarded pointer turns null when the view model is destroyed, which is why the methods
    // below test it on each use.
    m_wallet = wallet;
    if (wallet)
        connect(wallet, &WalletViewModel::changed, this, &WalletPageState::changed);
    // Names and digits come from the catalogue, so a change there must reach QML even when the
    // wallet itself has nothing new to tell. The connection does not keep the store alive.
    if (const auto catalogue = DI::safeGetI<CatalogueStore>())
        connect(catalogue.get(), &CatalogueStore::constantsChanged, this, &WalletPageState::changed);
}

const ConstantCoin* WalletPageState::selected() const
{
    // The pointer leads into the view model's optional, so it must not be kept past a change of
    // selection; openSelectedTransfer copies the coin for that reason.
    return m_wallet && m_wallet->selectedCoin() ? &*m_wallet->selectedCoin() : nullptr;
}

const ConstantCoin* WalletPageState::header() const
{
    return m_wallet && m_wallet->headerCoin() ? &*m_wallet->headerCoin() : nullptr;
}

double WalletPageState::totalOf(const QString& code) const
{
    if (!m_wallet)
        return 0;
    // A coin without a balance entry counts as zero, so callers need not tell "none held" from
    // "not listed".
    const WalletData* entry = WalletListHelpers::findByCoin(m_wallet->walletList(), code);
    return entry ? entry->balance : 0;
}

QString WalletPageState::amountText(const ConstantCoin& coin, double amount) const
{
    ValueStringOptions options;
    // The number of decimals belongs to the coin, so the same amount can read differently for two
    // coins.
    options.coinDigit = ConstantCoinExtension::digit(coin);
    return NumberExtensions::valueString(amount, options);
}

bool WalletPageState::selectedIsFiat() const
{
    return ConstantCoinExtension::isFiat(selected());
}

QString WalletPageState::selectedCode() const
{
    return selected() ? selected()->code.value_or(QString()) : QString();
}

QString WalletPageState::selectedName() const
{
    return selected() ? ConstantCoinExtension::fullname(*selected(), LookupContext::live()).value_or(QString())
                      : QString();
}

QString WalletPageState::selectedLogo() const
{
    return selected() ? selected()->logo.value_or(QString()) : QString();
}

QString WalletPageState::selectedTotalText() const
{
    const ConstantCoin* coin = selected();
    if (!coin)
        return {};
    // The entry the sub-screen was opened with, else the live one.
    const double total = m_wallet->selectedWalletData() ? m_wallet->selectedWalletData()->balance
                                                        : totalOf(coin->code.value_or(QString()));
    return amountText(*coin, total);
}

bool WalletPageState::selectedAllowDeposit() const
{
    return selected() && selected()->allowDeposit.value_or(false);
}

bool WalletPageState::selectedAllowWithdraw() const
{
    return selected() && selected()->allowWithdrawal.value_or(false);
}

bool WalletPageState::headerReady() const
{
    return header() != nullptr;
}

QString WalletPageState::headerCode() const
{
    return header() ? header()->code.value_or(QString()) : QString();
}

QString WalletPageState::headerName() const
{
    return header() ? ConstantCoinExtension::fullname(*header(), LookupContext::live()).value_or(QString()) : QString();
}

QString WalletPageState::headerLogo() const
{
    return header() ? header()->logo.value_or(QString()) : QString();
}

QString WalletPageState::headerBalanceText() const
{
    const ConstantCoin* coin = header();
    if (!coin)
        return {};
    const QString code = coin->code.value_or(QString());
    // The code is shown in capitals whatever the catalogue's spelling: "btc" gives a text ending
    // in " BTC".
    return amountText(*coin, totalOf(code)) + QLatin1Char(' ') + code.toUpper();
}

QString WalletPageState::headerNativeText() const
{
    const ConstantCoin* coin = header();
    if (!coin || !m_wallet)
        return {};
    const QString native = ThemeProvider::formattedNativeCur();
    const QString code = coin->code.value_or(QString());
    // For the native currency itself the converted value would only repeat headerBalanceText, so
    // the line stays empty. Case is ignored: "usd" and "USD" are the same currency here.
    if (code.compare(native, Qt::CaseInsensitive) == 0)
        return {};
    const WalletData* entry = WalletListHelpers::findByCoin(m_wallet->walletList(), code);
    // The list helper is reused for one coin by giving it a list of one entry, or an empty list
    // when the coin has no entry.
    const QList<SinglePriceResponse> values = ProTradeWalletHelpers::calculatePrices(
        entry ? QList<WalletData>{*entry} : QList<WalletData>{}, m_wallet->coinPrices());
    // No result, for instance for a coin that is not held, reads as a value of 0 rather than an
    // empty text.
    const double value = values.isEmpty() ? 0 : values.first().price;
    const ConstantCoin* nativeCoin = CoinListHelper::findCoin(m_wallet->coins(), native);
    ValueStringOptions options;
    // The value is in the native currency, so that coin's digits apply and not those of the header
    // coin.
    options.coinDigit = nativeCoin ? ConstantCoinExtension::digit(*nativeCoin) : std::nullopt;
    return NumberExtensions::valueString(value, options) + QLatin1Char(' ') + native.toUpper();
}

bool WalletPageState::headerAllowDeposit() const
{
    return header() && header()->allowDeposit.value_or(false);
}

bool WalletPageState::headerAllowWithdraw() const
{
    return header() && header()->allowWithdrawal.value_or(false);
}

bool WalletPageState::canGoBack() const
{
    // Both the first coin (0) and a header coin no longer in the catalogue (-1) refuse the step
    // back.
    return m_wallet && m_wallet->selectorCoinIndex() > 0;
}

bool WalletPageState::canGoForward() const
{
    // With three coins, indexes 0 and 1 may go forward and 2 may not. An index of -1 passes as
    // well, and assignNeighborCoin then starts at the first coin.
    return m_wallet && header() && m_wallet->selectorCoinIndex() < m_wallet->coins().size() - 1;
}

std::optional<std::pair<QString, QString>>
WalletPageState::findPriceAndCurrency(const QList<WalletData>& balances,
                                      const std::optional<QList<SinglePriceResponse>>& prices,
                                      const QList<ConstantCoin>& coins, const QString& native)
{
    // Missing and empty price lists are treated alike: no total is given, rather than a misleading
    // zero.
    if (!prices || prices->isEmpty())
        return std::nullopt;
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, native);
    const double total = PriceListHelpers::total(ProTradeWalletHelpers::calculatePrices(balances, prices));
    ValueStringOptions options;
    options.coinDigit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    // The native code is returned as it was passed, even when the catalogue has no such coin; only
    // the digits are then left unset.
    return std::make_pair(native, NumberExtensions::valueString(total, options));
}

QString WalletPageState::nativeCurrency()
{
    return ThemeProvider::formattedNativeCur();
}

QString WalletPageState::totalText() const
{
    if (!m_wallet)
        return {};
    const auto found = findPriceAndCurrency(m_wallet->walletList(), m_wallet->coinPrices(), m_wallet->coins(),
                                            ThemeProvider::formattedNativeCur());
    // The pair holds the code first and the amount second, while the text shows them the other way
    // round.
    return found ? QStringLiteral("≈ ") + found->second + QLatin1Char(' ') + found->first : QString();
}

void WalletPageState::openTransfer(const ConstantCoin* coin, int operation)
{
    if (!coin || !m_wallet)
        return;
    const bool deposit = operation == static_cast<int>(CoinOperationType::deposit);
    // An absent permission counts as a refusal. Any operation other than deposit is checked
    // against, and opened as, a withdrawal.
    if (deposit ? !coin->allowDeposit.value_or(false) : !coin->allowWithdrawal.value_or(false))
        return;
    const QString code = coin->code.value_or(QString());
    const WalletData* entry = WalletListHelpers::findByCoin(m_wallet->walletList(), code);
    // The coin may point into the view model, whose state selectCoin rewrites, so the call works
    // on a copy.
    const ConstantCoin copy = *coin;
    // A coin never held still gets an entry with its code and zeros, so the sub-screen has
    // something to show and selectCoin skips its own lookup.
    m_wallet->selectCoin(copy, deposit ? CoinOperationType::deposit : CoinOperationType::withdraw,
                         entry ? *entry : WalletData{code, 0, 0});
}

void WalletPageState::openHeaderTransfer(int operation)
{
    openTransfer(header(), operation);
}

void WalletPageState::openSelectedTransfer(int operation)
{
    if (!m_wallet || !selected())
        return;
    const ConstantCoin* coin = selected();
    if (operation == static_cast<int>(CoinOperationType::deposit) ? !coin->allowDeposit.value_or(false)
                                                                  : !coin->allowWithdrawal.value_or(false))
        return;
    // The detail page's own entry goes with it.
    const std::optional<WalletData> entry = m_wallet->selectedWalletData();
    const ConstantCoin copy = *coin;
    // The entry may be none; selectCoin then looks for one by the coin's code.
    m_wallet->selectCoin(copy, static_cast<CoinOperationType>(operation), entry);
}

void WalletPageState::backToWallet()
{
    if (m_wallet)
        m_wallet->assignDefault(true);
}

void WalletPageState::openHistory(bool desktop, int tab)
{
    ProviderList& list = ProviderList::instance();
    if (!list.isDeclared<HomeViewModel>())
        return;
    // The tab first: the page that comes loads the tab it opens on. Asked of the history itself, which may not
    // exist yet to hear the home's request.
    if (list.isDeclared<HistoryViewModel>())
        list.get<HistoryViewModel>()->openOnTab(tab);
    list.get<HomeViewModel>()->openHistory(desktop);
}

QString WalletPageState::dayText(const QDateTime& day)
{
    // The conversion comes before formatting because it can move the date: 23:30 UTC on January 4
    // is January 5 for a user at UTC+2.
    return dMMMY(day.toLocalTime());
}

bool WalletPageState::isOverview(int operation)
{
    // These are the operations with a screen of their own, and they must match the cases in
    // routeSource. One listed here but not there would yield the bare folder path; one listed only
    // there would never be reached.
    switch (operation) {
    case static_cast<int>(CoinOperationType::walletDuster):
    case static_cast<int>(CoinOperationType::balancePerformance):
    case static_cast<int>(CoinOperationType::deposit):
    case static_cast<int>(CoinOperationType::withdraw):
    case static_cast<int>(CoinOperationType::addresses):
    case static_cast<int>(CoinOperationType::currencyDetail):
        return false;
    default:
        return true;
    }
}

QString WalletPageState::routeSource(int operation, bool mobile) const
{
    const QString base = QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/");
    if (isOverview(operation))
        return base +
               (mobile ? QStringLiteral("WalletOverviewMobile.qml") : QStringLiteral("WalletOverviewDesktop.qml"));
    QString file;
    switch (operation) {
    case static_cast<int>(CoinOperationType::walletDuster):
        file = QStringLiteral("WalletDusterScreen.qml");
        break;
    case static_cast<int>(CoinOperationType::balancePerformance):
        file = QStringLiteral("BalancePerformanceScreen.qml");
        break;
    case static_cast<int>(CoinOperationType::deposit):
        // Fiat coins and crypto coins have separate screens for the same operation, so the result
        // also depends on the selected coin, not on the arguments alone.
        file = selectedIsFiat() ? QStringLiteral("ReceiveCoinScreen.qml") : QStringLiteral("DepositCoinScreen.qml");
        break;
    case static_cast<int>(CoinOperationType::withdraw):
        file = selectedIsFiat() ? QStringLiteral("SendCoinScreen.qml") : QStringLiteral("WithdrawCoinScreen.qml");
        break;
    case static_cast<int>(CoinOperationType::addresses):
        file = QStringLiteral("AddressesScreen.qml");
        break;
    case static_cast<int>(CoinOperationType::currencyDetail):
        file = QStringLiteral("CurrencyDetailScreen.qml");
        break;
    default:
        break;
    }
    return base + file;
}

void WalletPageState::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>())
        (void)help->helpDialog();
}

void WalletPageState::openWallet(bool desktop)
{
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeViewModel>())
        list.get<HomeViewModel>()->openWallet(desktop);
}

void WalletPageState::openOperation(int operation)
{
    // Values outside the range, -1 included, are ignored here, whereas setOperationTypeValue on
    // the view model takes them as a request to clear the operation.
    if (!m_wallet || operation < 0 || operation > static_cast<int>(CoinOperationType::addresses))
        return;
    m_wallet->setOperationType(static_cast<CoinOperationType>(operation));
}

} // namespace mirvex
