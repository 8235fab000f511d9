/*
 * Holds the summary page's state: two chart sets, prices, the sub-screen with its back stack, the
 * selected coin, the tier, the sort and the list lengths. Charts and prices arrive through
 * getCharts, a coroutine that checks after each wait that the view model still exists. Screen
 * changes go through setSummaryScreenType, which goBack and setSelectedCoinInfo use too and which
 * also resets the market list. Page state is announced by the general changed signal, while
 * charts, prices and the touched index have signals of their own.
 */
#include "features/summary/view_model/summary_view_model.h"

#include "core/base/clock.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "features/summary/service/i_summary_service.h"
#include "product/constants/icon_keys.h"

#include <QPointer>

namespace mirvex {

// Null for an unknown name or a row past the list. The pointer reaches into charts, so it must not
// be kept across a fetch that replaces them.
const QList<PairGraphInfo>* ChartSet::find(const QString& pairName) const
{
    const qsizetype row = index.rowOf(pairName);
    return row < 0 || row >= charts.size() ? nullptr : &charts.at(row).candles;
}

SummaryViewModel::SummaryViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{}

QCoro::Task<> SummaryViewModel::initViewModel()
{
    if (!m_deps.service)
        m_deps.service = DI::getI<ISummaryService>();
    // The first fetch runs on its own: the view model is ready before the charts are.
    firstCharts();
    co_return;
}

QCoro::Task<> SummaryViewModel::firstCharts()
{
    auto pending = getCharts();
    (void)co_await std::move(pending);
}

QCoro::Task<QList<PairChartList>> SummaryViewModel::getCharts(std::optional<std::chrono::seconds> durationAgo,
                                                              bool notify, std::optional<QString> resolution)
{
    // Either argument alone makes the call custom; a call with neither uses m_charts.
    const bool custom = durationAgo.has_value() || resolution.has_value();
    // Each set keeps its own stamp: a 7-day call soon after a 24-hour one still gets the 7-day candles.
    ChartSet& set = custom ? m_customCharts : m_charts;
    // A kept answer returns before any signal, so notify has no effect on it. A set without a
    // stamp is always fetched.
    if (set.lastFetch && set.lastFetch->msecsTo(Clock::now()) < std::chrono::milliseconds(reuseFor).count()) {
        // A copy by name: a member in co_return is moved from by the promise.
        QList<PairChartList> kept = set.charts;
        co_return kept;
    }

    // The view model can be destroyed while the request waits; the QPointer then reads null and no
    // member is touched. The local service pointer keeps the service alive for the same time.
    QPointer<SummaryViewModel> self(this);
    std::shared_ptr<ISummaryService> service = m_deps.service ? m_deps.service : DI::getI<ISummaryService>();
    auto request = service->getCharts(durationAgo, resolution);
    ResponseModel<GetChartsResponse> response = co_await std::move(request);
    if (!self)
        co_return {};
    ChartSet& target = custom ? m_customCharts : m_charts;
    // On an error the previous charts and index stay, and chartsChanged is still emitted below.
    if (!response.error() && response.data()) {
        // Shared copies: the decoded lists are not copied element by element.
        target.charts = response.data()->pairCharts;
        // Must be replaced together with charts, because find uses the index's row numbers in that
        // list.
        target.index = response.data()->index;
    }
    // An error counts as the first answer too, so the loaded state does not depend on charts
    // having come.
    const bool firstAnswer = !m_firstChartsDone;
    m_firstChartsDone = true;
    if (firstAnswer && !m_chartsLoaded)
        m_chartsLoaded = true;
    Q_EMIT chartsChanged();

    if (m_deps.prices) {
        auto pricing = m_deps.prices();
        std::optional<QList<SinglePriceResponse>> prices = co_await std::move(pricing);
        if (!self)
            co_return {};
        // Prices told apart from the page's `changed`: a fetch that notifies nothing (the week's) may be the one
        // that brings them, and the allocation follows them.
        const bool pricesMoved = prices != m_prices;
        m_prices = std::move(prices);
        if (pricesMoved)
            Q_EMIT pricesChanged();
    }
    // Set even when there is no price source or no prices came: it says that the attempt is over,
    // not that prices exist.
    m_pricesSettled = true;
    (custom ? m_customCharts : m_charts).lastFetch = Clock::now();
    if (notify)
        Q_EMIT changed();
    QList<PairChartList> result = custom ? m_customCharts.charts : m_charts.charts;
    co_return result;
}

void SummaryViewModel::setSummaryScreenType(SummaryScreenTypes type, bool isPop, bool notify)
{
    // Asking for the current screen leaves the list length, sort, coin and stack untouched.
    if (type == m_screenType)
        return;
    m_marketLength = 10;
    // Coin information and fees and limits keep the selected coin; any other screen drops it.
    if (type != SummaryScreenTypes::CoinInfo && type != SummaryScreenTypes::FeesLimits)
        m_selectedCoin.reset();
    m_sortDescending.reset();
    // The screen being left is pushed unless it is already on top or this is a step back. From
    // Main with an empty stack, Assets gives [Main] and then FeesLimits gives [Main, Assets].
    if (m_stack.isEmpty())
        m_stack.append(m_screenType);
    else if (m_stack.last() != m_screenType && !isPop)
        m_stack.append(m_screenType);
    if (type == SummaryScreenTypes::Main)
        m_stack = {SummaryScreenTypes::Main};
    m_screenType = type;
    if (notify) {
        Q_EMIT changed();
        Q_EMIT scrollToSummary();
    }
}

void SummaryViewModel::goBack()
{
    // An empty stack leads to Assets. The target stays on the stack during the switch and is
    // removed after it: from FeesLimits with [Main, Assets], the screen becomes Assets and [Main]
    // is left.
    const SummaryScreenTypes target = m_stack.isEmpty() ? SummaryScreenTypes::Assets : m_stack.last();
    setSummaryScreenType(target, true);
    // With an empty stack the switch itself pushes the screen being left, and this takes it off
    // again.
    if (!m_stack.isEmpty())
        m_stack.removeLast();
}

void SummaryViewModel::setSelectedCoinInfo(QuickTradeViewModel* quickTrade, const std::optional<ConstantCoin>& coin)
{
    const std::optional<QString> code = coin ? coin->code : std::nullopt;
    const std::optional<QString> current = m_selectedCoin ? m_selectedCoin->code : std::nullopt;
    // Comparing has_value as well tells a coin without a code from no coin at all. The same coin
    // again returns here, so the screen does not change either.
    if (code == current && coin.has_value() == m_selectedCoin.has_value())
        return;
    // Set before the switch, which keeps the coin for CoinInfo and announces both changes at once.
    m_selectedCoin = coin;
    if (quickTrade)
        quickTrade->setChangeType(QuicktradeChangeType::d7, false);
    setSummaryScreenType(SummaryScreenTypes::CoinInfo);
}

QString SummaryViewModel::selectedCoinCode() const
{
    return m_selectedCoin ? m_selectedCoin->code.value_or(QString()) : QString();
}

void SummaryViewModel::increaseMarketLength()
{
    m_marketLength += 10;
    Q_EMIT changed();
}

// Unlike the market length, this one survives a change of sub-screen and goes back to 10 in
// disposeViewActions.
void SummaryViewModel::increaseProMarketLength()
{
    m_proMarketLength += 10;
    Q_EMIT changed();
}

void SummaryViewModel::setSortDescending()
{
    // The first call sorts descending and later ones flip it: none, true, false, true. A screen
    // change or disposeViewActions brings back none.
    m_sortDescending = m_sortDescending ? !*m_sortDescending : true;
    Q_EMIT changed();
}

void SummaryViewModel::setTier(const Tier& tier)
{
    m_tier = tier;
    Q_EMIT changed();
}

void SummaryViewModel::selectTier(std::optional<qint64> id)
{
    // Without an id, a tier source or a matching tier, the current tier stays and nothing is
    // emitted.
    if (!id || !m_deps.tiers)
        return;
    for (const Tier& t : m_deps.tiers()) {
        if (t.id == id) {
            m_tier = t;
            Q_EMIT changed();
            return;
        }
    }
}

std::optional<QString> SummaryViewModel::accountLevelIcon(std::optional<qint64> id) const
{
    if (!id || !m_deps.tiers)
        return std::nullopt;
    for (const Tier& t : m_deps.tiers()) {
        if (t.id == id)
            return IconKeys::tierIcon(static_cast<int>(*id), t.icon);
    }
    return std::nullopt;
}

void SummaryViewModel::setTouchedIndex(int index)
{
    if (index == m_touchedIndex)
        return;
    m_touchedIndex = index;
    Q_EMIT touchedIndexChanged();
}

void SummaryViewModel::disposeView()
{
    disposeViewActions();
    BaseViewModel::disposeView();
}

// Resets without a signal; the sub-screen, its back stack, the tier and the fetched charts are
// left as they are.
void SummaryViewModel::disposeViewActions()
{
    m_sortDescending.reset();
    m_marketLength = 10;
    m_proMarketLength = 10;
    m_selectedCoin.reset();
}

} // namespace mirvex
