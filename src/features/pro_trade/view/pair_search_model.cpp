/*
 * Offers the catalogue's pairs that match a search text as a flat list model, shown a page at a
 * time, and remembers whether they are drawn as cards or as a list. The matches are copied in full
 * on each rebuild, while the shown length limits how many of them count as rows. Coin names, icons
 * and prices are not copied but looked up in the catalogue whenever a view asks for them. New
 * constants or a new search text therefore rebuild the list, whereas new tickers only tell the
 * views to read the price roles again.
 */
#include "features/pro_trade/view/pair_search_model.h"

#include "core/extensions/i_provider_settings.h"
#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "product/constants/icon_keys.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcPairSearch, "mirvex.protrade.pairs")

namespace mirvex {

namespace {

// Takes both parameters by value, so the coroutine owns them while it is suspended, even if the
// model is destroyed meanwhile.
QCoro::Task<void> storeChoice(std::shared_ptr<IProviderSettings> settings, QString value)
{
    // The caller drops the task, so an exception has to be caught here to be noticed at all.
    try {
        co_await settings->put(SettingsStorageKeys::isCardView, std::move(value));
    } catch (const std::exception& e) {
        qCWarning(lcPairSearch) << "view choice not stored:" << e.what();
    }
}

} // namespace

PairSearchModel::PairSearchModel(QObject* parent)
    : PairSearchModel(DI::safeGetI<CatalogueStore>(), SettingsBoxProviderSettings::shared(), parent)
{}

PairSearchModel::PairSearchModel(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<IProviderSettings> settings,
                                 QObject* parent)
    : QAbstractListModel(parent), m_catalogue(std::move(catalogue)), m_settings(std::move(settings))
{
    // An unreadable setting is only logged and must not stop the model from being built; the flag
    // then keeps its initial value.
    try {
        // Only the exact lower-case text turns the cards on; a missing key is the list.
        m_isCard = m_settings && m_settings->get(SettingsStorageKeys::isCardView) == QStringLiteral("true");
    } catch (const std::exception& e) {
        qCWarning(lcPairSearch) << "view choice not readable:" << e.what();
    }
    if (m_catalogue) {
        connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &PairSearchModel::rebuild);
        // Prices do not decide which pairs match, so the rows stay and only two roles are
        // announced; a reset would make the views build every row anew. With no rows there is no
        // valid index to announce.
        connect(m_catalogue.get(), &CatalogueStore::tickersChanged, this, [this] {
            if (rowCount() > 0)
                Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CloseRole, ChangeRole});
        });
    }
    rebuild();
}

PairSearchModel::~PairSearchModel() = default;

int PairSearchModel::shownRows() const
{
    return std::min(matchCount(), m_shownLength);
}

int PairSearchModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : shownRows();
}

QVariant PairSearchModel::data(const QModelIndex& index, int role) const
{
    // Checked against the shown rows, not all matches, so a match beyond the shown length gives
    // nothing.
    if (!index.isValid() || index.row() >= shownRows())
        return {};
    const ConstantPair& pair = m_matches.at(index.row());
    switch (role) {
    case PairIdRole:
        return pair.id ? QVariant(static_cast<int>(*pair.id)) : QVariant(-1);
    case CodeRole:
        return pair.code.value_or(QString()).toUpper();
    case BaseRole:
        return pair.pairBase.value_or(QString()).toUpper();
    case QuoteRole:
        return pair.pair2.value_or(QString()).toUpper();
    case NameRole:
        return m_catalogue ? CoinListHelper::findCoinFullname(m_catalogue->coins(), pair.pairBase).value_or(QString())
                           : QString();
    case CoinIconRole: {
        const ConstantCoin* coin =
            m_catalogue ? CoinListHelper::findCoin(m_catalogue->coins(), pair.pairBase) : nullptr;
        return IconKeys::coinIcon(pair.pairBase.value_or(QString()), coin ? coin->logo : std::nullopt);
    }
    case CloseRole:
    case ChangeRole: {
        const TickerPair* ticker = m_catalogue ? HomeScreenHelpers::findTicker(pair, m_catalogue->tickers()) : nullptr;
        if (!ticker)
            return {};
        if (role == CloseRole)
            return ticker->close ? QVariant(*ticker->close) : QVariant();
        // The change is relative to the opening price, so a missing price or an opening price of 0
        // gives no value instead of a division by zero.
        if (!ticker->open || !ticker->close || *ticker->open == 0)
            return {};
        // Open 200 and close 210 give (210 - 200) / 200 * 100 = 5.
        return NumberExtensions::safeMultiply(
            NumberExtensions::safeDiv(NumberExtensions::safeSub(ticker->close, ticker->open), ticker->open), 100.0);
    }
    default:
        return {};
    }
}

QHash<int, QByteArray> PairSearchModel::roleNames() const
{
    return {{PairIdRole, "pairId"}, {CodeRole, "code"},         {BaseRole, "base"},   {QuoteRole, "quote"},
            {NameRole, "name"},     {CoinIconRole, "coinIcon"}, {CloseRole, "close"}, {ChangeRole, "change"}};
}

void PairSearchModel::setSearchText(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    // The shown length is kept, so a new search shows as many rows as the last one allowed until
    // resetLength is called.
    rebuild();
}

void PairSearchModel::setIsCard(bool card)
{
    if (card == m_isCard)
        return;
    m_isCard = card;
    Q_EMIT isCardChanged();
    if (m_settings) {
        // Dropping a QCoro task does not cancel it, so the write goes on by itself. If it fails,
        // the chosen view stays and the failure is logged.
        auto write = storeChoice(m_settings, card ? QStringLiteral("true") : QStringLiteral("false"));
        Q_UNUSED(write);
    }
}

void PairSearchModel::viewMore()
{
    const int before = shownRows();
    const int after = std::min(matchCount(), m_shownLength + kPageLength);
    // Has to run before the length grows, because rowCount follows the length and Qt expects the
    // old count at this point. The last row is inclusive: if pages were 20 long, 45 matches with
    // 20 shown would insert rows 20 to 39, and the next call 40 to 44.
    if (after > before)
        beginInsertRows({}, before, after - 1);
    // Grows by a full page even when fewer matches are left, so a later rebuild with more matches
    // can show them at once.
    m_shownLength += kPageLength;
    if (after > before)
        endInsertRows();
    Q_EMIT changed();
}

void PairSearchModel::resetLength()
{
    // With the length already at one page there is nothing to cut, and the views are spared a
    // reset.
    if (m_shownLength == kPageLength)
        return;
    m_shownLength = kPageLength;
    rebuild();
}

void PairSearchModel::rebuild()
{
    // The matches are replaced between the two reset calls, so views drop their old indexes. The
    // changed signal comes after them, when the new counts can be read.
    beginResetModel();
    m_matches = m_catalogue ? HomeScreenHelpers::selectPairs(m_catalogue->pairs(), m_catalogue->coins(), m_search,
                                                             LookupContext::live())
                            : QList<ConstantPair>{};
    endResetModel();
    Q_EMIT changed();
}

} // namespace mirvex
