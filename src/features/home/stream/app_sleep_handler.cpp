/*
 * Turns system events into work on the home shell, the order book and the stream session. Sleep
 * stores the time; a wake compares that time with the clock, stores a new one and, after a long
 * sleep, goes on to renew(). Each step is a coroutine that may outlive the handler, so members are
 * touched after an await only once a QPointer shows it is still there.
 */
#include "features/home/stream/app_sleep_handler.h"

#include "core/base/clock.h"
#include "core/managers/storage/settings_local_manager.h"
#include "features/home/stream/stream_session.h"

namespace mirvex {

AppSleepHandler::AppSleepHandler(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{}

QCoro::Task<> AppSleepHandler::handle(QString event)
{
    const QString name = event.toLower();
    if (name == QLatin1String("sleep")) {
        co_await storeSleepTime();
    } else if (name == QLatin1String("woke_up")) {
        co_await wokeUp();
    } else if (name == QLatin1String("terminate_app")) {
        // The handler may be destroyed while the stream closes, and m_deps would go with it.
        QPointer<AppSleepHandler> self(this);
        if (m_deps.session)
            co_await m_deps.session->closeStream();
        if (self && m_deps.terminate)
            m_deps.terminate();
    }
}

QCoro::Task<> AppSleepHandler::storeSleepTime()
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (!settings.isInitialised())
        co_return;
    auto write = settings.addOrUpdate(SettingsStorageKeys::sleepTime, Clock::now().toUTC().toString(Qt::ISODateWithMs));
    co_await std::move(write);
}

QCoro::Task<bool> AppSleepHandler::checkSleepDate()
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    const std::optional<QString> stored =
        settings.isInitialised() ? settings.get(SettingsStorageKeys::sleepTime) : std::nullopt;
    const QDateTime slept = stored ? QDateTime::fromString(*stored, Qt::ISODateWithMs) : QDateTime();
    // With no readable sleep time the wake counts as long, but the PIN dialog is left as it is.
    if (!slept.isValid())
        co_return true;
    // Asleep at 12:00:00 and awake at 12:01:29 is short, because 12:01:30 is still ahead; awake at
    // 12:01:30 is long.
    if (slept.toUTC().addSecs(kLongSleepSeconds) > Clock::now().toUTC()) {
        if (m_deps.home)
            m_deps.home->setLocalAuthDialogOpen(false);
        co_return false;
    }
    if (m_deps.home && m_deps.home->localAuthEnabled())
        m_deps.home->setLocalAuthDialogOpen(true);
    co_return true;
}

QCoro::Task<> AppSleepHandler::wokeUp()
{
    QPointer<AppSleepHandler> self(this);
    const bool reload = co_await checkSleepDate();
    if (!self)
        co_return;
    // Must follow checkSleepDate(), which reads the time this overwrites.
    co_await storeSleepTime();
    if (!self || !reload)
        co_return;
    co_await renew();
}

QCoro::Task<> AppSleepHandler::renew()
{
    QPointer<AppSleepHandler> self(this);
    const QString pair = m_deps.home ? m_deps.home->selectedPairCode().value_or(QString()) : QString();
    // The local copies outlast the handler, and the pair is read before the reload so that the
    // same code is unsubscribed and subscribed again.
    const std::shared_ptr<IOrderbookStream> orderbook = m_deps.orderbook;
    // Goes before createCancelableStream() starts, while the old socket is still the held one.
    if (orderbook && orderbook->isMounted())
        orderbook->unsubscribe(pair);
    // Both start now and run side by side; the order book is renewed once both have ended.
    std::optional<QCoro::Task<>> reloading;
    if (m_deps.home && m_deps.home->isMounted())
        reloading.emplace(m_deps.home->reloadAllData());
    std::optional<QCoro::Task<>> reconnecting;
    if (m_deps.session)
        reconnecting.emplace(m_deps.session->createCancelableStream());
    if (reloading)
        co_await std::move(*reloading);
    if (reconnecting)
        co_await std::move(*reconnecting);
    if (!self)
        co_return;
    if (orderbook && orderbook->isMounted())
        orderbook->subscribe(pair);
    Q_EMIT wakeReloaded();
}

} // namespace mirvex
