/*
 * Runs the PIN lock: a typed PIN goes to the registered check, a mismatch empties the field and
 * shows an error, and a match hides the lock, stores the time and then runs the callback. The lock
 * may be destroyed during a wait, so the coroutines reach it through guarded pointers or not at
 * all. The busy flag keeps a second check from starting meanwhile.
 */
#include "local_auth_lock.h"

#include "core/base/clock.h"
#include "core/helpers/date_extensions.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/storage/settings_local_manager.h"
#include "dialog_builder.h"
#include "dialog_focus_trap.h"
#include "i_local_pin_check.h"

#include <QLoggingCategory>
#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace mirvex {

namespace {

// Only a value holding exactly a LocalAuthCallback gives an action; null or anything else gives
// one with an empty run, which runCallback passes over.
LocalAuthCallback callbackAction(const QJSValue& callback)
{
    const QVariant value = callback.toVariant();
    return value.metaType() == QMetaType::fromType<LocalAuthCallback>() ? value.value<LocalAuthCallback>()
                                                                        : LocalAuthCallback{};
}

} // namespace

LocalAuthLock::LocalAuthLock(QObject* parent) : QObject(parent) {}

// The trap is a child of the layer, not of the lock, so it would outlive the lock and go on
// filtering keys. When the layer went first, the pointer is already null.
LocalAuthLock::~LocalAuthLock()
{
    if (m_trap)
        delete m_trap.data();
}

void LocalAuthLock::setLayer(QQuickItem* value)
{
    if (m_layer == value)
        return;
    if (m_trap)
        delete m_trap.data();
    m_layer = value;
    // The layer must already be in a window: without one it is stored but gets no trap.
    if (m_layer && m_layer->window())
        m_trap = new DialogFocusTrap(m_layer, m_layer->window());
    Q_EMIT layerChanged();
}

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
    confirmSignOut(m_layer);
}

// Static, holding just the layer, so the confirmation can go on after the lock has gone.
QCoro::Task<void> LocalAuthLock::confirmSignOut(QPointer<QQuickItem> layer)
{
    const auto builder = DI::safeGetI<IDialogBuilder>();
    if (!builder)
        co_return;
    auto* dialogs = dynamic_cast<DialogBuilder*>(builder.get());
    // The count tells whether a dialog really opened: from 0 to 1 the top route is the
    // confirmation, while an unchanged count would mean raising some other dialog.
    const int before = dialogs ? dialogs->openDialogs() : 0;
    auto pending = builder->confirmExitApp(true);
    // The lock's own way out stands above the lock; every other dialog stays under it.
    if (dialogs && layer && dialogs->openDialogs() > before) {
        // With the layer at z 10 the route gets 11. The lock's focus trap lets keys through to
        // items in a higher layer, so this also gives the confirmation the keyboard.
        if (DialogRoute* route = dialogs->topRoute())
            route->setZ(layer->z() + 1);
    }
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
    // Stays false when no check is registered, so the lock then refuses every PIN.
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
        // Nothing clears this text on a later attempt, and a second mismatch emits no
        // errorTextChanged because the text is the same.
        setErrorText(QStringLiteral("Invalid PIN"));
        setBusy(false);
        co_return;
    }
    // Taken before the lock goes: hiding it may end this placement at once, and the script wrapper of a C++
    // action then reads as empty.
    const QJSValue callback = m_callback;
    const LocalAuthCallback action = callback.isCallable() ? LocalAuthCallback{} : callbackAction(callback);
    setPin(QString());
    Q_EMIT hideRequested();
    auto write = storeUnlockTime();
    co_await std::move(write);
    // Hiding may have destroyed the lock by now; then unlocked is not emitted, but a C++ action
    // still runs below.
    if (self) {
        setBusy(false);
        Q_EMIT unlocked();
    }
    auto run = runCallback(callback, action, self);
    co_await std::move(run);
}

QCoro::Task<void> LocalAuthLock::storeUnlockTime()
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    // Without initialised settings no time is stored, and the unlock goes on.
    if (!settings.isInitialised())
        co_return;
    auto write = settings.addOrUpdate(SettingsStorageKeys::sleepTime, utcString(Clock::now()));
    co_await std::move(write);
}

QCoro::Task<void> LocalAuthLock::runCallback(QJSValue callback, LocalAuthCallback action, QPointer<LocalAuthLock> lock)
{
    // The action is a by-value parameter, so its function and whatever it captured live in this
    // frame until the awaited work ends.
    if (action.run) {
        auto pending = action.run();
        co_await std::move(pending);
        co_return;
    }
    // A script function needs the lock's engine: it runs only while the lock is still there.
    if (!lock || !callback.isCallable())
        co_return;
    const QJSValue result = callback.call();
    if (result.isError())
        qCWarning(lcDialogs) << "The unlock callback failed:" << result.toString();
}

} // namespace mirvex
