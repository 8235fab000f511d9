#include "app/bench_home_entry.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/model/orderbook_list_model.h"
#include "features/pro_trade/view/trading_view_chart.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace mirvex {

namespace {

constexpr int kPollMs = 50;
constexpr int kChartWaitMs = 30000;

// The sign-in page shows before the catalogue has arrived (both start together); a guest entry before it lands on
// the pair list, with no pair to trade. A user sees the markets' data first; so does the bench.
bool catalogueLoaded()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue && !catalogue->pairs().isEmpty();
}

bool bookIsLive()
{
    NavigationManager* navigation = NavigationManager::instance();
    if (!navigation->pagePaths().contains(QStringLiteral("/")))
        return false;
    // Looked up only once home is up: the lookup would create the view model.
    ProTradeViewModel* trading = ProviderList::instance().get<ProTradeViewModel>();
    return trading && trading->askRows()->rowCount() > 0 && trading->bidRows()->rowCount() > 0;
}

// Walked by the visual tree: pages and panels made by loaders, views and the router are items of the window's
// content, but not all of them are its QObject descendants. The chart's state is a QObject child of its item.
bool anyChartShown(const QQuickItem* item)
{
    const auto states = item->findChildren<TradingViewChartState*>(QString(), Qt::FindDirectChildrenOnly);
    for (const TradingViewChartState* state : states) {
        if (state->pageShown())
            return true;
    }
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(),
                       [](const QQuickItem* child) { return anyChartShown(child); });
}

} // namespace

bool BenchHomeEntry::chartShown()
{
    // A build without the browser engine keeps the chart's placeholder; there is no page to wait for.
    if (!TradingViewChartState::engineAvailable())
        return true;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && anyChartShown(quick->contentItem()))
            return true;
    }
    return false;
}

bool BenchHomeEntry::enabled()
{
    return qEnvironmentVariable("MIRVEX_BENCH_SCREEN") == QLatin1String("home");
}

void BenchHomeEntry::whenHomeBookIsLive(std::function<void()> measure)
{
    auto* poll = new QTimer(NavigationManager::instance());
    auto entered = std::make_shared<bool>(false);
    auto liveForMs = std::make_shared<int>(-1);
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, entered, liveForMs, measure] {
        NavigationManager* navigation = NavigationManager::instance();
        if (!*entered && navigation->pagePaths().contains(QStringLiteral("/login")) && catalogueLoaded()) {
            *entered = true;
            if (LoginViewModel* login = ProviderList::instance().get<LoginViewModel>())
                login->nonLoggedInView();
            return;
        }
        if (*liveForMs < 0 && *entered && bookIsLive())
            *liveForMs = 0;
        if (*liveForMs >= 0) {
            // The chart's page is waited for a while after the book; the reading says whether it showed.
            *liveForMs += kPollMs;
            const bool chart = chartShown();
            if (!chart && *liveForMs < kChartWaitMs)
                return;
            std::fputs(chart ? "CHART shown\n" : "CHART not-shown\n", stdout);
            std::fflush(stdout);
            poll->stop();
            poll->deleteLater();
            measure();
        }
    });
    poll->start();
}

} // namespace mirvex
