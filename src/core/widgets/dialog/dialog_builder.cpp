#include "dialog_builder.h"

#include "dialog_first_focus.h"

#include "core/managers/navigation/navigation_manager.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <QCoro/QCoroSignal>

Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace mirvex {

namespace {

constexpr qreal kRouteZ = 10000;

// Carries a route's end to the one who waits for it. The route deletes itself once it has ended, and a resumption
// queued on the route itself would go with it whenever the deletion is handled first.
class RouteEnd : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void ended(const QVariant& value, bool hasValue);
};

QCoro::Task<std::optional<QVariant>> awaitRoute(QPointer<DialogRoute> route)
{
    if (!route || !route->isOpen())
        co_return std::nullopt;
    RouteEnd end;
    // The flow goes on with the confirm work's result, never before that work has ended.
    QObject::connect(route.data(), &DialogRoute::settled, &end, &RouteEnd::ended, Qt::DirectConnection);
    const auto [value, hasValue] = co_await qCoro(&end, &RouteEnd::ended);
    if (!hasValue)
        co_return std::nullopt;
    co_return value;
}

} // namespace

DialogBuilder::DialogBuilder(NavigatorSource navigator, QObject* parent)
    : QObject(parent), m_navigator(std::move(navigator))
{
    if (!m_navigator)
        m_navigator = [] { return NavigationManager::instance()->navigator(); };
    connect(NavigationManager::instance(), &NavigationManager::pagesChanged, this, &DialogBuilder::onPagesChanged);
}

DialogBuilder::~DialogBuilder() = default;

QUrl DialogBuilder::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Dialogs/") + fileName);
}

QCoro::Task<std::optional<QVariant>> DialogBuilder::platformSpecific(QUrl kind, QVariantMap properties,
                                                                     DialogRouteOptions options)
{
    DialogRoute* route = open(kind, properties, options);
    auto wait = awaitRoute(route);
    co_return co_await std::move(wait);
}

