#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/view_model/home_view_model.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;
class OrderbookStream;
class StreamSocketHolder;

// The trading page's order-book subscription, also driven from outside the page (wake, reconnect, the top bar's
// refresh) with the pair code alone: "orderbook:<code in lower case>", or "orderbook" without a code.
class ProTradeStreamWrapper
{
public:
    static void startConnection(const std::optional<QString>& pairCode);
    static void disconnectStream(const std::optional<QString>& pairCode);
    // Unsubscribes, waits 300 ms, subscribes again; completes once the second frame is handed to the socket.
    static QCoro::Task<> onRefresh(std::optional<QString> pairCode);
};

// Keeps exactly one live order-book subscription on the account's socket for the trading page's pair: subscribes
// when the page is first shown, moves the subscription when the pair changes, re-subscribes on a refresh and
// unsubscribes when the page goes. The snapshots themselves reach trading through the stream view model.
class ProTradeStreamWrapperState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The selected catalogue pair's id; -1 when none is selected.
    Q_PROPERTY(int pairId READ pairId WRITE setPairId NOTIFY pairIdChanged FINAL)
    Q_PROPERTY(QString heldPairCode READ heldPairCode NOTIFY heldPairChanged FINAL)
    // The home view model to select and look up pairs in; the app's when none is set.
    Q_PROPERTY(mirvex::HomeViewModel* home READ home WRITE setHome NOTIFY homeChanged FINAL)
public:
    explicit ProTradeStreamWrapperState(QObject* parent = nullptr);
    // Tests: the home view model, catalogue and socket holder to use instead of the app's.
    ProTradeStreamWrapperState(HomeViewModel* home, std::shared_ptr<CatalogueStore> catalogue,
                               std::shared_ptr<StreamSocketHolder> holder, QObject* parent = nullptr);
    ~ProTradeStreamWrapperState() override;

    [[nodiscard]] int pairId() const { return m_pairId; }
    [[nodiscard]] HomeViewModel* home() const;
    void setHome(HomeViewModel* home);
    void setPairId(int id);
    [[nodiscard]] QString heldPairCode() const { return m_held && m_held->code ? *m_held->code : QString(); }
    [[nodiscard]] const std::optional<ConstantPair>& heldPair() const { return m_held; }

    // The page was shown: takes the pair (the catalogue's first when none is selected) and subscribes after
    // this turn of the event loop, or once the first socket exists.
    Q_INVOKABLE void start();
    // Pull to refresh: re-subscribes the held pair ("" when none is held).
    Q_INVOKABLE void refresh();

Q_SIGNALS:
    void pairIdChanged();
    void heldPairChanged();
    void homeChanged();

private:
    void send(bool subscribe, const std::optional<QString>& pairCode) const;
    QCoro::Task<> refreshHeld(std::optional<QString> pairCode);
    static QCoro::Task<> refreshHeldOn(QPointer<ProTradeStreamWrapperState> self,
                                       std::shared_ptr<StreamSocketHolder> holder, std::optional<QString> pairCode);
    void subscribeWhenSocketExists();
    void hold(const ConstantPair& pair);

    QPointer<HomeViewModel> m_home;
    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<StreamSocketHolder> m_holder;
    int m_pairId = -1;
    bool m_started = false;
    std::optional<ConstantPair> m_held;
    QMetaObject::Connection m_socketListener;
    // The app's order-book holder, marked shown while this page is up so the book follows a new socket.
    std::weak_ptr<OrderbookStream> m_shownBook;
};

} // namespace mirvex
