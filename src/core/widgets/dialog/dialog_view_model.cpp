/*
 * Tracks whether a confirm action still runs: a completer signals its end once, and setCompleter
 * links that signal to the app-wide busy state. Changes reach QML through notify(), except where a
 * caller asks for silence or setDefault resets the fields.
 */
#include "dialog_view_model.h"

namespace mirvex {

void DialogCompleter::complete()
{
    if (m_done)
        return;
    m_done = true;
    Q_EMIT completed();
}

void DialogCompleter::fail()
{
    if (m_done)
        return;
    // Set before complete() emits, so a listener on completed already reads hasFailed as true.
    m_failed = true;
    complete();
}

DialogViewModel::DialogViewModel(QObject* parent) : BaseViewModel(parent) {}

DialogCompleter* DialogViewModel::createCompleter()
{
    auto* completer = new DialogCompleter(this);
    // Done completers are not needed any more once the busy state has followed them.
    connect(completer, &DialogCompleter::completed, completer, &QObject::deleteLater, Qt::QueuedConnection);
    return completer;
}

void DialogViewModel::setCompleter(DialogCompleter* completer)
{
    m_isCompleted = false;
    m_completer = completer;
    if (completer) {
        if (completer->isDone()) {
            // A completer that is already done still shows busy first and completed next, as two
            // notifications.
            notify();
            setIsCompleted();
            return;
        }
        connect(completer, &DialogCompleter::completed, this, &DialogViewModel::setIsCompleted);
    }
    notify();
}

void DialogViewModel::setIsCompleted()
{
    // Several completers may be connected here; the first to end notifies, the later ones change
    // nothing.
    if (m_isCompleted)
        return;
    m_isCompleted = true;
    notify();
}

void DialogViewModel::setDefault()
{
    m_completer = nullptr;
    m_isCompleted = true;
    m_isActive = false;
    m_buyCryptoAgreed = false;
}

void DialogViewModel::setIsActive(bool value, bool notifyChange)
{
    if (value == m_isActive)
        return;
    m_isActive = value;
    if (notifyChange)
        notify();
}

void DialogViewModel::setIsExpired(bool value, bool notifyChange)
{
    if (value == m_isExpired)
        return;
    m_isExpired = value;
    if (notifyChange)
        notify();
}

bool DialogViewModel::setBuyCryptoAgreed(bool value)
{
    if (value != m_buyCryptoAgreed) {
        m_buyCryptoAgreed = value;
        notify();
    }
    return true;
}

void DialogViewModel::notify()
{
    Q_EMIT stateChanged();
    Q_EMIT changed();
}

} // namespace mirvex
