#include "features/quick_trade/view_model/quick_trade_view_model.h"

#include "core/base/clock.h"
#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_ticket.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/quick_trade/view/quick_trade_dialogs.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcQuickTrade, "mirvex.quicktrade")

using namespace std::chrono_literals;

namespace mirvex {

namespace {

// A typed amount with its "," grouping removed; none when it is not a number.
std::optional<Decimal> amountOf(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return Decimal::parse(plain.trimmed());
}

double valueOfString(const QString& text)
{
    const auto d = amountOf(text);
    return d ? d->toDouble() : 0;
}

QString firstCoin(const std::optional<QString>& symbol)
{
    return symbol ? symbol->section(QLatin1Char('-'), 0, 0) : QString();
}

QString secondCoin(const std::optional<QString>& symbol)
{
    if (!symbol)
        return {};
    const qsizetype dash = symbol->indexOf(QLatin1Char('-'));
    return dash < 0 ? QString() : symbol->mid(dash + 1);
}

bool sameCode(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The failed answer's text: the exchange's message, else its raw answer, else the transport's cause.
QString errorText(const ErrorModel& error)
{
    if (!error.message().isEmpty())
        return error.message();
    if (const HttpErrorPtr& transport = error.transportError()) {
        if (const auto& answer = transport->response(); answer && !answer->data.is_null()) {
            const json::value& data = answer->data;
            const QString raw = data.is_string() ? QString::fromStdString(std::string(data.as_string()))
                                                 : QString::fromStdString(json::serialize(data));
            if (!raw.isEmpty())
                return raw;
        }
        if (transport->message() && !transport->message()->isEmpty())
            return *transport->message();
    }
    return QStringLiteral("Undetermined Error Message");
}

} // namespace

QuickTradeViewModel::QuickTradeViewModel(ConstantCoin convertCoin, ConstantCoin toCoin, QuickTradeItem item,
                                         Dependencies deps, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(deps)), m_item(std::move(item)), m_convertCoin(std::move(convertCoin)),
      m_toCoin(std::move(toCoin)), m_cancelToken(makeCancelToken())
{
    m_expiryTimer.setSingleShot(true);
    connect(&m_expiryTimer, &QTimer::timeout, this, &QuickTradeViewModel::setExpired);
}

QuickTradeViewModel::~QuickTradeViewModel()
{
    m_debouncer.dispose();
    m_cancelToken->cancel();
}

QuickTradeViewModel* QuickTradeViewModel::fromCatalogue(Dependencies deps)
{
    ConstantCoin base;
    ConstantCoin quote;
    QuickTradeItem item;
    if (deps.catalogue) {
        const CatalogueStore& c = *deps.catalogue;
        if (!c.pairs().isEmpty()) {
            const ConstantPair& pair = c.pairs().first();
            if (const ConstantCoin* b = CoinListHelper::findCoin(c.coins(), pair.pairBase))
                base = *b;
            if (const ConstantCoin* q = CoinListHelper::findCoin(c.coins(), pair.pair2))
                quote = *q;
        }
        if (!c.constants().quicktrade.isEmpty())
            item = c.constants().quicktrade.first();
    }
    return new QuickTradeViewModel(std::move(base), std::move(quote), std::move(item), std::move(deps));
}

QCoro::Task<> QuickTradeViewModel::initViewModel()
{
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IQuickTradeService>();
    m_changeType = QuicktradeChangeType::d7;
    co_return;
}

void QuickTradeViewModel::notify()
{
    ++m_revision;
    Q_EMIT changed();
}

std::shared_ptr<IQuickTradeService> QuickTradeViewModel::service()
{
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IQuickTradeService>();
    return m_deps.service;
}

const QList<ConstantCoin>& QuickTradeViewModel::coins() const
{
    static const QList<ConstantCoin> none;
    return m_deps.catalogue ? m_deps.catalogue->coins() : none;
}

const QList<QuickTradeItem>& QuickTradeViewModel::quickItems() const
{
    static const QList<QuickTradeItem> none;
    return m_deps.catalogue ? m_deps.catalogue->constants().quicktrade : none;
}

const QList<NetworkQuickTradeItem>& QuickTradeViewModel::networkItems() const
{
    static const QList<NetworkQuickTradeItem> none;
    return m_deps.catalogue ? m_deps.catalogue->constants().networkQuickTrades : none;
}

const ConstantCoin* QuickTradeViewModel::findCoin(const QString& code) const
{
    if (code.isEmpty())
        return nullptr;
    for (const ConstantCoin& c : coins()) {
        if (c.code && sameCode(*c.code, code))
            return &c;
    }
    return nullptr;
}

double QuickTradeViewModel::availableOf(const QString& code) const
{
    for (const WalletData& w : m_walletData) {
        if (sameCode(w.coin, code))
            return w.available;
    }
    return 0;
}

int QuickTradeViewModel::convertDecimals() const
{
    return ConstantCoinExtension::digit(m_convertCoin).value_or(10);
}

int QuickTradeViewModel::toDecimals() const
{
    return ConstantCoinExtension::digit(m_toCoin).value_or(10);
}

bool QuickTradeViewModel::isBuy() const
{
    const QString first = firstCoin(m_item.symbol);
    return m_toCoin.code && !first.isEmpty() && sameCode(*m_toCoin.code, first);
}

// ---- screen life -------------------------------------------------------------------------------------------------

void QuickTradeViewModel::initView()
{
    m_screenShown = true;
    // Made before the catalogue had loaded: start from its first quick-trade pair.
    if (!m_convertCoin.code || !m_toCoin.code)
        setDefaultCoins();
}

void QuickTradeViewModel::disposeView()
{
    m_screenShown = false;
    setDefault();
    BaseViewModel::disposeView();
}

void QuickTradeViewModel::setDefault()
{
    m_isFetching = false;
    m_errorMessage.reset();
    m_isPriceTrend = false;
    m_quote.reset();
    m_quoteLifetime.reset();
    m_fetchingToNew = true;
    m_isTradeEnabled = false;
    ++m_quoteOperation;
    m_hasQuoteOperation = false;
    m_cancelToken->cancel();
    m_cancelToken = makeCancelToken();
    m_lastConvert.reset();
    m_lastTo.reset();
    m_convertError.reset();
    disableExpired();
    if (!quickItems().isEmpty())
        m_item = quickItems().first();
    if (!networkItems().isEmpty())
        m_networkItem = networkItems().first();
    m_debouncer.dispose();
    setDefaultCoins();
    m_changeType = QuicktradeChangeType::d7;
    notify();
}

void QuickTradeViewModel::setDefaultCoins()
{
    QuickTradeItem item = m_item;
    if (!item.symbol)
        item = quickItems().isEmpty() ? QuickTradeItem{} : quickItems().first();
    if (const ConstantCoin* c = findCoin(firstCoin(item.symbol)))
        m_toCoin = *c;
    if (const ConstantCoin* c = findCoin(secondCoin(item.symbol)))
        m_convertCoin = *c;
    if (!m_item.symbol && !quickItems().isEmpty()) {
        m_item = quickItems().first();
        m_networkItem =
            networkItems().isEmpty() ? std::nullopt : std::optional<NetworkQuickTradeItem>(networkItems().first());
    }
}

void QuickTradeViewModel::updateWalletData(const QList<WalletData>& list)
{
    if (list == m_walletData)
        return;
    const bool firstFill = m_walletData.isEmpty();
    m_walletData = list;
    Q_EMIT balancesChanged();
    if (!firstFill)
        notify();
}

// ---- pair and coins ----------------------------------------------------------------------------------------------

void QuickTradeViewModel::setPair(const QuickTradeItem& item)
{
    const ConstantCoin* first = findCoin(firstCoin(item.symbol));
    if (!first)
        return;
    m_toCoin = *first;
    const ConstantCoin* second = findCoin(secondCoin(item.symbol));
    m_convertCoin = second ? *second : m_toCoin;
    determineType(item);
}

void QuickTradeViewModel::determineType(const std::optional<QuickTradeItem>& item)
{
    if (item)
        m_item = *item;
    const NetworkQuickTradeItem* network =
        NetworkQuickTradeItemExtension::findPair(networkItems(), firstCoin(m_item.symbol), secondCoin(m_item.symbol));
    m_networkItem = network ? std::optional<NetworkQuickTradeItem>(*network) : std::nullopt;
}

void QuickTradeViewModel::selectPair(const std::optional<QuickTradeItem>& item)
{
    determineType(item);
    disableExpired(true);
}

void QuickTradeViewModel::updateToCoin(const QString& code)
{
    updateCoin(code, true);
}

void QuickTradeViewModel::updateConvertCoin(const QString& code)
{
    updateCoin(code, false);
}

void QuickTradeViewModel::updateCoin(const QString& code, bool toSide)
{
    ConstantCoin& mine = toSide ? m_toCoin : m_convertCoin;
    ConstantCoin& other = toSide ? m_convertCoin : m_toCoin;
    if ((mine.code && sameCode(*mine.code, code)) || !findCoin(code))
        return;
    const QuickTradeItem* item = QuickTradeItemExtension::findPair(quickItems(), code, other.code.value_or(QString()));
    mine = *findCoin(code);
    if (!item)
        item = QuickTradeItemExtension::findFirstMatch(quickItems(), code);
    std::optional<QuickTradeItem> chosen;
    if (item) {
        chosen = *item;
        const QString partner =
            sameCode(firstCoin(item->symbol), code) ? secondCoin(item->symbol) : firstCoin(item->symbol);
        if (const ConstantCoin* c = findCoin(partner))
            other = *c;
    }
    selectPair(chosen);
    auto charts = fetchTradeChart();
    Q_UNUSED(charts);
    notify();
}

void QuickTradeViewModel::switchCoins()
{
    std::swap(m_convertCoin, m_toCoin);
    m_lastConvert = QString();
    m_lastTo = QString();
    disableExpired(true);
    notify();
}

// ---- the fields --------------------------------------------------------------------------------------------------

void QuickTradeViewModel::attachForm()
{
    // A form built anew starts with empty fields.
    m_formAttached = true;
    m_convertText.clear();
    m_toText.clear();
    Q_EMIT changed();
}

void QuickTradeViewModel::editConvert(const QString& text)
{
    if (text == m_convertText)
        return;
    m_convertText = text;
    // The old quote is withdrawn before the new amount is announced, so no observer sees it tradeable for it.
    convertListener(text);
    Q_EMIT changed();
    convertErrorListener();
    scheduleValidation();
}

void QuickTradeViewModel::editTo(const QString& text)
{
    if (text == m_toText)
        return;
    m_toText = text;
    toListener(text);
    Q_EMIT changed();
    scheduleValidation();
}

void QuickTradeViewModel::convertListener(const QString& text)
{
    amountEdited(text, true);
}

void QuickTradeViewModel::toListener(const QString& text)
{
    amountEdited(text, false);
}

void QuickTradeViewModel::amountEdited(const QString& text, bool spending)
{
    // An emptied field always counts: the other amount must not outlive it.
    std::optional<QString>& last = spending ? m_lastConvert : m_lastTo;
    if (last && *last == text && !text.isEmpty())
        return;
    last = text;
    // The quote on screen was for the old amount: it goes at once, before anything else is announced, and the
    // other amount shows as pending until this edit's own quote arrives, so nothing of the old quote can be
    // confirmed meanwhile.
    m_quote.reset();
    m_quoteLifetime.reset();
    m_isTradeEnabled = false;
    const std::optional<Decimal> typed = amountOf(text);
    m_isFetching = typed && !typed->isZero();
    m_fetchingToNew = spending;
    if (text.isEmpty() || text == QLatin1String("0")) {
        if (spending)
            updateToWithoutNotifying(QString());
        else
            updateConvertWithoutNotifying(QString());
    }
    disableExpired();
    ++m_quoteOperation;
    m_hasQuoteOperation = false;
    m_cancelToken->cancel();
    notify();
    QPointer<QuickTradeViewModel> self(this);
    m_debouncer.call([self, spending] {
        auto task = runDebounced(self, spending);
        Q_UNUSED(task);
    });
}

QCoro::Task<> QuickTradeViewModel::runDebounced(QPointer<QuickTradeViewModel> self, bool isConvert)
{
    if (!self)
        co_return;
    self->setFetching(true, isConvert, std::nullopt);
    self->m_cancelToken = makeCancelToken();
    const quint64 operation = ++self->m_quoteOperation;
    self->m_hasQuoteOperation = true;
    // The field is read now, when the action runs, not when it was scheduled.
    auto pending = self->findReceivingAmount(isConvert ? self->m_convertText : self->m_toText, isConvert);
    const std::optional<QString> error = co_await std::move(pending);
    // A newer edit cancelled this completion: its answer is not shown.
    if (!self || self->m_quoteOperation != operation)
        co_return;
    self->m_hasQuoteOperation = false;
    self->setFetching(false, true, error);
}

void QuickTradeViewModel::setFetching(bool isFetching, bool fetchingToNew, const std::optional<QString>& errorMessage)
{
    m_isFetching = isFetching;
    m_fetchingToNew = fetchingToNew;
    m_errorMessage = errorMessage && !errorMessage->isEmpty() ? errorMessage : std::nullopt;
    notify();
}

void QuickTradeViewModel::deleteLastConvertTo()
{
    m_lastConvert = QString();
    m_lastTo = QString();
}

void QuickTradeViewModel::updateConvertWithoutNotifying(const QString& text)
{
    m_convertText = text;
    m_lastConvert = text;
    Q_EMIT changed();
    convertErrorListener();
    scheduleValidation();
}

void QuickTradeViewModel::updateToWithoutNotifying(const QString& text)
{
    m_toText = text;
    m_lastTo = text;
    Q_EMIT changed();
    scheduleValidation();
}

void QuickTradeViewModel::updateConvert(const QString& amount)
{
    const auto d = amountOf(amount);
    updateConvertAmount(d ? std::optional<double>(d->toDouble()) : std::nullopt);
}

void QuickTradeViewModel::updateTo(const QString& amount)
{
    const auto d = amountOf(amount);
    updateToAmount(d ? std::optional<double>(d->toDouble()) : std::nullopt);
}

void QuickTradeViewModel::updateConvertAmount(std::optional<double> amount)
{
    if (amount && *amount != 0) {
        const QString text = NumberExtensions::toStringAsFixedAndFlooredWithoutComma(amount, convertDecimals());
        editConvert(text);
        m_lastConvert = text;
        notify();
        return;
    }
    editConvert(QString());
    m_lastConvert = QString();
}

void QuickTradeViewModel::updateToAmount(std::optional<double> amount)
{
    if (amount && *amount != 0) {
        const QString text = NumberExtensions::toStringAsFixedAndFlooredWithoutComma(amount, toDecimals());
        editTo(text);
        m_lastTo = text;
        notify();
        return;
    }
    editTo(QString());
    m_lastTo = QString();
}

void QuickTradeViewModel::stepField(bool convert, bool up)
{
    const ConstantCoin& coin = convert ? m_convertCoin : m_toCoin;
    const double stepValue = coin.incrementUnit.value_or(0.000001);
    const std::optional<Decimal> step = NumberExtensions::toDecimal(stepValue);
    const std::optional<Decimal> current =
        NumberExtensions::toDecimal(valueOfString(convert ? m_convertText : m_toText));
    std::optional<double> next;
    if (step && current) {
        Decimal sum = up ? *current + *step : *current - *step;
        if (sum.isNegative())
            sum = Decimal();
        next = NumberExtensions::toNearestDouble(sum);
    }
    if (convert)
        updateConvertAmount(next.value_or(0));
    else
        updateToAmount(next.value_or(0));
}

void QuickTradeViewModel::tapBalance(bool convert)
{
    if (convert)
        updateConvertAmount(convertAvailable());
    else
        updateToAmount(toAvailable());
}

// ---- quotes ------------------------------------------------------------------------------------------------------

QCoro::Task<std::optional<QString>> QuickTradeViewModel::findReceivingAmount(QString text, bool isConvert, bool notify)
{
    const std::optional<Decimal> amount = amountOf(text);
    if (text.isEmpty() || !amount || amount->isZero())
        co_return std::nullopt;
    QPointer<QuickTradeViewModel> self(this);
    QuickTradeQuery query;
    query.receivingCurrency = m_toCoin.code.value_or(QString());
    query.spendingCurrency = m_convertCoin.code.value_or(QString());
    if (isConvert)
        query.spendingAmount = text;
    else
        query.receivingAmount = text;
    std::shared_ptr<IQuickTradeService> api = service();
    if (!api)
        co_return QStringLiteral("Undetermined Error Message");
    const AccountTicket ticket = AccountTicket::current();
    auto pending = api->quickTrade(m_cancelToken, std::move(query));
    const ResponseModel<QuickTradeResponse> response = co_await std::move(pending);
    // A quote made for an account that signed out is never offered to the next one.
    if (!self || !ticket.holds())
        co_return std::nullopt;
    m_quote = response.error() ? std::nullopt : response.data();
    m_quoteLifetime = quoteExpiryDuration();
    disableExpired();
    startExpiryTimer();
    const int spendDigits = NumberExtensions::digitNum(m_convertCoin.incrementUnit);
    const QString spending =
        m_quote && m_quote->spendingAmount
            ? NumberExtensions::toStringAsFixedAndFlooredWithoutComma(m_quote->spendingAmount, spendDigits)
            : QString();
    const QString receiving =
        m_quote && m_quote->receivingAmount
            ? NumberExtensions::toStringAsFixedAndFlooredWithoutComma(m_quote->receivingAmount, 10)
            : QString();
    if (isConvert)
        updateToWithoutNotifying(receiving);
    else
        updateConvertWithoutNotifying(spending);
    if (notify)
        this->notify();
    if (response.error())
        co_return errorText(*response.error());
    co_return std::nullopt;
}

void QuickTradeViewModel::requote()
{
    if (m_requoting)
        return;
    auto task = runRequote(QPointer<QuickTradeViewModel>(this), m_convertText);
    Q_UNUSED(task);
}

QCoro::Task<> QuickTradeViewModel::runRequote(QPointer<QuickTradeViewModel> self, QString text)
{
    self->m_requoting = true;
    Q_EMIT self->changed();
    auto pending = self->findReceivingAmount(std::move(text), true, true);
    co_await std::move(pending);
    if (!self)
        co_return;
    self->m_requoting = false;
    Q_EMIT self->changed();
}

std::chrono::milliseconds QuickTradeViewModel::quoteExpiryDuration() const
{
    const QDateTime now = Clock::now();
    QDateTime expiry;
    if (m_quote && m_quote->expiry)
        expiry = *m_quote->expiry;
    else if (m_networkItem && m_networkItem->quoteExpiryTime)
        expiry = now.addSecs(*m_networkItem->quoteExpiryTime);
    else
        expiry = now.addSecs(30);
    return std::chrono::milliseconds(now.msecsTo(expiry));
}

void QuickTradeViewModel::startExpiryTimer()
{
    const std::chrono::milliseconds left = std::max(quoteExpiryDuration(), 0ms);
    m_expiryTimer.start(Clock::interval(left));
}

void QuickTradeViewModel::setExpired()
{
    m_isExpired = true;
    m_isTradeEnabled = false;
    notify();
}

void QuickTradeViewModel::disableExpired(bool deleteControllers)
{
    m_expiryTimer.stop();
    if (deleteControllers) {
        m_convertText.clear();
        m_toText.clear();
        Q_EMIT changed();
        convertErrorListener();
        scheduleValidation();
    }
    deleteLastConvertTo();
    m_isExpired = false;
    notify();
}

QCoro::Task<> QuickTradeViewModel::afterDialogActions()
{
    disableExpired(true);
    deleteLastConvertTo();
    co_return;
}

// ---- validation --------------------------------------------------------------------------------------------------

std::optional<QuickConvertError> QuickTradeViewModel::validator(const QString& text, QuickTradeForms form) const
{
    const std::optional<Decimal> amount = amountOf(text);
    if (text.isEmpty() || !amount || form != QuickTradeForms::convert)
        return std::nullopt;
    const double available = convertAvailable();
    const std::optional<Decimal> limit = NumberExtensions::toDecimal(available);
    if (*amount > limit.value_or(Decimal()))
        return QuickConvertError{QStringLiteral("VALIDATIONS_MAX_VALUE"), available};
    return std::nullopt;
}

void QuickTradeViewModel::convertErrorListener()
{
    const std::optional<QuickConvertError> next =
        m_convertText.isEmpty() ? std::nullopt : validator(m_convertText, QuickTradeForms::convert);
    if (next == m_convertError)
        return;
    m_convertError = next;
    notify();
}

void QuickTradeViewModel::scheduleValidation()
{
    if (m_validationScheduled)
        return;
    m_validationScheduled = true;
    // After the edit's own updates, as the form validates once the frame is done.
    QTimer::singleShot(0, this, [this] {
        m_validationScheduled = false;
        updateValidation(m_formAttached);
    });
}

void QuickTradeViewModel::updateValidation(bool formValid)
{
    // Only a live quote of the amounts shown can be traded.
    const bool enabled = formValid && m_quote && !m_isFetching && valueOfString(m_convertText) != 0 &&
                         valueOfString(m_toText) != 0 && !m_isExpired &&
                         !validator(m_convertText, QuickTradeForms::convert);
    if (enabled == m_isTradeEnabled)
        return;
    m_isTradeEnabled = enabled;
    notify();
}

// ---- mini charts -------------------------------------------------------------------------------------------------

void QuickTradeViewModel::setChangeType(QuicktradeChangeType type, bool notify)
{
    if (type == m_changeType)
        return;
    m_changeType = type;
    if (notify)
        this->notify();
}

bool QuickTradeViewModel::isChartCached() const
{
    return QuickTradeChartResponseListExt::findByPairBase(m_chartCache, secondCoin(m_item.symbol)).has_value();
}

QCoro::Task<bool> QuickTradeViewModel::fetchTradeChart(std::optional<QString> baseCode, bool useCache)
{
    const QString code = baseCode.value_or(secondCoin(m_item.symbol));
    if (isChartCached() && useCache) {
        m_chartResponse = QuickTradeChartResponseListExt::findByPairBase(m_chartCache, code);
        co_return true;
    }
    QPointer<QuickTradeViewModel> self(this);
    m_chartResponse.reset();
    notify();
    QStringList codes;
    for (const ConstantCoin& c : coins()) {
        if (c.code)
            codes.append(*c.code);
    }
    std::shared_ptr<IQuickTradeService> api = service();
    if (!api)
        co_return false;
    auto pending = api->getQuickTradeChart(codes, code);
    const ResponseModel<QuickTradeChartResponse> response = co_await std::move(pending);
    if (!self)
        co_return false;
    m_chartResponse =
        response.error() ? QuickTradeChartResponse{} : response.data().value_or(QuickTradeChartResponse{});
    if (useCache && !m_chartResponse->data.isEmpty())
        m_chartCache.append({code, *m_chartResponse});
    notify();
    co_return !response.error();
}

void QuickTradeViewModel::setChartResponse()
{
    m_chartResponse.reset();
}

QList<ChartEntry> QuickTradeViewModel::sorted24hNonFiat() const
{
    return m_chartResponse ? m_chartResponse->data : QList<ChartEntry>{};
}

void QuickTradeViewModel::screenStarted()
{
    setChangeType(QuicktradeChangeType::d7, false);
    if (isChartCached())
        return;
    QPointer<QuickTradeViewModel> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self)
            return;
        auto task = self->fetchTradeChart();
        Q_UNUSED(task);
    });
}

