/*
 * Holds the state of the trading screen: the selected pair and its order book, the order form with
 * its estimate, the open panels and the requests that place or cancel orders. Edits of price and
 * size end in assignOrderPrice, which works out the estimate from the book and notifies.
 * m_tabIndex 0 stands for a market order and 1 for a limit order, and m_isBuy picks the balance
 * and the side of the book. The view model can be deleted while a reply is awaited, so coroutines
 * that go on afterwards hold a QPointer or copies of what they need.
 */
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "features/home/model/audio_switches.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_ticket.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"

#include <QLoggingCategory>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

Q_LOGGING_CATEGORY(lcProTrade, "mirvex.protrade")

namespace mirvex {

namespace {

// Indexed by the order form's slider position, 0 to 4; orderEntrySliderCallback clamps to that
// range, so a change of length here needs the clamp changed too.
constexpr std::array kSliderPercents{0, 25, 50, 75, 100};

// Rounding as the shared formatting does it: half up to `digits`, a floor when digits is below 1.
Decimal roundTo(const Decimal& v, int digits)
{
    // 12.345 at 2 digits gives 12.35, and 12.9 at 0 digits gives 12.
    return digits < 1 ? v.rounded(0, Decimal::Rounding::Floor) : v.rounded(digits, Decimal::Rounding::HalfUp);
}

double toDouble(const Decimal& v)
{
    return NumberExtensions::toNearestDouble(v);
}

bool sameCodeIgnoringCase(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a && b && a->compare(*b, Qt::CaseInsensitive) == 0;
}

// The settings write is started and not awaited; a failure keeps the new list for this run.
QCoro::Task<> writePanels(std::shared_ptr<IProviderSettings> settings, QString text)
{
    // Both arguments are taken by value because the caller drops the task and returns, so the
    // coroutine must own them. The exception is caught here since nobody awaits the task to see
    // it.
    try {
        auto pending = settings->put(SettingsStorageKeys::openProTradeComponents, std::move(text));
        co_await std::move(pending);
    } catch (const std::exception& e) {
        qCWarning(lcProTrade) << "panel list not stored:" << e.what();
    }
}

// The filled-order dialog is not awaited by the order; quick trade is cleared once it closes.
QCoro::Task<> filledDialogFollowUp(std::shared_ptr<IOrderScreen> screen, OrderResponseData order, bool runQuick,
                                   std::shared_ptr<IQuickTradeHook> hook)
{
    auto dialog = screen->orderFilled(std::move(order));
    co_await std::move(dialog);
    // The user may have left the screen while the dialog was open, so it is asked again after the
    // wait.
    if (runQuick && hook && screen->isShown()) {
        auto clearing = hook->afterDialogActions();
        co_await std::move(clearing);
    }
}

// A number of the order form exactly as typed (grouping commas aside), so the order carries every digit.
Decimal typedNumber(const QString& text)
{
    // "1,234.50" becomes 1234.50. Text the decimal parser refuses goes through the form's double
    // reading, and ends as 0 if that has no decimal either.
    QString cleaned = text;
    cleaned.remove(QLatin1Char(','));
    if (const std::optional<Decimal> typed = Decimal::parse(cleaned.trimmed()))
        return *typed;
    return Decimal::fromDouble(OrderHelpers::valueOfString(text)).value_or(Decimal());
}

} // namespace

// Static, with a guarded pointer, because initView starts it without waiting. After the wait it
// touches the shared cache alone, so the view model may be gone by then.
QCoro::Task<> ProTradeViewModel::refreshPrices(QPointer<ProTradeViewModel> self)
{
    if (!self)
        co_return;
    auto pending = self->getPrices();
    PriceCache::Prices prices = co_await std::move(pending);
    priceCache().setCachedPrices(std::move(prices));
}

ProTradeViewModel::ProTradeViewModel(Tier tier, Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies)), m_tier(std::move(tier)),
      m_askRows(new OrderbookListModel(this)), m_bidRows(new OrderbookListModel(this))
{
    // State and cues are set from here on, so the other methods use both without a null check;
    // service and settings are looked up at first use.
    if (!m_deps.state)
        m_deps.state = std::make_shared<TradingStateStore>();
    if (!m_deps.cues)
        m_deps.cues = std::make_shared<AudioManagerCues>();
}

ProTradeViewModel::~ProTradeViewModel() = default;

PriceCache& ProTradeViewModel::priceCache()
{
    // One cache serves the whole process, so view models and the wallet panel see the same prices,
    // and what one of them stores or resets holds for the others.
    static PriceCache cache;
    return cache;
}

QCoro::Task<PriceCache::Prices> ProTradeViewModel::cataloguePrices(std::shared_ptr<CatalogueStore> catalogue)
{
    // Works without a view model: the catalogue comes from the caller and the service straight
    // from DI. With no service the cache answers none once a fetch is due.
    QStringList codes;
    if (catalogue) {
        for (const ConstantCoin& coin : catalogue->coins())
            codes << coin.code.value_or(QString());
    }
    auto pending =
        priceCache().getPrices(DI::safeGetI<IProTradeService>(), std::move(codes), ThemeProvider::formattedNativeCur());
    co_return co_await std::move(pending);
}

