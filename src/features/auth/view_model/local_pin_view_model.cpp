/*
 * Unlocks a stored session with the local PIN. Typed digits decide whether the button is enabled,
 * and startLogin() then runs the check, which hashes on a worker thread, and reports through
 * properties and loginFinished. On a match the sleep time is written, the home page becomes the
 * root and the session is marked as not logged out. LocalPinCheck offers the same check to other
 * callers without the navigation.
 */
#include "features/auth/view_model/local_pin_view_model.h"

#include "core/base/clock.h"
#include "core/helpers/date_extensions.h"
#include "core/managers/auth/session_end_handler.h"
#include "core/managers/di/di.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "features/auth/model/pin_verifier.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace mirvex {

LocalPinViewModel::LocalPinViewModel(QObject* parent) : BaseViewModel(parent) {}

void LocalPinViewModel::initView()
{
    m_listening = true;
    // Worked out again here, because a PIN set before the screen was shown did not update the
    // flag.
    setCanUnlock(PinVerifier::isPin(m_pin));
    setViewState(ViewStates::Loaded);
}

void LocalPinViewModel::disposeView()
{
    // Switched off before the PIN is cleared, so that setPin() leaves the unlock flag alone; it is
    // set explicitly below.
    m_listening = false;
    setPin(QString());
    setCanUnlock(false);
    setErrorText(QString());
    BaseViewModel::disposeView();
}

void LocalPinViewModel::setPin(const QString& value)
{
    if (m_pin == value)
        return;
    m_pin = value;
    Q_EMIT pinChanged();
    if (m_listening)
        setCanUnlock(PinVerifier::isPin(m_pin));
}

void LocalPinViewModel::setCanUnlock(bool value)
{
    if (m_canUnlock == value)
        return;
    m_canUnlock = value;
    Q_EMIT canUnlockChanged();
}

void LocalPinViewModel::setErrorText(const QString& value)
{
    if (m_errorText == value)
        return;
    m_errorText = value;
    Q_EMIT errorTextChanged();
}

void LocalPinViewModel::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    Q_EMIT busyChanged();
}

QCoro::Task<bool> LocalPinViewModel::checkPin(QString text)
{
    const std::optional<QString> stored = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
    if (!stored || !PinVerifier::isVerifier(*stored))
        co_return false;
    // Argon2id takes a noticeable moment: keep it off the UI thread.
    QFuture<bool> check = QtConcurrent::run(&PinVerifier::matches, *stored, text);
    // The worker got its own copies of both texts, so it touches nothing of this object while it
    // runs.
    co_return co_await std::move(check);
}

QCoro::Task<std::optional<QString>> LocalPinViewModel::login()
{
    QPointer<LocalPinViewModel> self(this);
    const std::optional<QString> stored = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
    // checkPin() answers false both for a missing PIN and for a wrong one; this earlier look at
    // the store lets the user be told which it was.
    if (!stored || !PinVerifier::isVerifier(*stored))
        co_return QStringLiteral("You don't have any predefined local pin");
    auto check = checkPin(m_pin);
    const bool match = co_await std::move(check);
    // The object may have been destroyed during the hashing; runLogin() makes the same test and
    // then emits nothing.
    if (!self)
        co_return std::nullopt;
    if (!match)
        co_return QStringLiteral("You entered wrong pin number");
    auto home = navigateToHome();
    co_await std::move(home);
    co_return std::nullopt;
}

void LocalPinViewModel::startLogin()
{
    // runLogin() sets the busy flag before its first wait, so a second press during the hashing
    // stops here.
    if (m_busy || !m_canUnlock)
        return;
    runLogin();
}

QCoro::Task<void> LocalPinViewModel::runLogin()
{
    QPointer<LocalPinViewModel> self(this);
    setBusy(true);
    auto pending = login();
    const std::optional<QString> error = co_await std::move(pending);
    if (!self)
        co_return;
    setBusy(false);
    if (error) {
        // While the screen is shown, emptying the PIN also disables the button, so another try
        // needs four new digits.
        setPin(QString());
        setErrorText(*error);
    } else {
        setErrorText(QString());
        if (auto handler = DI::safeGetI<ISessionEndHandler>())
            handler->setLoggedOut(false);
    }
    Q_EMIT loginFinished(error ? QVariant(*error) : QVariant());
}

QCoro::Task<void> LocalPinViewModel::navigateToHome()
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (settings.isInitialised()) {
        // With a lead of 5 seconds, an unlock at 10:00:00 stores 10:00:05. The write is awaited,
        // so it has ended before the home page is opened.
        auto write =
            settings.addOrUpdate(SettingsStorageKeys::sleepTime, utcString(Clock::now().addSecs(kSleepLeadSeconds)));
        co_await std::move(write);
    }
    // Runs even when the settings are not initialised; only the stored sleep time is skipped then.
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setInitialRoutePath(ScreenConfig{QStringLiteral("/")});
}

QCoro::Task<bool> LocalPinCheck::checkPin(QString text)
{
    // The view model's check works on the given text alone, so the PIN typed on the unlock screen
    // and its error text stay as they are.
    auto check = ProviderList::instance().get<LocalPinViewModel>()->checkPin(std::move(text));
    co_return co_await std::move(check);
}

} // namespace mirvex
