#include "features/home/stream/home_shell_adapter.h"

#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/view_model/home_view_model.h"

namespace mirvex {

HomeShellAdapter::HomeShellAdapter(HomeSource home) : m_home(std::move(home)) {}

HomeViewModel* HomeShellAdapter::home() const
{
    if (m_home)
        return m_home();
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
}

bool HomeShellAdapter::showsPairScreen() const
{
    const HomeViewModel* vm = home();
    return vm && (vm->bottomBarPosition() == static_cast<int>(HomeBottomBar::markets) || vm->topTabIndex() == 2);
}

std::optional<QString> HomeShellAdapter::selectedPairCode() const
{
    const HomeViewModel* vm = home();
    if (!vm || vm->selectedPairId() < 0)
        return std::nullopt;
    return vm->findPairFromId(vm->selectedPairId()).code;
}

bool HomeShellAdapter::isPairSelected() const
{
    const HomeViewModel* vm = home();
    return vm && vm->isPairSelected();
}

std::optional<Settings> HomeShellAdapter::userSettings() const
{
    const HomeViewModel* vm = home();
    if (!vm || !vm->account().user())
        return std::nullopt;
    return vm->account().user()->settings;
}

void HomeShellAdapter::updateTickerPair(const QString& symbol, const std::optional<double>& price,
                                        const std::optional<double>& size)
{
    if (HomeViewModel* vm = home())
        vm->updateTickerPair(symbol, price, size);
}

bool HomeShellAdapter::localAuthEnabled() const
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (!settings.isInitialised())
        return false;
    const std::optional<QString> value = settings.get(SettingsStorageKeys::localAuth);
    return value && value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void HomeShellAdapter::setLocalAuthDialogOpen(bool open)
{
    if (HomeViewModel* vm = home())
        vm->changeShowLocalAuthDialog(open);
}

QCoro::Task<> HomeShellAdapter::reloadAllData()
{
    QPointer<HomeViewModel> vm = home();
    if (!vm)
        co_return;
    auto pending = vm->reloadAllData();
    co_await std::move(pending);
}

void OrderbookStream::subscribe(const QString& pairCode)
{
    AppSleepMixin::addToSink(SubscriptionType::subscribe, {TopicTypes::orderbook}, pairCode);
}

void OrderbookStream::unsubscribe(const QString& pairCode)
{
    AppSleepMixin::addToSink(SubscriptionType::unsubscribe, {TopicTypes::orderbook}, pairCode);
}

} // namespace mirvex
