#include "app/bench_home_entry.h"

#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/pro_trade/model/orderbook_list_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QTimer>

#include <memory>

namespace mirvex {

namespace {

constexpr int kPollMs = 50;

bool bookIsLive()
{
    NavigationManager* navigation = NavigationManager::instance();
    if (!navigation->pagePaths().contains(QStringLiteral("/")))
        return false;
    // Looked up only once home is up: the lookup would create the view model.
    ProTradeViewModel* trading = ProviderList::instance().get<ProTradeViewModel>();
    return trading && trading->askRows()->rowCount() > 0 && trading->bidRows()->rowCount() > 0;
}

} // namespace

bool BenchHomeEntry::enabled()
{
    return qEnvironmentVariable("MIRVEX_BENCH_SCREEN") == QLatin1String("home");
}

void BenchHomeEntry::whenHomeBookIsLive(std::function<void()> measure)
{
    auto* poll = new QTimer(NavigationManager::instance());
    auto entered = std::make_shared<bool>(false);
    poll->setInterval(kPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, entered, measure] {
        NavigationManager* navigation = NavigationManager::instance();
        if (!*entered && navigation->pagePaths().contains(QStringLiteral("/login"))) {
            *entered = true;
            if (LoginViewModel* login = ProviderList::instance().get<LoginViewModel>())
                login->nonLoggedInView();
            return;
        }
        if (*entered && bookIsLive()) {
            poll->stop();
            poll->deleteLater();
            measure();
        }
    });
    poll->start();
}

} // namespace mirvex
