/*
 * Lists the catalogue's markets as table rows, filtered by a search text, sorted by change and cut
 * to a limit. MarketOrdering turns the catalogue into a list of places in pairs(), and the model
 * shows the first of them. Changes of search, limit, sort, readiness, tickers or constants end in
 * refresh, which compares a snapshot of each row with the previous one and announces the
 * differences. Each row also has a MarketRowValues object filled through data(), so m_shown has to
 * be updated before the values are.
 */
#include "features/summary/view_model/market_list_model.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/store/catalogue_store.h"

#include <algorithm>

namespace mirvex {

// --- ordering

void MarketOrdering::setCoins(const QList<ConstantCoin>& coins)
{
    // The index holds places, not copies, so it fits only the coin list it was built from and is
    // rebuilt whenever that list is replaced.
    m_coinIndex.clear();
    m_upperNames.clear();
    m_coinIndex.reserve(coins.size());
    const LookupContext context = LookupContext::live();
    for (qsizetype i = 0; i < coins.size(); ++i) {
        if (!coins.at(i).code)
            continue;
        const QString key = coins.at(i).code->toUpper();
        // The first coin with a code wins: with "btc" at 0 and "BTC" at 7, the key BTC stays at 0
        // and keeps that coin's name.
        if (m_coinIndex.contains(key))
            continue;
        m_coinIndex.insert(key, i);
        m_upperNames.insert(key, ConstantCoinExtension::fullname(coins.at(i), context).value_or(QString()).toUpper());
    }
}

void MarketOrdering::setPairs(const QList<ConstantPair>& pairs)
{
    m_upperPairs.clear();
    m_upperPairs.reserve(pairs.size());
    // A pair without codes still gets an entry, with empty strings, because order() reads entry i
    // as the upper-case form of pair i.
    for (const ConstantPair& pair : pairs) {
        m_upperPairs.append({pair.code.value_or(QString()).toUpper(), pair.pairBase.value_or(QString()).toUpper(),
                             pair.pair2.value_or(QString()).toUpper()});
    }
}

const ConstantCoin* MarketOrdering::coin(const QList<ConstantCoin>& coins, const std::optional<QString>& code) const
{
    if (!code)
        return nullptr;
    const qsizetype at = m_coinIndex.value(code->toUpper(), -1);
    // The bounds check covers a list shorter than the one indexed. The pointer leads into the
    // caller's list and lasts no longer than that list stays unchanged.
    return at >= 0 && at < coins.size() ? &coins.at(at) : nullptr;
}

QList<qsizetype> MarketOrdering::order(const CatalogueStore& catalogue, const QString& search,
                                       std::optional<bool> sortDescending) const
{
    const QList<ConstantPair>& pairs = catalogue.pairs();
    // Made here when the pairs were not handed in first.
    MarketOrdering fresh;
    // Only the counts are compared. After the pairs are replaced by the same number of others,
    // setPairs has to run before this, as catalogueReplaced does.
    if (m_upperPairs.size() != pairs.size())
        fresh.setPairs(pairs);
    const QList<UpperPair>& upper = m_upperPairs.size() == pairs.size() ? m_upperPairs : fresh.m_upperPairs;
    const QString text = search.toUpper();
    QList<qsizetype> out;
    out.reserve(pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (!text.isEmpty()) {
            const ConstantPair& pair = pairs.at(i);
            const UpperPair& codes = upper.at(i);
            // A pair without a quote or base code can still match by its base coin's name.
            const bool match = (pair.pair2 && codes.quote.contains(text)) ||
                               (pair.pairBase && codes.base.contains(text)) ||
                               (pair.pairBase && m_upperNames.value(codes.base).contains(text));
            if (!match)
                continue;
        }
        out.append(i);
    }
    // Without a sort the catalogue's own order stands, and pinned markets get no special place.
    if (!sortDescending)
        return out;

    QHash<QString, qsizetype> pinnedAt;
    const QStringList& pinned = catalogue.pinnedMarkets();
    pinnedAt.reserve(pinned.size());
    // A code pinned twice takes its later place, since insert overwrites the earlier one.
    for (qsizetype i = 0; i < pinned.size(); ++i)
        pinnedAt.insert(pinned.at(i).toUpper(), i);
    struct Key
    {
        qsizetype pinned;
        double change;
        qsizetype row;
    };
    const QList<TickerPair>& tickers = catalogue.tickers();
    // The pinned place and the change are worked out once per row here, so the comparisons below
    // need no lookups.
    std::vector<Key> keys;
    keys.reserve(static_cast<size_t>(out.size()));
    for (const qsizetype row : std::as_const(out)) {
        const QString& code = upper.at(row).code;
        const qsizetype t = code.isEmpty() ? -1 : catalogue.tickerIndex(code);
        keys.push_back({pinnedAt.value(code, -1),
                        HomeScreenHelpers::calculateTickerPercent(t >= 0 ? &tickers.at(t) : nullptr), row});
    }
    const bool descending = *sortDescending;
    // Pinned markets come first in their pinned order, whichever way the sort runs. With ETH
    // pinned, BTC at 2 and XRP at 5, descending gives ETH, XRP, BTC and ascending gives ETH, BTC,
    // XRP. Being stable, the sort leaves equal changes in catalogue order.
    std::stable_sort(keys.begin(), keys.end(), [descending](const Key& a, const Key& b) {
        if ((a.pinned >= 0) != (b.pinned >= 0))
            return a.pinned >= 0;
        if (a.pinned >= 0)
            return a.pinned < b.pinned;
        return descending ? a.change > b.change : a.change < b.change;
    });
    for (size_t i = 0; i < keys.size(); ++i)
        out[static_cast<qsizetype>(i)] = keys[i].row;
    return out;
}

// --- model

MarketListModel::MarketListModel(QObject* parent) : QAbstractListModel(parent) {}

MarketListModel::MarketListModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent)
    : QAbstractListModel(parent)
{
    // Set before attach, because refresh returns early while it is false and the list would stay
    // empty.
    m_complete = true;
    attach(std::move(catalogue));
}

