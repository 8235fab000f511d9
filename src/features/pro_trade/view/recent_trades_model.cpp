/*
 * Feeds the list of the user's own trades to QML from three sources: the catalogue's pairs and
 * coins, the home stream's user trades, and the trading view model's filter pair. Stream and
 * trading signals both lead to one pull that reads the two inputs again and stops when neither
 * differs. Any real change then passes through a single rebuild, which removes duplicates, filters
 * and sorts the held trades and resets the model only if the resulting rows differ. Texts are not
 * stored; they are formatted from the row's record each time a role is read.
 */
#include "features/pro_trade/view/recent_trades_model.h"

#include "core/base/clock.h"
#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/view/coin_icons.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <algorithm>

namespace mirvex {

namespace {

// A missing code matches nothing, not even another missing one. A trade without a symbol is
// therefore dropped under any filter, and a filter pair without a code leaves no rows.
bool sameCode(const std::optional<QString>& a, const std::optional<QString>& b)
{
    return a && b && a->compare(*b, Qt::CaseInsensitive) == 0;
}

// Only the first letter changes: "buy" becomes "Buy", while "BUY" stays as it is.
QString capitalised(QString text)
{
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

} // namespace

// The delegated constructor starts with empty lists; the catalogue, when there is one, then fills
// them. Stream and trading view model are each connected only if declared, so the model also works
// without them.
RecentTradesModel::RecentTradesModel(QObject* parent) : RecentTradesModel({}, {}, parent)
{
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        m_pairs = catalogue->pairs();
        m_coins = catalogue->coins();
        // The connection lives as long as the catalogue does, so a shared pointer captured here
        // would keep the catalogue alive through its own connection. The weak one avoids that
        // cycle.
        connect(catalogue.get(), &CatalogueStore::constantsChanged, this,
                [this, weak = std::weak_ptr<CatalogueStore>(catalogue)] {
                    if (const auto c = weak.lock()) {
                        m_pairs = c->pairs();
                        m_coins = c->coins();
                        refresh();
                    }
                });
    }
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeStreamViewModel>())
        connect(list.get<HomeStreamViewModel>(), &HomeStreamViewModel::userTradesChanged, this,
                &RecentTradesModel::pullFromApp);
    if (list.isDeclared<ProTradeViewModel>())
        connect(list.get<ProTradeViewModel>(), &ProTradeViewModel::changed, this, &RecentTradesModel::pullFromApp);
    // The signals tell only of later changes, so the state that already exists has to be fetched
    // once here.
    pullFromApp();
}

RecentTradesModel::RecentTradesModel(QList<ConstantPair> pairs, QList<ConstantCoin> coins, QObject* parent)
    : QAbstractListModel(parent), m_pairs(std::move(pairs)), m_coins(std::move(coins))
{}

RecentTradesModel::~RecentTradesModel() = default;

void RecentTradesModel::pullFromApp()
{
    ProviderList& list = ProviderList::instance();
    const HomeStreamViewModel* stream =
        list.isDeclared<HomeStreamViewModel>() ? list.get<HomeStreamViewModel>() : nullptr;
    const ProTradeViewModel* trading = list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr;
    // Without a stream, or before it has user trades, the held list is empty, which clears rows
    // shown earlier.
    QList<UsertradeData> held = stream && stream->userTrades() ? stream->userTrades()->data() : QList<UsertradeData>{};
    std::optional<ConstantPair> filter = trading ? trading->selectedRecentTradesPair() : std::nullopt;
    // The trading view model notifies on every order-book snapshot; only a change of what is shown counts.
    if (held == m_held && filter == m_filter)
        return;
    m_held = std::move(held);
    m_filter = std::move(filter);
    refresh();
}

