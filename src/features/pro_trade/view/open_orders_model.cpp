/*
 * Copies the held orders, the filter and the traded pair from two view models and turns them into
 * list rows. A change found by pullFromApp leads to refresh, which narrows the orders with shown
 * and hands them to applyRows, where the difference from the current rows becomes insert, remove,
 * update or reset notices. Cell texts are not stored: data formats them at each read from the
 * order and the catalogue. Cancels run as coroutines over the actions interface, and their ids
 * stay in m_cancelling until the answer comes.
 */
#include "features/pro_trade/view/open_orders_model.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/view/coin_icons.h"
#include "features/pro_trade/view/open_orders_actions.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <algorithm>

namespace mirvex {

OrderFill OrderFill::of(const OrderResponseData& order)
{
    // Exact: 1 of 3 is 33.333..., drawn as 33 parts and written 33.33.
    const double percent = NumberExtensions::safeMultiply(NumberExtensions::safeDiv(order.filled, order.size), 100.0);
    // For 1 filled of 8 the percent is 12.5: parts rounds half up to 13, while the text is made
    // from 12.5 itself. The clamp bounds the bar alone, not the text. A percent that Decimal
    // cannot take gives 0 parts.
    OrderFill fill;
    const auto exact = Decimal::fromDouble(percent);
    fill.parts =
        exact ? std::clamp(static_cast<int>(exact->rounded(0, Decimal::Rounding::HalfUp).toDouble()), 0, 100) : 0;
    fill.percent = NumberExtensions::valueStringPercent(percent);
    return fill;
}

namespace {

// An order without an id is known by its position, "#3" for row 3, so its key changes when a row
// above it comes or goes.
QString keyOf(const OrderResponseData& order, qsizetype row)
{
    return order.id ? *order.id : QStringLiteral("#%1").arg(row);
}

ProTradeViewModel* tradingViewModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr;
}

HomeStreamViewModel* streamViewModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeStreamViewModel>() ? list.get<HomeStreamViewModel>() : nullptr;
}

} // namespace

OpenOrdersModel::OpenOrdersModel(QObject* parent)
    : OpenOrdersModel(std::make_shared<AppOpenOrdersActions>(), {}, parent)
{
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        setCatalogue(catalogue->pairs(), catalogue->coins());
        connect(catalogue.get(), &CatalogueStore::constantsChanged, this,
                [this, weak = std::weak_ptr<CatalogueStore>(catalogue)] {
                    // Held weakly, since a shared pointer captured here would keep the store alive
                    // for as long as the connection stands.
                    if (const auto c = weak.lock())
                        setCatalogue(c->pairs(), c->coins());
                });
    }
    if (HomeStreamViewModel* stream = streamViewModel())
        connect(stream, &HomeStreamViewModel::ordersChanged, this, &OpenOrdersModel::pullFromApp);
    if (ProTradeViewModel* trading = tradingViewModel())
        connect(trading, &ProTradeViewModel::changed, this, &OpenOrdersModel::pullFromApp);
    pullFromApp();
}

OpenOrdersModel::OpenOrdersModel(std::shared_ptr<IOpenOrdersActions> actions, QList<ConstantPair> pairs,
                                 QObject* parent)
    : QAbstractListModel(parent), m_actions(std::move(actions)), m_pairs(std::move(pairs))
{}

OpenOrdersModel::~OpenOrdersModel() = default;

void OpenOrdersModel::pullFromApp()
{
    const HomeStreamViewModel* stream = streamViewModel();
    const ProTradeViewModel* trading = tradingViewModel();
    const auto& filter = trading ? trading->selectedOpenOrderPair() : std::nullopt;
    auto nextFilter = filter && filter->code ? filter->code : std::nullopt;
    auto nextTraded = trading ? trading->selectedPair().code : std::nullopt;
    // An empty optional means that no orders have arrived; an empty list means that there are
    // none. m_loaded rests on this difference.
    auto nextHeld = stream && stream->openOrders() ? std::optional(stream->openOrders()->data()) : std::nullopt;
    // The trading view model notifies on every order-book snapshot; only a change of what is shown counts.
    if (nextFilter == m_filter && nextTraded == m_traded && nextHeld == m_held)
        return;
    m_filter = std::move(nextFilter);
    m_traded = std::move(nextTraded);
    m_held = std::move(nextHeld);
    refresh();
}

