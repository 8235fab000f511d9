#pragma once

#include "features/home/model/stream_records.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

// The public trades of one pair for the trades tape, newest first. New trades on top are inserted as rows; only
// the rows whose shown values change are reported, so the tape never rebuilds per stream message.
class PublicTradesModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::HomeStreamViewModel* stream READ stream WRITE setStream NOTIFY streamChanged FINAL)
    // The trading view model whose selected pair, price increment and size currency the tape follows.
    Q_PROPERTY(mirvex::ProTradeViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(QString pairCode READ pairCode WRITE setPairCode NOTIFY pairCodeChanged FINAL)
    Q_PROPERTY(QString baseCoin READ baseCoin NOTIFY pairCodeChanged FINAL)
    Q_PROPERTY(QString quoteCoin READ quoteCoin NOTIFY pairCodeChanged FINAL)
    // The size menu's entries: the quote coin, then the base coin, each when the pair has it.
    Q_PROPERTY(QStringList sizeItems READ sizeItems NOTIFY pairCodeChanged FINAL)
    // Sizes in the base coin, or as their value in the quote coin.
    Q_PROPERTY(bool inBase READ inBase WRITE setInBase NOTIFY inBaseChanged FINAL)
    // The pair's price increment; undefined when the pair has none.
    Q_PROPERTY(QVariant incrementPrice READ incrementPrice WRITE setIncrementPrice NOTIFY incrementPriceChanged FINAL)
    // False while the stream holds no trades for the pair.
    Q_PROPERTY(bool hasTrades READ hasTrades NOTIFY hasTradesChanged FINAL)
    Q_PROPERTY(double maxSize READ maxSize NOTIFY maxSizeChanged FINAL)
    Q_PROPERTY(bool newestIsBuy READ newestIsBuy NOTIFY tradeArrived FINAL)
    // The newest trade's price; undefined while none is held.
    Q_PROPERTY(QVariant newestPrice READ newestPrice NOTIFY newestPriceChanged FINAL)
public:
    enum Roles
    {
        PriceTextRole = Qt::UserRole + 1,
        // -1 below the next older trade, 1 above it, 0 equal (the oldest row compares with itself).
        DirectionRole,
        IsBuyRole,
        SizeTextRole,
        SizeRole,
        TimeTextRole,
        // True for the top row alone. A new trade changes it on the row it pushes down, where a delegate reading
        // its index would be told of every row's new index.
        NewestRole,
        // The size text's faint leading zeros, then the rest.
        SizeLeadRole,
        SizeRestRole
    };

    explicit PublicTradesModel(QObject* parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QVariant newestPrice() const;
    [[nodiscard]] HomeStreamViewModel* stream() const { return m_stream; }
    void setStream(HomeStreamViewModel* stream);
    [[nodiscard]] ProTradeViewModel* viewModel() const { return m_vm; }
    void setViewModel(ProTradeViewModel* vm);
    [[nodiscard]] QString pairCode() const { return m_pairCode; }
    [[nodiscard]] QString baseCoin() const { return m_baseCoin; }
    [[nodiscard]] QString quoteCoin() const { return m_quoteCoin; }
    [[nodiscard]] QStringList sizeItems() const;
    // The sizes' currency from the size menu: true for the base coin.
    Q_INVOKABLE void chooseInBase(bool inBase);
    void setPairCode(const QString& code);
    [[nodiscard]] bool inBase() const { return m_inBase; }
    void setInBase(bool inBase);
    [[nodiscard]] QVariant incrementPrice() const;
    void setIncrementPrice(const QVariant& increment);
    [[nodiscard]] bool hasTrades() const { return m_hasTrades; }
    [[nodiscard]] double maxSize() const { return m_maxSize; }
    [[nodiscard]] bool newestIsBuy() const;

    // The trades held for the pair (none: the stream has delivered none). A different newest trade after the
    // first display announces itself with tradeArrived.
    void setTrades(const std::optional<QList<TradeData>>& trades);
    [[nodiscard]] const QList<TradeData>& trades() const { return m_trades; }

    // A trade without side counts as a buy.
    [[nodiscard]] static bool isBuy(const TradeData& trade);

Q_SIGNALS:
    void streamChanged();
    void viewModelChanged();
    void pairCodeChanged();
    void inBaseChanged();
    void incrementPriceChanged();
    void hasTradesChanged();
    void maxSizeChanged();
    void tradeArrived();
    void newestPriceChanged();

private:
    void reload(bool fresh);
    void followViewModel();
    void applyByPosition(const QList<TradeData>& trades);
    [[nodiscard]] int directionAt(qsizetype row) const;
    void rowsChanged(qsizetype first, qsizetype last, const QList<int>& roles = {});
    [[nodiscard]] QString timeText(const QDateTime& timestamp) const;
    [[nodiscard]] QString sizeText(const TradeData& trade) const;

    QPointer<HomeStreamViewModel> m_stream;
    QMetaObject::Connection m_streamConnection;
    QPointer<ProTradeViewModel> m_vm;
    QMetaObject::Connection m_vmConnection;
    QString m_pairCode;
    QString m_baseCoin;
    QString m_quoteCoin;
    bool m_inBase = true;
    std::optional<double> m_incrementPrice;
    QList<TradeData> m_trades;
    bool m_hasTrades = false;
    double m_maxSize = 0;
    std::optional<double> m_newestPrice;
    // The time text of the last second shown: a stream's trades mostly share their second with the trade before,
    // and a time text costs a zone conversion and a date format.
    mutable qint64 m_timeSecond = -1;
    mutable QLocale m_timeLocale;
    mutable QString m_time;
};

} // namespace mirvex