QVariantMap QuickTradeViewModel::coinDetails(const QString& code) const
{
    QVariantMap out;
    out.insert(QStringLiteral("loaded"), m_chartResponse.has_value());
    if (!m_chartResponse)
        return out;
    const QList<ChartDataDetails> points =
        ChartDataDetailsListExt::quickChangeBased(m_chartResponse->getCoinDetails(code), m_changeType);
    const QList<double> prices = ChartDataDetailsListExt::priceList(points);
    const double first = prices.isEmpty() ? 0 : prices.first();
    const double last = prices.isEmpty() ? 0 : prices.last();
    out.insert(QStringLiteral("last"), last);
    out.insert(QStringLiteral("high"), prices.isEmpty() ? 0 : *std::max_element(prices.begin(), prices.end()));
    out.insert(QStringLiteral("low"), prices.isEmpty() ? 0 : *std::min_element(prices.begin(), prices.end()));
    // Without a first price no change is defined: it shows as 0.
    out.insert(QStringLiteral("percent"),
               first == 0 ? 0.0
                          : NumberExtensions::safeMultiply(
                                NumberExtensions::safeDiv(NumberExtensions::safeSub(last, first), first), 100));
    QVariantList chart;
    for (double p : ChartDataDetailsListExt::priceList(ChartDataDetailsListExt::compressedList(points)))
        chart.append(p);
    out.insert(QStringLiteral("points"), chart);
    return out;
}

