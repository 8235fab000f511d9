/*
 * Resolves one coin code against the catalogue and keeps copies of the matching coin, pair and
 * quick-trade entry, from which the getters build their texts. Setting the code, completing the
 * component or a constantsChanged from the catalogue leads to recompute, which rebuilds those
 * copies and emits both signals. The balance takes another path: it is read from the stream when
 * asked for, and the stream's balancesChanged is only passed on. Without a catalogue or a code the
 * copies stay empty.
 */
#include "features/summary/view_model/coin_info_model.h"

#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"

namespace mirvex {

namespace {

// An absent value matches nothing, not even an empty string.
bool same(const std::optional<QString>& a, const QString& b)
{
    return a && a->compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

CoinInfoModel::CoinInfoModel(QObject* parent) : QObject(parent) {}

CoinInfoModel::CoinInfoModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent)
    : QObject(parent), m_catalogue(std::move(catalogue))
{
    connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &CoinInfoModel::recompute);
}

void CoinInfoModel::componentComplete()
{
    // A catalogue handed to the constructor is already connected; going on would replace it and
    // connect recompute a second time.
    if (m_catalogue)
        return;
    m_catalogue = DI::safeGetI<CatalogueStore>();
    if (m_catalogue)
        connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &CoinInfoModel::recompute);
    // A code set before this point found no catalogue to search, so it is looked up again here.
    recompute();
}

void CoinInfoModel::setCoinCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    recompute();
}

void CoinInfoModel::setStream(HomeStreamViewModel* stream)
{
    if (m_stream == stream)
        return;
    // Without this the previous stream's balance updates would still be passed on beside the new
    // one's.
    QObject::disconnect(m_streamConnection);
    m_stream = stream;
    if (stream)
        m_streamConnection =
            connect(stream, &HomeStreamViewModel::balancesChanged, this, &CoinInfoModel::balanceChanged);
    Q_EMIT changed();
    Q_EMIT balanceChanged();
}

void CoinInfoModel::recompute()
{
    // Cleared first, so that a code that matches nothing leaves no values of the previous coin
    // behind.
    m_coin.reset();
    m_pair.reset();
    m_item.reset();
    m_basePair = false;
    m_counter.clear();
    if (m_catalogue && !m_code.isEmpty()) {
        const QList<ConstantCoin>& coins = m_catalogue->coins();
        const QList<ConstantPair>& pairs = m_catalogue->pairs();
        if (const ConstantCoin* c = CoinListHelper::findCoin(coins, m_code))
            m_coin = *c;
        if (const ConstantPair* p = ConstantPairListExtensions::findByCoinCode(pairs, m_code))
            m_pair = *p;
        m_basePair = ConstantPairListExtensions::findByFirstCoinCode(pairs, m_code) != nullptr;
        if (const QuickTradeItem* item =
                QuickTradeItemExtension::findFirstMatch(m_catalogue->constants().quicktrade, m_code))
            m_item = *item;
        // The counter is the other side of the pair: for "btc" on a btc/usdt pair it is usdt, for
        // "usdt" on the same pair it is btc. When the coin or the pair is unknown, the quick-trade
        // symbol is split and read the same way.
        std::optional<QString> counter;
        if (m_pair && m_coin)
            counter = same(m_pair->pairBase, m_code) ? m_pair->pair2 : m_pair->pairBase;
        else if (m_item && m_item->symbol)
            counter =
                same(firstCoin(*m_item->symbol), m_code) ? secondCoin(*m_item->symbol) : firstCoin(*m_item->symbol);
        // Looked up in the coin list, so m_counter takes the list's spelling and stays empty when
        // no coin matches.
        if (const ConstantCoin* c = CoinListHelper::findCoin(coins, counter))
            m_counter = c->code.value_or(QString());
    }
    Q_EMIT changed();
    Q_EMIT balanceChanged();
}

QString CoinInfoModel::fullname() const
{
    return m_coin ? ConstantCoinExtension::fullname(*m_coin, LookupContext::live()).value_or(QString()) : QString();
}

QString CoinInfoModel::logo() const
{
    return m_coin ? m_coin->logo.value_or(QString()) : QString();
}

QString CoinInfoModel::website() const
{
    return m_coin && m_coin->meta ? m_coin->meta->website.value_or(QString()) : QString();
}

QString CoinInfoModel::explorer() const
{
    return m_coin && m_coin->meta ? m_coin->meta->explorer.value_or(QString()) : QString();
}

bool CoinInfoModel::hasDescription() const
{
    return m_coin && !isNullString(m_coin->description);
}

QString CoinInfoModel::description() const
{
    return hasDescription() ? *m_coin->description : QString();
}

QString CoinInfoModel::coinPairCode() const
{
    return m_pair ? m_pair->code.value_or(QString()) : QString();
}

int CoinInfoModel::coinPairId() const
{
    // -1 stands for no pair as well as for a pair without an id.
    return m_pair && m_pair->id ? static_cast<int>(*m_pair->id) : -1;
}

QString CoinInfoModel::tradePlaceholder() const
{
    if (!m_pair)
        return upperCode();
    // Only the first dash is replaced: "btc-usdt" becomes "BTC/USDT".
    QString label = coinPairCode().toUpper();
    const qsizetype dash = label.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        label.replace(dash, 1, QLatin1Char('/'));
    return label;
}

QString CoinInfoModel::tradeLabelKey() const
{
    return m_pair ? QStringLiteral("TRADE_ASSET_INFO") : QStringLiteral("QUICKTRADE_ASSET_INFO");
}

bool CoinInfoModel::tradesByQuickTrade() const
{
    // A network entry counts as a broker entry here.
    return m_item && (same(m_item->type, QStringLiteral("network")) || same(m_item->type, QStringLiteral("broker")));
}

QString CoinInfoModel::quickTradeSymbol() const
{
    return m_item ? m_item->symbol.value_or(QString()) : QString();
}

bool CoinInfoModel::isFavourite(const QStringList& favourites) const
{
    // The search is case-sensitive and only the pair's code is raised, so the favourites have to
    // be in upper case: "btc-usdt" in the list would not match.
    return m_pair && m_pair->code && favourites.contains(m_pair->code->toUpper());
}

QString CoinInfoModel::balanceText() const
{
    // Stays 0 without a stream, without a wallet state or when the wallet has no entry for the
    // coin, so the text still shows an amount.
    double balance = 0;
    if (m_stream && m_stream->walletState()) {
        if (const WalletData* entry = WalletListHelpers::findByCoin(m_stream->walletState()->entries, m_code))
            balance = entry->balance;
    }
    ValueStringOptions options;
    if (m_coin)
        options.coinDigit = ConstantCoinExtension::digit(*m_coin);
    return NumberExtensions::valueString(balance, options) + QLatin1Char(' ') + upperCode();
}

} // namespace mirvex
