/*
 * Keeps the stack of pages as a list whose last entry is the current page, and announces changes
 * through pagesChanged so that a QML view can follow. Routes enter through addPage, which also
 * asks RouteTable for the screen; pages leave through popRoute, popUntil or, when the view drops
 * one itself, removePage with the page's key. The default screen is worked out from stored facts
 * whenever the parser asks for it. Dialogs and the phone-shape test depend on a mounted navigator.
 */
#include "core/managers/navigation/navigation_manager.h"

#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/settings_local_manager.h"

#include <QJSEngine>
#include <QQuickWindow>

namespace mirvex {

namespace {

// A window narrower than 0.8 of its height is phone-shaped.
bool isMobileSize(const QSizeF& size)
{
    // Guards the division for a window without height. With a height, 400 by 800 gives 0.5 and is
    // phone-shaped, while 800 by 1000 gives exactly 0.8 and is not.
    if (size.height() <= 0)
        return false;
    return size.width() / size.height() < 0.8;
}

// The stored facts, once both boxes are open.
std::optional<DefaultScreenFacts> storedFacts()
{
    const SettingsLocalManager& settings = SettingsLocalManager::instance();
    const AuthLocalManager& auth = AuthLocalManager::instance();
    if (!settings.isInitialised() || !auth.isInitialised())
        return std::nullopt;
    DefaultScreenFacts facts;
    // Only the presence of the entry counts: a stored false also means that the app was opened
    // before.
    facts.firstOpenStored = settings.get(SettingsStorageKeys::isFirstOpen).has_value();
    if (const std::optional<TokenResponse> token = auth.get(AuthStorageKeys::tokenRes); token && token->token) {
        facts.hasToken = true;
        facts.accessExpiry = token->accessExpires;
    }
    return facts;
}

} // namespace

// The parser only stores the lambda here, so it may rely on m_factsSource although that member is
// built after m_parser.
NavigationManager::NavigationManager(QObject* parent)
    : QObject(parent), m_parser([this] { return defaultScreenConfig(); }), m_factsSource(storedFacts)
{}

NavigationManager::~NavigationManager() = default;

NavigationManager* NavigationManager::instance()
{
    // Held by pointer and not deleted, so no static destructor runs on it at exit while other
    // objects may still use it.
    static NavigationManager* manager = new NavigationManager(nullptr);
    return manager;
}

NavigationManager* NavigationManager::create(QQmlEngine* qmlEngine, QJSEngine* jsEngine)
{
    Q_UNUSED(qmlEngine);
    Q_UNUSED(jsEngine);
    NavigationManager* manager = instance();
    // Without this the QML engine would own the singleton and delete it at its own teardown,
    // leaving instance() with a dangling pointer.
    QJSEngine::setObjectOwnership(manager, QJSEngine::CppOwnership);
    return manager;
}

ScreenConfig NavigationManager::defaultScreenConfig() const
{
    const std::optional<DefaultScreenFacts> facts = m_factsSource ? m_factsSource() : std::nullopt;
    // Before the boxes are open the start-up sequence sets the first screen itself; login is a neutral stand-in.
    return facts ? defaultScreen(*facts) : ScreenConfig::login();
}

bool NavigationManager::canAdd(const ScreenConfig& config) const
{
    // Compares with the top page only, so a path may occur again further up the stack, as in
    // /login, /signup, /email-sent, /login.
    return m_pages.isEmpty() || !(m_pages.last().config == config);
}

bool NavigationManager::addPage(const ScreenConfig& config, bool notify)
{
    if (m_pages.size() == 1 && m_pages.first().name == config.path)
        return false;
    if (!canAdd(config))
        return false;
    // With /login, /signup on the stack, adding /login removes /signup and leaves the old /login
    // page with its key, so the view can keep it.
    if (m_pages.size() >= 2 && m_pages.at(m_pages.size() - 2).config == config) {
        // Pushing the route just below the top is a pop.
        m_pages.removeLast();
        if (notify)
            Q_EMIT pagesChanged();
        return true;
    }
    // Keys count up and are not reused, which lets removePage tell two pages with the same path
    // apart.
    m_pages.append(Page{config.path, config, m_nextKey++, RouteTable::screenFor(config)});
    if (notify)
        Q_EMIT pagesChanged();
    return true;
}

void NavigationManager::setNewRoutePath(const ScreenConfig& config)
{
    addPage(config);
}

void NavigationManager::setInitialRoutePath(const ScreenConfig& config)
{
    // One notice for the whole change: a notice between the push and the drop would make the view build the new
    // page on top of the old ones, then tear it down and build it again.
    bool changed = addPage(config, false);
    // addPage leaves the wanted page on top in each case, even when it refuses a duplicate, so
    // dropping everything below is enough. From /, /signup a new /login gives /, /signup, /login
    // and then /login alone.
    if (m_pages.size() > 1) {
        m_pages.remove(0, m_pages.size() - 1);
        changed = true;
    }
    if (changed)
        Q_EMIT pagesChanged();
}

bool NavigationManager::popUntil(const ScreenConfig& config)
{
    // Searches from the bottom, so the lowest page with the path wins and everything above it
    // goes, later pages with the same path included. Without a match the whole stack is replaced,
    // and false tells the caller so.
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).name == config.path) {
            m_pages.resize(i + 1);
            Q_EMIT pagesChanged();
            return true;
        }
    }
    setInitialRoutePath(config);
    return false;
}