void MarketListModel::componentComplete()
{
    m_complete = true;
    if (!m_catalogue)
        attach(DI::safeGetI<CatalogueStore>());
}

void MarketListModel::attach(std::shared_ptr<CatalogueStore> catalogue)
{
    m_catalogue = std::move(catalogue);
    if (m_catalogue) {
        // New constants need the lookups rebuilt; new tickers only need a refresh, since order()
        // and shownOf() read the tickers afresh each time.
        connect(m_catalogue.get(), &CatalogueStore::constantsChanged, this, &MarketListModel::catalogueReplaced);
        connect(m_catalogue.get(), &CatalogueStore::tickersChanged, this, &MarketListModel::refresh);
    }
    catalogueReplaced();
}

void MarketListModel::catalogueReplaced()
{
    // The lookups have to be renewed before refresh, which filters and sorts through them. The
    // context is kept for the names data() gives out.
    m_context = LookupContext::live();
    if (m_catalogue) {
        m_ordering.setCoins(m_catalogue->coins());
        m_ordering.setPairs(m_catalogue->pairs());
    }
    refresh();
}

int MarketListModel::shownRows() const
{
    // Until the model is ready a fixed nine rows are shown, whatever the limit. After that the
    // limit counts, so a limit of 10 with 4 matches gives 4 rows, and a negative limit gives none.
    if (!m_ready)
        return 9;
    return static_cast<int>(std::min<qsizetype>(std::max(m_limit, 0), m_order.size()));
}

const ConstantPair& MarketListModel::pairAt(int row) const
{
    // Static, so that the returned reference stays valid for a row without a pair. Otherwise the
    // reference leads into the catalogue's list and should not be kept past its replacement.
    static const ConstantPair empty;
    const qsizetype at = row >= 0 && row < m_shown.size() ? m_shown.at(row).pair : -1;
    return at >= 0 && m_catalogue && at < m_catalogue->pairs().size() ? m_catalogue->pairs().at(at) : empty;
}

const TickerPair* MarketListModel::tickerOf(const ConstantPair& pair) const
{
    if (!m_catalogue || !pair.code)
        return nullptr;
    const qsizetype at = m_catalogue->tickerIndex(*pair.code);
    return at >= 0 ? &m_catalogue->tickers().at(at) : nullptr;
}

MarketListModel::Shown MarketListModel::shownOf(int row) const
{
    Shown shown;
    // Rows beyond the order and rows of a model not yet ready get a default Shown. Past this check
    // m_order is not empty, which also means there is a catalogue: refresh empties the order when
    // there is none.
    if (!m_ready || row >= m_order.size())
        return shown;
    shown.pair = m_order.at(row);
    // The code and the ticker's numbers are copied, because by the next refresh the catalogue may
    // already hold new ones and the old could no longer be compared.
    shown.code = m_catalogue->pairs().at(shown.pair).code;
    if (const TickerPair* t = tickerOf(m_catalogue->pairs().at(shown.pair))) {
        shown.hasTicker = true;
        shown.close = t->close;
        shown.open = t->open;
        shown.volume = t->volume;
    }
    return shown;
}

