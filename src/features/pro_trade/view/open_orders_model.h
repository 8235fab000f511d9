#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"

#include <QAbstractListModel>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

// The fill bar of an order: filled / size in exact arithmetic; a size of 0 or none is an empty bar.
struct OrderFill
{
    int parts = 0;   // of 100, rounded
    QString percent; // two decimals, unrounded value
    [[nodiscard]] static OrderFill of(const OrderResponseData& order);
};

// What the open-orders panel asks of trading: the requests and their cue. The app's goes through the trading
// view model and the audio manager.
class IOpenOrdersActions
{
public:
    virtual ~IOpenOrdersActions() = default;
    // True when the exchange took the cancel.
    virtual QCoro::Task<bool> cancelOrder(QString orderId) = 0;
    // Asks the user first; true when the cancel-all was confirmed and taken and its cue is still to play.
    virtual QCoro::Task<bool> cancelAllOrders(QString pairCode) = 0;
    virtual void playCanceledCue() = 0;
};

// The open orders the panel shows, exactly: the held orders made distinct, of the filter pair (all pairs when
// none), status new or partly filled, newest first. A change of the held orders inserts and removes just the rows
// that came and went, so the list animates them and never drifts from the orders.
class OpenOrdersModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    // No order stream has arrived yet.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
    Q_PROPERTY(int count READ count NOTIFY changed FINAL)
    // The filter pair's code upper-cased; "" for all pairs.
    Q_PROPERTY(QString filterCode READ filterCode NOTIFY changed FINAL)
    // Cancel-all acts only on one pair.
    Q_PROPERTY(bool cancelAllActive READ cancelAllActive NOTIFY changed FINAL)
    // The open orders of the traded pair, whatever the filter: the number in the card's title.
    Q_PROPERTY(int tradedPairCount READ tradedPairCount NOTIFY changed FINAL)
public:
    enum Roles
    {
        IdRole = Qt::UserRole + 1,
        SymbolRole,
        CoinIconRole,
        TypeRole,
        SideRole,
        IsBuyRole,
        TimeRole,
        PriceRole,
        AmountRole,
        RemainingRole,
        TriggerRole,
        FillPartsRole,
        FillPercentRole,
        CancellingRole
    };

    // QML: the stream view model's orders and the trading view model's filter, the app's actions.
    explicit OpenOrdersModel(QObject* parent = nullptr);
    // Tests: orders and filter are set by hand.
    OpenOrdersModel(std::shared_ptr<IOpenOrdersActions> actions, QList<ConstantPair> pairs, QObject* parent = nullptr);
    ~OpenOrdersModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    void setHeldOrders(const std::optional<QList<OrderResponseData>>& orders);
    void setFilter(const std::optional<QString>& pairCode);
    void setPairs(QList<ConstantPair> pairs);
    // The catalogue's pairs (the rows' decimals) and coins (the rows' base coin logos).
    void setCatalogue(QList<ConstantPair> pairs, QList<ConstantCoin> coins);
    void setTradedPair(const std::optional<QString>& pairCode);
    [[nodiscard]] int tradedPairCount() const;
    [[nodiscard]] const QList<OrderResponseData>& rows() const { return m_rows; }

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] QString filterCode() const { return m_filter.value_or(QString()).toUpper(); }
    [[nodiscard]] bool cancelAllActive() const { return m_filter.has_value() && !m_rows.isEmpty(); }

    // A second press while the first cancel of that order runs sends nothing.
    Q_INVOKABLE void cancel(const QString& orderId);
    Q_INVOKABLE void cancelAll();
    [[nodiscard]] bool isCancelling(const QString& orderId) const { return m_cancelling.contains(orderId); }

    // The orders the panel shows for held orders and a filter code (none: all pairs).
    [[nodiscard]] static QList<OrderResponseData> shown(const QList<OrderResponseData>& held,
                                                        const std::optional<QString>& filter);

Q_SIGNALS:
    void changed();
    // A cancel request came back (tests, and the row's busy state).
    void cancelFinished(const QString& orderId, bool ok);

private:
    void refresh();
    void pullFromApp();
    void applyRows(const QList<OrderResponseData>& next);
    void setCancelling(const QString& id, bool on);
    [[nodiscard]] int rowOf(const QString& id) const;
    [[nodiscard]] const ConstantPair* pairOf(const OrderResponseData& order) const;
    static QCoro::Task<> runCancel(QPointer<OpenOrdersModel> self, std::shared_ptr<IOpenOrdersActions> actions,
                                   QString id);
    static QCoro::Task<> runCancelAll(std::shared_ptr<IOpenOrdersActions> actions, QString code);

    std::shared_ptr<IOpenOrdersActions> m_actions;
    QList<ConstantPair> m_pairs;
    QList<ConstantCoin> m_coins;
    std::optional<QList<OrderResponseData>> m_held;
    std::optional<QString> m_filter;
    std::optional<QString> m_traded;
    QList<OrderResponseData> m_rows;
    QSet<QString> m_cancelling;
    bool m_loaded = false;
};

} // namespace mirvex
