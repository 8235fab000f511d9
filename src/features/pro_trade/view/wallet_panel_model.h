#pragma once

#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/pro_trade/model/order_models.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace mirvex {

namespace ProTradeWalletHelpers {
// The value of each balance above 0 in the native currency (coin upper-cased, balance x price); entries worth
// nothing are dropped. No price list gives an empty list.
[[nodiscard]] QList<SinglePriceResponse> calculatePrices(const QList<WalletData>& balances,
                                                         const std::optional<QList<SinglePriceResponse>>& prices);
} // namespace ProTradeWalletHelpers

// The wallet panel's two coins of the traded pair, base first: balances with their "≈" value in the native
// currency, the open orders that hold each coin. A coin missing from the catalogue has no row.
class WalletPanelModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // The pair shown; the trading view model's selected pair when left empty.
    Q_PROPERTY(QString pairCode READ pairCode WRITE setPairCode NOTIFY changed FINAL)
public:
    enum Roles
    {
        CodeRole = Qt::UserRole + 1,
        CoinIconRole,
        HasRecordRole,
        AvailableRole,
        AvailableEquivalentRole,
        TotalRole,
        TotalEquivalentRole,
        OpenOrdersRole
    };

    struct Inputs
    {
        QList<ConstantCoin> coins;
        QList<ConstantPair> pairs;
        QList<WalletData> balances;
        std::optional<QList<SinglePriceResponse>> prices;
        QString nativeCurrency;
        std::function<int(const QString&)> openOrdersOf; // none: no order holds anything
    };

    explicit WalletPanelModel(QObject* parent = nullptr);
    ~WalletPanelModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString pairCode() const { return m_pairCode; }
    void setPairCode(const QString& code);
    // Tests: everything the panel reads, at once.
    void setInputs(Inputs inputs);

    // "\n(≈ USDT 30,000)" for an amount of the coin; "" when the coin is the native one or has no price above 0.
    [[nodiscard]] QString equivalent(const QString& coin, double amount) const;

Q_SIGNALS:
    void changed();

private:
    // From the stream everything is read again; from the trading view model only a change is taken.
    void pullFromApp(bool fromStream = true);
    void rebuild();
    [[nodiscard]] QString amountText(const ConstantCoin& coin, double amount) const;

    Inputs m_in;
    QString m_pairCode;
    QString m_selectedCode;
    bool m_fromApp = false;
    QList<ConstantCoin> m_rows;
};

} // namespace mirvex
