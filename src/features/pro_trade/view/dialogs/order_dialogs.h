#pragma once

#include "features/home/model/stream_records.h"
#include "features/pro_trade/view/order_entry_ports.h"
#include "features/pro_trade/view_model/trading_ports.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include <QCoro/QCoroTask>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

class ProTradeViewModel;

// The dialogs of the order form and the open-orders panel.
class OrderDialogs
{
public:
    // Asks before every open order of the open-orders pair is cancelled, and cancels them on confirm. True after
    // the confirm, whether the request succeeded or not (the HTTP layer reports a failure).
    static QCoro::Task<bool> cancelOrders(QPointer<ProTradeViewModel> viewModel);
    // The same for the given pair code (the open-orders panel's filter).
    static QCoro::Task<bool> cancelOrders(QPointer<ProTradeViewModel> viewModel, QString pairCode);
    // The order about to be placed, for a last check; the confirm closes it and places the order for the screen.
    // Always false.
    static QCoro::Task<bool> marketOrder(QPointer<ProTradeViewModel> viewModel, std::shared_ptr<IOrderScreen> screen);
    // An order filled at once; true when the user went on to the wallet.
    static QCoro::Task<bool> orderFilled(OrderResponseData order);

    // The open-orders pair's code as sent; empty when none is selected.
    [[nodiscard]] static QString cancelPairCode(const ProTradeViewModel& viewModel);
    // What each dialog shows, worked out before it opens.
    [[nodiscard]] static QVariantMap marketOrderProperties(const ProTradeViewModel& viewModel);
    [[nodiscard]] static QVariantMap orderFilledProperties(const OrderResponseData& order);
    // A field's text with thousands separators and without trailing zeros.
    [[nodiscard]] static QString fieldAmount(const QString& text);

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

// A screen of QML that orders are placed from: shown while its item lives and is visible.
class ItemOrderScreen : public IOrderScreen
{
public:
    explicit ItemOrderScreen(QQuickItem* item) : m_item(item) {}
    [[nodiscard]] bool isShown() const override;
    void closeTopRoute() override;
    QCoro::Task<bool> orderFilled(OrderResponseData order) override;

private:
    QPointer<QQuickItem> m_item;
};

// The order dialogs as the order entry panel opens them, for the trading view model of the provider list.
class OrderEntryDialogs : public IOrderEntryDialogs
{
public:
    QCoro::Task<> marketOrder(std::shared_ptr<IOrderScreen> screen) override;
    QCoro::Task<bool> orderFilled(OrderResponseData order) override;
};

// The order dialogs as the trading screens open them.
class TradeDialogs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static TradeDialogs* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void cancelOrders();
    // `form` is the order form that asks: the order's follow-ups run only while it is shown.
    Q_INVOKABLE void marketOrder(QQuickItem* form);
};

} // namespace mirvex
