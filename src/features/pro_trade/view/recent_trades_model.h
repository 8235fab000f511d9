#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

// The user's own trades for the recent-trades panel: distinct, of the filter pair (all pairs when none), newest
// first. Fed by the stream's "usertrade" state and the trading view model's filter.
class RecentTradesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    // The filter pair's code upper-cased; "" for all pairs.
    Q_PROPERTY(QString filterCode READ filterCode NOTIFY changed FINAL)
public:
    enum Roles
    {
        SymbolRole = Qt::UserRole + 1,
        CoinIconRole,
        SizeRole,
        SideRole,
        IsBuyRole,
        PriceRole,
        AmountRole,
        TimeRole
    };

    explicit RecentTradesModel(QObject* parent = nullptr);
    // Tests: trades and filter are set by hand.
    RecentTradesModel(QList<ConstantPair> pairs, QList<ConstantCoin> coins, QObject* parent = nullptr);
    ~RecentTradesModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setHeldTrades(const std::optional<QList<UsertradeData>>& trades);
    // The filter pair; none for all pairs.
    void setFilter(const std::optional<ConstantPair>& pair);
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] QString filterCode() const
    {
        return m_filter && m_filter->code ? m_filter->code->toUpper() : QString();
    }

    [[nodiscard]] static QList<UsertradeData> shown(const QList<UsertradeData>& held,
                                                    const std::optional<ConstantPair>& filter);

Q_SIGNALS:
    void changed();

private:
    void pullFromApp();
    void refresh();

    QList<ConstantPair> m_pairs;
    QList<ConstantCoin> m_coins;
    QList<UsertradeData> m_held;
    std::optional<ConstantPair> m_filter;
    QList<UsertradeData> m_rows;
};

} // namespace mirvex
