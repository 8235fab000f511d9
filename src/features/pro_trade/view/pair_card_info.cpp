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
    connect(Translations::instance(), &Translations::languageChanged, this, &PairCardInfo::changed);
}

void PairCardInfo::setHome(HomeViewModel* home)
{
    if (home == m_home)
        return;
    for (const QMetaObject::Connection& c : std::exchange(m_connections, {}))
        QObject::disconnect(c);
    m_home = home;
    if (m_home) {
        // Prices and the pair list change in the catalogue, which can load after this card is shown.
        CatalogueStore* catalogue = &m_home->catalogue();
        m_connections = {connect(m_home.data(), &BaseViewModel::changed, this, &PairCardInfo::changed),
                         connect(catalogue, &CatalogueStore::constantsChanged, this, &PairCardInfo::changed),
                         connect(catalogue, &CatalogueStore::tickersChanged, this, &PairCardInfo::changed)};
    }
    Q_EMIT homeChanged();
    Q_EMIT changed();
}

void PairCardInfo::setPairCode(const QString& code)
{
    if (code == m_pairCode)
        return;
    m_pairCode = code;
    Q_EMIT pairCodeChanged();
    Q_EMIT changed();
}

bool PairCardInfo::ready() const
{
    return m_home && m_home->isBottomReady();
}

bool PairCardInfo::hasId() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    return pair && pair->id.has_value();
}

int PairCardInfo::pairId() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    return pair && pair->id ? static_cast<int>(*pair->id) : -1;
}

QString PairCardInfo::title() const
{
    const std::optional<ConstantCoin> coin = baseCoinOf(m_home, pairOf(m_home, m_pairCode));
    return coin && coin->code ? coin->code->toUpper() : QString();
}

QString PairCardInfo::subtitle() const
{
    const QString code = m_pairCode.isEmpty() ? QStringLiteral("-") : ProTradeHelpers::pairCodeFormatter(m_pairCode);
    return code + u' ' + Translations::instance()->tr(QStringLiteral("types_values_market"));
}

QString PairCardInfo::coinIcon() const
{
    const std::optional<ConstantCoin> coin = baseCoinOf(m_home, pairOf(m_home, m_pairCode));
    if (!coin || !coin->code)
        return {};
    return IconKeys::coinIcon(*coin->code, coin->logo);
}

QString PairCardInfo::lastPriceText() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    const TickerPair* ticker = tickerOf(m_home, pair);
    if (!ticker)
        return {};
    return NumberExtensions::toStringAsFixedHelper(ticker->close, PairHelper::priceDigit(*pair));
}

QString PairCardInfo::quoteCode() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    return pair ? pair->pair2.value_or(QString()).toUpper() : QString();
}

double PairCardInfo::changePercent() const
{
    return HomeScreenHelpers::calculateTickerPercent(tickerOf(m_home, pairOf(m_home, m_pairCode)));
}

QString PairCardInfo::changeText() const
{
    const double percent = changePercent();
    return (percent > 0 ? QStringLiteral("+") : QString()) + NumberExtensions::valueStringPercent(percent) + u'%';
}

QString PairCardInfo::volumeText() const
{
    const ConstantPair* pair = pairOf(m_home, m_pairCode);
    const TickerPair* ticker = tickerOf(m_home, pair);
    const QString volume = ticker && pair
                               ? NumberExtensions::toStringAsFixedHelper(ticker->volume, PairHelper::sizeDigit(*pair))
                               : QString();
    const QString base = pair ? pair->pairBase.value_or(QString()).toUpper() : QString();
    return QStringLiteral("Vol: ") + volume + u' ' + base;
}

void PairCardInfo::select()
{
    const int id = pairId();
    if (m_home && id >= 0)
        m_home->selectPairHelper(id);
}

} // namespace mirvex