// True means that the back request was dealt with here, false that it is left to the system. On
// the last page of a phone-shaped window the default tab comes first, and only when the handler
// did not move is the user asked about leaving.
QCoro::Task<bool> NavigationManager::popRoute()
{
    if (m_pages.size() >= 2) {
        m_pages.removeLast();
        Q_EMIT pagesChanged();
        co_return true;
    }
    if (m_navigator && isMobileShaped() && m_pages.size() == 1) {
        if (m_defaultTabHandler && m_defaultTabHandler())
            co_return true;
        co_return co_await confirmAppExit();
    }
    co_return false;
}

QCoro::Task<bool> NavigationManager::confirmAppExit()
{
    // The local pointer keeps the builder alive across the wait. Without a builder nobody can be
    // asked, so the request counts as handled and the app stays open.
    const std::shared_ptr<IDialogBuilder> builder = dialogBuilder();
    if (!builder)
        co_return true;
    // A dialog closed without an answer counts as not confirmed.
    const std::optional<bool> confirmed = co_await builder->confirmExitApp(false);
    // Leaving is up to the system only when the user confirmed.
    co_return !(confirmed.value_or(false));
}

bool NavigationManager::isMobileShaped() const
{
    // m_navigator turns null by itself when the item is destroyed, and an item outside a window
    // has no window; both count as not phone-shaped.
    const QQuickWindow* window = m_navigator ? m_navigator->window() : nullptr;
    return window && isMobileSize(window->size());
}

std::optional<ScreenConfig> NavigationManager::currentConfiguration() const
{
    if (m_pages.isEmpty())
        return std::nullopt;
    return m_pages.last().config;
}

QStringList NavigationManager::pagePaths() const
{
    QStringList paths;
    paths.reserve(m_pages.size());
    for (const Page& p : m_pages)
        paths << p.name;
    return paths;
}

QVariantList NavigationManager::pagesForQml() const
{
    QVariantList list;
    list.reserve(m_pages.size());
    for (const Page& p : m_pages) {
        list << QVariantMap{{QStringLiteral("name"), p.name},
                            {QStringLiteral("key"), p.key},
                            {QStringLiteral("screenName"), p.screen.screenName},
                            {QStringLiteral("url"), p.screen.url},
                            {QStringLiteral("properties"), p.screen.properties}};
    }
    return list;
}

void NavigationManager::removePage(quint64 key)
{
    // An unknown key changes nothing and sends no signal, so a late report about a page already
    // popped here is harmless to the stack.
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i).key == key) {
            m_pages.removeAt(i);
            Q_EMIT pagesChanged();
            return;
        }
    }
}

void NavigationManager::setNavigator(QQuickItem* navigator)
{
    if (m_navigator == navigator)
        return;
    m_navigator = navigator;
    Q_EMIT navigatorChanged();
}

std::shared_ptr<IDialogBuilder> NavigationManager::dialogBuilder() const
{
    if (!m_navigator)
        return nullptr;
    return DI::safeGetI<IDialogBuilder>();
}

} // namespace mirvex