// With one id held twice, updated at 10 and then at 12, the second replaces the first; at 12 and
// then 10 the first stays; with equal times the second wins. A kept order that has a time also
// beats a later one without. The replacement takes the place of the first occurrence.
QList<OrderResponseData> OpenOrdersModel::shown(const QList<OrderResponseData>& held,
                                                const std::optional<QString>& filter)
{
    // One order per id: when an id comes twice (an insert crossing a snapshot), the later state of it counts,
    // unless the earlier one says it was updated later.
    QList<OrderResponseData> distinct;
    for (const OrderResponseData& order : held) {
        qsizetype same = -1;
        for (qsizetype i = 0; i < distinct.size() && same < 0; ++i) {
            // Orders without an id count as the same only when they are equal as a whole.
            if (order.id ? distinct.at(i).id == order.id : distinct.at(i) == order)
                same = i;
        }
        if (same < 0) {
            distinct << order;
            continue;
        }
        const OrderResponseData& kept = distinct.at(same);
        const bool keptIsNewer =
            kept.updatedAt && order.updatedAt ? *kept.updatedAt > *order.updatedAt : kept.updatedAt && !order.updatedAt;
        if (!keptIsNewer)
            distinct[same] = order;
    }
    return OrderResponseExt::filtered(distinct, filter);
}

void OpenOrdersModel::setHeldOrders(const std::optional<QList<OrderResponseData>>& orders)
{
    m_held = orders;
    refresh();
}

void OpenOrdersModel::setFilter(const std::optional<QString>& pairCode)
{
    m_filter = pairCode;
    refresh();
}

void OpenOrdersModel::setPairs(QList<ConstantPair> pairs)
{
    setCatalogue(std::move(pairs), m_coins);
}

void OpenOrdersModel::setCatalogue(QList<ConstantPair> pairs, QList<ConstantCoin> coins)
{
    m_pairs = std::move(pairs);
    m_coins = std::move(coins);
    // Decimals and logos are worked out in data, so new catalogue lists leave the rows as they are
    // but make their shown texts stale. Without rows there is no last index to announce.
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

// The traded pair feeds the title's count and not the rows, so a signal is enough and no refresh
// is run.
void OpenOrdersModel::setTradedPair(const std::optional<QString>& pairCode)
{
    m_traded = pairCode;
    Q_EMIT changed();
}

int OpenOrdersModel::tradedPairCount() const
{
    // No orders stream yet counts as none.
    if (!m_held || !m_traded)
        return 0;
    // Runs the whole selection again at each read, because m_rows has already been narrowed to the
    // filter pair.
    return static_cast<int>(shown(*m_held, m_traded).size());
}

void OpenOrdersModel::refresh()
{
    m_loaded = m_held.has_value();
    applyRows(m_held ? shown(*m_held, m_filter) : QList<OrderResponseData>{});
    // Emitted after the rows are in place, since count and cancelAllActive are read from m_rows by
    // whoever reacts to it.
    Q_EMIT changed();
}

// Rows that went are removed and rows that came are inserted where they belong, so every row animates on its
// own and the count always equals the orders; anything else (a reordering) starts the list afresh.
void OpenOrdersModel::applyRows(const QList<OrderResponseData>& next)
{
    // From A, B, C to D, A, C: the first loop removes B, the second inserts D at 0 and then finds
    // A and C in place. From A, B to B, A nothing is removed, B is found further down, and the
    // list is reset.
    QStringList nextKeys;
    for (qsizetype i = 0; i < next.size(); ++i)
        nextKeys << keyOf(next.at(i), i);
    // Backwards, so that a removal does not shift the rows still to be checked; their position is
    // part of the key when they have no id.
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (!nextKeys.contains(keyOf(m_rows.at(i), i))) {
            beginRemoveRows({}, static_cast<int>(i), static_cast<int>(i));
            m_rows.removeAt(i);
            endRemoveRows();
        }
    }
    for (qsizetype i = 0; i < next.size(); ++i) {
        const QString key = nextKeys.at(i);
        if (i < m_rows.size() && keyOf(m_rows.at(i), i) == key) {
            if (!(m_rows.at(i) == next.at(i))) {
                m_rows[i] = next.at(i);
                Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
            }
            continue;
        }
        bool held = false;
        for (qsizetype j = i; j < m_rows.size() && !held; ++j)
            held = keyOf(m_rows.at(j), j) == key;
        // The key sits further down, so this is a move. Inserting it here would show the order
        // twice.
        if (held) {
            beginResetModel();
            m_rows = next;
            endResetModel();
            return;
        }
        beginInsertRows({}, static_cast<int>(i), static_cast<int>(i));
        m_rows.insert(i, next.at(i));
        endInsertRows();
    }
    // Whatever came before (rows repeating a key), the rows end as exactly the orders.
    if (m_rows.size() != next.size()) {
        beginResetModel();
        m_rows = next;
        endResetModel();
    }
}

int OpenOrdersModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

const ConstantPair* OpenOrdersModel::pairOf(const OrderResponseData& order) const
{
    return ConstantPairListExtensions::findPair(m_pairs, order.symbol);
}

