#include "features/wallet/view_model/wallet_asset_list_model.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

namespace {

bool sameCoin(const ConstantCoin* a, const ConstantCoin* b)
{
    return a == b || (a && b && *a == *b);
}

bool sameRow(const AssetRow& a, const AssetRow& b)
{
    return a.data == b.data && a.value == b.value && sameCoin(a.coin, b.coin);
}

// A row's identity across updates: its code, and which of the rows with that code it is (the code alone for the
// first).
QStringList rowKeys(const QList<AssetRow>& rows)
{
    QHash<QString, int> seen;
    seen.reserve(rows.size());
    QStringList keys;
    keys.reserve(rows.size());
    for (const AssetRow& row : rows) {
        const int before = seen[row.data.coin]++;
        keys << (before == 0 ? row.data.coin : row.data.coin + QLatin1Char('\n') + QString::number(before));
    }
    return keys;
}

// Marks the entries of `ranks` that lie on one longest increasing run through it: those rows keep their places and
// only the others move.
std::vector<bool> longestIncreasing(const QList<int>& ranks)
{
    const auto n = static_cast<size_t>(ranks.size());
    QList<qsizetype> tails; // tails[k]: place of the smallest last rank of an increasing run of length k + 1
    std::vector<qsizetype> before(n, -1);
    for (qsizetype i = 0; i < ranks.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), ranks[i],
                                         [&ranks](qsizetype place, int rank) { return ranks[place] < rank; });
        const qsizetype length = at - tails.begin();
        before[static_cast<size_t>(i)] = length > 0 ? tails[length - 1] : -1;
        if (at == tails.end())
            tails << i;
        else
            *at = i;
    }
    std::vector<bool> kept(n, false);
    for (qsizetype i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[static_cast<size_t>(i)])
        kept[static_cast<size_t>(i)] = true;
    return kept;
}

} // namespace

WalletAssetListModel::WalletAssetListModel(QObject* parent) : QAbstractListModel(parent)
{
    if (const auto catalogue = DI::safeGetI<CatalogueStore>())
        connect(catalogue.get(), &CatalogueStore::constantsChanged, this, &WalletAssetListModel::pullFromApp);
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<WalletViewModel>())
        connect(list.get<WalletViewModel>(), &WalletViewModel::changed, this, &WalletAssetListModel::pullFromApp);
    pullFromApp();
}

void WalletAssetListModel::pullFromApp()
{
    if (!m_fromApp)
        return;
    AssetListInputs in;
    in.search = m_inputs.search;
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        in.coins = catalogue->coins();
        in.pinnedAssets = catalogue->pinnedAssets();
    }
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<WalletViewModel>()) {
        const WalletViewModel* wallet = list.get<WalletViewModel>();
        in.balances = wallet->walletList();
        in.prices = wallet->coinPrices();
        in.hideZero = wallet->hideZeroBalances();
    }
    const QString native = ThemeProvider::formattedNativeCur();
    // The wallet notifies on every keystroke of its forms: only a change of what the list shows counts.
    if (in.balances == m_inputs.balances && in.prices == m_inputs.prices && in.hideZero == m_inputs.hideZero &&
        in.coins == m_inputs.coins && in.pinnedAssets == m_inputs.pinnedAssets && native == m_native &&
        !m_rows.isEmpty())
        return;
    const LookupContext context = LookupContext::live();
    in.fullname = [context](const ConstantCoin& coin) {
        return ConstantCoinExtension::fullname(coin, context).value_or(QString());
    };
    m_inputs = std::move(in);
    m_native = native;
    rebuild();
}

void WalletAssetListModel::setInputs(AssetListInputs inputs, QString nativeCurrency)
{
    m_fromApp = false;
    inputs.search = m_inputs.search;
    m_inputs = std::move(inputs);
    m_native = std::move(nativeCurrency);
    rebuild();
}

void WalletAssetListModel::setSearchText(const QString& text)
{
    if (text == m_inputs.search)
        return;
    m_inputs.search = text;
    Q_EMIT searchTextChanged();
    rebuild();
}

