/*
 * Builds the assets list from the catalogue's coins and quick trade's charts. m_all, m_allKeys and
 * m_allChanges run in parallel, and m_shown holds places in them, so filtering and sorting move
 * numbers instead of coins. initViewModel fills these lists, setChartDataList drops coins without
 * a chart and works out the changes, and filterAndSortCoins makes m_shown anew from the whole of
 * m_all. AssetRowsModel stores just a row count and reads its data through the view model, so it
 * has to be rebuilt whenever m_shown changes.
 */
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
#include <numeric>

namespace mirvex {

namespace {

// The key form shared with m_entryIndex, which also upper-cases its codes; the two must stay alike
// or coins would lose their charts.
QString upperCode(const ConstantCoin& coin)
{
    return coin.code.value_or(QString()).toUpper();
}

// The price shown is that of the last point. A dash stands for no points or a last point without a
// price; without a coin the formatting options keep their default digits.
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
    // A tap on the period already sorted Ascending turns it to Descending; any other state,
    // including no sort or a sort on the other period, starts at Ascending. Repeated 24-hour taps
    // so alternate between the two and do not return to unsorted.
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

// --- rows

AssetRowsModel::AssetRowsModel(AssetsViewModel& owner) : m_owner(owner) {}

int AssetRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent, which is a row, has no children.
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
    // The row number is a place in the shown list, not in m_all, so the same row can mean another
    // coin after a filter or sort.
    const ConstantCoin& coin = m_owner.shownCoin(index.row());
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
        // The changes are computed against the present clock on each read, so they can differ
        // slightly from the stored ones that the filter and sort use.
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
        // The key is the trend as one text, so two trends can be compared as strings. Seventeen
        // significant digits are enough to tell any two different doubles apart.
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
        // Compared with the count of coins, not of rows: with 25 coins and 10 rows visible no row
        // is the last, and only row index 24 will be.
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
    // The visible limit grows in tens and may exceed the coins there are, so the smaller number
    // counts. A full reset is used because any row may now hold another coin.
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
    // Ends the link while the members still exist; the base class would drop it only after they
    // are gone.
    QObject::disconnect(m_quickTradeConnection);
}

std::shared_ptr<CatalogueStore> AssetsViewModel::catalogue() const
{
    // A store given at construction wins. Otherwise the lookup is repeated on each call, so a
    // store registered later is found, and callers must be ready for null.
    return m_catalogue ? m_catalogue : DI::safeGetI<CatalogueStore>();
}

QCoro::Task<> AssetsViewModel::initViewModel()
{
    m_sort.reset();
    m_searchText.reset();
    m_filter.reset();
    const auto store = catalogue();
    m_all = store ? CoinListHelper::marketCapSortedNonFiats(store->coins()) : QList<ConstantCoin>{};
    m_allKeys.clear();
    m_allKeys.reserve(m_all.size());
    // The keys are made once here, in the order of m_all, so later lookups by code need not
    // upper-case each coin again.
    for (const ConstantCoin& coin : std::as_const(m_all))
        m_allKeys.append(upperCode(coin));
    // Zero is the change of a coin until charts arrive, so before then it passes both the gainers
    // and the losers filter.
    m_allChanges = QList<std::array<double, 2>>(m_all.size(), {0.0, 0.0});
    m_shown.resize(m_all.size());
    // With no filter or sort the places are simply 0, 1, 2 and so on, which shows the coins in
    // market-cap order.
    std::iota(m_shown.begin(), m_shown.end(), qsizetype{0});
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
    // The pointer leads into m_entries and is good only until the next setChartDataList; null
    // means the coin has no chart.
    const auto it = m_entryIndex.constFind(code.toUpper());
    return it == m_entryIndex.constEnd() ? nullptr : &m_entries.at(*it).second;
}

QList<ConstantCoin> AssetsViewModel::filteredSortedCoins() const
{
    QList<ConstantCoin> out;
    out.reserve(m_shown.size());
    for (const qsizetype at : m_shown)
        out.append(m_all.at(at));
    return out;
}

double AssetsViewModel::changeOf(const ConstantCoin& coin, QuicktradeChangeType period) const
{
    // A linear search by upper-cased code. A coin that is not in m_all, such as one dropped for
    // lack of a chart, gives 0.
    const qsizetype at = m_allKeys.indexOf(upperCode(coin));
    return at < 0 ? 0.0 : m_allChanges.at(at)[period == QuicktradeChangeType::h24 ? 0 : 1];
}

void AssetsViewModel::setChartDataList(const QList<ChartEntry>& list)
{
    m_entries = list;
    m_entryIndex.clear();
    m_entryIndex.reserve(list.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString key = list.at(i).first.toUpper();
        // When codes repeat, apart from case or not, the first entry is the one used.
        if (!m_entryIndex.contains(key))
            m_entryIndex.insert(key, i);
    }
    // An empty list clears the entries but leaves the coins, their last changes and the rows as
    // they were; going on would drop every coin.
    if (list.isEmpty())
        return;
    // Coins without a chart leave for good, the shown ones keeping their order; the filter, search and sort are not
    // run again here.
    QList<qsizetype> newPlace(m_all.size(), -1);
    // newPlace maps old places to new ones, with -1 for a dropped coin. If the middle one of three
    // coins has no chart it reads 0, -1, 1, and a shown order of 2, 1, 0 becomes 1, 0.
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        if (m_entryIndex.contains(m_allKeys.at(i)))
            newPlace[i] = kept++;
    }
    if (kept != m_all.size()) {
        QList<ConstantCoin> all;
        QList<QString> keys;
        all.reserve(kept);
        keys.reserve(kept);
        for (qsizetype i = 0; i < m_all.size(); ++i) {
            if (newPlace.at(i) >= 0) {
                all.append(m_all.at(i));
                keys.append(m_allKeys.at(i));
            }
        }
        m_all = std::move(all);
        m_allKeys = std::move(keys);
        QList<qsizetype> shown;
        shown.reserve(m_shown.size());
        for (const qsizetype at : std::as_const(m_shown)) {
            if (newPlace.at(at) >= 0)
                shown.append(newPlace.at(at));
        }
        // m_shown must be renumbered together with m_all, since its old places could now point at
        // other coins or past the end.
        m_shown = std::move(shown);
    }
    // The changes are worked out in the answer's order, which is the order its points lie in memory: walking them
    // in market-cap order instead jumps between lists and waited on memory for most of the hand-in.
    QList<qsizetype> entryFor(m_all.size());
    QList<bool> used(m_entries.size(), false);
    for (qsizetype i = 0; i < m_all.size(); ++i) {
        // Each coin still in m_all has a key in the index, so the lookup cannot fall back to its
        // default of 0.
        entryFor[i] = m_entryIndex.value(m_allKeys.at(i));
        used[entryFor.at(i)] = true;
    }
    QList<std::array<double, 2>> entryChanges(m_entries.size(), {0.0, 0.0});
    // One reading of the clock serves all entries, so their windows end at the same moment and the
    // changes can be compared.
    const qint64 now = Clock::now().toMSecsSinceEpoch();
    for (qsizetype e = 0; e < m_entries.size(); ++e) {
        // Entries that no coin points to, such as later duplicates, are skipped, as nobody reads
        // their change.
        if (used.at(e))
            entryChanges[e] = AssetChanges::changes(m_entries.at(e).second, now);
    }
    m_allChanges.resize(m_all.size());
    // Brings the results back from entry order to the order of m_all, which restores the parallel
    // lists.
    for (qsizetype i = 0; i < m_all.size(); ++i)
        m_allChanges[i] = entryChanges.at(entryFor.at(i));
    m_rows.rebuild();
}

