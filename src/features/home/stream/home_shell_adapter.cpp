/*
 * Connects the stream code to the home view model and keeps the order-book subscription in step
 * with the socket. HomeShellAdapter forwards each call to the current view model and falls back to
 * false, an empty value or no action when there is none. OrderbookStream watches the holder for a
 * new channel and the channel for its status; both paths clear the remembered pair and, when a
 * subscription is due, meet in followSocket(). That method checks the state again a turn later and
 * then subscribes.
 */
#include "features/home/stream/home_shell_adapter.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/socket/socket_channel.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/home/view_model/home_view_model.h"

#include <QTimer>

namespace mirvex {

HomeShellAdapter::HomeShellAdapter(HomeSource home) : m_home(std::move(home)) {}

HomeViewModel* HomeShellAdapter::home() const
{
    if (m_home)
        return m_home();
    ProviderList& list = ProviderList::instance();
    // Asked first so that get() is not called for a view model the list does not declare.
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
    // A negative id stands for no selection.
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
    // Read from the local store and not the view model, so it can be answered while there is no
    // view model.
    return AuthLocalManager::instance().localAuthOn();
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

OrderbookStream::OrderbookStream(StreamSocketHolder* holder, PairSource pair)
    : m_holder(holder), m_pair(std::move(pair))
{
    if (!m_holder)
        m_holder = DI::safeGetI<StreamSocketHolder>().get();
    if (!m_pair) {
        // The shell is looked up on every call, so the book follows the pair selected at that
        // time.
        m_pair = [] {
            const auto home = DI::safeGetI<HomeShellAdapter>();
            return home ? home->selectedPairCode() : std::nullopt;
        };
    }
    if (m_holder)
        connect(m_holder, &StreamSocketHolder::channelChanged, this, &OrderbookStream::watchChannel);
    // The signal reports later changes only; a channel that is already held is picked up here.
    watchChannel();
}

void OrderbookStream::show()
{
    ++m_shown;
}

void OrderbookStream::hide()
{
    // The floor at zero keeps an extra hide() from cancelling out the next show().
    if (m_shown > 0)
        --m_shown;
}

QString OrderbookStream::pairCode() const
{
    return m_pair ? m_pair().value_or(QString()) : QString();
}

void OrderbookStream::watchChannel()
{
    // Without this the former channel could still report its status into the new one's state.
    QObject::disconnect(m_statusConnection);
    SocketChannel* channel = m_holder ? m_holder->channel() : nullptr;
    // The first channel ever seen is no replacement, because the page subscribes on that one
    // itself. When the holder goes from one channel to none and then to another, the last still
    // counts as a replacement, since m_hadChannel stays set.
    const bool replaced = channel && m_hadChannel && channel != m_channel;
    m_hadChannel = m_hadChannel || channel;
    m_channel = channel;
    m_connected = channel && channel->status() == ConnectionStatus::connected;
    m_subscribed.reset();
    if (channel)
        m_statusConnection = connect(channel, &SocketChannel::statusChanged, this, &OrderbookStream::onStatusChanged);
    // A replacement that is still connecting is handled later by onStatusChanged().
    if (replaced && m_connected)
        followSocket();
}

void OrderbookStream::onStatusChanged()
{
    const bool connected = m_channel && m_channel->status() == ConnectionStatus::connected;
    // Changes between two states that are both not connected end here.
    if (connected == m_connected)
        return;
    m_connected = connected;
    // A new connection holds no subscription of the old one.
    m_subscribed.reset();
    if (connected)
        followSocket();
}

void OrderbookStream::followSocket()
{
    // After this turn, so that the socket's own subscribe frame goes first.
    QTimer::singleShot(0, this, [this] {
        // Everything is checked when the timer fires, as the page may have gone, the connection
        // dropped or the page subscribed by itself in the meantime.
        const QString code = pairCode();
        if (isMounted() && m_connected && !m_subscribed && !code.isEmpty())
            subscribe(code);
    });
}

void OrderbookStream::subscribe(const QString& pairCode)
{
    // The comparison ignores case because the frame carries the pair in lower case anyway.
    if (m_connected && m_subscribed && m_subscribed->compare(pairCode, Qt::CaseInsensitive) == 0)
        return;
    AppSleepMixin::addToSink(m_holder.data(), DI::safeGetI<ILogManager>(), SubscriptionType::subscribe,
                             {TopicTypes::orderbook}, pairCode);
    // A pair sent before the connection is up is not remembered, so followSocket() still
    // subscribes the selected pair once it is.
    if (m_connected)
        m_subscribed = pairCode;
}

void OrderbookStream::unsubscribe(const QString& pairCode)
{
    AppSleepMixin::addToSink(m_holder.data(), DI::safeGetI<ILogManager>(), SubscriptionType::unsubscribe,
                             {TopicTypes::orderbook}, pairCode);
    // Forgetting the pair lets a later subscribe() send again on the same connection;
    // unsubscribing another pair leaves the remembered one in place.
    if (m_subscribed && m_subscribed->compare(pairCode, Qt::CaseInsensitive) == 0)
        m_subscribed.reset();
}

} // namespace mirvex
