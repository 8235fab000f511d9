#pragma once

#include "core/managers/di/di.h"
#include "core/managers/dialog/otp_dialog_types.h"

#include <QString>
#include <QUrl>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace mirvex {

// The text dialog's settings.
struct TextDialogOptions
{
    QString title;
    QString text;
    // False: title and text are shown as they are, not looked up as translation keys.
    bool translated = true;
    QString buttonText = QStringLiteral("notifications_buttons_okay");
    bool translatedButton = true;
    // Empty: no cancel button. The cancel button closes with false.
    QString cancelText = {};
    bool cancelTranslated = true;
    // Run by the confirm button before the dialog closes with true.
    std::function<QCoro::Task<>()> actionCallback = {};
    bool showClose = true;
    // A view (QML file) shown as the title instead of `title`, and one shown as the content instead of `text`.
    QUrl titleWidget = {};
    QUrl contentWidget = {};
};

// Shows the app's dialogs in the current window. The dialog module provides the implementation.
class IDialogBuilder
{
public:
    virtual ~IDialogBuilder() = default;

    // The exit confirmation (not dismissible by tapping outside, no close button): true when the user confirmed,
    // false or nothing otherwise.
    virtual QCoro::Task<std::optional<bool>> confirmExitApp(bool signout = true) = 0;
    // The error dialog; completes when it is closed, true when dismissed.
    virtual QCoro::Task<bool> textDialog(TextDialogOptions options) = 0;
    // The rate-limit dialog for status 429; completes when it is closed.
    virtual QCoro::Task<bool> tooManyRequests() = 0;
    // The one-time-code dialog of a purpose; completes when it is closed, always with nothing.
    virtual QCoro::Task<std::optional<QString>> otpDialog(OtpDialogTypes type) = 0;
    // A spinner over the window that the user cannot close; completes when its opener closes it with
    // closeTopDialog.
    virtual QCoro::Task<std::optional<QVariant>> loadingIndicator() = 0;
    // Closes the topmost dialog without a value.
    virtual void closeTopDialog() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IDialogBuilder)