void AssetsViewModel::setSelectedFilter(AssetsFilterType type)
{
    if (m_filter == type)
        return;
    m_filter = type;
    // Choosing a filter replaces any sort the user had set: gainers and losers bring their own
    // 24-hour sort, the other filters none.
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
    // An unset text differs from an empty one, so a first empty text still runs the filter once,
    // though it excludes nothing.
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
    // Only the limit moves; filter and sort stay valid, so rebuilding the rows is enough.
    m_visible += 10;
    m_rows.rebuild();
    Q_EMIT changed();
}

void AssetsViewModel::filterAndSortCoins()
{
    const LookupContext context = LookupContext::live();
    const bool searching = m_searchText && !m_searchText->isEmpty();
    QList<qsizetype> out;
    out.reserve(m_all.size());
    // Starts from all coins, not from those shown, so loosening a filter or search brings coins
    // back. Places are gathered in market-cap order.
    for (qsizetype at = 0; at < m_all.size(); ++at) {
        const ConstantCoin& coin = m_all.at(at);
        bool passes = true;
        if (m_filter == AssetsFilterType::MarketCap) {
            passes = coin.marketCap.value_or(0.0) > 0;
        } else if (m_filter == AssetsFilterType::Gainers || m_filter == AssetsFilterType::Losers) {
            // The change worked out at hand-in, from the same list.
            const double change = m_allChanges.at(at)[0];
            // Both tests include zero, so a coin with no change is listed among the gainers and
            // the losers.
            passes = m_filter == AssetsFilterType::Gainers ? change >= 0 : change <= 0;
        }
        if (!passes)
            continue;
        if (searching) {
            const QString& q = *m_searchText;
            // A hit in the code, the full name or the symbol is enough; a missing one is searched
            // as empty text.
            const bool match = searchContains(coin.code.value_or(QString()), q) ||
                               searchContains(ConstantCoinExtension::fullname(coin, context).value_or(QString()), q) ||
                               searchContains(coin.symbol.value_or(QString()), q);
            if (!match)
                continue;
        }
        out.append(at);
    }
    if (m_filter == AssetsFilterType::NewAssets) {
        // A coin without a creation date counts as created now, which puts it ahead of coins with
        // past dates. The time is read once so that the comparisons agree with each other.
        const QDateTime now = Clock::now();
        std::stable_sort(out.begin(), out.end(), [this, &now](qsizetype a, qsizetype b) {
            return m_all.at(a).createdAt.value_or(now) > m_all.at(b).createdAt.value_or(now);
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
    // Ascending here means the largest change first: changes of 5, -2 and 1 are shown as 5, 1, -2,
    // and Descending reverses that.
    const bool largestFirst = *m_sort == AssetsSortType::Ascending24h || *m_sort == AssetsSortType::Ascending7d;
    const std::size_t period = day ? 0 : 1;
    QList<QPair<double, qsizetype>> keyed;
    keyed.reserve(m_shown.size());
    for (const qsizetype at : std::as_const(m_shown))
        keyed.append({m_allChanges.at(at)[period], at});
    // Stable, so coins with equal changes keep the order the filter left, which is by market cap
    // or, for new assets, by date.
    std::stable_sort(keyed.begin(), keyed.end(), [largestFirst](const auto& a, const auto& b) {
        return largestFirst ? a.first > b.first : a.first < b.first;
    });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        m_shown[i] = keyed.at(i).second;
}

QVariantList AssetsViewModel::highlightItems(int type) const
{
    const auto store = catalogue();
    const QList<ConstantCoin> coins = store ? store->coins() : QList<ConstantCoin>{};
    QVariantList out;
    // Until charts arrive three placeholder items are returned, holding only hasEntry false and
    // their index.
    if (m_entries.isEmpty()) {
        for (int i = 0; i < 3; ++i)
            out.append(QVariantMap{{QStringLiteral("hasEntry"), false}, {QStringLiteral("index"), i}});
        return out;
    }
    // A type outside 0 to 2 is brought to the nearest end, so the cast sees only those three
    // values.
    const auto highlight = static_cast<HighlightType>(std::clamp(type, 0, 2));
    const QList<ChartEntry> picked = ChartDataListExt::highlightedList(m_entries, highlight, coins);
    const LookupContext context = LookupContext::live();
    for (qsizetype i = 0; i < picked.size(); ++i) {
        const ChartEntry& entry = picked.at(i);
        // The highlights use the store's full coin list, so the page's filter and search do not
        // affect them. A code unknown to the store still gives an item, with empty name and logo.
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
    // An object of another type casts to null, which detaches the present quick trade just as
    // passing null does.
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
        // Charts already loaded are taken at once, since the new object may not signal again soon.
        takeQuickTradeCharts();
    }
    Q_EMIT quickTradeChanged();
}

void AssetsViewModel::takeQuickTradeCharts()
{
    if (!m_quickTrade)
        return;
    const QList<ChartEntry> list = m_quickTrade->sorted24hNonFiat();
    // changed is a general signal, so an equal list is common enough to stop here, before the
    // changes are worked out and the rows reset.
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