double QuickTradeViewModel::detailValue(const QString& code, const QString& key) const
{
    return coinDetails(code).value(key).toDouble();
}

QList<qreal> QuickTradeViewModel::detailPoints(const QString& code) const
{
    QList<qreal> out;
    for (const QVariant& v : coinDetails(code).value(QStringLiteral("points")).toList())
        out.append(v.toDouble());
    return out;
}

QRegularExpression QuickTradeViewModel::patternFor(int decimals)
{
    return QRegularExpression(decimals > 0 ? QStringLiteral("^\\d*(\\.\\d{0,%1})?$").arg(decimals)
                                           : QStringLiteral("^\\d*$"));
}

QStringList QuickTradeViewModel::pickerCoins(bool convert) const
{
    const auto coinOf = [this](const QString& symbol) -> const ConstantCoin* {
        for (const ConstantCoin& c : coins()) {
            if (c.symbol && c.symbol->toUpper() == symbol.toUpper())
                return &c;
        }
        return nullptr;
    };
    QStringList out;
    const auto add = [&out](const ConstantCoin* c) {
        const QString label = c->code.value_or(QString()).toUpper();
        if (!out.contains(label))
            out.append(label);
    };
    for (const QuickTradeItem& item : quickItems()) {
        const ConstantCoin* a = coinOf(firstCoin(item.symbol));
        const ConstantCoin* b = coinOf(secondCoin(item.symbol));
        if (!a || !b)
            continue;
        if (convert) {
            add(a);
            add(b);
        } else if (a->code && a->code == m_convertCoin.code) {
            add(b);
        } else if (b->code && b->code == m_convertCoin.code) {
            add(a);
        }
    }
    return out;
}