DialogRoute* DialogBuilder::open(const QUrl& kind, const QVariantMap& properties, const DialogRouteOptions& options)
{
    QQuickItem* navigator = m_navigator ? m_navigator() : nullptr;
    QQuickWindow* window = navigator ? navigator->window() : nullptr;
    QQmlEngine* engine = navigator ? qmlEngine(navigator) : nullptr;
    if (!window || !engine) {
        qCInfo(lcDialogs) << "No window to show a dialog in:" << kind.fileName();
        return nullptr;
    }
    // Taken before the dialog takes the focus: where it goes back to when the dialog closes. A dialog opened as the
    // one holding the focus closes (the next step of a flow) gives it back where that one would have.
    QQuickItem* returnFocus = window->activeFocusItem();
    for (const QPointer<DialogRoute>& open : std::as_const(m_routes)) {
        if (open && !open->isOpen() && returnFocus && open->isAncestorOf(returnFocus))
            returnFocus = open->returnFocus();
    }
    QQmlComponent component(engine, kindUrl(QStringLiteral("DialogHost.qml")));
    QObject* made =
        component.createWithInitialProperties({{QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
                                               {QStringLiteral("kindUrl"), kind},
                                               {QStringLiteral("kindProperties"), properties},
                                               {QStringLiteral("barrierDismissible"), options.barrierDismissible},
                                               {QStringLiteral("backDismissible"), options.backDismissible}},
                                              qmlContext(navigator));
    auto* route = qobject_cast<DialogRoute*>(made);
    if (!route) {
        qCWarning(lcDialogs) << "The dialog could not be built:" << component.errorString();
        delete made;
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(route, QQmlEngine::CppOwnership);
    if (!route->isOpen()) {
        // The kind could not be loaded and the route closed itself while it was built.
        qCWarning(lcDialogs) << "The dialog kind could not be loaded:" << kind.fileName();
        return nullptr;
    }
    route->setConfirmWork(options.confirmWork, options.busyConfirm);
    route->setReturnFocus(returnFocus);
    route->setParentItem(window->contentItem());
    route->setZ(kRouteZ + m_routes.size());
    m_routes << route;
    m_rootKeys << rootKey();
    connect(route, &DialogRoute::finished, this, [this, route] { forget(route); });
    updateTopmost();
    route->forceActiveFocus();
    // On its first control once the content has had its turn to focus one of its own.
    QTimer::singleShot(0, route, [route] {
        if (route->isOpen() && route->isTopmost())
            focusFirstControl(route);
    });
    return route;
}

void DialogBuilder::forget(DialogRoute* route)
{
    const qsizetype i = m_routes.indexOf(route);
    if (i < 0)
        return;
    m_routes.removeAt(i);
    m_rootKeys.removeAt(i);
    updateTopmost();
    // The focus goes back where it was when this dialog opened, unless that is gone or under another dialog.
    DialogRoute* top = topRoute();
    QQuickItem* back = route->returnFocus();
    const bool backUsable = back && back->isVisible() && back->isEnabled() && !route->isAncestorOf(back) &&
                            (!top || top->isAncestorOf(back));
    if (backUsable)
        back->forceActiveFocus(Qt::OtherFocusReason);
    else if (top)
        top->forceActiveFocus();
}

void DialogBuilder::updateTopmost()
{
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        if (m_routes.at(i))
            m_routes.at(i)->setTopmost(i == m_routes.size() - 1);
    }
}

int DialogBuilder::openDialogs() const
{
    return static_cast<int>(m_routes.size());
}

DialogRoute* DialogBuilder::topRoute() const
{
    return m_routes.isEmpty() ? nullptr : m_routes.last().data();
}

void DialogBuilder::closeTopDialog()
{
    if (DialogRoute* top = topRoute())
        top->dismiss();
}

quint64 DialogBuilder::rootKey() const
{
    const auto& pages = NavigationManager::instance()->pageList();
    return pages.isEmpty() ? 0 : pages.first().key;
}

void DialogBuilder::onPagesChanged()
{
    // A new root page replaces every route: the dialogs opened over the old pages go with them.
    const quint64 root = rootKey();
    QList<QPointer<DialogRoute>> stale;
    for (qsizetype i = 0; i < m_routes.size(); ++i) {
        if (m_rootKeys.at(i) != root)
            stale << m_routes.at(i);
    }
    for (const auto& route : std::as_const(stale)) {
        if (route)
            route->dismiss();
    }
}

QCoro::Task<bool> DialogBuilder::textDialog(TextDialogOptions options)
{
    const QVariantMap properties{{QStringLiteral("title"), options.title},
                                 {QStringLiteral("text"), options.text},
                                 {QStringLiteral("titleWidget"), options.titleWidget},
                                 {QStringLiteral("contentWidget"), options.contentWidget},
                                 {QStringLiteral("translated"), options.translated},
                                 {QStringLiteral("buttonText"), options.buttonText},
                                 {QStringLiteral("translatedButton"), options.translatedButton},
                                 {QStringLiteral("cancelText"), options.cancelText},
                                 {QStringLiteral("cancelTranslated"), options.cancelTranslated},
                                 {QStringLiteral("showClose"), options.showClose}};
    DialogRouteOptions routeOptions;
    routeOptions.confirmWork = options.actionCallback;
    routeOptions.busyConfirm = false;
    auto task = platformSpecific(kindUrl(QStringLiteral("TextDialog.qml")), properties, routeOptions);
    const std::optional<QVariant> result = co_await std::move(task);
    co_return result ? result->toBool() : true;
}

QCoro::Task<bool> DialogBuilder::tooManyRequests()
{
    auto task = platformSpecific(kindUrl(QStringLiteral("TooManyRequestsDialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(task);
    co_return result ? result->toBool() : false;
}

QCoro::Task<std::optional<QVariant>> DialogBuilder::loadingIndicator()
{
    DialogRouteOptions options;
    options.barrierDismissible = false;
    options.backDismissible = false;
    auto task = platformSpecific(kindUrl(QStringLiteral("LoadingDialog.qml")), {}, options);
    co_return co_await std::move(task);
}

} // namespace mirvex

#include "dialog_builder.moc"
