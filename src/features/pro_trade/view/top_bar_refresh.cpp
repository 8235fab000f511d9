/*
 * Runs one refresh of the selected pair's order book as a coroutine and exposes a flag that stays
 * true until it ends. That flag is both what the view shows and the lock that turns away a second
 * run.
 */
#include "features/pro_trade/view/top_bar_refresh.h"

#include "core/base/clock.h"
#include "core/providers/provider_list.h"
#include "features/pro_trade/view/pro_trade_stream_wrapper.h"

#include <QRandomGenerator>

#include <QCoro/QCoroTimer>

#include <chrono>

namespace mirvex {

TopBarRefresh::TopBarRefresh(QObject* parent) : QObject(parent) {}

HomeViewModel* TopBarRefresh::home() const
{
    if (m_home)
        return m_home;
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
}

void TopBarRefresh::setHome(HomeViewModel* home)
{
    if (home == m_home)
        return;
    m_home = home;
    Q_EMIT homeChanged();
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void TopBarRefresh::press()
{
    run();
}

QCoro::Task<> TopBarRefresh::run()
{
    if (m_turning)
        co_return;
    // The object may be destroyed during either wait, so each resumption checks this pointer
    // before touching a member.
    QPointer<TopBarRefresh> self(this);
    const HomeViewModel* vm = home();
    const std::optional<QString> code = vm ? vm->findPairFromId(vm->selectedPairId()).code : std::nullopt;
    // Set before the first wait, so a press arriving during the resubscription already finds it
    // true.
    setTurning(true);
    co_await ProTradeStreamWrapper::onRefresh(code);
    if (!self)
        co_return;
    // The turn goes on a little after the resubscription, so a quick second press cannot start another.
    const auto settle = std::chrono::milliseconds(1000 + QRandomGenerator::global()->bounded(2000));
    // The random part is 0 to 1999, so the wait passed on is 1000 to 2999 ms.
    co_await QCoro::sleepFor(Clock::interval(settle));
    if (!self)
        co_return;
    setTurning(false);
}

void TopBarRefresh::setTurning(bool turning)
{
    if (turning == m_turning)
        return;
    m_turning = turning;
    Q_EMIT turningChanged();
}

} // namespace mirvex