QString QuickTradeViewModel::coinLogo(const QString& code) const
{
    const ConstantCoin* c = findCoin(code);
    return c ? c->logo.value_or(QString()) : QString();
}

// ---- the trade button --------------------------------------------------------------------------------------------

void QuickTradeViewModel::openConfirm()
{
    if (m_confirming)
        return;
    auto task = runConfirm(QPointer<QuickTradeViewModel>(this));
    Q_UNUSED(task);
}

QCoro::Task<> QuickTradeViewModel::runConfirm(QPointer<QuickTradeViewModel> self)
{
    self->m_confirming = true;
    Q_EMIT self->changed();
    const std::chrono::milliseconds left = self->quoteExpiryDuration();
    const std::chrono::milliseconds total = self->m_quoteLifetime.value_or(left);
    auto shown = QuickTradeDialogs::quickOrderConfirm(left, total);
    co_await std::move(shown);
    if (!self)
        co_return;
    self->m_confirming = false;
    Q_EMIT self->changed();
}

QuickTradeConfirmData QuickTradeViewModel::confirmData() const
{
    QuickTradeConfirmData d;
    d.spendingCode = convertCode();
    d.spendingLogo = convertLogo();
    d.receivingCode = toCode();
    d.receivingLogo = toLogo();
    d.spendingText = m_convertText;
    d.receivingText = m_toText;
    d.isBuy = isBuy();
    d.symbol = pairCode();
    d.token = m_quote && m_quote->token ? *m_quote->token : QString();
    if (m_quote) {
        d.spendingAmount = m_quote->spendingAmount;
        d.receivingAmount = m_quote->receivingAmount;
    }
    d.quoteExpired = m_isExpired;
    return d;
}

