/*
 * Feeds the coins strip from two sources: the catalogue, whose codes and logos are kept as
 * parallel lists, and the home stream, whose balance changes raise a revision number. The
 * catalogue comes through the constructor or is looked up when QML completes the object, and
 * takeCoins then runs at once and again on constantsChanged. Logos and balance texts are looked up
 * on each call, not stored.
 */
#include "features/summary/view_model/summary_coins.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"

namespace mirvex {

SummaryCoins::SummaryCoins(QObject* parent) : QObject(parent) {}

SummaryCoins::SummaryCoins(std::shared_ptr<CatalogueStore> catalogue, QObject* parent)
    : QObject(parent), m_catalogue(std::move(catalogue))
{
    connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &SummaryCoins::takeCoins);
    takeCoins();
}

void SummaryCoins::componentComplete()
{
    // A catalogue given to the constructor is already connected; going on would connect takeCoins
    // a second time.
    if (m_catalogue)
        return;
    m_catalogue = DI::safeGetI<CatalogueStore>();
    if (m_catalogue)
        connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &SummaryCoins::takeCoins);
    takeCoins();
}

void SummaryCoins::takeCoins()
{
    QStringList codes;
    QStringList logos;
    if (m_catalogue) {
        for (const ConstantCoin& c : m_catalogue->coins()) {
            // A coin without a code or logo still adds an empty string, which keeps the two lists
            // in step by index.
            codes.append(c.code.value_or(QString()));
            logos.append(c.logo.value_or(QString()));
        }
    }
    // A changed logo alone also emits codesChanged, since logoOf has no signal of its own.
    if (codes == m_codes && logos == m_logos)
        return;
    m_codes = std::move(codes);
    m_logos = std::move(logos);
    Q_EMIT codesChanged();
}

void SummaryCoins::setStream(HomeStreamViewModel* stream)
{
    if (m_stream == stream)
        return;
    // Without this the previous stream would go on raising the revision after it was replaced.
    QObject::disconnect(m_streamConnection);
    m_stream = stream;
    if (stream)
        m_streamConnection = connect(stream, &HomeStreamViewModel::balancesChanged, this, [this] {
            ++m_revision;
            Q_EMIT balancesChanged();
        });
    Q_EMIT streamChanged();
    // The totals now come from another stream, or from none, so the balance texts must be read
    // again before any new balance arrives.
    ++m_revision;
    Q_EMIT balancesChanged();
}

QString SummaryCoins::logoOf(const QString& code) const
{
    const ConstantCoin* coin = m_catalogue ? CoinListHelper::findCoin(m_catalogue->coins(), code) : nullptr;
    return coin ? coin->logo.value_or(QString()) : QString();
}

QString SummaryCoins::balanceText(const QString& code) const
{
    double total = 0;
    // m_stream is a QPointer and turns null when the stream is destroyed; the total then stays 0.
    if (m_stream && m_stream->walletState()) {
        if (const WalletData* entry = WalletListHelpers::findByCoin(m_stream->walletState()->entries, code))
            total = entry->balance;
    }
    const ConstantCoin* coin = m_catalogue ? CoinListHelper::findCoin(m_catalogue->coins(), code) : nullptr;
    ValueStringOptions options;
    if (coin)
        options.coinDigit = ConstantCoinExtension::digit(*coin);
    return NumberExtensions::valueString(total, options);
}

} // namespace mirvex