QList<int> MarketListModel::changedRoles(const Shown& before, const Shown& after)
{
    // An empty list means every role, but two equal snapshots give an empty list too, so the
    // caller has to test for equality itself.
    if (before.pair != after.pair || before.code != after.code)
        return {}; // every role
    QList<int> roles;
    const bool ticker = before.hasTicker != after.hasTicker;
    if (ticker || before.close != after.close)
        roles << PriceTextRole;
    // The change depends on both open and close: a new close touches price and change, a new open
    // the change alone.
    if (ticker || before.close != after.close || before.open != after.open)
        roles << ChangeRole;
    if (ticker || before.volume != after.volume)
        roles << VolumeTextRole;
    return roles;
}

void MarketListModel::refresh()
{
    // Properties set while the component is still being built do no work here; completing it does
    // one refresh for them all.
    if (!m_complete)
        return;
    const int before = static_cast<int>(m_order.size());
    m_order = m_catalogue ? m_ordering.order(*m_catalogue, m_search, m_sort) : QList<qsizetype>{};
    const int oldRows = static_cast<int>(m_shown.size());
    const int newRows = shownRows();
    // The new rows are worked out in full first, while m_shown still holds the old ones to compare
    // with.
    QList<Shown> next;
    next.reserve(newRows);
    for (int i = 0; i < newRows; ++i)
        next.append(shownOf(i));

    if (newRows < oldRows) {
        beginRemoveRows({}, newRows, oldRows - 1);
        m_shown.resize(newRows);
        endRemoveRows();
        // Only now: the removed rows' cells were still bound to them.
        for (int i = newRows; i < oldRows; ++i)
            m_values.at(i)->deleteLater();
        m_values.resize(newRows);
    }
    // Rows kept in place take their new pair and values; only the rows that differ are announced, with the roles
    // that differ: a row that keeps its pair changes its price, change or volume cells alone.
    const int common = std::min(oldRows, newRows);
    int firstChanged = -1;
    QList<int> runRoles;
    // Neighbouring rows with the same changed roles are announced as one run. The extra pass at i
    // == common differs from nothing and so closes a run that reaches the last row. If rows 1 and
    // 2 of 4 get a new price, the run opens at 1 and is sent as 1 to 2 when i is 3.
    for (int i = 0; i <= common; ++i) {
        const QList<int> roles = i < common ? changedRoles(m_shown.at(i), next.at(i)) : QList<int>{};
        const bool differs = i < common && !(m_shown.at(i) == next.at(i));
        if (firstChanged >= 0 && (!differs || roles != runRoles)) {
            Q_EMIT dataChanged(index(firstChanged), index(i - 1), runRoles);
            firstChanged = -1;
        }
        if (differs) {
            // Stored before fillValues, which reads the row back through data().
            m_shown[i] = next.at(i);
            fillValues(i, roles);
            if (firstChanged < 0) {
                firstChanged = i;
                runRoles = roles;
            }
        }
    }
    if (newRows > oldRows) {
        beginInsertRows({}, oldRows, newRows - 1);
        for (int i = oldRows; i < newRows; ++i) {
            // Appended before the values are filled, because rowCount counts m_shown and data()
            // rejects an index beyond it.
            m_shown.append(next.at(i));
            m_values.append(new MarketRowValues(this));
            fillValues(i, {});
        }
        endInsertRows();
    }
    // Counts and hasMore() decide this signal; a mere reordering with the same counts is announced
    // through dataChanged alone.
    if (before != m_order.size() || newRows != oldRows || m_lastHasMore != hasMore()) {
        m_lastHasMore = hasMore();
        Q_EMIT orderChanged();
    }
}

void MarketListModel::fillValues(int row, const QList<int>& roles)
{
    MarketRowValues* values = m_values.at(row);
    const QModelIndex at = index(row);
    const auto wanted = [&roles](int role) { return roles.isEmpty() || roles.contains(role); };
    // The pair's own fields are filled only when the whole row is new; a ticker update leaves them
    // alone and sets just the cells named in roles.
    if (roles.isEmpty()) {
        MarketRowValues::Pair pair;
        pair.placeholder = data(at, PlaceholderRole).toBool();
        pair.rowIndex = data(at, RowIndexRole).toInt();
        pair.pairId = data(at, PairIdRole).toInt();
        pair.pairCode = data(at, PairCodeRole).toString();
        pair.label = data(at, LabelRole).toString();
        pair.baseCode = data(at, BaseCodeRole).toString();
        pair.baseName = data(at, BaseNameRole).toString();
        pair.baseLogo = data(at, BaseLogoRole).toString();
        values->setPair(pair);
    }
    if (wanted(PriceTextRole))
        values->setPriceText(data(at, PriceTextRole).toString());
    if (wanted(ChangeRole))
        values->setChange(data(at, ChangeRole).toDouble());
    if (wanted(VolumeTextRole))
        values->setVolumeText(data(at, VolumeTextRole).toString());
}

