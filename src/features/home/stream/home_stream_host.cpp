/*
 * Ties the stream's life to the home screen: start() marks the shell adapter mounted, builds the
 * sleep handler, gives it to the system plugin and has the session open its stream, while the
 * destructor unmounts and disposes. shownAgain() renews through the sleep handler when the login
 * state differs from the recorded one. Collaborators are looked up in DI on each call, and a
 * missing one skips only its own step.
 */
#include "features/home/stream/home_stream_host.h"

#include "core/managers/di/di.h"
#include "features/home/store/account_store.h"
#include "features/home/stream/app_sleep_handler.h"
#include "features/home/stream/home_shell_adapter.h"
#include "features/home/stream/stream_registration.h"
#include "features/home/stream/stream_session.h"
#include "features/home/stream/system_sleep_plugin.h"

namespace mirvex {

HomeStreamHost::HomeStreamHost(QObject* parent) : QObject(parent) {}

HomeStreamHost::~HomeStreamHost()
{
    // A host that was not started has mounted nothing and attached to no session, so it leaves
    // both alone.
    if (!m_started)
        return;
    if (const auto adapter = DI::safeGetI<HomeShellAdapter>())
        adapter->setMounted(false);
    if (const auto session = DI::safeGetI<StreamSession>())
        session->dispose(this);
}

void HomeStreamHost::start()
{
    if (m_started)
        return;
    m_started = true;
    const auto adapter = DI::safeGetI<HomeShellAdapter>();
    const auto session = DI::safeGetI<StreamSession>();
    const auto plugin = DI::safeGetI<SystemSleepPlugin>();
    if (adapter)
        adapter->setMounted(true);
    AppSleepHandler::Dependencies deps;
    deps.home = adapter;
    deps.orderbook = DI::safeGetI<OrderbookStream>();
    deps.session = session.get();
    QPointer<SystemSleepPlugin> guardedPlugin = plugin.get();
    deps.terminate = [guardedPlugin] {
        if (guardedPlugin)
            guardedPlugin->terminateApp();
    };
    m_sleepHandler = new AppSleepHandler(std::move(deps), this);
    if (plugin) {
        // Held weakly: the handler is a child of this host, and the plugin can still hold the
        // callback once both are gone.
        QPointer<AppSleepHandler> handler = m_sleepHandler;
        plugin->setHandler([handler](QString event) -> QCoro::Task<> {
            if (handler)
                return handler->handle(std::move(event));
            return []() -> QCoro::Task<> { co_return; }();
        });
    }
    const auto account = DI::safeGetI<AccountStore>();
    // Recorded before the session opens its stream, so shownAgain() has a state to compare with.
    m_signedIn = account && account->isLoggedIn();
    if (session) {
        session->attach(this);
        session->createCancelableStream();
    }
}

void HomeStreamHost::shownAgain()
{
    const auto account = DI::safeGetI<AccountStore>();
    const bool signedIn = account && account->isLoggedIn();
    if (!m_started || !m_sleepHandler || signedIn == m_signedIn)
        return;
    m_signedIn = signedIn;
    m_sleepHandler->renew();
}

} // namespace mirvex
