#include "features/summary/view_model/assets_view_model.h"

#include "core/base/clock.h"
#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"

#include <algorithm>

namespace mirvex {

namespace {

QString upperCode(const ConstantCoin& coin)
{
    return coin.code.value_or(QString()).toUpper();
}

QString priceTextOf(const QList<ChartDataDetails>* points, const ConstantCoin* coin)
{
    if (!points || points->isEmpty() || !points->constLast().price)
        return QStringLiteral("-");
    ValueStringOptions options;
    if (coin)
        options.coinDigit = ConstantCoinExtension::digit(*coin);
    return QLatin1Char('$') + NumberExtensions::valueString(*points->constLast().price, options);
}

} // namespace

// --- sorts and changes

AssetsSortType AssetsSorts::fromSortChangeTypes(std::optional<AssetsSortType> current, QuicktradeChangeType period)
{
    if (period == QuicktradeChangeType::d7)
        return current == AssetsSortType::Ascending7d ? AssetsSortType::Descending7d : AssetsSortType::Ascending7d;
    return current == AssetsSortType::Ascending24h ? AssetsSortType::Descending24h : AssetsSortType::Ascending24h;
}

QString AssetsSorts::filterTitle(AssetsFilterType type)
{
    switch (type) {
    case AssetsFilterType::MarketCap:
        return QStringLiteral("highlights_market_cap");
    case AssetsFilterType::Gainers:
        return QStringLiteral("highlights_gainers");
    case AssetsFilterType::Losers:
        return QStringLiteral("highlights_losers");
    case AssetsFilterType::NewAssets:
        return QStringLiteral("highlights_new");
    }
    return {};
}

double AssetChanges::change(const QList<ChartDataDetails>& points, QuicktradeChangeType period)
{
    return change(points, period, Clock::now().toMSecsSinceEpoch());
}

double AssetChanges::change(const QList<ChartDataDetails>& points, QuicktradeChangeType period, qint64 nowMs)
{
    if (points.isEmpty())
        return 0.0;
    const qint64 span = period == QuicktradeChangeType::h24 ? 24LL * 3600 * 1000 : 7LL * 24 * 3600 * 1000;
    const qint64 cutoff = nowMs - span;
    // The window starts at the first point newer than the cut-off; with none newer it is the whole list.
    qsizetype first = 0;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const std::optional<QDateTime>& time = points.at(i).time;
        if (time && time->toMSecsSinceEpoch() > cutoff) {
            first = i;
            break;
        }
    }
    const Decimal start = NumberExtensions::toDecimal(points.at(first).price).value_or(Decimal{});
    const Decimal end = NumberExtensions::toDecimal(points.constLast().price).value_or(Decimal{});
    // A window that starts at 0 (or without a price) has no relative change: it reads 0.
    const std::optional<Decimal> ratio = (end - start).dividedBy(start);
    return ratio ? NumberExtensions::toNearestDouble(*ratio * Decimal(100)) : 0.0;
}

// --- rows

AssetRowsModel::AssetRowsModel(AssetsViewModel& owner) : m_owner(owner) {}

int AssetRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

QHash<int, QByteArray> AssetRowsModel::roleNames() const
{
    return {{CodeRole, "code"},           {NameRole, "name"},
            {LogoRole, "logo"},           {HasEntryRole, "hasEntry"},
            {PriceTextRole, "priceText"}, {Change24Role, "change24"},
            {Change7Role, "change7"},     {TrendRole, "trend"},
            {TrendKeyRole, "trendKey"},   {MarketCapTextRole, "marketCapText"},
            {IsLastRole, "isLast"},       {RowIndexRole, "rowIndex"}};
}

