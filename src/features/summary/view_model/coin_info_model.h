#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/stream/home_stream_view_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;

// What the coin information pane shows of one coin: its names, links, description, the pair it trades on (the
// first pair that holds it), whether a pair is based on it, the quick-trade entry that names it, the counter coin
// and the live balance.
class CoinInfoModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString coinCode READ coinCode WRITE setCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(mirvex::HomeStreamViewModel* stream READ stream WRITE setStream NOTIFY changed FINAL)
    Q_PROPERTY(bool hasCoin READ hasCoin NOTIFY changed FINAL)
    Q_PROPERTY(QString upperCode READ upperCode NOTIFY changed FINAL)
    Q_PROPERTY(QString fullname READ fullname NOTIFY changed FINAL)
    Q_PROPERTY(QString logo READ logo NOTIFY changed FINAL)
    Q_PROPERTY(QString website READ website NOTIFY changed FINAL)
    Q_PROPERTY(QString explorer READ explorer NOTIFY changed FINAL)
    // Absent or "null" in any case: the pane says there is no description.
    Q_PROPERTY(bool hasDescription READ hasDescription NOTIFY changed FINAL)
    Q_PROPERTY(QString description READ description NOTIFY changed FINAL)
    Q_PROPERTY(bool hasBasePair READ hasBasePair NOTIFY changed FINAL)
    Q_PROPERTY(QString coinPairCode READ coinPairCode NOTIFY changed FINAL)
    Q_PROPERTY(int coinPairId READ coinPairId NOTIFY changed FINAL)
    // "BTC/USDT" for the coin pair, the upper-case coin code without one.
    Q_PROPERTY(QString tradePlaceholder READ tradePlaceholder NOTIFY changed FINAL)
    Q_PROPERTY(QString tradeLabelKey READ tradeLabelKey NOTIFY changed FINAL)
    // The quick-trade entry is a broker or network one: the trade button opens quick trade.
    Q_PROPERTY(bool tradesByQuickTrade READ tradesByQuickTrade NOTIFY changed FINAL)
    Q_PROPERTY(QString quickTradeSymbol READ quickTradeSymbol NOTIFY changed FINAL)
    Q_PROPERTY(QString counterCode READ counterCode NOTIFY changed FINAL)
    Q_PROPERTY(QString balanceText READ balanceText NOTIFY balanceChanged FINAL)

public:
    explicit CoinInfoModel(QObject* parent = nullptr);
    explicit CoinInfoModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QString coinCode() const { return m_code; }
    void setCoinCode(const QString& code);
    [[nodiscard]] HomeStreamViewModel* stream() const { return m_stream; }
    void setStream(HomeStreamViewModel* stream);

    [[nodiscard]] bool hasCoin() const { return m_coin.has_value(); }
    [[nodiscard]] QString upperCode() const { return m_code.toUpper(); }
    [[nodiscard]] QString fullname() const;
    [[nodiscard]] QString logo() const;
    [[nodiscard]] QString website() const;
    [[nodiscard]] QString explorer() const;
    [[nodiscard]] bool hasDescription() const;
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool hasBasePair() const { return m_basePair; }
    [[nodiscard]] QString coinPairCode() const;
    [[nodiscard]] int coinPairId() const;
    [[nodiscard]] QString tradePlaceholder() const;
    [[nodiscard]] QString tradeLabelKey() const;
    [[nodiscard]] bool tradesByQuickTrade() const;
    [[nodiscard]] QString quickTradeSymbol() const;
    [[nodiscard]] QString counterCode() const { return m_counter; }
    [[nodiscard]] QString balanceText() const;
    // Whether the coin pair's code, in upper case, is among the favourites.
    Q_INVOKABLE [[nodiscard]] bool isFavourite(const QStringList& favourites) const;

Q_SIGNALS:
    void changed();
    void balanceChanged();

private:
    void recompute();

    std::shared_ptr<CatalogueStore> m_catalogue;
    QPointer<HomeStreamViewModel> m_stream;
    QMetaObject::Connection m_streamConnection;
    QString m_code;
    std::optional<ConstantCoin> m_coin;
    std::optional<ConstantPair> m_pair;
    bool m_basePair = false;
    std::optional<QuickTradeItem> m_item;
    QString m_counter;
};

} // namespace mirvex
