/*
 * Stops requests while there is no connection and shows failed ones to the user before passing the
 * error on. onRequest rejects with NoConnectionError; onError waits for present, which decides
 * between silence, an error screen and a dialog. The order of the checks in present matters:
 * request flags and a coming retry first, then failures with an unknown outcome, then server
 * errors, and last the dialogs. DialogDebounce is shared by the dialog branches to hold back those
 * that follow too closely.
 */
#include "base_interceptor.h"

#include "dialog_debounce.h"
#include "retry_policy.h"

#include "core/base/base_model.h"
#include "core/base/clock.h"
#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/navigation/i_navigation_manager.h"

namespace mirvex {

namespace {

// Keeps the builder alive while its dialog is open; nobody waits for it.
QCoro::Task<void> runTooManyRequests(std::shared_ptr<IDialogBuilder> dialogs)
{
    QCoro::Task<bool> pending = dialogs->tooManyRequests();
    co_await std::move(pending);
}

} // namespace

BaseInterceptor::BaseInterceptor(std::shared_ptr<IConnectivityManager> connectivity)
    : m_connectivity(std::move(connectivity))
{}

bool BaseInterceptor::isServerError(std::optional<int> status)
{
    return RetryPolicy::isServerError(status);
}

QCoro::Task<InterceptorStep> BaseInterceptor::onRequest(RequestOptions options)
{
    // The copy keeps the connectivity manager alive across the wait. Without a manager the request
    // is taken as connected and goes on.
    std::shared_ptr<IConnectivityManager> connectivity = m_connectivity;
    const bool connected = connectivity ? co_await connectivity->hasConnection() : true;
    if (!connected)
        co_return InterceptorStep::reject(std::make_shared<NoConnectionError>(options));
    co_return InterceptorStep::next(std::move(options));
}

QCoro::Task<InterceptorStep> BaseInterceptor::onError(HttpErrorPtr error)
{
    if (error) {
        // The error moves down the chain only after presenting ends, so a text dialog holds it
        // back until the dialog's task finishes, while the rate-limit dialog does not.
        QCoro::Task<void> presenting = present(error);
        co_await std::move(presenting);
    }
    co_return InterceptorStep::next(std::move(error));
}

QCoro::Task<void> BaseInterceptor::present(HttpErrorPtr error)
{
    // These references point into the error, which the by-value parameter keeps alive in the
    // coroutine frame across the waits below.
    const RequestOptions& request = error->requestOptions();
    const std::optional<HttpAnswer>& answer = error->response();
    const std::optional<int> status = answer ? answer->statusCode : std::nullopt;
    const std::optional<QString> path = answer ? std::optional<QString>(answer->request.path) : std::nullopt;

    std::shared_ptr<INavigationManager> navigation = DI::safeGetI<INavigationManager>();
    std::shared_ptr<IDialogBuilder> dialogs = navigation ? navigation->dialogBuilder() : nullptr;

    // Despite its name this flag switches off the dialogs too, not just the error screens.
    // Cancelled requests are not shown at all.
    if (!request.flag(QStringLiteral("show_custom_in_app_error_screen")) || error->kind() == HttpErrorKind::cancel)
        co_return;
    // A failure without an answer stays silent the first time whatever its path: it is retried, or it belongs to a
    // sign-in call that shows its own error. A request sent once is presented now, as its failed retry would be.
    const bool retryFollows = answer ? request.retryAllowed && RetryPolicy::isRetryable(status, path)
                                     : request.retryAllowed || AuthInterceptor::isAuthPath(request.path);
    // At retry count 0 the failure stays silent because another attempt follows; the same failure
    // at count 1 is shown.
    if (retryFollows && RetryPolicy::retryCount(request) < 1)
        co_return;
    // Must come before the status branches, or a failure of this kind with a server-error status
    // would open an error screen. It returns even when no dialog can be shown.
    if (RetryPolicy::isOutcomeUnknown(*error)) {
        // No error screen: it would take the place of the page, and the user must learn to check their history.
        if (dialogs && request.flag(QStringLiteral("show_in_app_error_dialog"))) {
            const QDateTime requestedAt = Clock::now();
            if (DialogDebounce::isWithin(requestedAt))
                co_return;
            QCoro::Task<void> showing = showTextDialog(dialogs, RetryPolicy::unknownOutcomeText());
            co_await std::move(showing);
            DialogDebounce::record(requestedAt);
        }
        co_return;
    }

    // Tested before the general server-error check so that 503 gets the maintenance screen. With
    // NavigationManager a second 503 in a row adds no page, since the same config is already on
    // top.
    if (status == 503) {
        if (navigation)
            navigation->setNewRoutePath(ScreenConfig::errorScreen(status, ErrorScreenType::maintenance));
        co_return;
    }
    if (isServerError(status)) {
        if (navigation)
            navigation->setNewRoutePath(ScreenConfig::errorScreen(status, ErrorScreenType::server));
        co_return;
    }
    // The error screens above need only the navigation manager. Everything from here on needs a
    // dialog builder, which is missing while no view is mounted.
    if (!dialogs)
        co_return;

    const QDateTime requestedAt = Clock::now();
    if (status == 429) {
        // The rate-limit dialog shows whatever the dialog flag says, and nobody waits for it.
        if (DialogDebounce::isWithin(requestedAt))
            co_return;
        showTooManyRequests(dialogs);
        DialogDebounce::record(requestedAt);
        co_return;
    }
    if (!request.flag(QStringLiteral("show_in_app_error_dialog")))
        co_return;
    const std::optional<QString> message = answerMessage(*error);
    if (message && message->contains(QLatin1String("Invalid OTP Code"), Qt::CaseInsensitive))
        co_return; // the code dialog shows its own error
    if (DialogDebounce::isWithin(requestedAt))
        co_return;
    // The answer's own message comes first, then the error's message unless it is empty, and last
    // the error's text form.
    QString text;
    if (message)
        text = *message;
    else if (error->message() && !error->message()->isEmpty())
        text = *error->message();
    else
        text = error->textForm();
    QCoro::Task<void> showing = showTextDialog(dialogs, text);
    co_await std::move(showing);
    DialogDebounce::record(requestedAt);
}

// The arguments are taken by value because the coroutine outlives the call expression: its frame
// holds the builder until the dialog is done.
QCoro::Task<void> BaseInterceptor::showTextDialog(std::shared_ptr<IDialogBuilder> dialogs, QString text)
{
    TextDialogOptions options;
    options.title = errorDialogTitle;
    options.text = std::move(text);
    options.translated = false;
    QCoro::Task<bool> pending = dialogs->textDialog(std::move(options));
    co_await std::move(pending);
}

void BaseInterceptor::showTooManyRequests(std::shared_ptr<IDialogBuilder> dialogs)
{
    // Dropping a QCoro task does not cancel it: the coroutine has already started and runs on with
    // its own share of the builder.
    QCoro::Task<void> detached = runTooManyRequests(std::move(dialogs));
    Q_UNUSED(detached);
}

// Gives nothing without an answer, for a body that is not a JSON object, or for a missing or null
// "message". A value of another type, such as a number or a list, is turned into text rather than
// dropped.
std::optional<QString> BaseInterceptor::answerMessage(const HttpException& error)
{
    if (!error.response() || !error.response()->data.is_object())
        return std::nullopt;
    const json::value* member = error.response()->data.as_object().if_contains("message");
    if (!member || member->is_null())
        return std::nullopt;
    if (member->is_string())
        return QString::fromStdString(std::string(member->as_string()));
    return BaseModel::textForm(*member);
}

} // namespace mirvex
