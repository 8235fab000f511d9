/*
 * Turns the trading view model's order book, ticker and selected pair into the texts and slider
 * values of the order-book panel, and passes the panel's taps and choices back to that view model.
 * Most read-outs are computed afresh on each call; the members only remember what was last
 * announced. The view model's signals lead into the refresh methods, which compare the present
 * values with the remembered ones and signal the differences. The read-outs also work with no view
 * model attached and then give neutral values.
 */
#include "features/pro_trade/view/orderbook_panel_state.h"

#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QLocale>

#include <array>

namespace mirvex {

namespace {

constexpr std::array kMultipliers{1, 10, 100, 1000};
const QString kNoSpread = QStringLiteral("—");

} // namespace

OrderbookPanelState::OrderbookPanelState(QObject* parent) : QObject(parent) {}

void OrderbookPanelState::setViewModel(ProTradeViewModel* vm)
{
    if (vm == m_vm)
        return;
    // Without this the former view model would go on driving refreshes of a panel that no longer
    // shows it.
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        QObject::disconnect(c);
    m_connections.clear();
    m_vm = vm;
    if (m_vm) {
        // Each signal starts only the work it calls for: a general change re-reads everything, a
        // book snapshot only the book facts, a trade only the last price.
        m_connections << connect(m_vm.data(), &BaseViewModel::changed, this, &OrderbookPanelState::refresh)
                      << connect(m_vm.data(), &ProTradeViewModel::orderbookChanged, this,
                                 &OrderbookPanelState::refreshBook)
                      << connect(m_vm.data(), &ProTradeViewModel::tickerChanged, this,
                                 &OrderbookPanelState::refreshLastPrice);
    }
    // A key built from a view model holds separators and so differs from the empty one, and an
    // empty optional differs from any book facts. A newly attached view model therefore announces
    // its pair and book even when they equal the former ones.
    m_pairKey.clear();
    m_lastBook.reset();
    Q_EMIT viewModelChanged();
    refresh();
}

OrderbookListModel* OrderbookPanelState::asks() const
{
    return m_vm ? m_vm->askRows() : nullptr;
}

OrderbookListModel* OrderbookPanelState::bids() const
{
    return m_vm ? m_vm->bidRows() : nullptr;
}

void OrderbookPanelState::refresh()
{
    QString key;
    bool inBase = true;
    if (m_vm) {
        const ConstantPair& pair = m_vm->selectedPair();
        const auto num = [](std::optional<double> v) { return v ? QString::number(*v, 'g', 17) : QStringLiteral("-"); };
        // The key covers the pair's fields that the pairChanged read-outs depend on, so a changed
        // increment counts as a moved pair too. 17 digits keep any two different doubles apart,
        // and a missing number is "-": code btc-usdt with price increment 0.5 and no size
        // increment gives "btc-usdt|btc|usdt|0.5|-".
        key = pair.code.value_or(QString()) + u'|' + pair.pairBase.value_or(QString()) + u'|' +
              pair.pair2.value_or(QString()) + u'|' + num(pair.incrementPrice) + u'|' + num(pair.incrementSize);
        inBase = m_vm->isTotalInBase();
    }
    const bool pairMoved = key != m_pairKey;
    const bool totalsMoved = inBase != m_lastTotalInBase;
    // Stored before the signals go out, so a handler that leads back here compares with the new
    // values and does not announce the same change again.
    m_pairKey = key;
    m_lastTotalInBase = inBase;
    if (pairMoved)
        Q_EMIT pairChanged();
    // The totals' coin names the pair's coins: it follows either.
    if (pairMoved || totalsMoved)
        Q_EMIT totalsChanged();
    refreshLastPrice();
    refreshBook();
}

void OrderbookPanelState::refreshLastPrice()
{
    const QString lastPrice = lastPriceText();
    if (lastPrice != m_lastPriceText) {
        m_lastPriceText = lastPrice;
        Q_EMIT lastPriceChanged();
    }
}

void OrderbookPanelState::refreshBook()
{
    const BookFacts book{hasBook(), spreadText(), groupingIndex()};
    if (book == m_lastBook)
        return;
    m_lastBook = book;
    Q_EMIT bookChanged();
}

bool OrderbookPanelState::hasBook() const
{
    return m_vm && m_vm->orderbookResponse().has_value();
}

double OrderbookPanelState::largerTotal() const
{
    return m_vm ? m_vm->largerTotal() : 0;
}

QString OrderbookPanelState::spreadText() const
{
    // Both sides need a row before constFirst may be called on them.
    if (!m_vm || m_vm->askRows()->rows().isEmpty() || m_vm->bidRows()->rows().isEmpty())
        return kNoSpread;
    // The subtraction runs on Decimal: with plain doubles, 0.3 minus 0.1 would leave
    // 0.19999999999999998.
    const Decimal spread = OrderHelpers::exact(m_vm->askRows()->rows().constFirst().price) -
                           OrderHelpers::exact(m_vm->bidRows()->rows().constFirst().price);
    // A crossed book is not a spread either.
    if (spread < Decimal())
        return kNoSpread;
    return OrderHelpers::fixedValue(spread.toDouble(), m_vm->selectedPair().incrementPrice);
}

QString OrderbookPanelState::lastPriceText() const
{
    if (!m_vm)
        return QStringLiteral("0");
    return OrderHelpers::fixedValue(m_vm->selectedTicker().close, m_vm->selectedPair().incrementPrice);
}

QVariantList OrderbookPanelState::valuesFor(std::optional<double> incrementPrice)
{
    QVariantList out;
    // An increment of 0.01 gives 0.01, 0.1, 1 and 10, in the order of kMultipliers; groupingIndex
    // counts positions in the same order.
    for (int m : kMultipliers)
        out << (OrderHelpers::exact(incrementPrice) * Decimal(m)).toDouble();
    return out;
}

QStringList OrderbookPanelState::labelsFor(std::optional<double> incrementPrice)
{
    QStringList out;
    for (const QVariant& v : valuesFor(incrementPrice)) {
        // The shortest form that reads back to the same double, so 0.1 stays "0.1". A whole 10
        // becomes "10.0", while a text in exponent form is left alone.
        QString text = QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
        if (!text.contains(u'.') && !text.contains(u'e'))
            text += QStringLiteral(".0");
        out << text;
    }
    return out;
}

QVariantList OrderbookPanelState::groupingValues() const
{
    return valuesFor(m_vm ? m_vm->selectedPair().incrementPrice : std::nullopt);
}

QStringList OrderbookPanelState::groupingLabels() const
{
    return labelsFor(m_vm ? m_vm->selectedPair().incrementPrice : std::nullopt);
}

int OrderbookPanelState::groupingIndex() const
{
    if (!m_vm)
        return 0;
    // A multiplier of 100 is position 2; one that is not in the table falls back to the first
    // position.
    for (size_t i = 0; i < kMultipliers.size(); ++i) {
        if (kMultipliers[i] == m_vm->groupingMultiplier())
            return static_cast<int>(i);
    }
    return 0;
}

QString OrderbookPanelState::baseCoin() const
{
    return m_vm ? m_vm->selectedPair().pairBase.value_or(QString()).toUpper() : QString();
}

QString OrderbookPanelState::quoteCoin() const
{
    return m_vm ? m_vm->selectedPair().pair2.value_or(QString()).toUpper() : QString();
}

QStringList OrderbookPanelState::totalItems() const
{
    // Quote coin first, then base coin; a coin the pair does not name is left out instead of
    // making an empty entry.
    QStringList out;
    if (!quoteCoin().isEmpty())
        out << quoteCoin();
    if (!baseCoin().isEmpty())
        out << baseCoin();
    return out;
}

bool OrderbookPanelState::totalInBase() const
{
    // No view model counts as base totals, the same default refresh uses, so the two agree.
    return !m_vm || m_vm->isTotalInBase();
}

QString OrderbookPanelState::totalSelected() const
{
    return totalInBase() ? baseCoin() : quoteCoin();
}

void OrderbookPanelState::selectGrouping(int index)
{
    if (m_vm)
        m_vm->sliderCallback(index);
}

void OrderbookPanelState::selectTotal(const QString& coin)
{
    // The base coin is already upper case, so the given text is raised to match it. Any text other
    // than the base coin selects quote totals.
    if (m_vm)
        m_vm->setTotal(coin.toUpper() == baseCoin());
}

void OrderbookPanelState::tapCell(bool bid, int row, int column)
{
    if (!m_vm)
        return;
    const QList<SingleOrderData>& rows = bid ? m_vm->bidRows()->rows() : m_vm->askRows()->rows();
    // The row comes from the caller and the list can have shrunk since it was drawn, so a row
    // outside it does nothing, not even the sound.
    if (row < 0 || row >= rows.size())
        return;
    // A reference into the side model's own list: it is read for the setter's argument and not
    // touched after the setter has run.
    const SingleOrderData& level = rows.at(row);
    switch (column) {
    case 0:
        m_vm->setSelectedPrice(level.price);
        break;
    case 1:
        m_vm->setSelectedSize(level.amount);
        break;
    // Any column other than 0 and 1 is taken as the total.
    default:
        m_vm->setSelectedSize(level.cumulative);
        break;
    }
    auto cue = m_vm->playCue(AudioCuesItem::orderbookClick);
    Q_UNUSED(cue);
}

} // namespace mirvex