// Duplicates are dropped before the filter and the first occurrence is kept. Each trade is
// compared with the whole output so far, so the cost grows with the square of the list's length.
QList<UsertradeData> RecentTradesModel::shown(const QList<UsertradeData>& held,
                                              const std::optional<ConstantPair>& filter)
{
    QList<UsertradeData> out;
    for (const UsertradeData& trade : held) {
        if (out.contains(trade))
            continue;
        if (filter && !sameCode(trade.symbol, filter->code))
            continue;
        out << trade;
    }
    // The time is read once so that an undated trade has the same key in every comparison; a clock
    // moving during the sort could give an inconsistent order. At 12:00, trades of 11:58, no time
    // and 11:59 come out as no time, 11:59, 11:58. Equal times keep their held order.
    const QDateTime now = Clock::now();
    std::stable_sort(out.begin(), out.end(), [&now](const UsertradeData& a, const UsertradeData& b) {
        return a.timestamp.value_or(now) > b.timestamp.value_or(now);
    });
    return out;
}

void RecentTradesModel::setHeldTrades(const std::optional<QList<UsertradeData>>& trades)
{
    m_held = trades.value_or(QList<UsertradeData>{});
    refresh();
}

void RecentTradesModel::setFilter(const std::optional<ConstantPair>& pair)
{
    m_filter = pair;
    refresh();
}

void RecentTradesModel::refresh()
{
    QList<UsertradeData> next = shown(m_held, m_filter);
    // The signal goes out even with equal rows, because the filter code can change while the rows
    // do not, for example from one pair without trades to another.
    if (next == m_rows) {
        Q_EMIT changed();
        return;
    }
    // Own trades come a few at a time; a fresh list is cheap and keeps the order exact.
    beginResetModel();
    m_rows = std::move(next);
    endResetModel();
    Q_EMIT changed();
}

int RecentTradesModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant RecentTradesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const UsertradeData& trade = m_rows.at(index.row());
    const QString symbol = trade.symbol.value_or(QString());
    // "btc-usdt" splits into "btc" and "usdt". Without a dash the whole symbol is the base and the
    // quote is empty, so price and amount then end in a bare space.
    const qsizetype dash = symbol.indexOf(QLatin1Char('-'));
    const QString base = dash >= 0 ? symbol.left(dash) : symbol;
    const QString quote = dash >= 0 ? symbol.mid(dash + 1) : QString();
    switch (role) {
    case SymbolRole:
        return symbol.toUpper();
    case CoinIconRole:
        return CoinIcons::baseCoinIcon(m_coins, symbol);
    case SizeRole:
        return NumberExtensions::toSafeString(trade.size.value_or(0)) + QLatin1Char(' ') + base.toUpper();
    case SideRole:
        return capitalised(trade.side.value_or(QString()));
    case IsBuyRole:
        // A trade without a side is not a buy here, and its side text is empty.
        return trade.side && trade.side->compare(QLatin1String("buy"), Qt::CaseInsensitive) == 0;
    case PriceRole:
        return NumberExtensions::toSafeString(trade.price.value_or(0)) + QLatin1Char(' ') + quote.toUpper();
    case AmountRole: {
        // The decimals are the filter pair's when one is chosen, else the trade's own pair's.
        const ConstantPair* pair = m_filter ? &*m_filter : ConstantPairListExtensions::findPair(m_pairs, trade.symbol);
        // A missing size or price counts as 0, so the amount is 0 too. Size 0.5 at price 100 gives
        // 50, which is then floored by the pair's increment, or by 1.0 when no pair is found.
        const double amount = NumberExtensions::safeMultiply(trade.size.value_or(0), trade.price.value_or(0));
        return OrderHelpers::flooredValue(amount, pair ? pair->incrementPrice : std::optional<double>(1.0)) +
               QLatin1Char(' ') + quote.toUpper();
    }
    case TimeRole:
        return convertDefault(trade.timestamp);
    default:
        return {};
    }
}

QHash<int, QByteArray> RecentTradesModel::roleNames() const
{
    return {{SymbolRole, "symbol"}, {CoinIconRole, "coinIcon"}, {SizeRole, "size"},     {SideRole, "side"},
            {IsBuyRole, "isBuy"},   {PriceRole, "price"},       {AmountRole, "amount"}, {TimeRole, "time"}};
}

} // namespace mirvex