void QuickTradeViewModel::setIsPriceTrend(bool value)
{
    if (value == m_isPriceTrend)
        return;
    m_isPriceTrend = value;
    notify();
}

// ---- the page's texts and links ----------------------------------------------------------------------------------

QString QuickTradeViewModel::formatValue(double value, const QString& code) const
{
    ValueStringOptions options;
    if (const ConstantCoin* c = findCoin(code))
        options.coinDigit = ConstantCoinExtension::digit(*c);
    options.forceFormat = true;
    return NumberExtensions::valueString(value, options);
}

QString QuickTradeViewModel::formatPair(const QString& pairCode) const
{
    QString out = pairCode.toUpper();
    const qsizetype dash = out.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        out[dash] = QLatin1Char('/');
    return out;
}

QString QuickTradeViewModel::screenPairCode() const
{
    const QuickTradeItem* item = QuickTradeItemExtension::findPair(quickItems(), convertCode(), toCode());
    return item ? item->symbol.value_or(QString()) : QString();
}

QString QuickTradeViewModel::baseCode() const
{
    const QString pair = screenPairCode();
    return !pair.isEmpty() && sameCode(convertCode(), firstCoin(pair)) ? convertCode() : toCode();
}

QString QuickTradeViewModel::quoteCode() const
{
    return sameCode(baseCode(), convertCode()) && !screenPairCode().isEmpty() ? toCode() : convertCode();
}