QVariant AssetRowsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const ConstantCoin& coin = m_owner.filteredSortedCoins().at(index.row());
    const QString code = coin.code.value_or(QString());
    const QList<ChartDataDetails>* points = m_owner.entryOf(code);
    switch (role) {
    case CodeRole:
        return code;
    case NameRole:
        return ConstantCoinExtension::fullname(coin, LookupContext::live()).value_or(QString());
    case LogoRole:
        return coin.logo.value_or(QString());
    case HasEntryRole:
        return points != nullptr;
    case PriceTextRole:
        return priceTextOf(points, &coin);
    case Change24Role:
        return points ? AssetChanges::change(*points, QuicktradeChangeType::h24) : 0.0;
    case Change7Role:
        return points ? AssetChanges::change(*points, QuicktradeChangeType::d7) : 0.0;
    case TrendRole:
    case TrendKeyRole: {
        QList<qreal> trend;
        if (points) {
            for (const double p : ChartDataDetailsListExt::priceList(ChartDataDetailsListExt::compressedList(*points)))
                trend.append(p);
        }
        if (role == TrendRole)
            return QVariant::fromValue(trend);
        QStringList parts;
        for (const qreal p : trend)
            parts.append(QString::number(p, 'g', 17));
        return parts.join(QLatin1Char(','));
    }
    case MarketCapTextRole: {
        ValueStringOptions options;
        options.fraction = 2;
        return QLatin1Char('$') + NumberExtensions::valueString(coin.marketCap.value_or(0.0), options);
    }
    case IsLastRole:
        return index.row() + 1 == m_owner.coinCount();
    case RowIndexRole:
        return index.row() + 1;
    default:
        return {};
    }
}

void AssetRowsModel::rebuild()
{
    beginResetModel();
    m_rows = std::min(m_owner.visibleItemCount(), m_owner.coinCount());
    endResetModel();
    Q_EMIT countChanged();
}

// --- view model

AssetsViewModel::AssetsViewModel(QObject* parent) : AssetsViewModel(nullptr, parent) {}

AssetsViewModel::AssetsViewModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent)
    : BaseViewModel(parent), m_catalogue(std::move(catalogue)), m_rows(*this)
{}

AssetsViewModel::~AssetsViewModel()
{
    QObject::disconnect(m_quickTradeConnection);
}

std::shared_ptr<CatalogueStore> AssetsViewModel::catalogue() const
{
    return m_catalogue ? m_catalogue : DI::safeGetI<CatalogueStore>();
}

QCoro::Task<> AssetsViewModel::initViewModel()
{
    m_sort.reset();
    m_searchText.reset();
    m_filter.reset();
    const auto store = catalogue();
    m_all = store ? CoinListHelper::marketCapSortedNonFiats(store->coins()) : QList<ConstantCoin>{};
    m_shown = m_all;
    m_visible = 10;
    // The mini charts may have come in before the catalogue was read.
    if (!m_entries.isEmpty())
        setChartDataList(QList<ChartEntry>(m_entries));
    m_rows.rebuild();
    Q_EMIT changed();
    co_return;
}

const QList<ChartDataDetails>* AssetsViewModel::entryOf(const QString& code) const
{
    const auto it = m_entryIndex.constFind(code.toUpper());
    return it == m_entryIndex.constEnd() ? nullptr : &m_entries.at(*it).second;
}

double AssetsViewModel::changeOf(const ConstantCoin& coin, QuicktradeChangeType period) const
{
    const auto it = m_changes.constFind(upperCode(coin));
    if (it == m_changes.constEnd())
        return 0.0;
    return (*it)[period == QuicktradeChangeType::h24 ? 0 : 1];
}

void AssetsViewModel::setChartDataList(const QList<ChartEntry>& list)
{
    m_entries = list;
    m_entryIndex.clear();
    m_entryIndex.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString key = list.at(i).first.toUpper();
        if (!m_entryIndex.contains(key))
            m_entryIndex.insert(key, i);
    }
    if (list.isEmpty())
        return;
    // Coins without a chart leave for good; the filter, search and sort are not run again here.
    const auto hasEntry = [this](const ConstantCoin& coin) { return m_entryIndex.contains(upperCode(coin)); };
    m_all.removeIf([&](const ConstantCoin& c) { return !hasEntry(c); });
    m_shown.removeIf([&](const ConstantCoin& c) { return !hasEntry(c); });
    m_changes.clear();
    m_changes.reserve(m_all.size());
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    for (const ConstantCoin& coin : std::as_const(m_all)) {
        const QString key = upperCode(coin);
        const QList<ChartDataDetails>& points = m_entries.at(m_entryIndex.value(key)).second;
        m_changes.insert(key, {AssetChanges::change(points, QuicktradeChangeType::h24, now),
                               AssetChanges::change(points, QuicktradeChangeType::d7, now)});
    }
    m_rows.rebuild();
}

