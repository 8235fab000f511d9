/*
 * Turns the names of the open panels into the flags QML lays the trading screen out by, and passes
 * QML's panel operations on to the trading view model. Control goes one way round: an action calls
 * the view model, whose changed signal brings the open names to setOpenComponents, which rebuilds
 * the plan and emits changed. The actions do not reach a PanelLayout themselves, so without a
 * declared view model they do nothing and a layout keeps the names it is given. Titles, content
 * files and the sign-in rule come from a static table keyed by panel name.
 */
#include "features/pro_trade/view/panel_layout.h"

#include "core/providers/provider_list.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QHash>

namespace mirvex {

namespace {

// Asks isDeclared before get, so where no trading view model was declared this gives null; callers
// test the result before using it.
ProTradeViewModel* panelTrading()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<ProTradeViewModel>() ? list.get<ProTradeViewModel>() : nullptr;
}

} // namespace

// Starts from a plan with every flag false, so a panel missing from the list is off; order and
// duplicates in the list make no difference.
PanelLayoutPlan PanelLayoutPlan::of(const QList<ProTradeComponents>& open)
{
    PanelLayoutPlan plan;
    plan.chart = open.contains(ProTradeComponents::tradingChart);
    plan.orders = open.contains(ProTradeComponents::activeOrders);
    plan.trades = open.contains(ProTradeComponents::recentTrades);
    plan.orderEntry = open.contains(ProTradeComponents::orderEntry);
    plan.h24 = open.contains(ProTradeComponents::h24Change);
    plan.orderBook = open.contains(ProTradeComponents::orderBook);
    plan.publicSales = open.contains(ProTradeComponents::publicSales);
    plan.wallet = open.contains(ProTradeComponents::wallet);
    return plan;
}

PanelLayout::PanelLayout(QObject* parent) : QObject(parent)
{
    // On screen the plan follows the trading view model's open panels.
    if (ProTradeViewModel* vm = panelTrading()) {
        // With this as context the connection ends with the layout. The direct call after it takes
        // in the panels already open, which no signal would announce.
        connect(vm, &ProTradeViewModel::changed, this, [this, vm] { setOpenComponents(vm->openComponentNames()); });
        setOpenComponents(vm->openComponentNames());
    }
}

void PanelLayout::setOpenComponents(const QStringList& names)
{
    // The comparison sees order and case: the same panels in another order still replace the names
    // and emit changed, though the plan comes out equal.
    if (names == m_names)
        return;
    m_names = names;
    QList<ProTradeComponents> open;
    for (const QString& name : names) {
        // A name fromName does not know sets no flag, but it stays in m_names, so openComponents
        // and isOpen still report it.
        if (const auto panel = ProTradeComponentsHelpers::fromName(name))
            open << *panel;
    }
    m_plan = PanelLayoutPlan::of(open);
    Q_EMIT changed();
}

QStringList PanelLayout::closedComponents() const
{
    QStringList closed;
    // Walks the defaults and not m_names, which is what gives the result its fixed order. An open
    // name differing only in case still counts as open.
    for (const QString& name : ProTradeComponentsHelpers::names(ProTradeComponentsHelpers::defaults())) {
        if (!m_names.contains(name, Qt::CaseInsensitive))
            closed << name;
    }
    return closed;
}

namespace {

struct PanelSlot
{
    const char* title;
    const char* content; // "" until the panel exists
    bool needsSignIn;
};

// Each panel's card: its title and the QML file of its content. The order entry, public trades, order book and
// 24-hour panels have no content file yet and show a labelled frame.
const QHash<QString, PanelSlot>& panelTable()
{
    // Built on the first call and shared afterwards. Keys match by exact case, unlike isOpen, so
    // "orderbook" finds nothing here while "orderBook" does.
    static const QHash<QString, PanelSlot> table{
        {QStringLiteral("tradingChart"),
         {"TRADE_TAB_CHART", "qrc:/qt/qml/Mirvex/ProTrade/view/TradingViewChart.qml", false}},
        {QStringLiteral("activeOrders"), {"ORDERS", "qrc:/qt/qml/Mirvex/ProTrade/view/OpenOrdersPanel.qml", true}},
        {QStringLiteral("recentTrades"),
         {"RECENT_TRADES", "qrc:/qt/qml/Mirvex/ProTrade/view/RecentTradesPanel.qml", true}},
        {QStringLiteral("orderEntry"), {"ORDER_ENTRY", "qrc:/qt/qml/Mirvex/ProTrade/view/OrderType.qml", false}},
        {QStringLiteral("publicSales"), {"PUBLIC_SALES", "qrc:/qt/qml/Mirvex/ProTrade/view/PublicSales.qml", false}},
        {QStringLiteral("orderBook"), {"ORDERBOOK", "qrc:/qt/qml/Mirvex/ProTrade/view/Orderbook.qml", false}},
        {QStringLiteral("wallet"), {"WALLET_TITLE", "qrc:/qt/qml/Mirvex/ProTrade/view/WalletPanel.qml", true}},
        {QStringLiteral("h24Change"), {"24h_movement", "qrc:/qt/qml/Mirvex/ProTrade/view/H24Widget.qml", false}},
    };
    return table;
}

} // namespace

PanelLayoutActions::PanelLayoutActions(QObject* parent) : QObject(parent) {}

QUrl PanelLayoutActions::panelContent(const QString& panel)
{
    const auto it = panelTable().constFind(panel);
    // An unknown panel gives an empty address, which hasContent then reports as no content.
    return it == panelTable().cend() ? QUrl() : QUrl(QString::fromLatin1(it->content));
}

QString PanelLayoutActions::panelTitle(const QString& panel)
{
    const auto it = panelTable().constFind(panel);
    return it == panelTable().cend() ? QString() : QString::fromLatin1(it->title);
}

bool PanelLayoutActions::panelNeedsSignIn(const QString& panel)
{
    const auto it = panelTable().constFind(panel);
    return it != panelTable().cend() && it->needsSignIn;
}

QStringList PanelLayoutActions::allPanels()
{
    return ProTradeComponentsHelpers::names(ProTradeComponentsHelpers::defaults());
}

void PanelLayoutActions::closePanel(const QString& panel)
{
    const auto which = ProTradeComponentsHelpers::fromName(panel);
    // An unknown name is dropped silently, just as the call is when there is no view model.
    if (ProTradeViewModel* vm = panelTrading(); vm && which)
        vm->removeOpenComponent(*which);
}

void PanelLayoutActions::openPanel(const QString& panel)
{
    const auto which = ProTradeComponentsHelpers::fromName(panel);
    if (ProTradeViewModel* vm = panelTrading(); vm && which)
        vm->addOpenComponent(*which);
}

void PanelLayoutActions::resetLayout()
{
    if (ProTradeViewModel* vm = panelTrading())
        vm->resetLayout();
}

void PanelLayoutActions::screenShown()
{
    if (ProTradeViewModel* vm = panelTrading()) {
        vm->screenOpened();
        vm->initView();
    }
}

void PanelLayoutActions::screenClosed()
{
    if (ProTradeViewModel* vm = panelTrading())
        vm->screenClosed();
}

} // namespace mirvex
