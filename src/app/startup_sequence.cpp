/*
 * Drives start-up through two coroutine stages and combines its progress with the connection state
 * into one display value. start() picks the steps, hooks up the connection monitor and launches
 * run(). run() awaits the first stage, then the second, and after a failure goes through the
 * second once more before it sets the end flags and emits the signals. Connection reports arrive
 * independently and touch only the connection flags, so display() works out the result from both
 * sources on request. The authentication box is opened in the first stage because setFirstScreen()
 * in the second throws without it.
 */
#include "app/startup_sequence.h"

#include "app/default_startup_steps.h"
#include "app/failure_text.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/navigation/default_screen.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"

#include <QLocale>

#include <exception>
#include <stdexcept>

namespace mirvex {

namespace {

// The end of one step: its failure, if any.
struct Outcome
{
    // Null means the step succeeded.
    std::exception_ptr failure;
};

// Runs one step to its end and hands back its failure instead of throwing, so steps started together can all
// be awaited before any failure is acted on.
QCoro::Task<Outcome> settle(QCoro::Task<> step)
{
    try {
        co_await std::move(step);
    } catch (...) {
        co_return Outcome{std::current_exception()};
    }
    co_return Outcome{};
}

QCoro::Task<> firstStage(std::shared_ptr<IStartupSteps> steps, QPointer<ThemeProvider> theme,
                         QPointer<LanguageProvider> language)
{
    // QCoro tasks start running when they are called, so both steps are under way before the first
    // await, and the stage lasts as long as the slower one.
    auto storage = settle(steps->openAuthStorage());
    auto kit = settle(steps->fetchKits(theme.data(), language.data()));
    const std::exception_ptr storageFailure = (co_await std::move(storage)).failure;
    const std::exception_ptr kitFailure = (co_await std::move(kit)).failure;
    // When both steps failed, the storage failure is the one reported and the kit's is dropped.
    if (storageFailure)
        std::rethrow_exception(storageFailure);
    if (kitFailure)
        std::rethrow_exception(kitFailure);
}

// As a coroutine, this keeps an exception from setFirstScreen() inside its task. A plain call
// would throw while settle()'s argument is evaluated, and the data step would never start.
QCoro::Task<> chooseFirstScreen()
{
    setFirstScreen(*NavigationManager::instance());
    co_return;
}

QCoro::Task<> secondStage(std::shared_ptr<IStartupSteps> steps)
{
    auto first = settle(chooseFirstScreen());
    // The system overlays of a mobile platform: a desktop window has none to show.
    auto data = settle(steps->initialUnauthorizedData());
    const std::exception_ptr firstFailure = (co_await std::move(first)).failure;
    const std::exception_ptr dataFailure = (co_await std::move(data)).failure;
    if (firstFailure)
        std::rethrow_exception(firstFailure);
    if (dataFailure)
        std::rethrow_exception(dataFailure);
}

} // namespace

void setFirstScreen(INavigationManager& navigation)
{
    // The match is a substring without regard to case, so "/Error-Screen/offline" counts too. It
    // comes before the box check, so closed boxes do not throw while an error screen is shown.
    if (const std::optional<ScreenConfig> current = navigation.currentConfiguration();
        current && current->path.contains(QLatin1String("/error-screen"), Qt::CaseInsensitive))
        return;
    const SettingsLocalManager& settings = SettingsLocalManager::instance();
    const AuthLocalManager& auth = AuthLocalManager::instance();
    if (!settings.isInitialised() || !auth.isInitialised())
        throw std::logic_error("The stored session cannot be read: the settings or authentication box is not open");
    DefaultScreenFacts facts;
    facts.firstOpenStored = settings.get(SettingsStorageKeys::isFirstOpen).has_value();
    // A stored record with no token inside counts as no token: both facts keep their defaults.
    if (const std::optional<TokenResponse> token = auth.get(AuthStorageKeys::tokenRes); token && token->token) {
        facts.hasToken = true;
        facts.accessExpiry = token->accessExpires;
    }
    navigation.setInitialRoutePath(defaultScreen(facts));
}

StartupSequence::StartupSequence(QObject* parent) : QObject(parent) {}

StartupSequence::~StartupSequence() = default;

void StartupSequence::start()
{
    if (m_started)
        return;
    m_started = true;
    // A registered implementation takes precedence over the default steps.
    m_steps = DI::safeGetI<IStartupSteps>();
    if (!m_steps)
        m_steps = std::make_shared<DefaultStartupSteps>();
    m_connectivity = DI::safeGetI<IConnectivityManager>();
    if (m_connectivity) {
        m_connectivity->monitorConnection(
            this, [this](const QList<ConnectivityResultType>& kinds) { onConnectivity(kinds); });
        // The sequence starts after the first frame: a state published before then counts before the first step.
        if (m_connectivity->hasPublished())
            onConnectivity(m_connectivity->lastKinds());
    } else {
        // Without a monitor there is nothing that could report a lost connection.
        onConnectivity({ConnectivityResultType::other});
    }
    // Dropping the returned task does not cancel the coroutine. It can therefore outlive this
    // object, which run() has to allow for.
    run();
}

void StartupSequence::onConnectivity(const QList<ConnectivityResultType>& kinds)
{
    // The display is compared before and after, so repeated reports of the same state emit
    // nothing.
    const Display before = display();
    m_connectionKnown = true;
    m_connected = hasConnection(kinds);
    if (display() != before)
        Q_EMIT displayChanged();
}

StartupSequence::Display StartupSequence::display() const
{
    // The order sets the precedence: a lost connection hides the page stack even after the
    // sequence has ended, and Navigator returns once the connection does.
    if (!m_connectionKnown)
        return Splash;
    if (!m_connected)
        return NoConnection;
    return m_ended ? Navigator : Splash;
}

QCoro::Task<> StartupSequence::run()
{
    // These locals live in the coroutine frame. The shared pointer keeps the steps alive if this
    // object is destroyed during an await, and the QPointers turn null when their targets go.
    const QPointer<StartupSequence> self(this);
    const std::shared_ptr<IStartupSteps> steps = m_steps;
    ProviderList& providers = ProviderList::instance();
    const QPointer<ThemeProvider> theme = providers.get<ThemeProvider>();
    const QPointer<LanguageProvider> language = providers.get<LanguageProvider>();
    if (language && LanguageProvider::appLocale())
        QLocale::setDefault(*LanguageProvider::appLocale());

    std::exception_ptr failure;
    try {
        auto stage = firstStage(steps, theme, language);
        co_await std::move(stage);
        auto second = secondStage(steps);
        co_await std::move(second);
    } catch (...) {
        // C++ forbids co_await inside a catch block, so the exception is kept and the retry
        // happens after it.
        failure = std::current_exception();
    }
    if (failure) {
        if (const auto log = DI::safeGetI<ILogManager>())
            log->lError(failureText(failure));
        // The first screen is chosen again, whichever stage failed; a second failure ends the sequence.
        auto retry = settle(secondStage(steps));
        // A successful retry clears the failure, so failed() stays false even if the first stage
        // threw. If the authentication box is still closed, setFirstScreen() throws again and the
        // failure stands.
        failure = (co_await std::move(retry)).failure;
    }
    // No member may be touched after the awaits until this check has passed.
    if (!self)
        co_return;
    // The first stage was handed the language provider, so the locale may differ from the one
    // applied before it.
    if (LanguageProvider::appLocale())
        QLocale::setDefault(*LanguageProvider::appLocale());
    const Display before = display();
    m_ended = true;
    m_failed = failure != nullptr;
    // A failure is announced even if the display stays the same, as when NoConnection is shown
    // before and after.
    if (display() != before || m_failed)
        Q_EMIT displayChanged();
    Q_EMIT finished();
}

} // namespace mirvex
