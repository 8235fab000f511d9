/*
 * Keeps the list of dust balances, the coins ticked for conversion, and the answers to the
 * estimate and order requests. updateWallet feeds it wallet data, from which the dust list is
 * rebuilt and the selection trimmed. startEstimate and startOrder launch coroutines that send the
 * ticked coins to the wallet service, store the answer and report the outcome by signal; the
 * totals are computed from the stored answers on each read. Both share one running flag, so
 * neither starts while the other is under way.
 */
#include "features/wallet/view_model/wallet_duster_view_model.h"

#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/network/failure_text.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_ticket.h"
#include "features/wallet/service/i_wallet_service.h"

#include <QPointer>
#include <QVariantMap>

namespace mirvex {

namespace {

PriceList asPriceList(const QList<SinglePriceResponse>& prices)
{
    PriceList out;
    out.reserve(prices.size());
    for (const SinglePriceResponse& p : prices)
        out << CoinPrice{p.coin, p.price};
    return out;
}

// The items of an answer's "list", objects only.
QList<json::object> listItems(const std::optional<AnyModel>& answer)
{
    // A missing answer, one without data, or a "list" that is no array gives an empty result, so
    // the totals built on it come out as 0.
    QList<json::object> out;
    if (!answer || !answer->data)
        return out;
    const json::value& list = BaseModel::field(*answer->data, "list");
    if (!list.is_array())
        return out;
    for (const json::value& item : list.get_array())
        if (item.is_object())
            out << item.get_object();
    return out;
}

// A value that yields no number, or a number Decimal cannot take, counts as zero, so one bad field
// does not spoil the rest of a sum.
Decimal exact(const json::value& value)
{
    const std::optional<double> number = BaseModel::getByType<double>(value);
    return number ? Decimal::fromDouble(*number).value_or(Decimal()) : Decimal();
}

} // namespace

WalletDusterViewModel::WalletDusterViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{}

WalletDusterViewModel::~WalletDusterViewModel() = default;

QCoro::Task<> WalletDusterViewModel::initViewModel()
{
    (void)service();
    co_return;
}

// Looks the service up on first use and keeps it. A failed lookup is tried again on the next call,
// and the result can still be null, so callers must check it.
std::shared_ptr<IWalletService> WalletDusterViewModel::service()
{
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IWalletService>();
    return m_deps.service;
}

// Clears the selection without notifying; orderDust emits changed itself after calling this.
void WalletDusterViewModel::setDefault()
{
    m_selected = QStringList{};
}

void WalletDusterViewModel::addDust(const QString& code)
{
    if (m_selected.contains(code))
        return;
    // Only a coin that is listed as dust can be ticked.
    if (!m_dust || !WalletListHelpers::findByCoin(*m_dust, code))
        return;
    QStringList next = m_selected;
    next << code;
    m_selected = std::move(next);
    Q_EMIT changed();
}

void WalletDusterViewModel::removeDust(const QString& code)
{
    if (!m_selected.contains(code))
        return;
    QStringList next = m_selected;
    next.removeAll(code);
    m_selected = std::move(next);
    Q_EMIT changed();
}

// Unchanged inputs return early, so followers are not notified for nothing. Otherwise the dust
// list is rebuilt first and the selection checked against it, with one changed signal at the end,
// when both agree.
void WalletDusterViewModel::updateWallet(WalletInputs inputs)
{
    if (inputs == m_wallet)
        return;
    m_wallet = std::move(inputs);
    std::optional<QList<WalletData>> dust;
    // Dust is worked out only once both price lists have entries. Until then m_dust holds no list
    // at all, which differs from an empty list, meaning that no dust was found.
    const bool loading = !m_wallet.usdtPrices || m_wallet.usdtPrices->isEmpty() || !m_wallet.baseCurrencyPrices ||
                         m_wallet.baseCurrencyPrices->isEmpty();
    if (!loading)
        dust = WalletListHelpers::dustList(m_wallet.balances, asPriceList(*m_wallet.usdtPrices), m_wallet.baseCoin);
    m_dust = std::move(dust);
    // A ticked coin that is no longer dust (converted, grown, or gone) leaves the selection.
    QStringList kept;
    // With A and B ticked and a new dust list holding only B, kept becomes just B. While prices
    // are loading there is no dust list, so nothing is kept and the selection empties.
    for (const QString& code : m_selected)
        if (m_dust && WalletListHelpers::findByCoin(*m_dust, code))
            kept << code;
    if (kept != m_selected)
        m_selected = std::move(kept);
    Q_EMIT changed();
}

QStringList WalletDusterViewModel::assetsToSend() const
{
    QStringList out;
    for (const QString& code : m_selected)
        if (m_dust && WalletListHelpers::findByCoin(*m_dust, code))
            out << code;
    return out;
}

// Null when the base coin is not in the coin list. Use the pointer at once and do not store it:
// the lookup runs on m_wallet.coins, which updateWallet replaces.
const ConstantCoin* WalletDusterViewModel::baseCoin() const
{
    return CoinListHelper::findCoin(m_wallet.coins, m_wallet.baseCoin);
}

QString WalletDusterViewModel::baseCoinCode() const
{
    const ConstantCoin* coin = baseCoin();
    return coin ? coin->code.value_or(QString()).toUpper() : QString();
}

QString WalletDusterViewModel::baseCoinName() const
{
    const ConstantCoin* coin = baseCoin();
    return coin ? ConstantCoinExtension::fullname(*coin, LookupContext::live()).value_or(QString()) : QString();
}

QVariantList WalletDusterViewModel::dustRows() const
{
    QVariantList out;
    if (!m_dust)
        return out;
    const LookupContext context = LookupContext::live();
    for (const WalletData& entry : *m_dust) {
        // A coin missing from the coin list still gets its row, with an empty name and logo,
        // because its code and balance come from the wallet entry.
        const ConstantCoin* coin = CoinListHelper::findCoin(m_wallet.coins, entry.coin);
        out << QVariantMap{
            {QStringLiteral("code"), entry.coin},
            {QStringLiteral("name"),
             coin ? ConstantCoinExtension::fullname(*coin, context).value_or(QString()) : QString()},
            {QStringLiteral("logo"), coin ? coin->logo.value_or(QString()) : QString()},
            {QStringLiteral("amountText"),
             NumberExtensions::toStringAsFixedAndFloored(entry.balance, 15) + QLatin1Char(' ') + entry.coin.toUpper()}};
    }
    return out;
}

QString WalletDusterViewModel::estimatedValueText() const
{
    if (!m_dust)
        return {};
    const std::optional<PriceList> prices = m_wallet.baseCurrencyPrices
                                                ? std::optional<PriceList>(asPriceList(*m_wallet.baseCurrencyPrices))
                                                : std::nullopt;
    // Sums the whole dust list, ticked or not, in Decimal, so that many tiny values add up without
    // the rounding drift of doubles; only the finished sum goes back to double for formatting.
    Decimal sum;
    for (const WalletData& entry : *m_dust)
        sum += Decimal::fromDouble(WalletDataHelpers::findLocalValue(entry, prices)).value_or(Decimal());
    ValueStringOptions options;
    const ConstantCoin* coin = baseCoin();
    options.coinDigit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    return baseCoinCode() + QLatin1Char(' ') + NumberExtensions::valueString(sum.toDouble(), options);
}

double WalletDusterViewModel::estimateTotal() const
{
    Decimal sum;
    for (const json::object& item : listItems(m_estimate))
        sum += exact(BaseModel::field(item, "quoteSize"));
    return sum.toDouble();
}

// Each order item adds price times size: items of 2 × 3 and 0.5 × 4 give 6 + 2 = 8. Before an
// order has been answered the total is 0.
double WalletDusterViewModel::receivedTotal() const
{
    Decimal sum;
    for (const json::object& item : listItems(m_order))
        sum += exact(BaseModel::field(item, "price")) * exact(BaseModel::field(item, "size"));
    return sum.toDouble();
}

QString WalletDusterViewModel::formattedTotalDust(double value) const
{
    const ConstantCoin* coin = baseCoin();
    ValueStringOptions options;
    options.coinDigit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    const QString amount = NumberExtensions::valueString(value, options);
    // Without a known base coin the number stands alone, with no code behind it.
    return coin ? amount + QLatin1Char(' ') + coin->code.value_or(QString()).toUpper() : amount;
}

QString WalletDusterViewModel::estimateTotalText() const
{
    return formattedTotalDust(estimateTotal());
}

QString WalletDusterViewModel::receivedTotalText() const
{
    return formattedTotalDust(receivedTotal());
}

// The result is empty on success and holds a text on failure. An empty text is still a failure,
// one with nothing to show, so callers must test whether there is a value and not whether the text
// is blank.
QCoro::Task<std::optional<QString>> WalletDusterViewModel::estimateDust()
{
    QPointer<WalletDusterViewModel> self(this);
    auto api = service();
    if (!api)
        co_return QStringLiteral("Undetermined Error Message");
    // Taken before the request is sent, so that after the wait it tells whether the account that
    // asked is still the current one.
    const AccountTicket ticket = AccountTicket::current();
    const ResponseModel<AnyModel> answer = co_await api->estimateDust(assetsToSend());
    // The view model may be destroyed during the wait. Members may be touched only after this
    // check, and the calling coroutine needs its own.
    if (!self)
        co_return std::nullopt;
    // For an account that is gone: not a success, and nothing to show the next one.
    if (!ticket.holds())
        co_return QString();
    if (answer.error())
        co_return failureText(answer.error());
    if (answer.data()) {
        m_estimate = *answer.data();
        Q_EMIT changed();
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> WalletDusterViewModel::orderDust()
{
    QPointer<WalletDusterViewModel> self(this);
    auto api = service();
    if (!api)
        co_return QStringLiteral("Undetermined Error Message");
    const AccountTicket ticket = AccountTicket::current();
    const ResponseModel<AnyModel> answer = co_await api->orderDust(assetsToSend());
    if (!self)
        co_return std::nullopt;
    // For an account that is gone: not a success, and nothing to show the next one.
    if (!ticket.holds())
        co_return QString();
    if (answer.error())
        co_return failureText(answer.error());
    if (answer.data()) {
        m_order = *answer.data();
        // The order went through, so the ticks are cleared before changed is emitted and followers
        // see the new order and the empty selection together.
        setDefault();
        Q_EMIT changed();
    }
    co_return std::nullopt;
}

void WalletDusterViewModel::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    Q_EMIT runningChanged();
}

void WalletDusterViewModel::startEstimate()
{
    if (m_running || assetsToSend().isEmpty())
        return;
    // The coroutine runs at once up to its first real wait, so the running flag is already set
    // when this returns and a second click is ignored. Dropping the task does not cancel it.
    auto task = runEstimate();
    Q_UNUSED(task);
}

void WalletDusterViewModel::startOrder()
{
    if (m_running)
        return;
    auto task = runOrder();
    Q_UNUSED(task);
}

QCoro::Task<> WalletDusterViewModel::runEstimate()
{
    QPointer<WalletDusterViewModel> self(this);
    setRunning(true);
    const std::optional<QString> error = co_await estimateDust();
    if (!self)
        co_return;
    // Emitted while the running flag is still set; the flag falls only after the dialog, if one is
    // opened, has finished.
    Q_EMIT estimateFinished(!error);
    // The button stays busy while the conversion dialog is open.
    if (!error && m_convertDialog) {
        auto shown = m_convertDialog(this);
        co_await std::move(shown);
        if (!self)
            co_return;
    }
    setRunning(false);
}

QCoro::Task<> WalletDusterViewModel::runOrder()
{
    QPointer<WalletDusterViewModel> self(this);
    setRunning(true);
    const std::optional<QString> error = co_await orderDust();
    if (!self)
        co_return;
    // Cleared before orderFinished is emitted, so a handler of that signal already finds the view
    // model idle and can start another request.
    setRunning(false);
    Q_EMIT orderFinished(!error);
}

} // namespace mirvex
