/*
 * Turns the home view model's catalogue, selection and favourites into maps and lists that QML can
 * read. The rows and the current pair are not stored here: a getter reads the view model afresh,
 * and the changed signal makes bindings ask again. A general notification refreshes the favourites
 * model and then emits changed. A ticker update first passes a check, so a trade in a pair that is
 * neither a favourite nor selected causes no rebuild. The view model is held weakly, and the
 * getters give empty values when it is gone.
 */
#include "features/home/view/market_board.h"

#include "core/helpers/number_extensions.h"
#include "core/providers/provider_list.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/view_model/home_view_model.h"
#include "product/constants/icon_keys.h"

#include <algorithm>

namespace mirvex {

namespace {

// A null ticker and a ticker without a close both read as 0, so the callers send hasPrice beside
// the text to tell a missing price from a real zero.
QString closeText(const ConstantPair& pair, const TickerPair* ticker)
{
    ValueStringOptions options;
    options.coinDigit = PairHelper::priceDigit(pair);
    return NumberExtensions::valueString(ticker ? ticker->close.value_or(0.0) : 0.0, options);
}

// "btc-usdt" gives "btc"; a code without a dash comes back whole.
QString baseOf(const QString& code)
{
    return code.section(QLatin1Char('-'), 0, 0);
}

// The kit's icon of the coin, else the logo the catalogue gives for it.
QString iconOf(const QList<ConstantCoin>& coins, const QString& code)
{
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, code);
    return IconKeys::coinIcon(code, coin ? coin->logo : std::nullopt);
}

} // namespace

MarketBoard::MarketBoard(QObject* parent) : MarketBoard(ProviderList::instance().get<HomeViewModel>(), parent) {}

MarketBoard::MarketBoard(HomeViewModel* home, QObject* parent)
    : QObject(parent), m_home(home), m_favourites(new FavouritesModel(this))
{
    m_favourites->setEntries(favourites());
    if (m_home) {
        // Connected before the plain forwarding below: Qt runs slots in connection order, so the
        // favourites model is already up to date when changed goes out.
        connect(m_home, &HomeViewModel::changed, this, [this] { m_favourites->setEntries(favourites()); });
        connect(m_home, &HomeViewModel::changed, this, &MarketBoard::changed);
        connect(m_home, &HomeViewModel::tickerUpdated, this, &MarketBoard::followTicker);
    }
}

void MarketBoard::followTicker(const QString& pair)
{
    // This slot is reached only through the view model's own signal, which is why m_home is used
    // without a null check.
    const bool faved = m_home->favedPairs().contains(pair, Qt::CaseInsensitive);
    if (faved)
        m_favourites->setEntries(favourites());
    // The menu rows of other pairs keep the figures of their last read until the next general
    // notification.
    if (faved || showsPair(pair))
        Q_EMIT changed();
}

bool MarketBoard::showsPair(const QString& pair) const
{
    // Every public trade asks: the shown pair's code alone, without formatting what the board shows of it.
    HomeViewModel* vm = home();
    if (!vm || vm->selectedPairId() < 0)
        return false;
    // The code is copied out because findPairFromId returns a temporary that ends with this
    // statement.
    const std::optional<QString> code = vm->findPairFromId(vm->selectedPairId()).code;
    return code && code->compare(pair, Qt::CaseInsensitive) == 0;
}

HomeViewModel* MarketBoard::home() const
{
    return m_home.data();
}

QString MarketBoard::percentText(double change)
{
    // Negative numbers bring their own minus, so only a rise needs a sign added; 0 gives "0.00%".
    return (change > 0 ? QStringLiteral("+") : QString()) + QString::number(change, 'f', 2) + QLatin1Char('%');
}

QVariantMap MarketBoard::current() const
{
    HomeViewModel* vm = home();
    if (!vm || vm->selectedPairId() < 0)
        return {};
    const ConstantPair pair = vm->findPairFromId(vm->selectedPairId());
    const TickerPair* ticker = HomeScreenHelpers::findTicker(pair, vm->catalogue().tickers());
    // The ticker's pair is dereferenced several times below, so a ticker without one counts as no
    // ticker.
    if (!ticker || !ticker->pair)
        return {};
    const double change = HomeScreenHelpers::calculateTickerPercent(ticker);
    return {{QStringLiteral("code"), HomeScreenHelpers::pairCode(ticker->pair)},
            {QStringLiteral("pairCode"), *ticker->pair},
            {QStringLiteral("price"), closeText(pair, ticker)},
            {QStringLiteral("hasPrice"), ticker->close.has_value()},
            {QStringLiteral("change"), change},
            {QStringLiteral("changeText"), percentText(change)},
            {QStringLiteral("pairId"), vm->selectedPairId()},
            {QStringLiteral("coinIcon"), iconOf(vm->catalogue().coins(), baseOf(*ticker->pair))}};
}

