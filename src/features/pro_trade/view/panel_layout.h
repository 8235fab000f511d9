#pragma once

#include "features/pro_trade/model/pro_trade_components.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Where each open panel of the trading screen goes: a left column (chart, orders, recent trades) beside a right
// column of the order-book row (order entry above the 24-hour panel, beside the order book) and the public-trades
// row (public trades beside the wallet).
struct PanelLayoutPlan
{
    bool chart = false;
    bool orders = false;
    bool trades = false;
    bool orderEntry = false;
    bool h24 = false;
    bool orderBook = false;
    bool publicSales = false;
    bool wallet = false;

    [[nodiscard]] bool leftColumn() const { return chart || orders || trades; }
    [[nodiscard]] bool orderBookRow() const { return orderEntry || orderBook; }
    [[nodiscard]] bool entryColumn() const { return orderBookRow() && (orderEntry || h24); }
    [[nodiscard]] bool publicRow() const { return publicSales || wallet; }
    [[nodiscard]] bool rightColumn() const { return orderBookRow() || publicRow(); }
    bool operator==(const PanelLayoutPlan&) const = default;

    [[nodiscard]] static PanelLayoutPlan of(const QList<ProTradeComponents>& open);
};

// The plan for QML, and the table of what fills each panel's slot.
class PanelLayout : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList openComponents READ openComponents WRITE setOpenComponents NOTIFY changed FINAL)
    Q_PROPERTY(bool chart READ chart NOTIFY changed FINAL)
    Q_PROPERTY(bool orders READ orders NOTIFY changed FINAL)
    Q_PROPERTY(bool trades READ trades NOTIFY changed FINAL)
    Q_PROPERTY(bool orderEntry READ orderEntry NOTIFY changed FINAL)
    Q_PROPERTY(bool h24 READ h24 NOTIFY changed FINAL)
    Q_PROPERTY(bool orderBook READ orderBook NOTIFY changed FINAL)
    Q_PROPERTY(bool publicSales READ publicSales NOTIFY changed FINAL)
    Q_PROPERTY(bool wallet READ wallet NOTIFY changed FINAL)
    Q_PROPERTY(bool leftColumn READ leftColumn NOTIFY changed FINAL)
    Q_PROPERTY(bool rightColumn READ rightColumn NOTIFY changed FINAL)
    Q_PROPERTY(bool orderBookRow READ orderBookRow NOTIFY changed FINAL)
    Q_PROPERTY(bool entryColumn READ entryColumn NOTIFY changed FINAL)
    Q_PROPERTY(bool publicRow READ publicRow NOTIFY changed FINAL)
    // The panels not open, in their default order: the ones the tools can open again.
    Q_PROPERTY(QStringList closedComponents READ closedComponents NOTIFY changed FINAL)
public:
    explicit PanelLayout(QObject* parent = nullptr);

    [[nodiscard]] QStringList openComponents() const { return m_names; }
    Q_INVOKABLE [[nodiscard]] bool isOpen(const QString& panel) const
    {
        return m_names.contains(panel, Qt::CaseInsensitive);
    }
    void setOpenComponents(const QStringList& names);
    [[nodiscard]] const PanelLayoutPlan& plan() const { return m_plan; }
    [[nodiscard]] QStringList closedComponents() const;

    [[nodiscard]] bool chart() const { return m_plan.chart; }
    [[nodiscard]] bool orders() const { return m_plan.orders; }
    [[nodiscard]] bool trades() const { return m_plan.trades; }
    [[nodiscard]] bool orderEntry() const { return m_plan.orderEntry && m_plan.orderBookRow(); }
    [[nodiscard]] bool h24() const { return m_plan.h24 && m_plan.orderBookRow(); }
    [[nodiscard]] bool orderBook() const { return m_plan.orderBook; }
    [[nodiscard]] bool publicSales() const { return m_plan.publicSales; }
    [[nodiscard]] bool wallet() const { return m_plan.wallet; }
    [[nodiscard]] bool leftColumn() const { return m_plan.leftColumn(); }
    [[nodiscard]] bool rightColumn() const { return m_plan.rightColumn(); }
    [[nodiscard]] bool orderBookRow() const { return m_plan.orderBookRow(); }
    [[nodiscard]] bool entryColumn() const { return m_plan.entryColumn(); }
    [[nodiscard]] bool publicRow() const { return m_plan.publicRow(); }

Q_SIGNALS:
    void changed();

private:
    QStringList m_names;
    PanelLayoutPlan m_plan;
};

// What fills each panel's card and the trading view model's panel operations, for QML.
class PanelLayoutActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit PanelLayoutActions(QObject* parent = nullptr);

    // The content of a panel's card by panel name; an empty address leaves a labelled frame in its place.
    Q_INVOKABLE [[nodiscard]] static QUrl panelContent(const QString& panel);
    Q_INVOKABLE [[nodiscard]] static bool hasContent(const QString& panel) { return !panelContent(panel).isEmpty(); }
    // The card title's translation key by panel name.
    Q_INVOKABLE [[nodiscard]] static QString panelTitle(const QString& panel);
    // Whether a guest sees the sign-in invitation instead of the panel.
    Q_INVOKABLE [[nodiscard]] static bool panelNeedsSignIn(const QString& panel);
    // The public-trades row's height in responsive units.
    Q_INVOKABLE [[nodiscard]] static int publicRowUnits(bool loggedIn) { return loggedIn ? 125 : 100; }

    // Every panel, in the tools menu's order.
    Q_INVOKABLE [[nodiscard]] static QStringList allPanels();
    // The trading view model's panel operations by name, for the cards and the tools menu.
    Q_INVOKABLE static void closePanel(const QString& panel);
    Q_INVOKABLE static void openPanel(const QString& panel);
    Q_INVOKABLE static void resetLayout();
    // The trading screen came (the order form's fields start afresh) and went (the order state is reset).
    Q_INVOKABLE static void screenShown();
    Q_INVOKABLE static void screenClosed();
};

} // namespace mirvex
