/*
 * Lists one pair's public trades, newest first, and reports changes to QML as narrowly as it can,
 * so that rows already shown stay in place. A stream signal leads to reload, which fetches the
 * trades of m_pairCode and hands them to setTrades; that compares them with the shown rows and
 * emits insertions, removals or data changes. The view model, when set, supplies pair, price
 * increment and size unit through followViewModel. A new pair or stream clears the rows first,
 * while a stream update works on the rows in place.
 */
#include "features/pro_trade/view/public_trades_model.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/widgets/text/zero_lead.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QLocale>

#include <algorithm>

namespace mirvex {

PublicTradesModel::PublicTradesModel(QObject* parent) : QAbstractListModel(parent) {}

int PublicTradesModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_trades.size());
}

bool PublicTradesModel::isBuy(const TradeData& trade)
{
    // A trade without a side counts as a buy; "BUY" does too, and any other text counts as a sell.
    return !trade.side || trade.side->compare(QLatin1String("buy"), Qt::CaseInsensitive) == 0;
}

int PublicTradesModel::directionAt(qsizetype row) const
{
    const TradeData& trade = m_trades.at(row);
    // The last row has no older trade and compares with itself, giving 0. Prices 101, 100, 100
    // from the top give 1, 0, 0.
    const TradeData& older = row + 1 < m_trades.size() ? m_trades.at(row + 1) : trade;
    if (trade.price == older.price)
        return 0;
    // The prices differ by now, and a missing one counts as 0: no price above an older 5 gives -1.
    return trade.price.value_or(0) < older.price.value_or(0) ? -1 : 1;
}

QVariant PublicTradesModel::data(const QModelIndex& index, int role) const
{
    // Rejects rows outside the list before at(), which must not be given one.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const TradeData& trade = m_trades.at(index.row());
    switch (role) {
    case PriceTextRole:
        return OrderHelpers::roundedValueWithoutComma(trade.price, m_incrementPrice);
    case DirectionRole:
        return directionAt(index.row());
    case IsBuyRole:
        return isBuy(trade);
    case SizeTextRole:
        return sizeText(trade);
    case SizeLeadRole:
        return ZeroLead::split(sizeText(trade)).lead;
    case SizeRestRole:
        return ZeroLead::split(sizeText(trade)).rest;
    case SizeRole:
        return trade.size.value_or(0);
    case TimeTextRole:
        return trade.timestamp ? timeText(*trade.timestamp) : QString();
    case NewestRole:
        return index.row() == 0;
    default:
        return {};
    }
}

QString PublicTradesModel::sizeText(const TradeData& trade) const
{
    if (m_inBase)
        return NumberExtensions::valueString(trade.size);
    // The size in the quote coin is size times price: 0.5 at 200 gives 100. The product is made in
    // Decimal because flooring exposes rounding errors: as doubles, 0.29 times 100 falls just
    // short of 29.
    const Decimal value = OrderHelpers::exact(trade.size) * OrderHelpers::exact(trade.price);
    return OrderHelpers::flooredValue(value.toDouble(), m_incrementPrice);
}

QString PublicTradesModel::timeText(const QDateTime& timestamp) const
{
    const qint64 second = timestamp.toSecsSinceEpoch();
    const QLocale locale;
    // Keeps the last text made, so neighbouring rows from the same second share it; a changed
    // locale makes it afresh.
    if (second != m_timeSecond || locale != m_timeLocale) {
        m_time = hms(timestamp);
        m_timeSecond = second;
        m_timeLocale = locale;
    }
    return m_time;
}

QHash<int, QByteArray> PublicTradesModel::roleNames() const
{
    return {{PriceTextRole, "priceText"}, {DirectionRole, "direction"}, {IsBuyRole, "isBuy"},
            {SizeTextRole, "sizeText"},   {SizeRole, "size"},           {TimeTextRole, "timeText"},
            {NewestRole, "newest"},       {SizeLeadRole, "sizeLead"},   {SizeRestRole, "sizeRest"}};
}

void PublicTradesModel::setStream(HomeStreamViewModel* stream)
{
    if (stream == m_stream)
        return;
    // Without this the former stream would go on triggering reloads.
    QObject::disconnect(m_streamConnection);
    m_stream = stream;
    if (m_stream)
        m_streamConnection =
            connect(m_stream.data(), &HomeStreamViewModel::publicTradesChanged, this, [this](const QString& pair) {
                // A signal with an empty pair reloads whichever pair is shown.
                if (pair.isEmpty() || pair == m_pairCode)
                    reload(false);
            });
    Q_EMIT streamChanged();
    // Runs for a null stream too, which empties the list.
    reload(true);
}

