#include "dialog_route.h"

#include "dialog_view_model.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcDialogs, "mirvex.dialogs")

namespace mirvex {

namespace {

QCoro::Task<> runWork(DialogRoute::Work work, QPointer<DialogCompleter> completer)
{
    bool failed = false;
    try {
        auto task = work();
        co_await std::move(task);
    } catch (const std::exception& e) {
        failed = true;
        qCWarning(lcDialogs) << "The dialog's confirm work failed:" << e.what();
    }
    if (!completer)
        co_return;
    if (failed)
        completer->fail();
    else
        completer->complete();
}

} // namespace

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
    if (m_barrierDismissible)
        dismiss();
}

DialogCompleter* DialogRoute::runConfirmWork()
{
    auto* completer = new DialogCompleter(this);
    QQmlEngine::setObjectOwnership(completer, QQmlEngine::CppOwnership);
    if (!m_confirmWork) {
        completer->complete();
        return completer;
    }
    auto run = runWork(m_confirmWork, completer);
    Q_UNUSED(run)
    return completer;
}

void DialogRoute::finish(const QVariant& value, bool hasValue)
{
    if (m_finished)
        return;
    m_finished = true;
    setVisible(false);
    setEnabled(false);
    Q_EMIT finished(value, hasValue);
    deleteLater();
}

} // namespace mirvex