int MarketListModel::rowCount(const QModelIndex& parent) const
{
    // Counts m_shown rather than m_order, because m_shown changes only inside the begin and end
    // calls that tell the views.
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

QHash<int, QByteArray> MarketListModel::roleNames() const
{
    return {{PlaceholderRole, "placeholder"}, {RowIndexRole, "rowIndex"},     {PairIdRole, "pairId"},
            {PairCodeRole, "pairCode"},       {LabelRole, "label"},           {BaseCodeRole, "baseCode"},
            {BaseNameRole, "baseName"},       {BaseLogoRole, "baseLogo"},     {PriceTextRole, "priceText"},
            {ChangeRole, "change"},           {VolumeTextRole, "volumeText"}, {ValuesRole, "values"}};
}

QVariant MarketListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const bool placeholder = m_shown.at(row).pair < 0;
    if (role == PlaceholderRole)
        return placeholder;
    if (role == RowIndexRole)
        return row + 1;
    // value() gives a null pointer for a row whose object is not there yet, as while rows are
    // being inserted.
    if (role == ValuesRole)
        return QVariant::fromValue(m_values.value(row));
    const ConstantPair& pair = pairAt(row);
    const TickerPair* ticker = placeholder ? nullptr : tickerOf(pair);
    const ConstantCoin* base = m_catalogue ? m_ordering.coin(m_catalogue->coins(), pair.pairBase) : nullptr;
    switch (role) {
    case PairIdRole:
        return pair.id ? static_cast<int>(*pair.id) : -1;
    case PairCodeRole:
        return pair.code.value_or(QString());
    case LabelRole: {
        QString label = pair.code.value_or(QString()).toUpper();
        const qsizetype dash = label.indexOf(QLatin1Char('-'));
        // Only the first dash becomes a slash, "btc-usdt" to "BTC/USDT"; a code without a dash
        // stays whole.
        if (dash >= 0)
            label.replace(dash, 1, QLatin1Char('/'));
        return label;
    }
    case BaseCodeRole:
        // When the coin list lacks the base coin, the pair's own code stands in, while name and
        // logo stay empty.
        return base ? base->code.value_or(QString()) : pair.pairBase.value_or(QString());
    case BaseNameRole:
        return base ? ConstantCoinExtension::fullname(*base, m_context).value_or(QString()) : QString();
    case BaseLogoRole:
        return base ? base->logo.value_or(QString()) : QString();
    case PriceTextRole: {
        QString number;
        if (ticker && ticker->close) {
            ValueStringOptions options;
            options.coinDigit = PairHelper::priceDigit(pair);
            number = NumberExtensions::valueString(*ticker->close, options);
        }
        // Without a closing price the text is a space and the quote code, such as " USDT".
        return number + QLatin1Char(' ') + pair.pair2.value_or(QString()).toUpper();
    }
    case ChangeRole:
        return HomeScreenHelpers::calculateTickerPercent(ticker);
    case VolumeTextRole: {
        QString number;
        if (ticker && ticker->volume) {
            ValueStringOptions options;
            options.coinDigit = PairHelper::sizeDigit(pair);
            number = NumberExtensions::valueString(*ticker->volume, options);
        }
        return number + QLatin1Char(' ') + pair.pairBase.value_or(QString()).toUpper();
    }
    default:
        return {};
    }
}

QStringList MarketListModel::shownCodes() const
{
    QStringList out;
    // Rows without a pair add an empty string, so the list stays as long as the rows.
    for (int i = 0; i < m_shown.size(); ++i)
        out.append(pairAt(i).code.value_or(QString()));
    return out;
}

void MarketListModel::setSearchText(const QString& text)
{
    if (m_search == text)
        return;
    // Stored before the signal and the refresh, so both see the new text; listeners hear of it
    // before the rows change.
    m_search = text;
    Q_EMIT searchTextChanged();
    refresh();
}

void MarketListModel::setLimit(int limit)
{
    if (m_limit == limit)
        return;
    // A negative limit is kept as given and counted as 0 by shownRows.
    m_limit = limit;
    Q_EMIT limitChanged();
    refresh();
}

void MarketListModel::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT readyChanged();
    // The rows in place are reused: going from nine rows to 4 matches removes five and refills the
    // other four.
    refresh();
}

void MarketListModel::setSortState(int state)
{
    // A negative state means no sort, 1 descending and any other value, such as 0, ascending.
    const std::optional<bool> next = state < 0 ? std::nullopt : std::optional<bool>(state == 1);
    if (m_sort == next)
        return;
    m_sort = next;
    Q_EMIT sortStateChanged();
    refresh();
}

} // namespace mirvex
