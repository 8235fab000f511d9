#pragma once

#include "core/managers/dialog/i_dialog_builder.h"
#include "dialog_route.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickItem;

namespace mirvex {

// How a dialog's route behaves.
struct DialogRouteOptions
{
    // A tap on the barrier closes the dialog without a value.
    bool barrierDismissible = true;
    // The back action (Escape) closes the dialog without a value while no confirm action runs.
    bool backDismissible = true;
    // Work the kind's confirm runs in C++.
    DialogRoute::Work confirmWork;
    // The confirm marks the app-wide dialog state busy while its work runs (not the text dialog's).
    bool busyConfirm = true;
};

// Shows the app's dialogs over the window of the navigator (the view that shows the page stack). Each dialog is a
// route on top of the window; the topmost route is the one "close the top route" closes. A new root page (sign-in,
// sign-out) closes every dialog, the way replacing all routes would.
class DialogBuilder : public QObject, public IDialogBuilder
{
    Q_OBJECT
public:
    // The navigator defaults to the navigation manager's.
    using NavigatorSource = std::function<QQuickItem*()>;
    explicit DialogBuilder(NavigatorSource navigator = {}, QObject* parent = nullptr);
    ~DialogBuilder() override;

    QCoro::Task<std::optional<bool>> confirmExitApp(bool signout = true) override;
    QCoro::Task<bool> textDialog(TextDialogOptions options) override;
    QCoro::Task<bool> tooManyRequests() override;
    QCoro::Task<std::optional<QString>> otpDialog(OtpDialogTypes type) override;
    QCoro::Task<std::optional<QVariant>> loadingIndicator() override;
    void closeTopDialog() override;

    // Opens a dialog of the given kind (a QML file rooted at DialogFrame, or any Item) with its properties and
    // completes when it closes, with the value it was closed with, or nothing: at once when there is no window.
    QCoro::Task<std::optional<QVariant>> platformSpecific(QUrl kind, QVariantMap properties,
                                                          DialogRouteOptions options = {});

    // The kind files of this module.
    static QUrl kindUrl(const QString& fileName);

    [[nodiscard]] int openDialogs() const;
    [[nodiscard]] DialogRoute* topRoute() const;

private:
    DialogRoute* open(const QUrl& kind, const QVariantMap& properties, const DialogRouteOptions& options);
    void forget(DialogRoute* route);
    void updateTopmost();
    void onPagesChanged();
    [[nodiscard]] quint64 rootKey() const;

    NavigatorSource m_navigator;
    QList<QPointer<DialogRoute>> m_routes;
    QList<quint64> m_rootKeys;
};

} // namespace mirvex
