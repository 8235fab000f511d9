#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/stream_records.h"
#include "features/home/stream/public_trade_book.h"
#include "features/home/stream/stream_ports.h"

#include <QHash>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>
#include <unordered_map>

namespace mirvex {

class AccountStore;
class CatalogueStore;
class ILogManager;

// The account's live state from the stream: balances, open orders, own trades, public trades per pair and the last
// native-currency price per coin. Applies one decoded message at a time and tells only the views of what it changed:
// a public trade is frequent and touches one pair, so it never passes for a change of the account (`changed`).
class HomeStreamViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(int openOrderCount READ openOrderCount NOTIFY ordersChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(HomeStreamViewModel)
public:
    struct Dependencies
    {
        std::shared_ptr<IStreamHomeHost> home;
        std::shared_ptr<IStreamListeners> listeners; // nobody listens when empty
        std::shared_ptr<IStreamAlerts> alerts;       // no pop-ups or cues when empty
        std::shared_ptr<CatalogueStore> catalogue;
        std::shared_ptr<ILogManager> log;                // the registry's when empty
        QString nativeCurrency;                          // the theme's when empty
        std::shared_ptr<AccountStore> account = nullptr; // a cleared account (sign-out) empties the live state
    };

    explicit HomeStreamViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~HomeStreamViewModel() override;

    // One text frame of the socket: a frame that is not a JSON object is logged (shortened) and dropped.
    void handleFrame(const QString& text);
    // Applies one message.
    void saveStreamData(const json::object& message);

    [[nodiscard]] const std::optional<WalletResponse>& walletState() const { return m_walletState; }
    [[nodiscard]] const std::optional<OrderStreamResponse>& openOrders() const { return m_openOrders; }
    [[nodiscard]] const std::optional<UserTradeResponse>& userTrades() const { return m_userTrades; }
    [[nodiscard]] std::optional<double> coinPrice(const QString& coin) const;
    [[nodiscard]] int openOrderCount() const
    {
        return m_openOrders ? static_cast<int>(m_openOrders->orders.size()) : 0;
    }
    // The public trades of the pair as a new list; none when the pair has no entry.
    [[nodiscard]] std::optional<QList<TradeData>> pairTradeData(const QString& pair) const;
    // Open orders that lock the coin: buys of pairs quoted in it and sells of pairs based on it.
    [[nodiscard]] int noOfSymbols(const QString& coin) const;
    // Forgets the account's live state (sign-out).
    Q_INVOKABLE void setDefault() override;

    // How long the open-orders list waits between two animated rows.
    static constexpr int kAnimationStepMs = 200;
    // A frame shown in a log line is cut to this many characters.
    static constexpr int kLoggedFrameChars = 500;

Q_SIGNALS:
    // Each beside `changed`, which every message but a public trade emits.
    void balancesChanged();
    void ordersChanged();
    void userTradesChanged();
    // Alone: the public trades of one pair (and so its newest price) changed; an empty pair: of every pair (reset).
    void publicTradesChanged(const QString& pair);

private:
    // The pair whose trades it changed.
    std::optional<QString> handleTrade(const json::object& message);
    void handleWallet(const json::object& message);
    void handleDeposit(const json::object& message);
    void handleOrder(const json::object& message);
    void handleUserTrade(const json::object& message);
    // After a message of that topic; a reset (sign-out) tells every kind.
    enum Changes : unsigned
    {
        kBalances = 1,
        kOrders = 2,
        kUserTrades = 4,
        kAll = kBalances | kOrders | kUserTrades,
    };
    void notify(unsigned changes);

    void addOrder(OrderResponseData order);
    void applyPartial(const QList<OrderResponseData>& incoming);
    void removeOrders(const QString& id);
    // The open-orders list's rows: removals (row, order) first, then inserts at the top, 200 ms apart.
    QCoro::Task<> animateRows(QList<std::pair<int, OrderResponseData>> removals, int inserts);
    void orderPopUp(const OrderResponseData& order, bool enabled, AudioCuesItem cue);
    [[nodiscard]] bool animatesOpenOrders() const;
    struct PairCoins
    {
        QString base;
        QString quote;
    };
    [[nodiscard]] const PairCoins* catalogueEntry(const QString& pairCode);

    Dependencies m_deps;
    std::optional<WalletResponse> m_walletState;
    std::optional<OrderStreamResponse> m_openOrders;
    std::optional<UserTradeResponse> m_userTrades;
    OwnTrades m_ownTrades; // m_userTrades' trades, kept keyed for O(1) inserts
    std::unordered_map<QString, PairTrades> m_publicTrades;
    QHash<QString, double> m_coinPrices;
    // The catalogue's pairs by lower-case code, rebuilt when the catalogue changes.
    QHash<QString, PairCoins> m_pairIndex;
    bool m_pairIndexDirty = true;
};

} // namespace mirvex
