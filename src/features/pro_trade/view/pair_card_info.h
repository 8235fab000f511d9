#pragma once

#include "features/home/view_model/home_view_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// What a pair's card shows, read from the home view model's catalogue and tickers: the base coin, the last price
// with the pair's price digits, the 24-hour change and volume. Follows the home view model's changes.
class PairCardInfo : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::HomeViewModel* home READ home WRITE setHome NOTIFY homeChanged FINAL)
    // The pair is found by its catalogue code.
    Q_PROPERTY(QString pairCode READ pairCode WRITE setPairCode NOTIFY pairCodeChanged FINAL)
    Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
    Q_PROPERTY(bool hasId READ hasId NOTIFY changed FINAL)
    Q_PROPERTY(int pairId READ pairId NOTIFY changed FINAL)
    Q_PROPERTY(QString title READ title NOTIFY changed FINAL)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed FINAL)
    Q_PROPERTY(QString coinIcon READ coinIcon NOTIFY changed FINAL)
    // What a trade moves notifies apart, so the card's names and icon stay asleep under a stream.
    Q_PROPERTY(QString lastPriceText READ lastPriceText NOTIFY pricesChanged FINAL)
    Q_PROPERTY(QString quoteCode READ quoteCode NOTIFY changed FINAL)
    Q_PROPERTY(double changePercent READ changePercent NOTIFY pricesChanged FINAL)
    Q_PROPERTY(QString changeText READ changeText NOTIFY pricesChanged FINAL)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY pricesChanged FINAL)
public:
    explicit PairCardInfo(QObject* parent = nullptr);

    [[nodiscard]] HomeViewModel* home() const { return m_home; }
    void setHome(HomeViewModel* home);
    [[nodiscard]] QString pairCode() const { return m_pairCode; }
    void setPairCode(const QString& code);

    [[nodiscard]] bool ready() const;
    [[nodiscard]] bool hasId() const;
    [[nodiscard]] int pairId() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString subtitle() const;
    [[nodiscard]] QString coinIcon() const;
    [[nodiscard]] QString lastPriceText() const;
    [[nodiscard]] QString quoteCode() const;
    [[nodiscard]] double changePercent() const;
    [[nodiscard]] QString changeText() const;
    [[nodiscard]] QString volumeText() const;

    // Selects the pair for trading and opens its screen; nothing for a pair without an id.
    Q_INVOKABLE void select();

Q_SIGNALS:
    void homeChanged();
    void pairCodeChanged();
    void changed();
    void pricesChanged();

private:
    // What the card shows, read again on every change of its sources; only what differs is signalled.
    struct Shown
    {
        bool ready = false;
        bool hasId = false;
        int pairId = -1;
        QString title;
        QString subtitle;
        QString coinIcon;
        QString quoteCode;
        bool operator==(const Shown&) const = default;
    };
    struct Prices
    {
        QString lastPriceText;
        double changePercent = 0;
        QString changeText;
        QString volumeText;
        bool operator==(const Prices&) const = default;
    };
    void refresh();
    [[nodiscard]] Shown readShown() const;
    [[nodiscard]] Prices readPrices() const;

    Shown m_shown;
    Prices m_prices;
    QPointer<HomeViewModel> m_home;
    QList<QMetaObject::Connection> m_connections;
    QString m_pairCode;
};

} // namespace mirvex