QVariantList MarketBoard::favourites() const
{
    QVariantList out;
    HomeViewModel* vm = home();
    if (!vm)
        return out;
    const QList<TickerPair>& tickers = vm->catalogue().tickers();
    for (const QString& code : vm->favedPairs()) {
        const int index = HomeScreenHelpers::findTickerIndex(code, tickers);
        TickerPair ticker = index >= 0 ? tickers.at(index) : TickerPair{};
        // Only the lookup of the pair id uses this filled-in ticker. The index stays at -1, so the
        // price and the change below still get a null ticker and show as missing.
        if (!ticker.pair)
            ticker.pair = code; // a favourite without a ticker still finds its pair
        const qint64 id = HomeScreenHelpers::findPairId(ticker, vm->pairs());
        const ConstantPair pair = vm->findPairFromId(id);
        const double change = HomeScreenHelpers::calculateTickerPercent(index >= 0 ? &ticker : nullptr);
        out.append(QVariantMap{{QStringLiteral("code"), HomeScreenHelpers::pairCode(code)},
                               {QStringLiteral("price"), closeText(pair, index >= 0 ? &ticker : nullptr)},
                               {QStringLiteral("hasPrice"), ticker.close.has_value()},
                               {QStringLiteral("change"), change},
                               {QStringLiteral("changeText"), percentText(change)},
                               {QStringLiteral("pairId"), id}});
    }
    return out;
}

QStringList MarketBoard::quotes() const
{
    HomeViewModel* vm = home();
    return vm ? vm->catalogue().quotes() : QStringList{};
}

void MarketBoard::setQuoteFilter(const QString& quote)
{
    if (m_quoteFilter == quote)
        return;
    // One signal serves every changing property, so a new filter makes the bindings read the rows
    // and their count again.
    m_quoteFilter = quote;
    Q_EMIT changed();
}

bool MarketBoard::passesQuoteFilter(const ConstantPair& pair) const
{
    // A pair without a second coin compares as empty text and so fails any filter that is set.
    return m_quoteFilter.isEmpty() || pair.pair2.value_or(QString()).compare(m_quoteFilter, Qt::CaseInsensitive) == 0;
}

int MarketBoard::rowCount() const
{
    HomeViewModel* vm = home();
    if (!vm)
        return 0;
    // Kept in a local because each call of selectPairs returns a new list, and both iterators must
    // come from the same one. The filter has to stay the same as in rows(), or the count and the
    // list disagree.
    const QList<ConstantPair> pairs = vm->selectPairs();
    return static_cast<int>(std::count_if(pairs.cbegin(), pairs.cend(),
                                          [this](const ConstantPair& pair) { return passesQuoteFilter(pair); }));
}

QVariantList MarketBoard::rows() const
{
    QVariantList out;
    HomeViewModel* vm = home();
    if (!vm)
        return out;
    const QList<TickerPair>& tickers = vm->catalogue().tickers();
    for (const ConstantPair& pair : vm->selectPairs()) {
        if (!passesQuoteFilter(pair))
            continue;
        const TickerPair* ticker = HomeScreenHelpers::findTicker(pair, tickers);
        const double change = HomeScreenHelpers::calculateTickerPercent(ticker);
        // Upper case matters for the favourite check below, which is case-sensitive: switchPairFav
        // stores "BTC-USDT", so "btc-usdt" would not be found.
        const QString code = (ticker && ticker->pair ? *ticker->pair : pair.code.value_or(QString())).toUpper();
        out.append(QVariantMap{
            {QStringLiteral("pairId"), pair.id.value_or(-1)},
            {QStringLiteral("code"), code},
            {QStringLiteral("title"), HomeScreenHelpers::pairCodeClose(pair, ticker)},
            {QStringLiteral("change"), change},
            {QStringLiteral("changeText"), percentText(change)},
            {QStringLiteral("fav"), vm->favedPairs().contains(code)},
            {QStringLiteral("coinIcon"), iconOf(vm->catalogue().coins(), pair.pairBase.value_or(QString()))}});
    }
    return out;
}

} // namespace mirvex