void PublicTradesModel::setViewModel(ProTradeViewModel* vm)
{
    if (vm == m_vm)
        return;
    QObject::disconnect(m_vmConnection);
    m_vm = vm;
    if (m_vm)
        m_vmConnection = connect(m_vm.data(), &BaseViewModel::changed, this, &PublicTradesModel::followViewModel);
    Q_EMIT viewModelChanged();
    // Takes over the view model's present state at once; with a null one the last pair, increment
    // and unit stay.
    followViewModel();
}

void PublicTradesModel::followViewModel()
{
    if (!m_vm)
        return;
    const ConstantPair& pair = m_vm->selectedPair();
    const QString base = pair.pairBase.value_or(QString()).toUpper();
    const QString quote = pair.pair2.value_or(QString()).toUpper();
    if (base != m_baseCoin || quote != m_quoteCoin) {
        m_baseCoin = base;
        m_quoteCoin = quote;
        // Announces the coins as well as the code, so one pass can emit this signal twice, here
        // and in setPairCode.
        Q_EMIT pairCodeChanged();
    }
    // Increment and unit are set before the pair code, because setPairCode reloads and the new
    // pair's rows should be formatted with its own increment from the start.
    setIncrementPrice(pair.incrementPrice ? QVariant(*pair.incrementPrice) : QVariant());
    setInBase(m_vm->isPublicSalesInBase());
    setPairCode(pair.code.value_or(QString()));
}

QStringList PublicTradesModel::sizeItems() const
{
    // The quote coin comes first, and a coin not known yet is left out.
    QStringList out;
    if (!m_quoteCoin.isEmpty())
        out << m_quoteCoin;
    if (!m_baseCoin.isEmpty())
        out << m_baseCoin;
    return out;
}

void PublicTradesModel::chooseInBase(bool inBase)
{
    // With a view model the choice is handed over and m_inBase follows through followViewModel;
    // without one it is set here.
    if (m_vm)
        m_vm->setPublicSalesSize(inBase);
    else
        setInBase(inBase);
}

void PublicTradesModel::setPairCode(const QString& code)
{
    if (code == m_pairCode)
        return;
    m_pairCode = code;
    Q_EMIT pairCodeChanged();
    reload(true);
}

void PublicTradesModel::setInBase(bool inBase)
{
    if (inBase == m_inBase)
        return;
    m_inBase = inBase;
    Q_EMIT inBaseChanged();
    rowsChanged(0, m_trades.size() - 1, {SizeTextRole, SizeLeadRole, SizeRestRole});
}

QVariant PublicTradesModel::incrementPrice() const
{
    return m_incrementPrice ? QVariant(*m_incrementPrice) : QVariant();
}

void PublicTradesModel::setIncrementPrice(const QVariant& increment)
{
    bool ok = false;
    const double value = increment.toDouble(&ok);
    // An invalid, null or non-numeric value clears the increment: "0.01" gives 0.01, "abc" gives
    // none.
    const std::optional<double> next =
        increment.isValid() && !increment.isNull() && ok ? std::optional(value) : std::nullopt;
    if (next == m_incrementPrice)
        return;
    m_incrementPrice = next;
    Q_EMIT incrementPriceChanged();
    // The size roles are included because sizes in the quote coin are floored with this increment.
    rowsChanged(0, m_trades.size() - 1, {PriceTextRole, SizeTextRole, SizeLeadRole, SizeRestRole});
}

bool PublicTradesModel::newestIsBuy() const
{
    return m_trades.isEmpty() || isBuy(m_trades.constFirst());
}

void PublicTradesModel::reload(bool fresh)
{
    // Without a stream or a pair code there is nothing to ask for, and setTrades treats that as an
    // empty list.
    const std::optional<QList<TradeData>> held =
        m_stream && !m_pairCode.isEmpty() ? m_stream->pairTradeData(m_pairCode) : std::nullopt;
    if (fresh) {
        // Another pair or source: shown as a first display, without a flash.
        beginResetModel();
        m_trades.clear();
        endResetModel();
    }
    setTrades(held);
}

void PublicTradesModel::rowsChanged(qsizetype first, qsizetype last, const QList<int>& roles)
{
    // Callers rely on this guard: for an empty list they pass a last row of -1, or -1 for both.
    if (first > last || first < 0)
        return;
    Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)), roles);
}

