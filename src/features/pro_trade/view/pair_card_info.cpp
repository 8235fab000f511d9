/*
 * Builds the texts, icon and numbers of one pair's card from the home view model's catalogue and
 * keeps them as two stored snapshots, one for names and identity, one for prices. A change of
 * home, pair code, language or catalogue ends in the same refresh, which reads both snapshots
 * again and signals only the one that differs. The getters hand out the stored values and look
 * nothing up. The lookup helpers accept a null home or pair, so a card without either still has
 * defined values.
 */
#include "features/pro_trade/view/pair_card_info.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/localisation/translations.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/utils/pro_trade_helpers.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

namespace {

const ConstantPair* pairOf(const HomeViewModel* home, const QString& code)
{
    return home ? ConstantPairListExtensions::findPair(home->catalogue().pairs(), code) : nullptr;
}

const TickerPair* tickerOf(const HomeViewModel* home, const ConstantPair* pair)
{
    return home && pair ? HomeScreenHelpers::findTicker(*pair, home->catalogue().tickers()) : nullptr;
}

// Gives the first coin matched by the pair's name, or none when the home, the pair, its name or a
// match is absent.
std::optional<ConstantCoin> baseCoinOf(const HomeViewModel* home, const ConstantPair* pair)
{
    if (!home || !pair || !pair->name)
        return std::nullopt;
    const auto coins = HomeScreenHelpers::findCoinFromPair(*pair->name, home->catalogue().coins());
    return coins.isEmpty() ? std::nullopt : coins.constFirst();
}

} // namespace

PairCardInfo::PairCardInfo(QObject* parent) : QObject(parent)
{
    // The subtitle contains a translated word, so a language change has to build it again.
    connect(Translations::instance(), &Translations::languageChanged, this, &PairCardInfo::refresh);
    // Fills the snapshots before a home is set, so the subtitle already reads "-" and the market
    // word.
    refresh();
}

void PairCardInfo::setHome(HomeViewModel* home)
{
    if (home == m_home)
        return;
    // The exchange empties the member first, so no dead connections stay in it when the new home
    // is null.
    for (const QMetaObject::Connection& c : std::exchange(m_connections, {}))
        QObject::disconnect(c);
    m_home = home;
    if (m_home) {
        // Prices and the pair list change in the catalogue, which can load after this card is shown.
        CatalogueStore* catalogue = &m_home->catalogue();
        // Qt clears a QPointer before the object emits destroyed, so the refresh started by that
        // signal already finds no home and empties the card.
        m_connections = {connect(m_home.data(), &BaseViewModel::changed, this, &PairCardInfo::refresh),
                         connect(catalogue, &CatalogueStore::constantsChanged, this, &PairCardInfo::refresh),
                         connect(catalogue, &CatalogueStore::tickersChanged, this, &PairCardInfo::refresh),
                         // The shown values are kept: a home that goes leaves the card empty, as it reads then.
                         connect(m_home.data(), &QObject::destroyed, this, &PairCardInfo::refresh)};
    }
    // Goes out before the values are read again: a handler of homeChanged still sees the old
    // texts, and changed or pricesChanged follows if they differ.
    Q_EMIT homeChanged();
    refresh();
}

void PairCardInfo::setPairCode(const QString& code)
{
    if (code == m_pairCode)
        return;
    m_pairCode = code;
    Q_EMIT pairCodeChanged();
    refresh();
}

void PairCardInfo::refresh()
{
    Shown shown = readShown();
    Prices prices = readPrices();
    // The comparisons must come before the moves below, which put the new snapshots over the old
    // ones.
    const bool shownMoved = !(shown == m_shown);
    const bool pricesMoved = !(prices == m_prices);
    // Both snapshots are in place before either signal, so a handler of changed that reads a price
    // gets one of the same refresh.
    m_shown = std::move(shown);
    m_prices = std::move(prices);
    if (shownMoved)
        Q_EMIT changed();
    if (pricesMoved)
        Q_EMIT pricesChanged();
}

PairCardInfo::Shown PairCardInfo::readShown() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    const std::optional<ConstantCoin> coin = baseCoinOf(m_home, pair);
    Shown out;
    out.ready = m_home && m_home->isBottomReady();
    out.hasId = pair && pair->id.has_value();
    // -1 stands for a pair that is not found or has no id; select relies on it.
    out.pairId = pair && pair->id ? static_cast<int>(*pair->id) : -1;
    // The title comes from the coin list and the quote code below from the pair itself, so a pair
    // whose coin is not found has a quote code but an empty title.
    out.title = coin && coin->code ? coin->code->toUpper() : QString();
    const QString code = m_pairCode.isEmpty() ? QStringLiteral("-") : ProTradeHelpers::pairCodeFormatter(m_pairCode);
    out.subtitle = code + u' ' + Translations::instance()->tr(QStringLiteral("types_values_market"));
    out.coinIcon = coin && coin->code ? IconKeys::coinIcon(*coin->code, coin->logo) : QString();
    out.quoteCode = pair ? pair->pair2.value_or(QString()).toUpper() : QString();
    return out;
}

PairCardInfo::Prices PairCardInfo::readPrices() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    const TickerPair* ticker = tickerOf(m_home, pair);
    Prices out;
    // A ticker is only looked up for a pair that was found, so a non-null ticker makes it valid to
    // dereference the pair here.
    if (ticker)
        out.lastPriceText = NumberExtensions::toStringAsFixedHelper(ticker->close, PairHelper::priceDigit(*pair));
    // The ticker may be null here, so the helper has to accept that.
    out.changePercent = HomeScreenHelpers::calculateTickerPercent(ticker);
    // A plus goes only before a change above zero; 0 stays without a sign.
    out.changeText = (out.changePercent > 0 ? QStringLiteral("+") : QString()) +
                     NumberExtensions::valueStringPercent(out.changePercent) + u'%';
    // Without a ticker the number is left empty, while the label and the base coin are still
    // shown.
    const QString volume = ticker && pair
                               ? NumberExtensions::toStringAsFixedHelper(ticker->volume, PairHelper::sizeDigit(*pair))
                               : QString();
    const QString base = pair ? pair->pairBase.value_or(QString()).toUpper() : QString();
    out.volumeText = QStringLiteral("Vol: ") + volume + u' ' + base;
    return out;
}

// This getter and those below return what the last refresh stored, so they agree with the signals
// already sent.
bool PairCardInfo::ready() const
{
    return m_shown.ready;
}

bool PairCardInfo::hasId() const
{
    return m_shown.hasId;
}

int PairCardInfo::pairId() const
{
    return m_shown.pairId;
}

QString PairCardInfo::title() const
{
    return m_shown.title;
}

QString PairCardInfo::subtitle() const
{
    return m_shown.subtitle;
}

QString PairCardInfo::coinIcon() const
{
    return m_shown.coinIcon;
}

QString PairCardInfo::lastPriceText() const
{
    return m_prices.lastPriceText;
}

QString PairCardInfo::quoteCode() const
{
    return m_shown.quoteCode;
}

double PairCardInfo::changePercent() const
{
    return m_prices.changePercent;
}

QString PairCardInfo::changeText() const
{
    return m_prices.changeText;
}

QString PairCardInfo::volumeText() const
{
    return m_prices.volumeText;
}

void PairCardInfo::select()
{
    // The id is the one the card shows, not a fresh lookup. 0 is accepted as an id; only the
    // negative marker is refused.
    const int id = pairId();
    if (m_home && id >= 0)
        m_home->selectPairHelper(id);
}

} // namespace mirvex