std::shared_ptr<IProTradeService> ProTradeViewModel::service()
{
    if (!m_deps.service)
        m_deps.service = DI::getI<IProTradeService>();
    return m_deps.service;
}

std::shared_ptr<IProviderSettings> ProTradeViewModel::settings()
{
    if (!m_deps.settings)
        m_deps.settings = SettingsBoxProviderSettings::shared();
    return m_deps.settings;
}

QString ProTradeViewModel::nativeCurrency() const
{
    return m_deps.nativeCurrency.isEmpty() ? ThemeProvider::formattedNativeCur() : m_deps.nativeCurrency;
}

QCoro::Task<PriceCache::Prices> ProTradeViewModel::getPrices()
{
    auto pending = priceCache().getPrices(service(), m_deps.state->coinCodes(), nativeCurrency());
    co_return co_await std::move(pending);
}

QCoro::Task<> ProTradeViewModel::initViewModel()
{
    // The view model may be deleted while the prices load. The cache is static and can still be
    // written; notify needs the object and is guarded.
    QPointer<ProTradeViewModel> self(this);
    std::optional<QString> stored;
    try {
        stored = settings()->get(SettingsStorageKeys::openProTradeComponents);
    } catch (const std::exception& e) {
        qCWarning(lcProTrade) << "panel list not readable:" << e.what();
    }
    m_openComponents = ProTradeComponentsHelpers::fromStored(stored);
    auto pending = getPrices();
    PriceCache::Prices prices = co_await std::move(pending);
    priceCache().setCachedPrices(std::move(prices));
    if (self)
        notify();
}

void ProTradeViewModel::initView()
{
    // The fields are cleared and shown at once; the price refresh runs on its own and sends no
    // notice when it ends.
    initializeControllers();
    auto task = refreshPrices(QPointer<ProTradeViewModel>(this));
    Q_UNUSED(task);
}

void ProTradeViewModel::initializeControllers()
{
    m_triggerText.clear();
    m_priceText.clear();
    m_sizeText.clear();
    m_controllersInitialized = true;
    notify();
}

void ProTradeViewModel::disposeControllers()
{
    m_controllersInitialized = false;
}

void ProTradeViewModel::dispose()
{
    disposeControllers();
    disposeView();
}

void ProTradeViewModel::screenOpened()
{
    ++m_openScreens;
}

void ProTradeViewModel::screenClosed()
{
    // Several screens can share the view model, so the reset waits for the last one to close. The
    // floor at 0 keeps an extra close from swallowing a later open.
    m_openScreens = std::max(0, m_openScreens - 1);
    if (m_openScreens == 0)
        setDefault();
}

void ProTradeViewModel::setDefault()
{
    // The rows go with the book at once: a ticker no longer rebuilds them.
    m_orderbook.reset();
    rebuildOrderbookRows();
    Q_EMIT orderbookChanged();
    // The typed texts, the estimate and the selected pair are left as they are.
    m_orderType = QStringLiteral("REGULAR");
    m_isBuy = true;
    m_tabIndex = 1;
    m_isFormValid = false;
    m_orderError.reset();
    // The form shows its defaults now, not with whatever notifies next.
    notify();
}

// ---- feeds -------------------------------------------------------------------------------------------------

void ProTradeViewModel::setPairs(const ConstantPair& pair, const TickerPair& ticker)
{
    if (pair == m_selectedPair && ticker == m_selectedTicker)
        return;
    // Letter case alone is no change of pair, but a pair without a code counts as changed.
    const bool codeChanged =
        !pair.code || !m_selectedPair.code || !sameCodeIgnoringCase(pair.code, m_selectedPair.code);
    // Compares the whole record, so new increments or limits under the same code are taken too.
    const bool pairMoved = !(pair == m_selectedPair);
    if (pairMoved) {
        m_selectedPair = pair;
        m_openOrderPair = pair;
        m_recentTradesPair = pair;
    }
    const bool tickerMoved = !(ticker == m_selectedTicker);
    if (tickerMoved)
        m_selectedTicker = ticker;
    if (codeChanged) {
        // The old pair's book and grouping never show under the new pair: it loads afresh.
        setDefaultPairSelection();
        setPairDefault();
    }
    // This runs after m_selectedPair is replaced, because priceStringFinder formats the close
    // price with the new pair's increment. assignOrderPrice follows the texts it reads, and the
    // emptied size leaves the form invalid until one is entered.
    if (codeChanged && m_controllersInitialized) {
        m_sizeText.clear();
        m_triggerText.clear();
        m_isTotalInBase = true;
        m_sliderIndex = 0;
        m_priceText = priceStringFinder(m_selectedTicker.close);
        assignOrderPrice();
        m_isFormValid = false;
        Q_EMIT fieldsEdited();
    }
    // The rows follow the pair (its increments, its book), never its ticker: each public trade moves the ticker.
    if (pairMoved || codeChanged) {
        applyCellFormat();
        rebuildOrderbookRows();
        notify();
    } else if (tickerMoved) {
        // A ticker move has its own signal, so listeners of changed do not run with the stream of
        // trades.
        Q_EMIT tickerChanged();
    }
}

