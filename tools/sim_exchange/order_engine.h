#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <optional>
#include <utility>

#include <boost/json.hpp>

#include <functional>
#include <map>

namespace sim {

class StreamHub;

// The demo account's matching engine: one seeded book per pair, the account's balances and open orders. Every
// change is pushed over the stream as the exchange does: order, usertrade, trade, wallet and a fresh book partial.
class OrderEngine : public QObject
{
public:
    struct Answer
    {
        int status = 200;
        boost::json::value body;
    };

    OrderEngine(StreamHub* stream, QObject* parent = nullptr);

    Answer place(const boost::json::object& body);
    // A quote as it was handed out: the coin spent and its amount, the coin received and its amount.
    struct Quote
    {
        QString spending;
        QString receiving;
        double spent = 0;
        double received = 0;
    };
    // Executes exactly what the quote said: the spent amount leaves the spending balance and the received amount
    // arrives, as one filled market order of the pair the two coins make (a buy when the received coin is the
    // pair's base).
    Answer execute(const Quote& quote);
    Answer cancel(const QString& orderId);
    Answer cancelAll(const QString& symbol);
    Answer prices(const QString& assets, const QString& quote) const;
    // Small-balance conversion: each listed coin's whole balance sold into `base` at its price. With `apply` the
    // balances change and the wallet is pushed; without, it is only the estimate.
    struct DustTrade
    {
        QString coin;
        double size = 0;
        double price = 0;
    };
    QList<DustTrade> convertDust(const QStringList& coins, const QString& base, bool apply);

    // A book partial of the pair, levels as [price, amount]; `levels` per side (0: the whole book).
    [[nodiscard]] boost::json::object bookPartial(const QString& symbol, int levels = 0) const;
    // What a subscribe with these args is answered with: the wallet and the open orders, a trade partial per pair,
    // and the book partial of every "orderbook:<pair>" arg.
    [[nodiscard]] QStringList partialsFor(const QStringList& args, bool signedIn) const;
    // The account's balances as the wallet topic carries them.
    [[nodiscard]] boost::json::object walletData() const { return walletObject(); }
    // Which stream connections hear the account's own topics (order, usertrade, wallet); all when unset.
    void setOwnerAudience(std::function<bool(const QString& token)> audience) { m_owner = std::move(audience); }

    // Pushes the pair's book partial `perSecond` times a second, and a public trade at its touch `tradesPerSecond`
    // times a second; 0 stops either. A `levels` deeper than the book grows each side to that many levels first.
    void setPushRate(const QString& symbol, int perSecond, int levels, int tradesPerSecond = 0);

private:
    struct Pair
    {
        QString base;
        QString quote;
        double incrementPrice = 0.01;
        double minSize = 0;
        // price -> amount; asks ascending, bids descending by iteration order.
        std::map<double, double> asks;
        std::map<double, double, std::greater<>> bids;
    };

    Pair* pair(const QString& symbol);
    void seedBook(Pair& p, double close) const;
    void deepenBook(Pair& p, int levels) const;
    // One tick of the steady push: amounts near the top move, and the best levels come and go.
    void moveBook(Pair& p, int tick);
    void restoreHeldLevels();
    void pushAfterChange(const QString& symbol, const boost::json::object& order, const QString& action,
                         const boost::json::array& fills);
    [[nodiscard]] boost::json::object walletObject() const;
    [[nodiscard]] double& balance(const QString& coin, bool available);

    void pushOwn(const boost::json::object& message);

    StreamHub* m_stream;
    std::function<bool(const QString& token)> m_owner;
    QHash<QString, Pair> m_pairs;
    QHash<QString, double> m_total;
    QHash<QString, double> m_available;
    QList<boost::json::object> m_open;
    int m_nextId = 1;
    QTimer m_pushTimer;
    QTimer m_tradeTimer;
    QTimer m_tradeStart;
    int m_tradePeriod = 0;
    int m_tradeTick = 0;
    QString m_pushSymbol;
    int m_pushLevels = 0;
    int m_pushTick = 0;
    // The best level a tick took off each side, put back by a later tick.
    std::optional<std::pair<double, double>> m_heldAsk;
    std::optional<std::pair<double, double>> m_heldBid;
};

} // namespace sim