QString QuickTradeViewModel::marketTypeKey() const
{
    const QuickTradeItem* item = QuickTradeItemExtension::findPair(quickItems(), convertCode(), toCode());
    switch (QuickItemExtensions::findType(item, &m_convertCoin)) {
    case AssetInfoType::NetworkBrokerOtc:
        return QStringLiteral("NETWORK_BROKER_OTC_DEAL");
    case AssetInfoType::LocalBrokerOtc:
        return QStringLiteral("LOCAL_BROKER_OTC_DEAL");
    case AssetInfoType::Orderbook:
        break;
    }
    return QStringLiteral("types_values_market");
}

bool QuickTradeViewModel::isOrderbookType() const
{
    return marketTypeKey() == QLatin1String("types_values_market");
}

bool QuickTradeViewModel::hasMarket() const
{
    const QString pair = screenPairCode();
    return m_deps.catalogue && !pair.isEmpty() &&
           ConstantPairListExtensions::findPair(m_deps.catalogue->pairs(), pair) != nullptr;
}

void QuickTradeViewModel::openWallet(bool desktop)
{
    if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>())
        home->openWallet(desktop);
}

void QuickTradeViewModel::openMarket(bool desktop)
{
    if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>())
        home->selectPairByCoins(m_convertCoin, m_toCoin, desktop);
}

void QuickTradeViewModel::openFeesLimits(bool desktop)
{
    if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>())
        home->openFeesLimits(desktop);
}

void QuickTradeViewModel::openCoinInfo(const QString& code, bool desktop)
{
    if (HomeViewModel* home = ProviderList::instance().get<HomeViewModel>())
        home->openCoinInfo(code, desktop);
}

} // namespace mirvex
