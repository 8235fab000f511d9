#include "features/wallet/view_model/wallet_asset_list_model.h"

#include <QHash>

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

namespace {

bool sameRow(const AssetRow& a, const AssetRow& b)
{
    return a.data == b.data && a.value == b.value && a.coin == b.coin;
}

// Both lists hold the same coins, whatever their order.
bool sameCoins(const QList<AssetRow>& a, const QList<AssetRow>& b)
{
    if (a.size() != b.size())
        return false;
    QHash<QString, int> counts;
    for (const AssetRow& row : a)
        ++counts[row.data.coin];
    for (const AssetRow& row : b) {
        auto it = counts.find(row.data.coin);
        if (it == counts.end() || --it.value() < 0)
            return false;
    }
    return true;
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
    m_nativeCoin = native ? std::optional<ConstantCoin>(*native) : std::nullopt;
    QList<AssetRow> next = WalletAssetListing::rows(m_inputs);
    if (sameCoins(next, m_rows)) {
        // The same coins in another order (a balance moved a row): the rows move, so the views keep their items.
        for (qsizetype i = 0; i < next.size(); ++i) {
            qsizetype from = i;
            while (m_rows[from].data.coin != next[i].data.coin)
                ++from;
            if (from != i) {
                beginMoveRows(QModelIndex(), static_cast<int>(from), static_cast<int>(from), QModelIndex(),
                              static_cast<int>(i));
                m_rows.move(from, i);
                endMoveRows();
            }
        }
        // A balance or price moved: only the rows that changed are told.
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (sameRow(next[i], m_rows[i]))
                continue;
            m_rows[i] = next[i];
            Q_EMIT dataChanged(index(static_cast<int>(i)), index(static_cast<int>(i)));
        }
        return;
    }
    const int before = count();
    beginResetModel();
    m_rows = std::move(next);
    endResetModel();
    if (before != count())
        Q_EMIT countChanged();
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
        return row.coin.has_value();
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
    list.get<WalletViewModel>()->selectCoin(*entry.coin, CoinOperationType::currencyDetail, entry.data);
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
    list.get<WalletViewModel>()->selectCoin(
        *entry.coin, deposit ? CoinOperationType::deposit : CoinOperationType::withdraw, entry.data);
}

} // namespace mirvex