void WalletAssetListModel::rebuild()
{
    const ConstantCoin* native = CoinListHelper::findCoin(m_inputs.coins, m_native);
    std::optional<ConstantCoin> nativeCoin = native ? std::optional<ConstantCoin>(*native) : std::nullopt;
    // The second lines follow the native currency: every row shows another text.
    const bool allChanged = !m_rows.isEmpty() && (m_native != m_shownNative || nativeCoin != m_nativeCoin);
    m_nativeCoin = std::move(nativeCoin);
    m_shownNative = m_native;
    const int before = count();
    applyRows(WalletAssetListing::rows(m_inputs, &m_products), allChanged);
    // The rows now point into this coin list only.
    m_rowCoins = m_inputs.coins;
    if (before != count())
        Q_EMIT countChanged();
}

// Tells the views each change as the least they must do: rows gone, rows moved, rows added, rows whose values
// changed. A view then keeps the items of the rows it shows, where a reset would make them all again.
void WalletAssetListModel::applyRows(QList<AssetRow> next, bool allChanged)
{
    const QStringList nextKeys = rowKeys(next);
    QHash<QString, int> nextPlace;
    nextPlace.reserve(nextKeys.size());
    for (qsizetype i = 0; i < nextKeys.size(); ++i)
        nextPlace.insert(nextKeys[i], static_cast<int>(i));
    QStringList keys = m_keys;

    // Rows gone, each run of them at once, from the end so the places ahead hold.
    for (qsizetype last = keys.size() - 1; last >= 0; --last) {
        if (nextPlace.contains(keys[last]))
            continue;
        qsizetype first = last;
        while (first > 0 && !nextPlace.contains(keys[first - 1]))
            --first;
        beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        m_rows.remove(first, last - first + 1);
        keys.remove(first, last - first + 1);
        endRemoveRows();
        last = first;
    }

    // Rows that stay but changed places: those on the longest run already in order stay put, and each other row
    // moves once, to just behind the row it follows in the new order.
    const QSet<QString> present(keys.cbegin(), keys.cend());
    QList<int> ranks;
    ranks.reserve(keys.size());
    for (const QString& key : keys)
        ranks << nextPlace.value(key);
    const std::vector<bool> stays = longestIncreasing(ranks);
    QSet<QString> moving;
    for (qsizetype i = 0; i < keys.size(); ++i)
        if (!stays[static_cast<size_t>(i)])
            moving.insert(keys[i]);
    if (!moving.isEmpty()) {
        QString previous; // the key of the row the next one follows; none at the top
        for (const QString& key : nextKeys) {
            if (!present.contains(key))
                continue; // a row still to come
            if (moving.contains(key)) {
                const qsizetype from = keys.indexOf(key);
                const qsizetype to = previous.isEmpty() ? 0 : keys.indexOf(previous) + 1;
                if (to != from && to != from + 1) {
                    beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                                  static_cast<int>(to));
                    const qsizetype into = from < to ? to - 1 : to;
                    m_rows.move(from, into);
                    keys.move(from, into);
                    endMoveRows();
                }
            }
            previous = key;
        }
    }

    // Rows added, each run at once; every row ahead of a run is in its final place by now.
    for (qsizetype first = 0; first < next.size(); ++first) {
        if (first < keys.size() && keys[first] == nextKeys[first])
            continue;
        qsizetype last = first;
        while (last + 1 < next.size() && !present.contains(nextKeys[last + 1]))
            ++last;
        beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(last));
        for (qsizetype i = first; i <= last; ++i) {
            m_rows.insert(i, next[i]);
            keys.insert(i, nextKeys[i]);
        }
        endInsertRows();
        first = last;
    }
    m_keys = nextKeys;

    // Rows whose values changed, each run at once, with the roles that changed: a balance or price retells only
    // the amount texts, so the rows' other bindings stay as they are.
    const QList<int> amountRoles{AmountTextRole, ValueTextRole, TotalRole};
    for (qsizetype first = 0; first < next.size(); ++first) {
        if (!allChanged && sameRow(m_rows[first], next[first])) {
            m_rows[first].coin = next[first].coin; // the same coin, in the list the rows now point into
            continue;
        }
        bool everyRole = false;
        qsizetype last = first;
        for (qsizetype i = first; i < next.size() && (allChanged || !sameRow(m_rows[i], next[i])); ++i) {
            last = i;
            everyRole =
                everyRole || !sameCoin(m_rows[i].coin, next[i].coin) || m_rows[i].data.coin != next[i].data.coin;
            m_rows[i] = std::move(next[i]);
        }
        Q_EMIT dataChanged(index(static_cast<int>(first)), index(static_cast<int>(last)),
                           everyRole ? QList<int>() : amountRoles);
        first = last;
    }
}

int WalletAssetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QString WalletAssetListModel::amountText(const AssetRow& row) const
{
    ValueStringOptions options;
    options.coinDigit = row.coin ? ConstantCoinExtension::digit(*row.coin) : std::nullopt;
    return NumberExtensions::valueString(row.data.balance, options) + QLatin1Char(' ') + row.data.coin.toUpper();
}

QString WalletAssetListModel::valueText(const AssetRow& row) const
{
    if (row.data.coin.compare(m_native, Qt::CaseInsensitive) == 0 || row.data.balance == 0.0)
        return {};
    ValueStringOptions options;
    options.coinDigit = m_nativeCoin ? ConstantCoinExtension::digit(*m_nativeCoin) : std::nullopt;
    return QStringLiteral(" (≈ ") + m_native.toUpper() + QLatin1Char(' ') +
           NumberExtensions::valueString(row.value, options) + QLatin1Char(')');
}

QVariant WalletAssetListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const AssetRow& row = m_rows.at(index.row());
    switch (role) {
    case CodeRole:
        return row.data.coin;
    case NameRole:
        return row.coin && m_inputs.fullname ? m_inputs.fullname(*row.coin)
               : row.coin                    ? ConstantCoinExtension::fullname(*row.coin).value_or(QString())
                                             : QString();
    case LogoRole:
        return row.coin ? row.coin->logo.value_or(QString()) : QString();
    case InCatalogueRole:
        return row.coin != nullptr;
    case AmountTextRole:
        return amountText(row);
    case ValueTextRole:
        return valueText(row);
    case TotalRole:
        return row.data.balance;
    case AllowDepositRole:
        return row.coin && row.coin->allowDeposit.value_or(false);
    case AllowWithdrawRole:
        return row.coin && row.coin->allowWithdrawal.value_or(false);
    default:
        return {};
    }
}

QHash<int, QByteArray> WalletAssetListModel::roleNames() const
{
    return {{CodeRole, "code"},
            {NameRole, "name"},
            {LogoRole, "logo"},
            {InCatalogueRole, "inCatalogue"},
            {AmountTextRole, "amountText"},
            {ValueTextRole, "valueText"},
            {TotalRole, "total"},
            {AllowDepositRole, "allowDeposit"},
            {AllowWithdrawRole, "allowWithdraw"}};
}

void WalletAssetListModel::openDetail(int row)
{
    ProviderList& list = ProviderList::instance();
    if (row < 0 || row >= count() || !list.isDeclared<WalletViewModel>())
        return;
    const AssetRow& entry = m_rows.at(row);
    // A coin the catalogue lacks has no detail page.
    if (!entry.coin)
        return;
    // Copies: selecting tells the wallet's followers, this list among them.
    const ConstantCoin coin = *entry.coin;
    const WalletData data = entry.data;
    list.get<WalletViewModel>()->selectCoin(coin, CoinOperationType::currencyDetail, data);
}

void WalletAssetListModel::openTransfer(int row, int operation)
{
    ProviderList& list = ProviderList::instance();
    if (row < 0 || row >= count() || !list.isDeclared<WalletViewModel>())
        return;
    const AssetRow& entry = m_rows.at(row);
    if (!entry.coin)
        return;
    const bool deposit = operation == static_cast<int>(CoinOperationType::deposit);
    if (deposit ? !entry.coin->allowDeposit.value_or(false) : !entry.coin->allowWithdrawal.value_or(false))
        return;
    const ConstantCoin coin = *entry.coin;
    const WalletData data = entry.data;
    list.get<WalletViewModel>()->selectCoin(coin, deposit ? CoinOperationType::deposit : CoinOperationType::withdraw,
                                            data);
}

} // namespace mirvex