void AssetsViewModel::setSelectedFilter(AssetsFilterType type)
{
    if (m_filter == type)
        return;
    m_filter = type;
    if (type == AssetsFilterType::Gainers)
        m_sort = AssetsSortType::Ascending24h;
    else if (type == AssetsFilterType::Losers)
        m_sort = AssetsSortType::Descending24h;
    else
        m_sort.reset();
    filterAndSortCoins();
    Q_EMIT changed();
}

void AssetsViewModel::setSortType(std::optional<AssetsSortType> type)
{
    if (m_sort == type)
        return;
    m_sort = type;
    filterAndSortCoins();
    Q_EMIT changed();
}

void AssetsViewModel::tapSortTitle(int period)
{
    setSortType(
        AssetsSorts::fromSortChangeTypes(m_sort, period == 0 ? QuicktradeChangeType::h24 : QuicktradeChangeType::d7));
}

void AssetsViewModel::setSearchText(const QString& text)
{
    if (m_searchText && *m_searchText == text)
        return;
    m_searchText = text;
    filterAndSortCoins();
    Q_EMIT changed();
}

void AssetsViewModel::setShowSearchBox(bool value)
{
    if (m_showSearchBox == value)
        return;
    m_showSearchBox = value;
    Q_EMIT changed();
}

void AssetsViewModel::setShowHighlights(bool value)
{
    if (m_showHighlights == value)
        return;
    m_showHighlights = value;
    Q_EMIT changed();
}

void AssetsViewModel::increaseVisibleItemCount()
{
    m_visible += 10;
    m_rows.rebuild();
    Q_EMIT changed();
}

void AssetsViewModel::filterAndSortCoins()
{
    const LookupContext context = LookupContext::live();
    QList<ConstantCoin> out;
    out.reserve(m_all.size());
    for (const ConstantCoin& coin : std::as_const(m_all)) {
        bool passes = true;
        if (m_filter == AssetsFilterType::MarketCap) {
            passes = coin.marketCap.value_or(0.0) > 0;
        } else if (m_filter == AssetsFilterType::Gainers || m_filter == AssetsFilterType::Losers) {
            // The change worked out at hand-in, from the same list; afresh only for a coin without one.
            double change = 0.0;
            if (const auto it = m_changes.constFind(upperCode(coin)); it != m_changes.constEnd())
                change = (*it)[0];
            else if (const QList<ChartDataDetails>* points = entryOf(coin.code.value_or(QString())))
                change = AssetChanges::change(*points, QuicktradeChangeType::h24);
            passes = m_filter == AssetsFilterType::Gainers ? change >= 0 : change <= 0;
        }
        if (!passes)
            continue;
        if (m_searchText && !m_searchText->isEmpty()) {
            const QString& q = *m_searchText;
            const bool match = searchContains(coin.code.value_or(QString()), q) ||
                               searchContains(ConstantCoinExtension::fullname(coin, context).value_or(QString()), q) ||
                               searchContains(coin.symbol.value_or(QString()), q);
            if (!match)
                continue;
        }
        out.append(coin);
    }
    if (m_filter == AssetsFilterType::NewAssets) {
        const QDateTime now = Clock::now();
        std::stable_sort(out.begin(), out.end(), [&now](const ConstantCoin& a, const ConstantCoin& b) {
            return a.createdAt.value_or(now) > b.createdAt.value_or(now);
        });
    }
    m_shown = std::move(out);
    sortCoins();
    m_rows.rebuild();
}

