#include "dialog_helpers.h"

#include "core/managers/navigation/navigation_manager.h"
#include "dialog_route.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace mirvex {

namespace {

// Above the page and every dialog route.
constexpr qreal kSnackbarZ = 20000;

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (; item; item = item->parentItem()) {
        if (item == ancestor)
            return true;
    }
    return false;
}

} // namespace

DialogHelpers* DialogHelpers::create(QQmlEngine*, QJSEngine*)
{
    return new DialogHelpers;
}

bool DialogHelpers::isShowingDialog(QQuickItem* view)
{
    if (!view || !view->window())
        return true;
    for (QQuickItem* item = view; item; item = item->parentItem()) {
        if (auto* route = qobject_cast<DialogRoute*>(item))
            return !route->isTopmost();
    }
    const auto children = view->window()->contentItem()->childItems();
    for (QQuickItem* child : children) {
        if (auto* route = qobject_cast<DialogRoute*>(child); route && route->isOpen())
            return true;
    }
    // Under the page stack, only the current page is on top.
    QQuickItem* navigator = NavigationManager::instance()->navigator();
    if (navigator && isWithin(view, navigator)) {
        const auto* current = navigator->property("currentItem").value<QQuickItem*>();
        return current && !isWithin(view, current);
    }
    return false;
}

QQuickItem* DialogHelpers::showSnackbar(QQuickItem* view, const QString& text, const QVariantMap& options)
{
    QQmlEngine* engine = view ? qmlEngine(view) : nullptr;
    if (!view || !view->window() || !engine)
        return nullptr;
    QVariantMap properties = options;
    properties.insert(QStringLiteral("text"), text);
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(view->window()->contentItem()));
    QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Dialogs/Snackbar.qml")));
    // Built in the engine's context, not the view's: the view is often a dialog that closes while the notice
    // still shows, and a notice whose context went stops animating and never leaves.
    QObject* made = component.createWithInitialProperties(properties, engine->rootContext());
    auto* notice = qobject_cast<QQuickItem*>(made);
    if (!notice) {
        qCWarning(lcDialogs) << "The notice could not be built:" << component.errorString();
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(notice, QQmlEngine::CppOwnership);
    notice->setParent(view->window()->contentItem());
    notice->setZ(kSnackbarZ);
    QObject::connect(notice, SIGNAL(finished()), notice, SLOT(deleteLater()));
    return notice;
}

} // namespace mirvex