void ProTradeViewModel::updateTier(const Tier& tier)
{
    if (tier == m_tier)
        return;
    m_tier = tier;
    notify();
}

void ProTradeViewModel::updateWalletData(const QList<WalletData>& list)
{
    if (list == m_walletData)
        return;
    // The first balances after an empty list are stored silently; replacing a filled list
    // notifies, also when the new one is empty.
    const bool hadAny = !m_walletData.isEmpty();
    m_walletData = list;
    if (hadAny)
        notify();
}

void ProTradeViewModel::setOrderbookResponse(const OrderbookResponse& snapshot)
{
    // A snapshot of another pair (one still on its way after a pair change) is not this pair's book.
    if (snapshot.symbol && !sameCodeIgnoringCase(snapshot.symbol, m_selectedPair.code))
        return;
    // A snapshot without a symbol gets this far too. It replaces the held book whole, and the book
    // has its own signal beside changed.
    m_orderbook = snapshot;
    rebuildOrderbookRows();
    Q_EMIT orderbookChanged();
}

void ProTradeViewModel::setDefaultPairSelection()
{
    m_orderbook.reset();
}

void ProTradeViewModel::setPairDefault()
{
    m_groupingMultiplier = 1;
}

void ProTradeViewModel::setOrderbookDepth(std::optional<int> depth)
{
    if (depth == m_orderbookDepth)
        return;
    m_orderbookDepth = depth;
    rebuildOrderbookRows();
    notify();
}

void ProTradeViewModel::applyCellFormat()
{
    const OrderbookCellFormat format{m_selectedPair.incrementPrice, m_selectedPair.incrementSize, m_isTotalInBase};
    m_askRows->setFormat(format);
    m_bidRows->setFormat(format);
}

void ProTradeViewModel::rebuildOrderbookRows()
{
    if (!m_orderbook) {
        m_askRows->setRows({});
        m_bidRows->setRows({});
        m_largerTotal = 0;
        return;
    }
    ++m_bookRowBuilds;
    // Asks and bids are grouped with one step and get the same largest total, so the two sides
    // stay comparable.
    const OrderbookRows rows = ProTradeHelpers::filteredList(
        m_orderbook->data.asks, m_orderbook->data.bids, m_orderbookDepth,
        ProTradeHelpers::groupingStep(m_groupingMultiplier, m_selectedPair.incrementPrice));
    m_largerTotal = rows.largerTotal;
    m_askRows->setRows(rows.asks, rows.largerTotal);
    m_bidRows->setRows(rows.bids, rows.largerTotal);
}

// ---- display options ---------------------------------------------------------------------------------------

void ProTradeViewModel::sliderCallback(std::optional<double> position)
{
    // Converting NaN or infinity to int is undefined, so such a position is dropped before the
    // cast.
    if (!position || !std::isfinite(*position))
        return;
    static constexpr std::array kMultipliers{1, 10, 100, 1000};
    // 2.9 is cut to 2 and gives 100; -1 is raised to 0 and gives 1; 7 is lowered to 3 and gives
    // 1000.
    const int index = std::clamp(static_cast<int>(std::trunc(*position)), 0, 3);
    if (kMultipliers[static_cast<size_t>(index)] == m_groupingMultiplier)
        return;
    m_groupingMultiplier = kMultipliers[static_cast<size_t>(index)];
    rebuildOrderbookRows();
    notify();
}

void ProTradeViewModel::setTotal(bool inBase)
{
    if (inBase == m_isTotalInBase)
        return;
    m_isTotalInBase = inBase;
    applyCellFormat();
    notify();
}

void ProTradeViewModel::setPublicSalesSize(bool inBase)
{
    if (inBase == m_isPublicSalesInBase)
        return;
    m_isPublicSalesInBase = inBase;
    notify();
}

void ProTradeViewModel::setMarketsTabIndex(int index)
{
    if (index == m_marketsTabIndex)
        return;
    m_marketsTabIndex = index;
    notify();
}

void ProTradeViewModel::setOpenOrdersPair(const std::optional<ConstantPair>& pair)
{
    // Pairs are compared by code, so no pair and a pair without a code count as the same.
    const std::optional<QString> code = pair ? pair->code : std::nullopt;
    const std::optional<QString> held = m_openOrderPair ? m_openOrderPair->code : std::nullopt;
    if (code == held)
        return;
    m_openOrderPair = pair;
    notify();
}

