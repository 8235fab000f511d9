/*
 * Serves the introduction pages with texts built from environment values, and tracks a fractional
 * scroll position that decides whether the last page is showing. The texts are built on first use
 * and shared by all instances until resetTexts clears them. Showing, scrolling and disposing all
 * go through setPosition, which signals only real changes. next and skip each begin an operation
 * with a token; skip also stores the first-open flag before it chooses the sign-in or home route.
 */
#include "features/walkthrough/view_model/walk_through_view_model.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/url_launcher_helper.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/di/di.h"
#include "core/managers/env/env.h"
#include "core/managers/navigation/i_navigation_manager.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>

namespace mirvex {

namespace {

struct Texts
{
    QStringList titles;
    QStringList descriptions;
    QString dashboardHost;
};

std::optional<Texts>& cachedTexts()
{
    static std::optional<Texts> texts;
    return texts;
}

// Until the environment is loaded each key reads as missing. It must be loaded before the first
// use of the texts, because blanks read too early stay cached.
std::optional<QString> envValue(const QString& key)
{
    return Env::instance().isLoaded() ? Env::instance().maybeGet(key) : std::nullopt;
}

// A missing key reads as "".
QString envText(const QString& key)
{
    return envValue(key).value_or(QString());
}

Texts readTexts()
{
    const QString app = envText(QStringLiteral("APP_NAME"));
    const QString space = QStringLiteral(" ");
    Texts t;
    // With WALK_1_TITLE "Welcome to" and APP_NAME "App" the first title is "Welcome to App". These
    // titles alone set pageCount, so there are four or five pages.
    t.titles = {envText(QStringLiteral("WALK_1_TITLE")) + space + app, envText(QStringLiteral("WALK_2_TITLE")),
                envText(QStringLiteral("WALK_3_TITLE")), envText(QStringLiteral("WALK_4_TITLE"))};
    // Only a defined key adds the fifth page, even when its value is empty.
    if (const std::optional<QString> fifth = envValue(QStringLiteral("WALK_5_TITLE")))
        t.titles.append(*fifth);
    // Five descriptions are built in either case; with four titles the fifth belongs to no page.
    t.descriptions = {envText(QStringLiteral("WALK_1_DESCRIPTION")),
                      envText(QStringLiteral("WALK_2_DESCRIPTION_1")) + space + app + space +
                          envText(QStringLiteral("WALK_2_DESCRIPTION_2")),
                      envText(QStringLiteral("WALK_3_DESCRIPTION")), envText(QStringLiteral("WALK_4_DESCRIPTION")),
                      app + space + envText(QStringLiteral("WALK_5_DESCRIPTION"))};
    // The start refuses a file with a fifth page and no dashboard host.
    t.dashboardHost = envText(QStringLiteral("DASHBOARD_HOST")).trimmed();
    return t;
}

// The reference points into the cache, so it must not be kept across resetTexts.
const Texts& texts()
{
    std::optional<Texts>& cached = cachedTexts();
    if (!cached)
        cached = readTexts();
    return *cached;
}

bool tokenStored()
{
    return AuthInterceptor::storedToken().has_value();
}

} // namespace

// An empty function falls back to tokenStored. Settings may stay null here; initViewModel or
// runSkip then fetches the shared box.
WalkThroughViewModel::WalkThroughViewModel(QObject* parent, std::shared_ptr<IProviderSettings> settings,
                                           std::function<bool()> hasStoredToken, int pageTurnMs)
    : BaseViewModel(parent), m_settings(std::move(settings)),
      m_hasStoredToken(hasStoredToken ? std::move(hasStoredToken) : std::function<bool()>(tokenStored)),
      m_pageTurnMs(pageTurnMs)
{}

const QStringList& WalkThroughViewModel::titles()
{
    return texts().titles;
}

const QStringList& WalkThroughViewModel::descriptions()
{
    return texts().descriptions;
}

const QString& WalkThroughViewModel::dashboardHost()
{
    return texts().dashboardHost;
}

void WalkThroughViewModel::resetTexts()
{
    cachedTexts().reset();
}

QCoro::Task<> WalkThroughViewModel::initViewModel()
{
    if (!m_settings)
        m_settings = SettingsBoxProviderSettings::shared();
    co_return;
}

bool WalkThroughViewModel::isLastPageAt(double position) const
{
    // Rounds to the nearest page: with five pages, 3.4 gives 3 and is not last, while 3.5 gives 4,
    // and 4 + 1 equals the count.
    return pageCount() == static_cast<int>(std::round(position)) + 1;
}

void WalkThroughViewModel::initView()
{
    // Every showing starts at the first page.
    setPosition(0);
    setViewState(ViewStates::Loaded);
}

void WalkThroughViewModel::disposeView()
{
    setPosition(0);
    BaseViewModel::disposeView();
}

void WalkThroughViewModel::onScroll(double position)
{
    // NaN never equals itself, so it would signal on every report, and neither NaN nor infinity
    // can be converted to a page number.
    setPosition(std::isfinite(position) ? position : 0);
}

void WalkThroughViewModel::setPosition(double position)
{
    if (m_position == position)
        return;
    // isLastPage reads m_position, so the old answer must be taken before the assignment.
    const bool wasLast = isLastPage();
    m_position = position;
    Q_EMIT positionChanged();
    if (wasLast != isLastPage())
        Q_EMIT lastPageChanged();
}

void WalkThroughViewModel::next()
{
    // A press replaces whatever the last one still waits for; an animation already running goes on.
    const CancelTokenPtr token = beginOperation();
    // From 1.4 the target is 2; on the last of five pages, 4 + 1 is capped back to 4. The position
    // itself changes only through the page view's onScroll reports.
    const int target = static_cast<int>(std::round(m_position)) + 1;
    Q_EMIT animateToPage(std::min(target, pageCount() - 1), m_pageTurnMs);
    finishOperation(token);
}

void WalkThroughViewModel::skip()
{
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle.
    runSkip(beginOperation());
}

QCoro::Task<void> WalkThroughViewModel::runSkip(CancelTokenPtr token)
{
    // The view model can be destroyed during the await, so no member may be touched after it until
    // this pointer is checked.
    QPointer<WalkThroughViewModel> self(this);
    std::shared_ptr<IProviderSettings> settings = m_settings ? m_settings : SettingsBoxProviderSettings::shared();
    // Must be read before the put below, which writes the same key. Only the key's presence
    // counts, not its value.
    const bool firstOpen = !settings->get(SettingsStorageKeys::isFirstOpen).has_value();
    QCoro::Task<void> write = settings->put(SettingsStorageKeys::isFirstOpen, QStringLiteral("False"));
    co_await std::move(write);
    if (!self)
        co_return;
    finishOperation(token);
    // A cancelled token skips only the navigation: the flag is already stored, and skipFinished is
    // still emitted.
    if (!token->isCancelled()) {
        // A first opening leads to the sign-in without asking for the token; later ones go home
        // only if a token is stored.
        const ScreenConfig target = firstOpen || !m_hasStoredToken() ? ScreenConfig::login() : ScreenConfig::home();
        if (auto navigation = DI::safeGetI<INavigationManager>())
            navigation->setInitialRoutePath(target);
    }
    Q_EMIT skipFinished();
}

void WalkThroughViewModel::openDashboard() const
{
    UrlLauncherHelper::launch(QStringLiteral("https://") + dashboardHost());
}

} // namespace mirvex