void PublicTradesModel::setTrades(const std::optional<QList<TradeData>>& trades)
{
    const QList<TradeData> next = trades.value_or(QList<TradeData>{});
    // Copied before the rows change, since the end of this method compares it with the new top.
    const std::optional<TradeData> oldTop = m_trades.isEmpty() ? std::nullopt : std::optional(m_trades.constFirst());

    // The usual message: new trades in front of the held ones (and the oldest cut off at the stream's cap).
    const qsizetype k = oldTop ? next.indexOf(*oldTop) : -1;
    const qsizetype common = k >= 0 ? std::min(m_trades.size(), next.size() - k) : 0;
    if (k >= 0 && std::equal(m_trades.cbegin(), m_trades.cbegin() + common, next.cbegin() + k)) {
        const qsizetype oldSize = m_trades.size();
        if (k > 0) {
            beginInsertRows({}, 0, static_cast<int>(k - 1));
            m_trades = next.mid(0, k) + m_trades;
            endInsertRows();
            // The former top only stops being the newest; its direction depends on the row below,
            // which has not changed.
            rowsChanged(k, k, {NewestRole});
        }
        if (m_trades.size() > next.size()) {
            beginRemoveRows({}, static_cast<int>(next.size()), static_cast<int>(m_trades.size() - 1));
            m_trades.resize(next.size());
            endRemoveRows();
            // The new oldest row now compares with itself.
            rowsChanged(next.size() - 1, next.size() - 1, {DirectionRole});
        } else if (m_trades.size() < next.size()) {
            // Here next reaches further back than the held rows. Held C, B and next D, C, B, A
            // give k = 1 and lastHeld = 1 + 2 - 1 = 2: B, which now has an older trade to compare
            // with.
            const qsizetype lastHeld = k + oldSize - 1;
            beginInsertRows({}, static_cast<int>(m_trades.size()), static_cast<int>(next.size() - 1));
            m_trades = next;
            endInsertRows();
            rowsChanged(lastHeld, lastHeld, {DirectionRole});
        }
    } else {
        // Reached when nothing was held, the old top is gone from next, or the overlap differs.
        applyByPosition(next);
    }

    const bool has = trades.has_value() && !next.isEmpty();
    if (has != m_hasTrades) {
        m_hasTrades = has;
        Q_EMIT hasTradesChanged();
    }
    // Computed over all rows each time, as the largest trade may be the one just cut off.
    double largest = 0;
    for (const TradeData& t : std::as_const(m_trades))
        largest = std::max(largest, t.size.value_or(0));
    if (largest != m_maxSize) {
        m_maxSize = largest;
        Q_EMIT maxSizeChanged();
    }
    // Needs a former top, so a first display or a cleared list emits nothing. It goes out before
    // m_newestPrice is updated, so a handler still reads the former price.
    if (oldTop && !m_trades.isEmpty() && !(m_trades.constFirst() == *oldTop))
        Q_EMIT tradeArrived();
    const std::optional<double> newest = m_trades.isEmpty() ? std::nullopt : m_trades.constFirst().price;
    if (newest != m_newestPrice) {
        m_newestPrice = newest;
        Q_EMIT newestPriceChanged();
    }
}

QVariant PublicTradesModel::newestPrice() const
{
    return m_newestPrice ? QVariant(*m_newestPrice) : QVariant();
}

void PublicTradesModel::applyByPosition(const QList<TradeData>& trades)
{
    const qsizetype common = std::min(m_trades.size(), trades.size());
    qsizetype i = 0;
    // Equal rows are skipped and each run of differing rows is reported once: if only rows 2 and 3
    // differ, the report covers 1 to 3.
    while (i < common) {
        if (m_trades.at(i) == trades.at(i)) {
            ++i;
            continue;
        }
        const qsizetype first = i;
        while (i < common && !(m_trades.at(i) == trades.at(i))) {
            m_trades[i] = trades.at(i);
            ++i;
        }
        // The row above a changed run compares with a new trade.
        rowsChanged(std::max<qsizetype>(0, first - 1), i - 1);
    }
    if (trades.size() > m_trades.size()) {
        // This is -1 when no rows were held, which rowsChanged ignores.
        const qsizetype lastHeld = m_trades.size() - 1;
        beginInsertRows({}, static_cast<int>(m_trades.size()), static_cast<int>(trades.size() - 1));
        // The shared rows already equal those in trades, so assigning the whole list only adds the
        // new ones.
        m_trades = trades;
        endInsertRows();
        rowsChanged(lastHeld, lastHeld, {DirectionRole});
    } else if (trades.size() < m_trades.size()) {
        beginRemoveRows({}, static_cast<int>(trades.size()), static_cast<int>(m_trades.size() - 1));
        m_trades.resize(trades.size());
        endRemoveRows();
        // The new last row has lost its older neighbour, so its direction becomes 0; when no rows
        // remain the call does nothing.
        rowsChanged(trades.size() - 1, trades.size() - 1, {DirectionRole});
    }
}

} // namespace mirvex
