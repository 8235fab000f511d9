#include "dialog_route.h"

#include "dialog_view_model.h"

#include <QLoggingCategory>
#include <QQmlEngine>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcDialogs, "mirvex.dialogs")

namespace mirvex {

DialogRoute::DialogRoute(QQuickItem* parent) : QQuickItem(parent)
{
    // Focus moves into the topmost dialog and stays inside it (the code input keeps its focus).
    setFlag(ItemIsFocusScope);
}

DialogRoute::~DialogRoute()
{
    // A route torn down with its window still ends its dialog, without a value.
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished(QVariant(), false);
    }
    if (!m_settled) {
        m_settled = true;
        Q_EMIT settled(m_endValue, m_endHasValue);
    }
}

void DialogRoute::setBarrierDismissible(bool value)
{
    if (m_barrierDismissible == value)
        return;
    m_barrierDismissible = value;
    Q_EMIT optionsChanged();
}

void DialogRoute::setBackDismissible(bool value)
{
    if (m_backDismissible == value)
        return;
    m_backDismissible = value;
    Q_EMIT optionsChanged();
}

void DialogRoute::setTopmost(bool value)
{
    // Only the topmost dialog holds the keyboard.
    if (value && !m_finished && !m_focusTrap && window())
        m_focusTrap = new DialogFocusTrap(this, window());
    else if (!value && m_focusTrap)
        delete m_focusTrap.data();
    if (m_topmost == value)
        return;
    m_topmost = value;
    Q_EMIT isTopmostChanged();
}

void DialogRoute::setKindUrl(const QUrl& url)
{
    if (m_kindUrl == url)
        return;
    m_kindUrl = url;
    Q_EMIT optionsChanged();
}

void DialogRoute::setKindProperties(const QVariantMap& properties)
{
    m_kindProperties = properties;
    Q_EMIT optionsChanged();
}

void DialogRoute::setConfirmWork(Work work, bool busyConfirm)
{
    m_confirmWork = std::move(work);
    m_busyConfirm = busyConfirm;
}

void DialogRoute::close(const QVariant& value)
{
    finish(value, true);
}

void DialogRoute::dismiss()
{
    finish(QVariant(), false);
}

void DialogRoute::barrierTapped()
{
    if (m_barrierDismissible && !m_confirming)
        dismiss();
}

void DialogRoute::setConfirming(bool value)
{
    if (m_confirming == value)
        return;
    m_confirming = value;
    Q_EMIT confirmingChanged();
}

void DialogRoute::confirm(const QVariant& value)
{
    DialogViewModel* state = DialogViewModel::create(nullptr, nullptr);
    if (m_finished || m_confirming || (m_busyConfirm && !state->isCompleted()))
        return;
    QPointer<DialogCompleter> completer;
    if (m_busyConfirm) {
        completer = state->createCompleter();
        state->setCompleter(completer);
    }
    setConfirming(true);
    // Runs on by itself: the task's frame goes away when the work has ended.
    auto run = runConfirm(this, m_confirmWork, completer, value);
    Q_UNUSED(run)
}

QCoro::Task<> DialogRoute::runConfirm(QPointer<DialogRoute> route, Work work, QPointer<DialogCompleter> completer,
                                      QVariant value)
{
    bool failed = false;
    if (work) {
        try {
            auto task = work();
            co_await std::move(task);
        } catch (const std::exception& e) {
            failed = true;
            qCWarning(lcDialogs) << "The dialog's confirm work failed:" << e.what();
        }
    }
    if (completer) {
        if (failed)
            completer->fail();
        else
            completer->complete();
    }
    // The work or a new root page may have closed the dialog meanwhile: then nothing else closes, and the dialog
    // settles now that its work has ended.
    if (!route)
        co_return;
    route->setConfirming(false);
    if (!route->isOpen()) {
        route->settle();
        co_return;
    }
    if (failed)
        co_return;
    if (value.isValid())
        route->close(value);
    else
        route->dismiss();
}

void DialogRoute::finish(const QVariant& value, bool hasValue)
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_focusTrap)
        delete m_focusTrap.data();
    setVisible(false);
    setEnabled(false);
    m_endValue = value;
    m_endHasValue = hasValue;
    Q_EMIT finished(value, hasValue);
    if (!m_confirming)
        settle();
}

void DialogRoute::settle()
{
    if (m_settled)
        return;
    m_settled = true;
    Q_EMIT settled(m_endValue, m_endHasValue);
    deleteLater();
}

} // namespace mirvex