QVariant OpenOrdersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const OrderResponseData& order = m_rows.at(index.row());
    const ConstantPair* pair = pairOf(order);
    const int priceDigits = pair ? PairHelper::priceDigit(*pair) : 0;
    // Sizes get at least as many decimals as prices: with 2 for the price and 0 for the size,
    // amounts are formatted with 2. A pair missing from the catalogue gives 0 for both.
    const int sizeDigits = pair ? std::max(PairHelper::sizeDigit(*pair), priceDigits) : 0;
    const auto number = [](std::optional<double> v, int digits) {
        ValueStringOptions options;
        options.fraction = digits;
        options.forceFormat = true;
        return NumberExtensions::valueString(v.value_or(0), options);
    };
    switch (role) {
    case IdRole:
        return order.id.value_or(QString());
    case SymbolRole:
        return order.symbol.value_or(QString()).toUpper();
    case CoinIconRole:
        return CoinIcons::baseCoinIcon(m_coins, order.symbol.value_or(QString()));
    case TypeRole: {
        // A "limit" order reads "Limit", and with a stop price "Stop limit": only the first letter
        // of the whole text is raised.
        QString type =
            order.stop ? QStringLiteral("Stop ") + order.type.value_or(QString()) : order.type.value_or(QString());
        if (!type.isEmpty())
            type[0] = type.at(0).toUpper();
        return type;
    }
    case SideRole: {
        QString side = order.side.value_or(QString());
        if (!side.isEmpty())
            side[0] = side.at(0).toUpper();
        return side;
    }
    case IsBuyRole:
        return order.side && order.side->compare(QLatin1String("buy"), Qt::CaseInsensitive) == 0;
    case TimeRole:
        return order.createdAt ? convertDefault(order.createdAt) : QString();
    case PriceRole:
        return number(order.price, priceDigits);
    case AmountRole:
        return number(order.size, sizeDigits);
    case RemainingRole:
        return number(NumberExtensions::safeSub(order.size, order.filled), sizeDigits);
    case TriggerRole:
        return order.stop ? number(order.stop, priceDigits) : QStringLiteral(" ");
    case FillPartsRole:
        return OrderFill::of(order).parts;
    case FillPercentRole:
        return OrderFill::of(order).percent;
    case CancellingRole:
        return order.id && m_cancelling.contains(*order.id);
    default:
        return {};
    }
}

QHash<int, QByteArray> OpenOrdersModel::roleNames() const
{
    return {{IdRole, "orderId"},
            {SymbolRole, "symbol"},
            {CoinIconRole, "coinIcon"},
            {TypeRole, "orderType"},
            {SideRole, "side"},
            {IsBuyRole, "isBuy"},
            {TimeRole, "time"},
            {PriceRole, "price"},
            {AmountRole, "amount"},
            {RemainingRole, "remaining"},
            {TriggerRole, "trigger"},
            {FillPartsRole, "fillParts"},
            {FillPercentRole, "fillPercent"},
            {CancellingRole, "cancelling"}};
}

// Rows without an id never match, as an empty optional is not equal to a string.
int OpenOrdersModel::rowOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).id == id)
            return static_cast<int>(i);
    }
    return -1;
}

void OpenOrdersModel::setCancelling(const QString& id, bool on)
{
    if (on)
        m_cancelling.insert(id);
    else
        m_cancelling.remove(id);
    // The order may have left the list while its cancel was running; then the mark changes and no
    // row is announced. Marks are kept by id, so they also outlive a reset of the rows.
    const int row = rowOf(id);
    if (row >= 0)
        Q_EMIT dataChanged(index(row), index(row), {CancellingRole});
}

void OpenOrdersModel::cancel(const QString& orderId)
{
    if (orderId.isEmpty() || m_cancelling.contains(orderId) || !m_actions)
        return;
    // Marked before the request starts, so that a second call for the same order stops at the
    // check above.
    setCancelling(orderId, true);
    auto task = runCancel(QPointer(this), m_actions, orderId);
    // Dropping the task does not stop it: a QCoro coroutine starts at once and runs on without its
    // task object.
    Q_UNUSED(task);
}

// Static with parameters by value, because the model may be destroyed during the wait. The
// coroutine's own share keeps the actions alive, so the cue still plays then, and self is tested
// before the model is touched again.
QCoro::Task<> OpenOrdersModel::runCancel(QPointer<OpenOrdersModel> self, std::shared_ptr<IOpenOrdersActions> actions,
                                         QString id)
{
    auto pending = actions->cancelOrder(id);
    const bool ok = co_await std::move(pending);
    if (ok)
        actions->playCanceledCue();
    if (!self)
        co_return;
    // The mark goes before the signal, so that a receiver asking isCancelling already gets false.
    self->setCancelling(id, false);
    Q_EMIT self->cancelFinished(id, ok);
}

void OpenOrdersModel::cancelAll()
{
    if (!cancelAllActive() || !m_actions)
        return;
    // cancelAllActive has also made sure that m_filter holds a value, which the dereference needs.
    auto task = runCancelAll(m_actions, *m_filter);
    Q_UNUSED(task);
}

// Takes no pointer to the model, as nothing is reported back to it. The orders leave the rows when
// the held orders change.
QCoro::Task<> OpenOrdersModel::runCancelAll(std::shared_ptr<IOpenOrdersActions> actions, QString code)
{
    auto pending = actions->cancelAllOrders(code);
    if (co_await std::move(pending))
        actions->playCanceledCue();
}

} // namespace mirvex