void ProTradeViewModel::setRecentTradesPair(const std::optional<ConstantPair>& pair)
{
    const std::optional<QString> code = pair ? pair->code : std::nullopt;
    const std::optional<QString> held = m_recentTradesPair ? m_recentTradesPair->code : std::nullopt;
    if (code == held)
        return;
    m_recentTradesPair = pair;
    notify();
}

// ---- open panels -------------------------------------------------------------------------------------------

void ProTradeViewModel::addOpenComponent(ProTradeComponents panel)
{
    if (m_openComponents.contains(panel))
        return;
    QList<ProTradeComponents> copy = m_openComponents;
    copy.append(panel);
    updateOpenComponents(std::move(copy));
}

void ProTradeViewModel::removeOpenComponent(ProTradeComponents panel)
{
    if (!m_openComponents.contains(panel))
        return;
    QList<ProTradeComponents> copy = m_openComponents;
    copy.removeOne(panel);
    updateOpenComponents(std::move(copy));
}

void ProTradeViewModel::resetLayout()
{
    updateOpenComponents(ProTradeComponentsHelpers::defaults());
}

void ProTradeViewModel::updateOpenComponents(QList<ProTradeComponents> panels)
{
    m_openComponents = std::move(panels);
    auto write = writePanels(settings(), ProTradeComponentsHelpers::toStored(m_openComponents));
    Q_UNUSED(write);
    notify();
}

QStringList ProTradeViewModel::openComponentNames() const
{
    return ProTradeComponentsHelpers::names(m_openComponents);
}

// ---- order form --------------------------------------------------------------------------------------------

void ProTradeViewModel::setTabIndex(int index, bool notifyListeners)
{
    // There is no early return for the same tab: choosing it again also sets the grouping back to
    // 1.
    m_tabIndex = index;
    setPairDefault();
    rebuildOrderbookRows();
    if (notifyListeners)
        notify();
}

void ProTradeViewModel::setIsBuy(bool value)
{
    if (value == m_isBuy)
        return;
    m_isBuy = value;
    notify();
}

void ProTradeViewModel::setOrderType(const QString& type)
{
    if (type != QLatin1String("REGULAR") && type != QLatin1String("STOPS"))
        return;
    m_orderType = type;
    notify();
}

bool ProTradeViewModel::setIsAdvanced(std::optional<bool> value)
{
    if (value && *value != m_isAdvanced) {
        m_isAdvanced = *value;
        notify();
    }
    return true;
}

void ProTradeViewModel::setShowAdvanced()
{
    m_showAdvanced = !m_showAdvanced;
    // Opening the advanced part switches post-only off again; closing it leaves m_isAdvanced as it
    // was.
    if (m_showAdvanced)
        m_isAdvanced = false;
    notify();
}

void ProTradeViewModel::clearOrderType()
{
    setTriggerPriceText({});
    setPriceText({});
    setSizeText({});
}

void ProTradeViewModel::setTriggerPriceText(const QString& text)
{
    if (text == m_triggerText)
        return;
    // The trigger price has no part in the estimate, so this notifies directly, where the price
    // and size setters leave the notice to assignOrderPrice.
    m_triggerText = text;
    notify();
    Q_EMIT fieldsEdited();
}

void ProTradeViewModel::setPriceText(const QString& text)
{
    if (text == m_priceText)
        return;
    m_priceText = text;
    assignOrderPrice();
    Q_EMIT fieldsEdited();
}

void ProTradeViewModel::setSizeText(const QString& text)
{
    if (text == m_sizeText)
        return;
    m_sizeText = text;
    assignOrderPrice();
    Q_EMIT fieldsEdited();
}

void ProTradeViewModel::setSelectedPrice(std::optional<double> value)
{
    setPriceText(value ? priceStringFinder(value) : QString());
}

void ProTradeViewModel::setSelectedSize(std::optional<double> value)
{
    setSizeText(value ? sizeStringFinder(value) : QString());
}

QString ProTradeViewModel::priceStringFinder(std::optional<double> value) const
{
    return OrderHelpers::flooredValueWithoutComma(value, m_selectedPair.incrementPrice);
}

QString ProTradeViewModel::sizeStringFinder(std::optional<double> value) const
{
    return OrderHelpers::flooredValueWithoutComma(value, m_selectedPair.incrementSize);
}

void ProTradeViewModel::updateValidation(bool valid, bool notifyListeners)
{
    if (valid == m_isFormValid)
        return;
    m_isFormValid = valid;
    if (notifyListeners)
        notify();
}

double ProTradeViewModel::findCloseValue() const
{
    // Reads the state's ticker list, not m_selectedTicker. A pair without an entry or a close
    // gives 0, against which a buy trigger above 0 passes and a sell trigger above 0 fails.
    for (const TickerPair& t : m_deps.state->tickers()) {
        if (sameCodeIgnoringCase(t.pair, m_selectedPair.code))
            return t.close.value_or(0);
    }
    return 0;
}

