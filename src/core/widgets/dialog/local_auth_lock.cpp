#include "local_auth_lock.h"

#include "core/base/clock.h"
#include "core/helpers/date_extensions.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/storage/settings_local_manager.h"
#include "i_local_pin_check.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace mirvex {

LocalAuthLock::LocalAuthLock(QObject* parent) : QObject(parent) {}

void LocalAuthLock::setPin(const QString& value)
{
    if (m_pin == value)
        return;
    m_pin = value;
    Q_EMIT pinChanged();
}

void LocalAuthLock::setCallback(const QJSValue& value)
{
    m_callback = value;
    Q_EMIT callbackChanged();
}

void LocalAuthLock::setErrorText(const QString& value)
{
    if (m_errorText == value)
        return;
    m_errorText = value;
    Q_EMIT errorTextChanged();
}

void LocalAuthLock::setBusy(bool value)
{
    if (m_busy == value)
        return;
    m_busy = value;
    Q_EMIT busyChanged();
}

void LocalAuthLock::close()
{
    Q_EMIT hideRequested();
    setPin(QString());
}

void LocalAuthLock::signOut()
{
    confirmSignOut();
}

QCoro::Task<void> LocalAuthLock::confirmSignOut()
{
    const auto builder = DI::safeGetI<IDialogBuilder>();
    if (!builder)
        co_return;
    auto pending = builder->confirmExitApp(true);
    co_await std::move(pending);
}

void LocalAuthLock::complete(const QString& text)
{
    if (m_busy)
        return;
    runComplete(text);
}

QCoro::Task<void> LocalAuthLock::runComplete(QString text)
{
    QPointer<LocalAuthLock> self(this);
    setBusy(true);
    bool match = false;
    if (const auto check = DI::safeGetI<ILocalPinCheck>()) {
        auto pending = check->checkPin(text);
        match = co_await std::move(pending);
    } else {
        qCWarning(lcDialogs) << "No local PIN check is registered";
    }
    if (!self)
        co_return;
    if (!match) {
        setPin(QString());
        setErrorText(QStringLiteral("Invalid PIN"));
        setBusy(false);
        co_return;
    }
    Q_EMIT hideRequested();
    setPin(QString());
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (settings.isInitialised()) {
        auto write = settings.addOrUpdate(SettingsStorageKeys::sleepTime, utcString(Clock::now()));
        co_await std::move(write);
        if (!self)
            co_return;
    }
    setBusy(false);
    Q_EMIT unlocked();
    if (m_callback.isCallable()) {
        const QJSValue result = m_callback.call();
        if (result.isError())
            qCWarning(lcDialogs) << "The unlock callback failed:" << result.toString();
    }
}

} // namespace mirvex