void AssetsViewModel::sortCoins()
{
    if (!m_sort)
        return;
    const bool day = *m_sort == AssetsSortType::Ascending24h || *m_sort == AssetsSortType::Descending24h;
    const bool largestFirst = *m_sort == AssetsSortType::Ascending24h || *m_sort == AssetsSortType::Ascending7d;
    const QuicktradeChangeType period = day ? QuicktradeChangeType::h24 : QuicktradeChangeType::d7;
    QList<QPair<double, qsizetype>> keyed;
    keyed.reserve(m_shown.size());
    for (qsizetype i = 0; i < m_shown.size(); ++i)
        keyed.append({changeOf(m_shown.at(i), period), i});
    std::stable_sort(keyed.begin(), keyed.end(), [largestFirst](const auto& a, const auto& b) {
        return largestFirst ? a.first > b.first : a.first < b.first;
    });
    QList<ConstantCoin> sorted;
    sorted.reserve(m_shown.size());
    for (const auto& k : std::as_const(keyed))
        sorted.append(m_shown.at(k.second));
    m_shown = std::move(sorted);
}

QVariantList AssetsViewModel::highlightItems(int type) const
{
    const auto store = catalogue();
    const QList<ConstantCoin> coins = store ? store->coins() : QList<ConstantCoin>{};
    QVariantList out;
    if (m_entries.isEmpty()) {
        for (int i = 0; i < 3; ++i)
            out.append(QVariantMap{{QStringLiteral("hasEntry"), false}, {QStringLiteral("index"), i}});
        return out;
    }
    const auto highlight = static_cast<HighlightType>(std::clamp(type, 0, 2));
    const QList<ChartEntry> picked = ChartDataListExt::highlightedList(m_entries, highlight, coins);
    const LookupContext context = LookupContext::live();
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const ChartEntry& entry = picked.at(i);
        const ConstantCoin* coin = CoinListHelper::findCoin(coins, entry.first);
        QVariantMap item;
        item.insert(QStringLiteral("hasEntry"), true);
        item.insert(QStringLiteral("index"), static_cast<int>(i));
        item.insert(QStringLiteral("code"), entry.first.toUpper());
        item.insert(QStringLiteral("coinCode"), coin ? coin->code.value_or(entry.first) : entry.first);
        item.insert(QStringLiteral("name"),
                    coin ? ConstantCoinExtension::fullname(*coin, context).value_or(QString()) : QString());
        item.insert(QStringLiteral("logo"), coin ? coin->logo.value_or(QString()) : QString());
        item.insert(QStringLiteral("priceText"), priceTextOf(&entry.second, coin));
        item.insert(QStringLiteral("change"), AssetChanges::change(entry.second, QuicktradeChangeType::h24));
        out.append(item);
    }
    return out;
}

QObject* AssetsViewModel::quickTradeObject() const
{
    return m_quickTrade;
}

void AssetsViewModel::setQuickTradeObject(QObject* vm)
{
    setQuickTrade(qobject_cast<QuickTradeViewModel*>(vm));
}

void AssetsViewModel::setQuickTrade(QuickTradeViewModel* vm)
{
    if (m_quickTrade == vm)
        return;
    QObject::disconnect(m_quickTradeConnection);
    m_quickTrade = vm;
    if (vm) {
        m_quickTradeConnection = connect(vm, &BaseViewModel::changed, this, &AssetsViewModel::takeQuickTradeCharts);
        takeQuickTradeCharts();
    }
    Q_EMIT quickTradeChanged();
}

void AssetsViewModel::takeQuickTradeCharts()
{
    if (!m_quickTrade)
        return;
    const QList<ChartEntry> list = m_quickTrade->sorted24hNonFiat();
    if (list == m_entries)
        return;
    setChartDataList(list);
    // The lists changed without a notification of their own: the page re-reads them with this one.
    Q_EMIT changed();
}

void AssetsViewModel::disposeView()
{
    m_searchText.reset();
    BaseViewModel::disposeView();
}

} // namespace mirvex
