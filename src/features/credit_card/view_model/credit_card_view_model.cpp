/*
 * Drives the card purchase page: it loads the currencies, quotes the typed amount, checks it
 * against the payment method's limits, confirms the quote and opens the checkout window. A change
 * of coin, fiat or amount cancels the running quote and starts a new one, whose answers are kept
 * in members that the getters read. The banxa flag picks between two providers with different
 * requests, prices and checkouts. After each wait the coroutines check that the view model, and
 * the token or account ticket they started with, still stand before they write anything.
 */
#include "features/credit_card/view_model/credit_card_view_model.h"

#include "core/helpers/list_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/network/failure_text.h"
#include "core/managers/web_view/i_web_view_windows.h"
#include "features/credit_card/service/i_credit_card_service.h"
#include "features/home/store/account_ticket.h"
#include "product/constants/icon_keys.h"

#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

Q_LOGGING_CATEGORY(lcCardPurchaseVm, "mirvex.card_purchase.view_model")

namespace mirvex {

namespace {

// A typed amount as a number; unreadable text counts as 0.
double cardAmount(const QString& text)
{
    const std::optional<Decimal> d = Decimal::parse(text.trimmed());
    return d ? d->toDouble() : 0.0;
}

// Unlike cardAmount, text that is missing or unreadable gives nullopt, not 0, so callers can put
// an open bound in its place.
std::optional<double> cardLimitValue(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const std::optional<Decimal> d = Decimal::parse(text->trimmed());
    if (!d)
        return std::nullopt;
    return d->toDouble();
}

// Compares as Decimals, and falls back to the plain doubles when either value has no Decimal form.
bool cardLess(double a, double b)
{
    const auto da = Decimal::fromDouble(a);
    const auto db = Decimal::fromDouble(b);
    if (!da || !db)
        return a < b;
    return *da < *db;
}

// A JSON string literal, also safe where a script engine ends lines at U+2028 and U+2029.
QString scriptLiteral(const std::optional<QString>& value)
{
    if (!value)
        return QStringLiteral("null");
    // JSON serialising adds the quotes and escapes quotes and backslashes inside the value, so the
    // text cannot end the literal early.
    QString out = QString::fromStdString(json::serialize(json::value(json::string(value->toStdString()))));
    out.replace(QChar(0x2028), QStringLiteral("\\u2028"));
    out.replace(QChar(0x2029), QStringLiteral("\\u2029"));
    return out;
}

} // namespace

CreditCardViewModel::CreditCardViewModel(Dependencies deps, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(deps))
{}

// A quote still in flight is told to stop; its coroutine then finds its QPointer null and leaves
// without touching members.
CreditCardViewModel::~CreditCardViewModel()
{
    if (m_quoteToken)
        m_quoteToken->cancel();
}

void CreditCardViewModel::notify()
{
    Q_EMIT changed();
}

QStringList CreditCardViewModel::fiatCodes() const
{
    return toUpperCase(m_currencies.fiat);
}

QStringList CreditCardViewModel::coinCodes() const
{
    return toUpperCase(m_currencies.coins);
}

QStringList CreditCardViewModel::fiatIcons() const
{
    QStringList out;
    for (const QString& code : m_currencies.fiat) {
        const QString lower = code.toLower();
        // With a host set, "USD" gives the host followed by "/assets/fiats/usd-usd.svg". Without
        // one an empty string is still added, so the list stays in step with fiatCodes.
        out << (m_deps.fiatIconHost.isEmpty() ? QString()
                                              : m_deps.fiatIconHost + QStringLiteral("/assets/fiats/") + lower +
                                                    QLatin1Char('-') + lower + QStringLiteral(".svg"));
    }
    return out;
}

QStringList CreditCardViewModel::coinIcons() const
{
    QStringList out;
    for (const QString& code : m_currencies.coins) {
        const QString logo = m_deps.coinLogo ? m_deps.coinLogo(code) : QString();
        // One entry per coin, with or without a logo, because selectedCoinIcon uses a position in
        // coinCodes as the index here.
        out << IconKeys::coinIcon(code, logo.isEmpty() ? std::nullopt : std::optional<QString>(logo));
    }
    return out;
}

QString CreditCardViewModel::selectedFiatIcon() const
{
    // indexOf gives -1 for a code that is not listed; max turns this into 0, the first icon, and
    // value() returns an empty string when the list is empty.
    const qsizetype at = fiatCodes().indexOf(selectedFiatText());
    return fiatIcons().value(std::max<qsizetype>(0, at));
}

QString CreditCardViewModel::selectedCoinIcon() const
{
    const qsizetype at = coinCodes().indexOf(selectedCoinText());
    return coinIcons().value(std::max<qsizetype>(0, at));
}

void CreditCardViewModel::initView()
{
    m_viewShown = true;
    maybeLoadCurrencies();
}

void CreditCardViewModel::deactivateView()
{
    // This only keeps new loads from starting; one already under way still stores its lists.
    m_viewShown = false;
}

// May be called as often as wished: it starts a load only when the view is shown, no load is
// running, a user is signed in and the coin catalogue is filled.
void CreditCardViewModel::maybeLoadCurrencies()
{
    if (!m_viewShown || m_loadingCurrencies)
        return;
    // A guest's request would sign the user out: the currencies need a session.
    if (!m_deps.isLoggedIn || !m_deps.isLoggedIn())
        return;
    if (!m_deps.catalogueCoins || m_deps.catalogueCoins().isEmpty())
        return;
    const QString user = m_deps.userKey ? m_deps.userKey() : QString();
    // Lists loaded for this same user are kept. Empty lists, as a failed load leaves them, are
    // asked for again, and so are lists that belong to another user key.
    const bool empty = m_currencies.coins.isEmpty() && m_currencies.fiat.isEmpty();
    if (!empty && m_currenciesUser == user)
        return;
    // A QCoro task starts at once and runs on after its Task object is gone, so the result can be
    // dropped here.
    auto loading = loadCurrencies();
    Q_UNUSED(loading);
}

QCoro::Task<> CreditCardViewModel::loadCurrencies()
{
    const QPointer<CreditCardViewModel> self(this);
    if (!m_deps.service)
        co_return;
    m_loadingCurrencies = true;
    // The user key is read before the wait, so the lists are marked with the user who asked for
    // them.
    const QString user = m_deps.userKey ? m_deps.userKey() : QString();
    auto service = m_deps.service;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->getSimplexCurrencies();
    const ResponseModel<GetSimplexCurrencies> res = co_await std::move(pending);
    // An answer for an earlier account leaves m_loadingCurrencies alone, since by then the flag
    // may stand for the next account's load; resetAccount has its own line to clear it.
    if (!self || !ticket.holds())
        co_return;
    m_loadingCurrencies = false;
    // A failed request counts as an empty answer: lists and selection are emptied, and the next
    // maybeLoadCurrencies tries again.
    const GetSimplexCurrencies answer = res.data().value_or(GetSimplexCurrencies{});
    const QStringList catalogue = m_deps.catalogueCoins ? m_deps.catalogueCoins() : QStringList{};
    QStringList coins;
    // Only coins that the app's own catalogue also has are offered. If the answer holds BTC and
    // XYZ and the catalogue lacks XYZ, BTC alone stays.
    for (const QString& code : answer.coins) {
        if (containsIgnoreCase(catalogue, code))
            coins << code;
    }
    coins = ListHelpers::placeFirstSort(coins, QStringLiteral("BTC"));
    const QStringList fiat = ListHelpers::placeFirstSort(answer.fiat, QStringLiteral("USD"));
    m_currencies = answer.copyWith(coins, fiat);
    // The first entry after sorting becomes the selection, in upper case like the codes from
    // coinCodes and fiatCodes.
    m_selectedCoin = coins.isEmpty() ? QString() : coins.first().toUpper();
    m_selectedFiat = fiat.isEmpty() ? QString() : fiat.first().toUpper();
    m_currenciesUser = user;
    notify();
}

// Returns false, and asks for no new quote, when the coin is already the selected one.
bool CreditCardViewModel::selectCoin(const QString& code)
{
    if (m_selectedCoin == code)
        return false;
    m_selectedCoin = code;
    notify();
    reloadGetValue();
    return true;
}

bool CreditCardViewModel::selectFiat(const QString& code)
{
    if (m_selectedFiat == code)
        return false;
    m_selectedFiat = code;
    notify();
    reloadGetValue();
    return true;
}

void CreditCardViewModel::selectPaymentAt(int index)
{
    // The index counts rows of paymentMethodList. It is checked because a new quote run drops the
    // market pair, and with it the rows.
    if (!m_marketPair || index < 0 || index >= m_marketPair->paymentMethods.size())
        return;
    setSelectedPayment(m_marketPair->paymentMethods.at(index));
}

// The id alone decides whether the choice is new. No quote is requested, since selectedPrice reads
// the price of the new method from the quote already held.
void CreditCardViewModel::setSelectedPayment(const PaymentMethod& method)
{
    if (m_selectedPayment && m_selectedPayment->id == method.id)
        return;
    m_selectedPayment = method;
    notify();
}

void CreditCardViewModel::setFetching(bool isFetching, const std::optional<QString>& errorMessage)
{
    m_isFetching = isFetching;
    // An error is never held while fetching, and an empty text counts as no error, so isValid can
    // treat a set m_errorMessage as a real failure.
    m_errorMessage = (isFetching || !errorMessage || errorMessage->isEmpty()) ? std::nullopt : errorMessage;
    notify();
}

void CreditCardViewModel::setAmountText(const QString& text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    notify();
    reloadGetValue();
}

// Each run gets its own token and the previous one is cancelled first, so only the latest run may
// write its result. Typing "5" and then "50" cancels the run for 5, and whatever it still receives
// is dropped.
void CreditCardViewModel::reloadGetValue()
{
    setFetching();
    if (m_quoteToken)
        m_quoteToken->cancel();
    m_quoteToken = makeCancelToken();
    auto run = runQuote(m_quoteToken, m_amountText);
    Q_UNUSED(run);
}

// The token and the text are taken by value, so they live in the coroutine frame while
// m_quoteToken and m_amountText move on.
QCoro::Task<> CreditCardViewModel::runQuote(CancelTokenPtr token, QString amountText)
{
    const QPointer<CreditCardViewModel> self(this);
    const AccountTicket ticket = AccountTicket::current();
    auto finding = findCoinValue(token, amountText);
    const std::optional<QString> result = co_await std::move(finding);
    // A cancelled run must not call setFetching(false), as a newer run is still fetching.
    if (!self || token->isCancelled() || !ticket.holds())
        co_return;
    setFetching(false, result);
    // Validated again only now, because the limits come with the market pair that this run has
    // just fetched.
    validateAmount(m_amountText);
    Q_EMIT quoteRunEnded();
}

// Returns the error text to show, or nullopt when there is none. A cancelled run also returns
// nullopt, which runQuote ignores after its own check of the token.
QCoro::Task<std::optional<QString>> CreditCardViewModel::findCoinValue(CancelTokenPtr cancelToken, QString amountText)
{
    const QPointer<CreditCardViewModel> self(this);
    // Dropped at the start so that the limits of the previous pair are not applied while the new
    // ones are on their way.
    m_marketPair.reset();
    m_errorMessage.reset();
    if (!m_selectedCoin || !m_selectedFiat)
        co_return noCoin;
    m_parsedAmount = cardAmount(amountText);
    // Empty, unreadable and zero amounts end here without a request; validateAmount then supplies
    // the "required" message.
    if (*m_parsedAmount == 0)
        co_return std::nullopt;
    m_amountError.reset();

    SimplexQuoteRequest request;
    request.digitalCurrency = *m_selectedCoin;
    request.fiatCurrency = *m_selectedFiat;
    // The requested currency is the fiat one, so the amount is the money to spend: 100 with USD
    // and BTC asks how much BTC 100 USD buys.
    request.requestedCurrency = *m_selectedFiat;
    request.requestedAmount = *m_parsedAmount;
    request.upperCaseCodes = m_deps.banxa;
    auto service = m_deps.service;
    if (!service)
        co_return noCoin;

    if (m_deps.banxa) {
        // The estimate is started before the price refresh is awaited, so the two run side by side
        // and not one after the other.
        auto estimate = service->estimateBanxa(request, cancelToken);
        if (m_deps.refreshPrices) {
            auto prices = m_deps.refreshPrices();
            co_await std::move(prices);
            if (!self || cancelToken->isCancelled())
                co_return std::nullopt;
        }
        const QString fiat = *m_selectedFiat;
        const QString coin = *m_selectedCoin;
        // Fiat goes first, so USD and BTC are sent as "usd_btc". This call takes no token, so a
        // cancelled run drops the answer by the check after the wait.
        auto pair = service->getMarketPair(fiat, coin);
        const ResponseModel<BanxaQuoteResponse> quote = co_await std::move(estimate);
        if (!self || cancelToken->isCancelled())
            co_return std::nullopt;
        const ResponseModel<GetMarketPairResponse> market = co_await std::move(pair);
        if (!self || cancelToken->isCancelled())
            co_return std::nullopt;
        // A failed estimate keeps the earlier one, while the market pair below is replaced even by
        // nothing.
        if (quote.data())
            m_banxaQuote = quote.data();
        m_marketPair = market.data();
        // Each successful run selects the last method again, replacing an earlier choice. With
        // three methods that is index 2, and selectedPrice then reads the third price.
        if (m_marketPair && !m_marketPair->paymentMethods.isEmpty())
            m_selectedPayment = m_marketPair->paymentMethods.last();
        // When both calls fail, the quote's error is the one shown.
        if (quote.error())
            co_return failureText(quote.error());
        if (market.error())
            co_return failureText(market.error());
        co_return std::nullopt;
    }

    // Started before the price refresh here too, so that the two overlap.
    auto quoting = service->getSimplexQuote(request, cancelToken);
    if (m_deps.refreshPrices) {
        auto prices = m_deps.refreshPrices();
        co_await std::move(prices);
        if (!self || cancelToken->isCancelled())
            co_return std::nullopt;
    }
    const ResponseModel<GetSimplexQuote> quote = co_await std::move(quoting);
    if (!self || cancelToken->isCancelled())
        co_return std::nullopt;
    // A failed quote keeps the one held from before.
    if (quote.data())
        m_simplexQuote = quote.data();
    if (quote.error())
        co_return failureText(quote.error());
    co_return std::nullopt;
}

// Finds the selected method by id. 0 stands for the first row as well as for "none found", so
// callers check for an empty list themselves.
int CreditCardViewModel::selectedPaymentIndex() const
{
    if (!m_marketPair || !m_selectedPayment)
        return 0;
    const auto& methods = m_marketPair->paymentMethods;
    for (int i = 0; i < methods.size(); ++i) {
        if (methods.at(i).id == m_selectedPayment->id)
            return i;
    }
    return 0;
}

std::optional<TransactionLimit> CreditCardViewModel::transactionLimit() const
{
    if (!m_marketPair || m_marketPair->paymentMethods.isEmpty())
        return std::nullopt;
    // at() stays in range: the list is not empty, and the index is either a row that was found or
    // 0.
    const PaymentMethod& method = m_marketPair->paymentMethods.at(selectedPaymentIndex());
    if (method.transactionLimits.isEmpty())
        return std::nullopt;
    return method.transactionLimits.first();
}

// Prices carry no check of their method here: they are matched to the market pair's methods by
// position. The size test covers a shorter price list, so index 2 with two prices gives nullopt.
std::optional<PriceInfo> CreditCardViewModel::selectedPrice() const
{
    if (!m_banxaQuote || m_banxaQuote->prices.isEmpty())
        return std::nullopt;
    const int index = selectedPaymentIndex();
    if (index >= m_banxaQuote->prices.size())
        return std::nullopt;
    return m_banxaQuote->prices.at(index);
}

// With banxa set, a missing price gives an empty string; otherwise a missing quote gives nullopt.
std::optional<QString> CreditCardViewModel::quoteEstimateValue() const
{
    if (m_deps.banxa) {
        const std::optional<PriceInfo> price = selectedPrice();
        if (!price || !price->coinAmount)
            return QString();
        return coinAmountText(*price->coinAmount);
    }
    if (!m_simplexQuote || !m_simplexQuote->digitalMoney.amount)
        return std::nullopt;
    return coinAmountText(*m_simplexQuote->digitalMoney.amount);
}

// Cuts the amount down to the coin's digits, never up, so the user is not shown more than the
// quote. With 8 digits 0.123456789 becomes "0.12345678", 0.5 is written "0.50000000" and then
// trimmed to "0.5", and 0.000000004 becomes "0".
QString CreditCardViewModel::coinAmountText(double amount) const
{
    const std::optional<Decimal> exact = Decimal::fromDouble(amount);
    if (!exact)
        return QString();
    // The provider's amount is a quotient with every digit a double holds; the user is shown what the coin has.
    constexpr int fallbackDigits = 8;
    const std::optional<int> coinDigits =
        m_deps.coinDigit && m_selectedCoin ? m_deps.coinDigit(*m_selectedCoin) : std::nullopt;
    const int digits = std::clamp(coinDigits.value_or(fallbackDigits), 0, 20);
    const Decimal floored = exact->rounded(digits, Decimal::Rounding::Floor);
    if (floored.isZero())
        return QStringLiteral("0");
    const QString text = floored.toFixed(digits, Decimal::Rounding::Truncate);
    // With 0 digits the text has no fraction, so the trimming is skipped and a whole amount such
    // as 100 keeps its zeros.
    return digits > 0 ? NumberExtensions::deleteTrailingZeros(text) : text;
}

// Without a readable limit the smallest positive double stands in as an open lower bound.
std::optional<Decimal> CreditCardViewModel::minimum() const
{
    const std::optional<TransactionLimit> limit = transactionLimit();
    const std::optional<double> v = limit ? cardLimitValue(limit->min) : std::nullopt;
    return Decimal::fromDouble(v.value_or(std::numeric_limits<double>::denorm_min()));
}

// The counterpart of minimum: the largest double stands in when there is no readable upper limit.
std::optional<Decimal> CreditCardViewModel::maximum() const
{
    const std::optional<TransactionLimit> limit = transactionLimit();
    const std::optional<double> v = limit ? cardLimitValue(limit->max) : std::nullopt;
    return Decimal::fromDouble(v.value_or(std::numeric_limits<double>::max()));
}

bool CreditCardViewModel::isBetweenAmount() const
{
    const std::optional<TransactionLimit> limit = transactionLimit();
    const double min = limit ? cardLimitValue(limit->min).value_or(std::numeric_limits<double>::denorm_min())
                             : std::numeric_limits<double>::denorm_min();
    const double max = limit ? cardLimitValue(limit->max).value_or(std::numeric_limits<double>::max())
                             : std::numeric_limits<double>::max();
    // Tests the amount of the last quote run, not the text. Before any run it counts as -1, below
    // the open lower bound. Both limits belong to the range: with 20 and 100, 20 and 100 pass and
    // 19.99 does not.
    const double amount = m_parsedAmount.value_or(-1);
    return !cardLess(amount, min) && !cardLess(max, amount);
}

bool CreditCardViewModel::isValid() const
{
    if (m_errorMessage || m_isFetching)
        return false;
    // The text is tested as well because disposeView clears it but leaves m_parsedAmount at the
    // last amount.
    if (cardAmount(m_amountText) == 0)
        return false;
    return isBetweenAmount();
}

// Returns the message and also keeps it in m_amountError, where nullopt clears an earlier one.
// With a minimum of 20, an amount of 15 gives the minimum message, 20 gives none, and 0 or
// unreadable text gives the "required" one.
std::optional<QString> CreditCardViewModel::validateAmount(const QString& amountText)
{
    std::optional<QString> message;
    const double amount = cardAmount(amountText);
    Translations* tr = Translations::instance();
    if (amount == 0) {
        message = tr->tr(QStringLiteral("VALIDATIONS_REQUIRED"));
    } else {
        const std::optional<TransactionLimit> limit = transactionLimit();
        const double min = limit ? cardLimitValue(limit->min).value_or(std::numeric_limits<double>::denorm_min())
                                 : std::numeric_limits<double>::denorm_min();
        const double max = limit ? cardLimitValue(limit->max).value_or(std::numeric_limits<double>::max())
                                 : std::numeric_limits<double>::max();
        if (cardLess(amount, min))
            message = tr->replaceFirstReplaced(QStringLiteral("VALIDATIONS_MIN_VALUE_NE"), BaseModel::doubleText(min));
        else if (cardLess(max, amount))
            message = tr->replaceFirstReplaced(QStringLiteral("VALIDATIONS_MAX_VALUE_NE"), BaseModel::doubleText(max));
    }
    m_amountError = message;
    notify();
    return message;
}

// Rows keep the order of the market pair's methods, so a row number can go straight to
// selectPaymentAt.
QVariantList CreditCardViewModel::paymentMethodList() const
{
    QVariantList out;
    if (!m_marketPair)
        return out;
    for (const PaymentMethod& m : m_marketPair->paymentMethods) {
        out.append(QVariantMap{{QStringLiteral("name"), m.name.value_or(QString())},
                               {QStringLiteral("logoUrl"), m.logoUrl.value_or(QString())}});
    }
    return out;
}

QString CreditCardViewModel::limitFiatCode() const
{
    const auto limit = transactionLimit();
    return limit ? limit->fiatCode.value_or(QString()) : QString();
}

// The limit is given out as the text received, while the checks use its parsed value.
QString CreditCardViewModel::limitMin() const
{
    const auto limit = transactionLimit();
    return limit ? limit->min.value_or(QString()) : QString();
}

QString CreditCardViewModel::limitMax() const
{
    const auto limit = transactionLimit();
    return limit ? limit->max.value_or(QString()) : QString();
}

void CreditCardViewModel::continuePurchase()
{
    // runContinue sets m_confirming before its first wait, so the flag already holds when this
    // method returns and a second press does nothing.
    if (m_confirming)
        return;
    auto run = runContinue();
    Q_UNUSED(run);
}

QCoro::Task<> CreditCardViewModel::runContinue()
{
    const QPointer<CreditCardViewModel> self(this);
    m_confirming = true;
    notify();
    // Without a confirmDisclaimer callback the confirmation runs directly, even with banxa set.
    // The dialog's answer is not needed here, as confirmQuote reports through the error text and
    // confirmEnded.
    if (m_deps.banxa && m_deps.confirmDisclaimer) {
        // The disclaimer's agree action runs the confirmation itself.
        auto asking = m_deps.confirmDisclaimer();
        co_await std::move(asking);
    } else {
        auto confirming = confirmQuote();
        co_await std::move(confirming);
    }
    if (!self)
        co_return;
    m_confirming = false;
    notify();
}

void CreditCardViewModel::resetAccount()
{
    // Cancelled before the state is cleared, so a quote that returns later cannot fill it again.
    if (m_quoteToken)
        m_quoteToken->cancel();
    // The checkout holds the last account's order: it never stays beside the sign-in page or the next session.
    if (m_webView)
        m_webView->close();
    m_webView.reset();
    setDefault();
    // From here on goes what setDefault leaves in place because it may outlast a closed view: the
    // lists, the selection and the amounts.
    m_banxaConfirmResponse.reset();
    m_currencies = GetSimplexCurrencies{};
    m_currenciesUser.reset();
    // Cleared even if a load is still in flight, so that the next account can start its own; the
    // old answer is dropped by its ticket.
    m_loadingCurrencies = false;
    m_selectedCoin.reset();
    m_selectedFiat.reset();
    m_parsedAmount.reset();
    m_amountText.clear();
    m_confirming = false;
    notify();
}

// Builds the request from the quote held, or a refusal, then sends it and stores the answer.
// confirmEnded follows on refusal, failure and success alike; it is left out only when the view
// model is gone or the account has changed during the wait.
QCoro::Task<> CreditCardViewModel::confirmQuote()
{
    const QPointer<CreditCardViewModel> self(this);
    auto service = m_deps.service;
    // Nothing to confirm without a quote (and, for Banxa, a chosen method): the plug-in would charge an amount
    // the user never saw.
    std::optional<QString> refusal;
    ConfirmQuoteRequest request;
    request.banxa = m_deps.banxa;
    request.digitalCurrency = m_selectedCoin.value_or(QString());
    request.fiatCurrency = m_selectedFiat.value_or(QString());
    if (m_deps.banxa) {
        const std::optional<PriceInfo> price = selectedPrice();
        if (!m_selectedPayment || !m_selectedPayment->id)
            refusal = noPaymentMethod;
        else if (!price || !price->fiatAmount)
            refusal = noQuote;
        else {
            // Here the id is the payment method's and the amount is in fiat, taken from the price
            // of the selected method and not from the typed text.
            request.id = QString::number(*m_selectedPayment->id);
            request.requestedAmount = BaseModel::doubleText(*price->fiatAmount);
        }
    } else {
        if (!m_simplexQuote || !m_simplexQuote->digitalMoney.amount)
            refusal = noQuote;
        else {
            // Here the id is the quote's own and the amount is the coin amount, unrounded, unlike
            // the text from coinAmountText.
            request.id = m_simplexQuote->quoteId.value_or(QString());
            request.requestedAmount = BaseModel::doubleText(*m_simplexQuote->digitalMoney.amount);
        }
    }
    // A missing service is reported with the same text as a missing quote.
    if (refusal || !service) {
        setFetching(false, refusal.value_or(noQuote));
        Q_EMIT confirmEnded();
        co_return;
    }

    std::optional<ErrorModel> error;
    bool hasData = false;
    // The order is the account's that confirmed it: its checkout never opens for the next account.
    const AccountTicket ticket = AccountTicket::current();
    if (m_deps.banxa) {
        auto pending = service->banxaConfirm(request);
        const ResponseModel<BanxaConfirmResponse> res = co_await std::move(pending);
        if (!self || !ticket.holds())
            co_return;
        // Stored even when empty, so that checkoutUrl cannot return the address of an earlier
        // order.
        m_banxaConfirmResponse = res.data();
        error = res.error();
        hasData = res.data().has_value();
    } else {
        auto pending = service->confirmQuote(request);
        const ResponseModel<ConfirmQuoteResponse> res = co_await std::move(pending);
        if (!self || !ticket.holds())
            co_return;
        m_confirmResponse = res.data();
        error = res.error();
        hasData = res.data().has_value();
    }
    notify();
    std::optional<QString> errorText;
    // An error comes first, then the scheme check, and only then is the window opened. The zero
    // timer defers that to a later turn of the event loop, after setFetching and confirmEnded
    // below, and it is dropped if the view model is destroyed first. An answer with neither error
    // nor data opens nothing.
    if (error)
        errorText = failureText(error);
    else if (hasData && m_deps.banxa && QUrl(checkoutUrl()).scheme() != QLatin1String("https"))
        errorText = insecureCheckout; // only the provider's https page is opened
    else if (hasData)
        QTimer::singleShot(0, this, [this] { openDesktopWebView(); });
    setFetching(false, errorText);
    Q_EMIT confirmEnded();
}

QString CreditCardViewModel::checkoutUrl() const
{
    if (m_deps.banxa)
        return m_banxaConfirmResponse ? m_banxaConfirmResponse->order.checkoutUrl.value_or(QString()) : QString();
    return m_deps.checkoutPageUrl;
}

// Gives text only with banxa set, and checkoutPageScript only without it, so a caller never gets
// both. An address that is not https comes back as an empty string.
QString CreditCardViewModel::checkoutPageAddress() const
{
    if (!m_deps.banxa)
        return QString();
    const QString address = checkoutUrl();
    return QUrl(address).scheme() == QLatin1String("https") ? address : QString();
}

// Empty until a confirmation has been stored, since the script posts that answer's fields.
QString CreditCardViewModel::checkoutPageScript() const
{
    if (m_deps.banxa || !m_confirmResponse)
        return QString();
    return simplexScript(m_deps.checkoutPageUrl, *m_confirmResponse);
}

void CreditCardViewModel::openDesktopWebView()
{
    // The previous checkout is closed first, so that two orders are not open side by side.
    if (m_isWebViewOpen && m_webView)
        m_webView->close();
    if (!m_deps.windows) {
        qCWarning(lcCardPurchaseVm) << "No web-view window here: the checkout is not shown";
        return;
    }
    WebViewWindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.titleBarHeight = 40;
    config.maximized = false;
    std::shared_ptr<IWebViewWindow> window = m_deps.windows->create(config);
    if (!window) {
        qCWarning(lcCardPurchaseVm) << "The checkout window could not be made";
        return;
    }
    m_webView = window;
    // The handler captures a raw pointer and only compares it; a shared one held by the window's
    // own connection would keep the window alive.
    IWebViewWindow* raw = window.get();
    connect(raw, &IWebViewWindow::closed, this, [this, raw] {
        // A window replaced since then changes nothing.
        if (m_webView.get() == raw)
            m_isWebViewOpen = false;
    });
    // One provider has an address to load. The other expects its fields as a form post, which the
    // script builds and submits.
    if (m_deps.banxa) {
        window->load(QUrl(checkoutUrl()));
    } else if (m_confirmResponse) {
        auto posting = window->runScript(simplexScript(m_deps.checkoutPageUrl, *m_confirmResponse));
        Q_UNUSED(posting);
    }
    m_isWebViewOpen = true;
}

// Writes the fields as a JavaScript object literal, with null for a missing one. arg() with
// several arguments replaces all places in one pass, so a "%2" inside a value is not taken for a
// place marker.
QString CreditCardViewModel::postDataMap(const ConfirmQuoteResponse& r)
{
    return QStringLiteral("{version: 1, partner: %1, payment_flow_type: %2, payment_id: %3, return_url_success: %4, "
                          "return_url_fail: %5}")
        .arg(scriptLiteral(r.partner), scriptLiteral(r.paymentFlowType), scriptLiteral(r.paymentId),
             scriptLiteral(r.returnUrlSuccess), scriptLiteral(r.returnUrlFail));
}

// Joins the function's text and one call to it. arg() applies only to the call, since a member
// call binds tighter than +. The address goes in as a quoted literal, the fields as an object.
QString CreditCardViewModel::simplexScript(const QString& checkoutPageUrl, const ConfirmQuoteResponse& response)
{
    static const QString function = QStringLiteral("function simplexPost(path, params, method) {"
                                                   " const form = document.createElement('form');"
                                                   " form.method = method;"
                                                   " form.action = path;"
                                                   " for (const key in params) {"
                                                   "  if (Object.prototype.hasOwnProperty.call(params, key)) {"
                                                   "   const field = document.createElement('input');"
                                                   "   field.type = 'hidden';"
                                                   "   field.name = key;"
                                                   "   field.value = params[key];"
                                                   "   form.appendChild(field);"
                                                   "  }"
                                                   " }"
                                                   " document.body.appendChild(form);"
                                                   " form.submit();"
                                                   "}\n");
    return function +
           QStringLiteral("simplexPost(%1, %2, \"post\");").arg(scriptLiteral(checkoutPageUrl), postDataMap(response));
}

// Builds the same five fields as postDataMap, with the version, as a URL-encoded body. Encoding
// keeps "&" and "=" inside a value from splitting the body: "a&b" becomes "a%26b". A missing value
// is sent as the word null.
QByteArray CreditCardViewModel::checkoutPostData(const ConfirmQuoteResponse& r)
{
    const auto enc = [](const std::optional<QString>& v) {
        return v ? QUrl::toPercentEncoding(*v) : QByteArrayLiteral("null");
    };
    return QByteArrayLiteral("version=1&partner=") + enc(r.partner) + "&payment_flow_type=" + enc(r.paymentFlowType) +
           "&payment_id=" + enc(r.paymentId) + "&return_url_success=" + enc(r.returnUrlSuccess) +
           "&return_url_fail=" + enc(r.returnUrlFail);
}

// Clears what belongs to one visit of the page and emits nothing itself. Currencies, selection and
// amount are left to the callers.
void CreditCardViewModel::setDefault()
{
    m_isFetching = false;
    m_errorMessage.reset();
    m_simplexQuote.reset();
    m_banxaQuote.reset();
    m_confirmResponse.reset();
    m_marketPair.reset();
    m_selectedPayment.reset();
    m_amountError.reset();
    m_isWebViewOpen = false;
}

// The quote is cancelled before the state is cleared, so that it cannot write into it afterwards.
// Currencies and selection stay, and the next initView for the same user needs no new load.
void CreditCardViewModel::disposeView()
{
    if (m_quoteToken)
        m_quoteToken->cancel();
    m_amountText.clear();
    m_viewShown = false;
    setDefault();
    BaseViewModel::disposeView();
}

} // namespace mirvex
