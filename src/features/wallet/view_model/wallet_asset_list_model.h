#pragma once

#include "features/wallet/model/wallet_asset_listing.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class WalletViewModel;

// The rows of the wallet's asset list, as QML shows them. Follows the wallet's balances, prices and hide-zero
// flag and the catalogue; the search text is the list's own.
class WalletAssetListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Roles
    {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        LogoRole,
        InCatalogueRole,
        AmountTextRole,
        ValueTextRole,
        TotalRole,
        AllowDepositRole,
        AllowWithdrawRole
    };

    explicit WalletAssetListModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString searchText() const { return m_inputs.search; }
    void setSearchText(const QString& text);
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const QList<AssetRow>& rows() const { return m_rows; }

    // Tests: fixed inputs; the app's wallet and catalogue are no longer followed.
    void setInputs(AssetListInputs inputs, QString nativeCurrency = QStringLiteral("USDT"));
    // Selects the row's coin for its detail page, with the row's entry.
    Q_INVOKABLE void openDetail(int row);
    // Opens the deposit (0) or withdrawal (1) of the row's coin; nothing when the coin does not allow it.
    Q_INVOKABLE void openTransfer(int row, int operation);

Q_SIGNALS:
    void searchTextChanged();
    void countChanged();

private:
    void pullFromApp();
    void rebuild();
    void applyRows(QList<AssetRow> next, bool allChanged);
    [[nodiscard]] QString amountText(const AssetRow& row) const;
    [[nodiscard]] QString valueText(const AssetRow& row) const;

    bool m_fromApp = true;
    AssetListInputs m_inputs;
    QString m_native = QStringLiteral("USDT");
    std::optional<ConstantCoin> m_nativeCoin;
    // The native currency the rows show now.
    QString m_shownNative;
    QList<AssetRow> m_rows;
    // The identity of each row, as applyRows keys them.
    QStringList m_keys;
    // The coin list the rows point into, kept while the next inputs' rows replace them.
    QList<ConstantCoin> m_rowCoins;
    AssetValueMemo m_products;
};

} // namespace mirvex