std::optional<double> ProTradeViewModel::fieldMin(OrderTypeForms field) const
{
    switch (field) {
    case OrderTypeForms::price:
        return m_selectedPair.minPrice;
    case OrderTypeForms::size:
        return m_selectedPair.minSize;
    case OrderTypeForms::triggerPrice:
        return m_isBuy ? std::optional<double>(findCloseValue()) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<double> ProTradeViewModel::fieldMax(OrderTypeForms field) const
{
    constexpr double largest = std::numeric_limits<double>::max();
    switch (field) {
    case OrderTypeForms::price:
        return m_selectedPair.maxPrice.value_or(largest);
    case OrderTypeForms::size:
        return m_selectedPair.maxSize.value_or(largest);
    case OrderTypeForms::triggerPrice:
        return m_isBuy ? std::optional<double>(largest) : std::nullopt;
    }
    return std::nullopt;
}

std::optional<ValidationResult> ProTradeViewModel::validator(const QString& text, OrderTypeForms field) const
{
    const ValidationResult required{QStringLiteral("VALIDATIONS_REQUIRED"), 0};
    if (text.isEmpty())
        return required;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || value == 0)
        return required;
    if (field == OrderTypeForms::triggerPrice) {
        const double close = findCloseValue();
        // With a close of 100 a buy trigger of 100 is refused and 100.5 passes; a sell trigger of
        // 100 is refused and 99.5 passes.
        if (m_isBuy && value <= close)
            return ValidationResult{QStringLiteral("VALIDATIONS_MIN_VALUE_NE"), close};
        if (!m_isBuy && value >= close)
            return ValidationResult{QStringLiteral("VALIDATIONS_MAX_VALUE_NE"), close};
        return std::nullopt;
    }
    const std::optional<double> max = fieldMax(field);
    const std::optional<double> min = fieldMin(field);
    if (max && value > *max)
        return ValidationResult{QStringLiteral("VALIDATIONS_MAX_VALUE"), *max};
    if (min && value < *min)
        return ValidationResult{QStringLiteral("VALIDATIONS_MIN_VALUE"), *min};
    return std::nullopt;
}

bool ProTradeViewModel::validateForm() const
{
    // validator returns none for a good field, so a result means an error. The trigger counts for
    // stop orders alone and the price for the limit tab alone; the size is checked in both tabs.
    if (isStop() && validator(m_triggerText, OrderTypeForms::triggerPrice))
        return false;
    if (m_tabIndex == 1 && validator(m_priceText, OrderTypeForms::price))
        return false;
    return !validator(m_sizeText, OrderTypeForms::size);
}

// ---- balances ----------------------------------------------------------------------------------------------

std::optional<WalletData> ProTradeViewModel::balanceOf(const std::optional<QString>& coin) const
{
    if (!coin)
        return std::nullopt;
    for (const WalletData& w : m_walletData) {
        if (w.coin.compare(*coin, Qt::CaseInsensitive) == 0)
            return w;
    }
    return std::nullopt;
}

double ProTradeViewModel::findAvailableBalance() const
{
    // A buy spends pair2 and a sell spends pairBase: on BTC/USDT a buy reads the USDT balance, a
    // sell the BTC balance.
    const auto w = balanceOf(m_isBuy ? m_selectedPair.pair2 : m_selectedPair.pairBase);
    return w ? w->available : 0;
}

double ProTradeViewModel::findTotalBalance() const
{
    const auto w = balanceOf(m_isBuy ? m_selectedPair.pair2 : m_selectedPair.pairBase);
    return w ? w->balance : 0;
}

bool ProTradeViewModel::balanceEnough() const
{
    const Decimal available = OrderHelpers::exact(findAvailableBalance());
    const Decimal size = OrderHelpers::exact(OrderHelpers::valueOfString(m_sizeText));
    if (!m_isBuy)
        return available >= size;
    // The exact cost, not the estimate shown: that one is cut to the price's digits and could pass a balance the
    // order exceeds. A market order the book cannot fill costs nothing here, as its estimate is none.
    const Decimal cost = m_tabIndex == 0 ? OrderHelpers::estimatedMarketPrice(orders(), size).cost
                                         : size * OrderHelpers::exact(OrderHelpers::valueOfString(m_priceText));
    // Equality is enough: 0.5 at a price of 200 costs 100 and passes with exactly 100 available.
    return available >= cost;
}

std::optional<QString> ProTradeViewModel::balanceCoinCode() const
{
    const std::optional<QString> code = m_isBuy ? m_selectedPair.pair2 : m_selectedPair.pairBase;
    return code ? std::optional<QString>(code->toUpper()) : std::nullopt;
}

QString ProTradeViewModel::findBalanceText() const
{
    return OrderHelpers::flooredValue(findAvailableBalance(),
                                      m_isBuy ? m_selectedPair.incrementPrice : m_selectedPair.incrementSize);
}

// ---- estimates ---------------------------------------------------------------------------------------------

QList<SingleOrderData> ProTradeViewModel::orders() const
{
    if (!m_orderbook)
        return {};
    // An order is filled from the opposite side of the book: a buy takes asks, a sell takes bids.
    return m_isBuy ? m_orderbook->data.asks : m_orderbook->data.bids;
}

// Works out m_orderPrice and m_isUnfillable from the texts, the tab and the book. Callers set the
// texts first and rely on this to notify. A new snapshot does not run it, so the estimate reflects
// the book at the last edit.
void ProTradeViewModel::assignOrderPrice()
{
    const Decimal size = OrderHelpers::exact(OrderHelpers::valueOfString(m_sizeText));
    const Decimal price = OrderHelpers::exact(OrderHelpers::valueOfString(m_priceText));
    const bool market = m_tabIndex == 0;
    // A missing minimum counts as 0. Below the minimum the book is not asked and the order is not
    // marked unfillable, since the size itself is the problem.
    const bool acceptable = size >= OrderHelpers::exact(m_selectedPair.minSize.value_or(0));
    const QList<SingleOrderData> side = orders();
    Decimal fill;
    if (acceptable && (market || !price.isZero()))
        fill = OrderHelpers::checkMarketPrice(side, market, m_isBuy, size, price);
    m_isUnfillable = market && fill.isZero() && acceptable;
    const int digits = OrderHelpers::digitNum(m_selectedPair.incrementPrice);
    if (market) {
        const FillEstimate estimate = OrderHelpers::estimatedMarketPrice(side, size);
        m_orderPrice =
            estimate.cost.isZero() ? std::nullopt : std::optional<double>(toDouble(roundTo(estimate.cost, digits)));
    } else {
        // With two digits, 0.333 at 10.01 makes 3.33333 and shows 3.33. A market cost is rounded
        // half up instead, so 3.336 would show 3.34.
        const Decimal total = (size * price).rounded(digits, Decimal::Rounding::Floor);
        m_orderPrice = total.isNegative() ? std::nullopt : std::optional<double>(toDouble(total));
    }
    m_orderError.reset();
    notify();
}

// Spends a share of the available pair2 balance down the book. With 250 to spend and asks of 2 at
// 100 and 1 at 110, the first level is taken whole for 200 and the remaining 50 buys 50 / 110,
// about 0.4545, so the amount is about 2.4545 and the cost 250.
FillEstimate ProTradeViewModel::calculateMarketOrder(int percent) const
{
    const auto quote = balanceOf(m_selectedPair.pair2);
    // The hundredth is a fraction, so 25 percent of the balance is exact and no binary rounding
    // creeps in.
    const Decimal spend =
        OrderHelpers::exact(quote ? quote->available : 0) * Decimal(percent) * Decimal(mpq_class(1, 100));
    const QList<SingleOrderData> side = orders();
    if (side.isEmpty())
        return FillEstimate{spend, spend};
    FillEstimate out;
    for (const SingleOrderData& level : side) {
        if (!(spend > out.cost))
            break;
        const Decimal q = OrderHelpers::exact(level.price);
        const Decimal a = OrderHelpers::exact(level.amount);
        if (spend - out.cost >= q * a) {
            out.amount += a;
            out.cost += q * a;
        } else {
            if (const std::optional<Decimal> got = (spend - out.cost).dividedBy(q))
                out.amount += *got;
            out.cost = spend;
        }
    }
    // If the book is too thin for the whole sum, the loop runs out of levels with cost below
    // spend, and the amount is what the side offers.
    return out;
}

void ProTradeViewModel::orderEntrySliderCallback(std::optional<double> position)
{
    if (!position || !std::isfinite(*position))
        return;
    // 3.7 is cut to 3 and means 75 percent; positions outside 0 to 4 land on the nearest end.
    m_sliderIndex = std::clamp(static_cast<int>(std::trunc(*position)), 0, 4);
    const int percent = kSliderPercents[static_cast<size_t>(m_sliderIndex)];
    const Decimal available = OrderHelpers::exact(findAvailableBalance());
    Decimal size;
    // A limit buy turns the balance into coins at the typed price: 1000 available at 50 is 20, and
    // 25 percent of that is 5. A sell uses the coin balance as it is. If the division gives none,
    // the size is 0.
    if (m_tabIndex == 1 || !m_isBuy) {
        Decimal base = available;
        if (m_isBuy)
            base =
                available.dividedBy(OrderHelpers::exact(OrderHelpers::valueOfString(m_priceText))).value_or(Decimal());
        size = base * Decimal(percent) * Decimal(mpq_class(1, 100));
    } else {
        size = calculateMarketOrder(percent).amount;
    }
    const QString text = OrderHelpers::flooredValueWithoutComma(toDouble(size), m_selectedPair.incrementSize);
    if (text == m_sizeText)
        return;
    // Written directly, not through setSizeText, so that m_isFormValid is up to date before
    // fieldsEdited goes out.
    m_sizeText = text;
    assignOrderPrice();
    m_isFormValid = (!m_priceText.isEmpty() || m_tabIndex != 1) ? validateForm() : false;
    notify();
    Q_EMIT fieldsEdited();
}

// ---- orders ------------------------------------------------------------------------------------------------

QCoro::Task<ResponseModel<OrderResponseData>>
ProTradeViewModel::createOrder(std::optional<QString> side, std::optional<QString> pairCode, bool showErrorDialog,
                               std::optional<double> size, std::optional<QString> token)
{
    // Both locals keep the call working when the view model is deleted during the wait: api keeps
    // the service alive and self tells whether members may be touched.
    QPointer<ProTradeViewModel> self(this);
    std::shared_ptr<IProTradeService> api = service();
    ResponseModel<OrderResponseData> response;
    // A token executes a quote and ignores the form; a given size makes a market order without
    // price or stop; without either the form decides.
    if (token) {
        CreateOrderModel order;
        order.token = token;
        auto pending = api->executeOrder(std::move(order), showErrorDialog);
        response = co_await std::move(pending);
    } else {
        const bool isExplicit = size.has_value();
        const bool limit = !isExplicit && m_tabIndex != 0;
        // An order of nothing, or a limit order at price 0, is never sent, whatever the form's state says.
        const double orderSize = size ? *size : OrderHelpers::valueOfString(m_sizeText);
        // Written as negated tests so that a NaN size or price is refused as well.
        if (!(orderSize > 0) || (limit && !(OrderHelpers::valueOfString(m_priceText) > 0))) {
            m_orderError = Translations::instance()->tr(QStringLiteral("VALIDATIONS_REQUIRED"));
            notify();
            co_return ResponseModel<OrderResponseData>::failure(ErrorModel(nullptr, *m_orderError));
        }
        CreateOrderModel order;
        order.size = size ? Decimal::fromDouble(*size).value_or(Decimal()) : typedNumber(m_sizeText);
        if (!isExplicit)
            order.price = typedNumber(m_priceText);
        order.side = side ? *side : (m_isBuy ? QStringLiteral("buy") : QStringLiteral("sell"));
        order.type = limit ? QStringLiteral("limit") : QStringLiteral("market");
        order.symbol = pairCode ? *pairCode : m_selectedPair.code.value_or(QString());
        if (!isExplicit && isStop())
            order.stop = typedNumber(m_triggerText);
        // Post-only means nothing to a market order and the exchange refuses it there.
        if (limit && m_isAdvanced)
            order.meta = json::object{{"post_only", true}};
        auto pending = api->createOrder(std::move(order), showErrorDialog);
        response = co_await std::move(pending);
    }
    if (!self)
        co_return response;
    if (response.error())
        m_orderError = tradingErrorText(*response.error());
    else
        m_orderError.reset();
    notify();
    co_return response;
}

QCoro::Task<bool> ProTradeViewModel::createOrderAndPopup(std::shared_ptr<IOrderScreen> screen,
                                                         OrderPopupOptions options)
{
    if (!screen || !screen->isShown())
        co_return false;
    QPointer<ProTradeViewModel> self(this);
    // Settings, cues, quick trade and the close price are copied before the request, as the
    // members cannot be read once the view model is gone.
    const std::optional<Settings> settings = m_deps.state->userSettings();
    const std::optional<NotificationItem> notification = settings ? settings->notification : std::nullopt;
    const std::optional<AudioSwitches> audio = audioSwitches(settings);
    std::shared_ptr<ITradingCues> cues = m_deps.cues;
    std::shared_ptr<IQuickTradeHook> quickTrade = m_deps.quickTrade;
    const double close = m_selectedTicker.close.value_or(0);

    std::optional<QString> side;
    if (options.isBuyParam)
        side = *options.isBuyParam ? QStringLiteral("buy") : QStringLiteral("sell");
    m_fillDifference.reset();
    // Taken before the request, so that it stands for the account that places the order.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = createOrder(side, options.pairCode, options.showErrorDialog, options.size, options.token);
    const ResponseModel<OrderResponseData> response = co_await std::move(pending);
    // The order belongs to an account that signed out: its dialogs and cues are not for the next one.
    if (response.error() || !ticket.holds())
        co_return false;

    // The order stands from here on: a screen that went away only loses its follow-ups.
    const bool shown = self && screen->isShown();
    // The route is closed before the dialog opens; the other way round the dialog would be the one
    // on top.
    if (shown && options.pop)
        screen->closeTopRoute();
    const std::optional<OrderResponseData>& order = response.data();
    // A reply without an order counts as a difference as well, since there is nothing to compare
    // with the expected result.
    if (options.expected) {
        const std::optional<QString> difference =
            order ? OrderHelpers::fillDifference(*options.expected, *order)
                  : std::optional<QString>(QStringLiteral("The exchange answered the execution without an order."));
        if (difference) {
            qCWarning(lcProTrade) << "executed quote differs from the confirmed one:" << *difference;
            if (self) {
                m_fillDifference = difference;
                m_orderError = difference;
                notify();
            }
            // False although the order was executed; the text in m_fillDifference tells this case
            // from a refused order.
            co_return false;
        }
    }
    const QString status = order && order->status ? order->status->toLower() : QString();
    const bool popupCompleted = notification ? notification->popupOrderCompleted.value_or(true) : true;
    const bool popupPartial = notification ? notification->popupOrderPartiallyFilled.value_or(true) : true;
    // options.showDialog overrides both settings: true shows the dialog for a full and a partial
    // fill, false for neither. Without it, a user who switched off partial popups still sees those
    // of completed orders.
    const bool showCompleted = options.showDialog.value_or(popupCompleted);
    const bool showPartial = options.showDialog ? (*options.showDialog && status == QLatin1String("pfilled"))
                                                : (popupPartial && status == QLatin1String("pfilled"));
    bool dialogOpened = false;
    if (order && ((showCompleted && status == QLatin1String("filled")) || showPartial) && shown) {
        // The price shown is the caller's, else the order's if not 0, else the close from before
        // the request. An order answered with price 0 and a close of 150 shows 150.
        double price = close;
        if (options.price)
            price = *options.price;
        else if (order->price && *order->price != 0)
            price = *order->price;
        OrderResponseData shownOrder = *order;
        shownOrder.price = price;
        dialogOpened = true;
        // The cue below can play while the dialog is still open, because this call returns at its
        // first wait.
        auto task = filledDialogFollowUp(screen, std::move(shownOrder), options.showQuickTrade, quickTrade);
        Q_UNUSED(task);
    }
    // The partial cue follows showPartial, so it comes before the quick-trade one, and it stays
    // off where the partial popup is switched off.
    const AudioCuesItem cue = showPartial       ? AudioCuesItem::partialOrder
                              : options.isQuick ? AudioCuesItem::successfulQuickTrade
                                                : AudioCuesItem::fullyFilledOrder;
    auto playing = cues->playAudioCue(cue, audio);
    co_await std::move(playing);
    // With a dialog, filledDialogFollowUp clears quick trade after it closes; this branch does it
    // when no dialog opened, so it is not done twice.
    if (!dialogOpened && options.showQuickTrade && quickTrade && screen->isShown()) {
        auto clearing = quickTrade->afterDialogActions();
        co_await std::move(clearing);
    }
    co_return true;
}

QCoro::Task<> ProTradeViewModel::playCue(AudioCuesItem cue)
{
    // The local pointer keeps the cues alive until playback ends, even if the view model goes
    // first.
    std::shared_ptr<ITradingCues> cues = m_deps.cues;
    const std::optional<AudioSwitches> audio = audioSwitches(m_deps.state->userSettings());
    auto playing = cues->playAudioCue(cue, audio);
    co_await std::move(playing);
}

QCoro::Task<ResponseModel<OrderResponseData>> ProTradeViewModel::cancelOrder(QString orderId)
{
    // Nothing of the view model is touched after the wait, so there is no QPointer here; a failure
    // is logged and left to the caller in the returned response.
    std::shared_ptr<IProTradeService> api = service();
    auto pending = api->cancelOrder({{QStringLiteral("order_id"), orderId}});
    ResponseModel<OrderResponseData> response = co_await std::move(pending);
    if (response.error())
        qCDebug(lcProTrade) << "cancel failed:" << tradingErrorText(*response.error());
    co_return response;
}

QCoro::Task<ResponseModel<DeleteOrderResponse>> ProTradeViewModel::cancelAllOrders(QString pairCode)
{
    // Without a pair the request would cancel nothing the user chose: it is not sent.
    if (pairCode.trimmed().isEmpty()) {
        qCDebug(lcProTrade) << "cancel-all without a pair not sent";
        co_return ResponseModel<DeleteOrderResponse>::failure(ErrorModel(nullptr, QStringLiteral("No pair selected")));
    }
    // The trimmed text serves the check above alone; the request carries pairCode as given.
    std::shared_ptr<IProTradeService> api = service();
    auto pending = api->cancelAllOrders({{QStringLiteral("symbol"), pairCode}});
    ResponseModel<DeleteOrderResponse> response = co_await std::move(pending);
    if (response.error())
        qCDebug(lcProTrade) << "cancel-all failed:" << tradingErrorText(*response.error());
    co_return response;
}

QCoro::Task<> ProTradeViewModel::playUserAudioCue(AudioCuesItem cue)
{
    std::shared_ptr<ITradingCues> cues = m_deps.cues;
    auto playing = cues->playAudioCue(cue, audioSwitches(m_deps.state->userSettings()));
    co_await std::move(playing);
}

bool ProTradeViewModel::asksOrderConfirmation() const
{
    const std::optional<Settings> settings = m_deps.state->userSettings();
    // Missing settings or a missing switch ask for confirmation, so the answer is false only when
    // the user has turned the question off.
    if (!settings || !settings->notification)
        return true;
    return settings->notification->popupOrderConfirmation.value_or(true);
}

} // namespace mirvex
