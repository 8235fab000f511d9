/*
 * Owns the app's root item and can replace it while the program runs. Creation goes through
 * build() and removal through dropContent(), with m_content as the single record of the live item.
 * A restart request is queued, then doRestart() drops the old tree, rebuilds the providers and
 * creates the new tree, in that order.
 */
#include "core/widgets/placeholders/restart_widget.h"

#include "core/providers/providers.h"

#include <QLoggingCategory>
#include <QQmlContext>
#include <QQmlEngine>

Q_LOGGING_CATEGORY(lcRestart, "mirvex.restart")

namespace mirvex {

RestartWidget::RestartWidget(QQuickItem* parent) : QQuickItem(parent) {}

RestartWidget::~RestartWidget() = default;

void RestartWidget::setChild(QQmlComponent* child)
{
    if (m_child == child)
        return;
    m_child = child;
    Q_EMIT childChanged();
    // Before completion the component is only stored; componentComplete() does the first build.
    if (isComponentComplete()) {
        dropContent();
        build();
        Q_EMIT keyChanged();
    }
}

void RestartWidget::componentComplete()
{
    QQuickItem::componentComplete();
    build();
    Q_EMIT keyChanged();
}

void RestartWidget::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_content)
        m_content->setSize(newGeometry.size());
}

void RestartWidget::build()
{
    if (!m_child)
        return;
    QQmlContext* context = qmlContext(this);
    QObject* made = m_child->create(context);
    auto* item = qobject_cast<QQuickItem*>(made);
    if (!item) {
        qCWarning(lcRestart) << "The app's root could not be built:" << m_child->errorString();
        // Reached with null or with an object that isn't an item; deleting null does nothing, and
        // m_content stays empty.
        delete made;
        return;
    }
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    item->setParentItem(this);
    // The visual parent set above doesn't own the item; this QObject parent deletes it along with
    // the wrapper.
    item->setParent(this);
    item->setSize(size());
    m_content = item;
}

void RestartWidget::dropContent()
{
    if (!m_content)
        return;
    QQuickItem* old = m_content;
    // Cleared first, so code that runs during the deletion finds no content.
    m_content = nullptr;
    old->setVisible(false);
    old->setParentItem(nullptr);
    // Deleted now, so its screens leave (and run their hooks) before the view models go.
    delete old;
}

void RestartWidget::restartApp()
{
    // Several requests before the queued call runs lead to one restart.
    if (m_restartQueued)
        return;
    m_restartQueued = true;
    QMetaObject::invokeMethod(this, &RestartWidget::doRestart, Qt::QueuedConnection);
}

void RestartWidget::doRestart()
{
    // Reset before the work, so a request made during the restart queues another.
    m_restartQueued = false;
    dropContent();
    Providers::instance()->rebuild();
    ++m_key;
    build();
    Q_EMIT keyChanged();
}

bool RestartWidget::restartApp(QQuickItem* context)
{
    // The search starts at the context item itself; a null context returns false.
    for (QQuickItem* item = context; item; item = item->parentItem()) {
        if (auto* wrapper = qobject_cast<RestartWidget*>(item)) {
            wrapper->restartApp();
            return true;
        }
    }
    return false;
}

Restarter* Restarter::create(QQmlEngine*, QJSEngine*)
{
    static Restarter* restarter = new Restarter(); // lives until the process ends
    QQmlEngine::setObjectOwnership(restarter, QQmlEngine::CppOwnership);
    return restarter;
}

} // namespace mirvex
