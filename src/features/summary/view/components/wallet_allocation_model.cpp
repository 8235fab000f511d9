/*
 * Turns wallet balances and prices into the slices, colours, titles and texts of an allocation
 * ring. Signals from the summary and the stream lead to recompute(), which values the balances and
 * passes them to setValues(). That stores the result, derives the split, colours and titles
 * together and emits changed(). The legend and the centre text are built on request from the
 * stored values.
 */
#include "features/summary/view/components/wallet_allocation_model.h"

#include "core/extensions/color_extensions.h"
#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/wallet_panel_model.h"
#include "features/summary/view_model/summary_view_model.h"

#include <algorithm>

namespace mirvex {

namespace {

const ConstantCoin* catalogueCoin(const QString& code)
{
    // Null when no store is registered as well as when the coin is not found, so callers have to
    // test the result.
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? CoinListHelper::findCoin(catalogue->coins(), code) : nullptr;
}

QString percentText(double share)
{
    // Trailing zeros stay here, unlike in SummaryCells::percentText().
    return NumberExtensions::valueStringPercent(share) + QLatin1Char('%');
}

} // namespace

WalletAllocationModel::WalletAllocationModel(QObject* parent) : QObject(parent) {}

void WalletAllocationModel::setSummary(SummaryViewModel* summary)
{
    if (summary == m_summary)
        return;
    m_summary = summary;
    Q_EMIT sourcesChanged();
    recompute();
}

void WalletAllocationModel::setStream(HomeStreamViewModel* stream)
{
    if (stream == m_stream)
        return;
    m_stream = stream;
    Q_EMIT sourcesChanged();
    recompute();
}

void WalletAllocationModel::recompute()
{
    // Connections are rebuilt on each run, so a replaced source stops triggering. This happens
    // before the early returns below, so that data arriving later still starts a new run.
    for (const auto& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_summary)
        m_connections << connect(m_summary, &SummaryViewModel::changed, this, &WalletAllocationModel::recompute)
                      << connect(m_summary, &SummaryViewModel::pricesChanged, this, &WalletAllocationModel::recompute);
    if (m_stream)
        m_connections << connect(m_stream, &HomeStreamViewModel::balancesChanged, this,
                                 &WalletAllocationModel::recompute);
    // With a source missing, the values worked out last stay in place.
    if (!m_summary || !m_stream)
        return;
    const auto& wallet = m_stream->walletState();
    if (!wallet || !m_summary->prices()) {
        const bool stalled = !m_summary->prices() && m_summary->pricesSettled();
        // True exactly when the stalled state changes but setValues() will return early because
        // there were no values before either. It has to be worked out before both are updated; in
        // other cases setValues() emits the signal itself, so changed() is not sent twice.
        const bool announce = stalled != m_stalled && m_computed && !m_values;
        m_stalled = stalled;
        setValues(std::nullopt);
        if (announce)
            Q_EMIT changed();
        return;
    }
    m_stalled = false;
    // Each balance once, at its first place, largest total first.
    QList<WalletData> balances;
    for (const WalletData& w : wallet->data()) {
        if (!balances.contains(w))
            balances.append(w);
    }
    // The sort is stable, so equal balances keep the wallet's order and do not swap places between
    // updates.
    std::stable_sort(balances.begin(), balances.end(),
                     [](const WalletData& a, const WalletData& b) { return a.balance > b.balance; });
    setValues(ProTradeWalletHelpers::calculatePrices(balances, m_summary->prices()));
}

void WalletAllocationModel::setValues(std::optional<QList<SinglePriceResponse>> values)
{
    // m_computed lets the very first call through even without values, which would otherwise equal
    // the initial state and send no signal.
    if (m_computed && values == m_values)
        return;
    m_computed = true;
    m_values = std::move(values);
    m_split = AllocationSplit::of(m_values);
    m_colors.clear();
    m_titles.clear();
    const double total = AllocationSplit::totalValue(m_values);
    if (m_values && total == 0) {
        // One title for the single full share that shares() returns in this case. No colour is
        // added, so the list of colours stays empty.
        m_titles << QStringLiteral("0%\n");
    } else {
        for (qsizetype i = 0; i < m_split.shares.size(); ++i) {
            // Shares past the kept coins stand for the rest: with three kept coins and four
            // shares, index 3 is "Others".
            const bool others = i >= m_split.kept.size();
            const QString code = others ? QStringLiteral("Others") : m_split.kept.at(i).coin.toUpper();
            m_titles << NumberExtensions::toStringAsFixedAndRounded(m_split.shares.at(i), 0) + QStringLiteral("%\n") +
                            code;
            if (others) {
                // The colour depends on those already chosen, so the kept coins have to be
                // coloured first.
                m_colors << ColorHelpers::othersColor(m_colors, stringCacheBoxAccess());
                continue;
            }
            const ConstantCoin* coin = catalogueCoin(m_split.kept.at(i).coin);
            // Black stands in for a coin that is not in the catalogue or has no meta data.
            m_colors << (coin && coin->meta ? CoinMetaHelpers::coinColor(*coin->meta, code) : QColor(Qt::black));
        }
    }
    Q_EMIT changed();
}

QList<qreal> WalletAllocationModel::shares() const
{
    if (empty())
        return {1.0};
    return m_split.shares;
}

QVariantList WalletAllocationModel::legend() const
{
    QVariantList out;
    if (!m_values)
        return out;
    // Sorted as a copy, because the split was made from the order in m_values.
    QList<SinglePriceResponse> sorted = *m_values;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SinglePriceResponse& a, const SinglePriceResponse& b) { return a.price > b.price; });
    const double total = AllocationSplit::totalValue(m_values);
    for (const SinglePriceResponse& v : sorted) {
        // The total can be zero when no coin is worth anything, hence the helpers instead of a
        // plain division. A coin worth 25 out of 200 gives 12.5.
        const double share = NumberExtensions::safeMultiply(NumberExtensions::safeDiv(v.price, total), 100.0);
        out.append(
            QVariantMap{{QStringLiteral("code"), v.coin.toUpper()}, {QStringLiteral("percent"), percentText(share)}});
    }
    return out;
}

QString WalletAllocationModel::centerText(int touchedIndex) const
{
    QString name = QStringLiteral("Others");
    // The name and the share are looked up separately. With three kept coins and four shares,
    // index 3 gives "Others" with its share, while index 7 gives "Others" and an empty second
    // line.
    if (touchedIndex >= 0 && touchedIndex < m_split.kept.size() && catalogueCoin(m_split.kept.at(touchedIndex).coin))
        name = m_split.kept.at(touchedIndex).coin.toUpper();
    // A touched index left from a ring with more slices names no share.
    const QString share = touchedIndex >= 0 && touchedIndex < m_split.shares.size()
                              ? percentText(m_split.shares.at(touchedIndex))
                              : QString();
    return name + QLatin1Char('\n') + share;
}

void WalletAllocationModel::openWallet(bool desktop)
{
    ProviderList& list = ProviderList::instance();
    // Does nothing when the home provider is not declared.
    if (auto* home = list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr)
        home->openWallet(desktop);
}

} // namespace mirvex
