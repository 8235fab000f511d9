/*
 * Keeps the trading page's order-book subscription in step with its pair by sending subscribe and
 * unsubscribe messages through the socket holder. start waits one turn of the event loop, settles
 * the pair and then refreshes, or waits for a first channel; setPairId moves or ends the
 * subscription, and the destructor ends it. m_started tells whether the page is running, and
 * m_held is the pair the messages name, so both must be right before a message goes out. The
 * static functions at the top send the same messages without any page state.
 */
#include "features/pro_trade/view/pro_trade_stream_wrapper.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/providers/provider_list.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/app_sleep_mixin.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_socket_holder.h"
#include "features/home/view_model/home_view_model.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

namespace mirvex {

namespace {

constexpr std::chrono::milliseconds kRefreshPause(300);

void sendOn(StreamSocketHolder* holder, bool subscribe, const std::optional<QString>& pairCode)
{
    AppSleepMixin::addToSink(holder, DI::safeGetI<ILogManager>(),
                             subscribe ? SubscriptionType::subscribe : SubscriptionType::unsubscribe,
                             {TopicTypes::orderbook}, pairCode);
}

// Holder and code are taken by value because the coroutine lives on through the pause, when a
// caller's references might no longer be valid.
QCoro::Task<> refreshOn(std::shared_ptr<StreamSocketHolder> holder, std::optional<QString> pairCode)
{
    sendOn(holder.get(), false, pairCode);
    co_await QCoro::sleepFor(Clock::interval(kRefreshPause));
    sendOn(holder.get(), true, pairCode);
}

// No pair and a pair without a code both give nullopt.
std::optional<QString> codeOf(const std::optional<ConstantPair>& pair)
{
    return pair ? pair->code : std::nullopt;
}

} // namespace

ProTradeStreamWrapperState::ProTradeStreamWrapperState(QObject* parent)
    : ProTradeStreamWrapperState(nullptr, DI::safeGetI<CatalogueStore>(), DI::safeGetI<StreamSocketHolder>(), parent)
{}

ProTradeStreamWrapperState::ProTradeStreamWrapperState(HomeViewModel* home, std::shared_ptr<CatalogueStore> catalogue,
                                                       std::shared_ptr<StreamSocketHolder> holder, QObject* parent)
    : QObject(parent), m_home(home), m_catalogue(std::move(catalogue)), m_holder(std::move(holder))
{}

ProTradeStreamWrapperState::~ProTradeStreamWrapperState()
{
    // The QObject base would drop this connection only after the members here are destroyed, so it
    // is ended first.
    QObject::disconnect(m_socketListener);
    if (const auto book = m_shownBook.lock())
        book->hide();
    // Leaving the page always ends its subscription.
    if (m_started)
        send(false, codeOf(m_held));
}

void ProTradeStreamWrapper::startConnection(const std::optional<QString>& pairCode)
{
    sendOn(DI::safeGetI<StreamSocketHolder>().get(), true, pairCode);
}

void ProTradeStreamWrapper::disconnectStream(const std::optional<QString>& pairCode)
{
    sendOn(DI::safeGetI<StreamSocketHolder>().get(), false, pairCode);
}

QCoro::Task<> ProTradeStreamWrapper::onRefresh(std::optional<QString> pairCode)
{
    return refreshOn(DI::safeGetI<StreamSocketHolder>(), std::move(pairCode));
}

HomeViewModel* ProTradeStreamWrapperState::home() const
{
    // m_home is a QPointer, so it turns null when its view model is destroyed and the app's own is
    // used again.
    if (m_home)
        return m_home;
    return ProviderList::instance().get<HomeViewModel>();
}

void ProTradeStreamWrapperState::setHome(HomeViewModel* home)
{
    if (home == m_home)
        return;
    m_home = home;
    Q_EMIT homeChanged();
}

void ProTradeStreamWrapperState::send(bool subscribe, const std::optional<QString>& pairCode) const
{
    sendOn(m_holder.get(), subscribe, pairCode);
}

QCoro::Task<> ProTradeStreamWrapperState::refreshHeld(std::optional<QString> pairCode)
{
    // The coroutine is static and gets a QPointer because the page may be destroyed during the
    // pause; the shared holder stays alive for the second message.
    return refreshHeldOn(QPointer<ProTradeStreamWrapperState>(this), m_holder, std::move(pairCode));
}

// A refresh subscribes again only while its pair is still the held one: a pair change during the pause has moved
// the subscription on already.
QCoro::Task<> ProTradeStreamWrapperState::refreshHeldOn(QPointer<ProTradeStreamWrapperState> self,
                                                        std::shared_ptr<StreamSocketHolder> holder,
                                                        std::optional<QString> pairCode)
{
    sendOn(holder.get(), false, pairCode);
    co_await QCoro::sleepFor(Clock::interval(kRefreshPause));
    // Refreshing pair A and moving to B within the pause ends here, as the held code no longer
    // matches. A missing code compares equal to "", so a refresh with no held pair still
    // subscribes again.
    if (!self || !self->m_started || codeOf(self->m_held).value_or(QString()) != pairCode.value_or(QString()))
        co_return;
    sendOn(holder.get(), true, pairCode);
}

void ProTradeStreamWrapperState::hold(const ConstantPair& pair)
{
    m_held = pair;
    Q_EMIT heldPairChanged();
}

void ProTradeStreamWrapperState::start()
{
    if (m_started)
        return;
    // Set before the deferred step, so a second call in the same turn returns above.
    m_started = true;
    if (const auto book = DI::safeGetI<OrderbookStream>()) {
        book->show();
        m_shownBook = book;
    }
    // The deferred step and setPairId read m_home directly, without the fallback in home().
    if (!m_home)
        m_home = home();
    // The page's first frame is drawn before the subscription goes out; the pair is read then, once the page's
    // bindings have settled.
    QTimer::singleShot(0, this, [this] {
        // Both may have changed since start: the view model can be gone, or the page can be back
        // at the pair list.
        if (!m_home || !m_started)
            return;
        const ConstantPair first =
            m_catalogue && !m_catalogue->pairs().isEmpty() ? m_catalogue->pairs().constFirst() : ConstantPair{};
        const int given = m_pairId;
        // With no pair selected and a first catalogue pair of id 7, id becomes 7 and is selected
        // in the view model. With a pair given, the selection is left alone. An empty catalogue
        // leaves id at -1.
        const int id = given == -1 ? static_cast<int>(first.id.value_or(-1)) : given;
        if (given == -1)
            m_home->selectPair(id);
        hold(m_home->findPairFromId(id));
        // A QCoro task starts at once and runs on when its return value is dropped, so this does
        // not wait out the pause.
        if (m_holder && m_holder->channel())
            refreshHeld(codeOf(m_held));
        else
            subscribeWhenSocketExists();
    });
}

void ProTradeStreamWrapperState::subscribeWhenSocketExists()
{
    if (!m_holder)
        return;
    m_socketListener = connect(m_holder.get(), &StreamSocketHolder::channelChanged, this, [this] {
        if (!m_holder->channel())
            return;
        // One subscription for the first socket; later sockets are their owners' business.
        QObject::disconnect(m_socketListener);
        // The held pair is read when the channel appears, so a pair changed while waiting is the
        // one subscribed.
        refreshHeld(codeOf(m_held));
    });
}

void ProTradeStreamWrapperState::setPairId(int id)
{
    if (m_pairId == id)
        return;
    const int old = m_pairId;
    m_pairId = id;
    Q_EMIT pairIdChanged();
    // Back to the pair list, where the page stays while the list shows: the pair's subscription ends as if the
    // page went, and the next pair starts the page again.
    if (id == -1 && m_started) {
        // Otherwise a socket appearing while the list shows would subscribe again.
        QObject::disconnect(m_socketListener);
        if (const auto book = m_shownBook.lock())
            book->hide();
        m_shownBook.reset();
        // Lets start run again, and stops a refresh that is still in its pause from subscribing.
        m_started = false;
        // Must come before m_held is reset, since the message needs its code.
        send(false, codeOf(m_held));
        m_held.reset();
        Q_EMIT heldPairChanged();
        return;
    }
    // A change from -1 sends nothing here: start's deferred step reads m_pairId when it runs, so
    // an id set before then is picked up there.
    if (!m_started || old == -1 || !m_home)
        return;
    hold(m_home->findPairFromId(id));
    QTimer::singleShot(0, this, [this, old] {
        if (!m_home)
            return;
        // m_held is already the new pair by now, so the old code is looked up from the captured
        // id.
        const ConstantPair previous = m_home->findPairFromId(old);
        send(false, previous.code ? previous.code : codeOf(m_held));
        send(true, codeOf(m_held));
    });
}

void ProTradeStreamWrapperState::refresh()
{
    refreshHeld(m_held ? codeOf(m_held) : std::optional<QString>(QString()));
}

} // namespace mirvex
