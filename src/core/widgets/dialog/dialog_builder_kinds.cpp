// The dialog kinds whose work reaches beyond the dialog: the exit confirmation and the one-time-code dialog.
#include "dialog_builder.h"
#include "i_sign_out_action.h"

#include <QLoggingCategory>

// Both dialogs are shown through platformSpecific, which completes once the route has settled or
// at once when none opens. The exit confirmation gives its sign-out to the route as confirm work,
// so its answer arrives after that work has ended. The code dialog ignores the route's value and
// resets the code's owner instead.
Q_DECLARE_LOGGING_CATEGORY(lcDialogs)

namespace mirvex {

namespace {

QCoro::Task<> signOut()
{
    // Held in the coroutine's frame, so the action outlives the suspension below.
    const std::shared_ptr<ISignOutAction> action = DI::safeGetI<ISignOutAction>();
    if (!action) {
        qCWarning(lcDialogs) << "No sign-out action is registered";
        co_return;
    }
    auto task = action->signout();
    co_await std::move(task);
}

} // namespace

QCoro::Task<std::optional<bool>> DialogBuilder::confirmExitApp(bool signout)
{
    const QVariantMap properties{
        {QStringLiteral("title"), signout ? QStringLiteral("Sure to Sign Out?") : QStringLiteral("Sure to Exit App?")},
        {QStringLiteral("text"), signout ? QStringLiteral("Are you sure you want to sign out?")
                                         : QStringLiteral("Are you sure you want to exit the app?")},
        {QStringLiteral("translated"), false},
        {QStringLiteral("titleInErrorColor"), true},
        {QStringLiteral("cancelText"), QStringLiteral("user_verification_go_back")},
        {QStringLiteral("buttonText"), QStringLiteral("Exit")},
        {QStringLiteral("translatedButton"), false},
        {QStringLiteral("confirmInErrorColor"), true},
        {QStringLiteral("showClose"), false},
    };
    DialogRouteOptions options;
    // Only the barrier tap is turned off: backDismissible keeps its default of true, so Escape can
    // still close the dialog without a value.
    options.barrierDismissible = false;
    options.busyConfirm = false;
    if (signout)
        options.confirmWork = &signOut;
    auto task = platformSpecific(kindUrl(QStringLiteral("TextDialog.qml")), properties, options);
    const std::optional<QVariant> result = co_await std::move(task);
    // No value (Escape, or no window to show it in) stays distinct from an answer of false;
    // textDialog turns the same case into true.
    if (!result)
        co_return std::nullopt;
    co_return result->toBool();
}

QCoro::Task<std::optional<QString>> DialogBuilder::otpDialog(OtpDialogTypes type)
{
    DialogRouteOptions options;
    options.barrierDismissible = false;
    auto task = platformSpecific(kindUrl(QStringLiteral("OtpDialog.qml")),
                                 {{QStringLiteral("purpose"), static_cast<int>(type)}}, options);
    // The reset below also runs when no dialog could be opened, since the wait then ends at once.
    co_await std::move(task);
    // Whatever closed it, the owner's code and error start afresh (the typed code goes with them).
    if (const auto resolver = DI::safeGetI<IOtpOwnerResolver>()) {
        if (IOtpCodeOwner* owner = resolver->owner(type))
            owner->setOtpDefault();
    }
    co_return std::nullopt;
}

} // namespace mirvex
