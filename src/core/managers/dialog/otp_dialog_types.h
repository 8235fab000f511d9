#pragma once

#include "core/managers/di/di.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

namespace OtpDialogTypesNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(OtpDialogTypes)
// The purposes of the one-time-code dialog, in declaration order.
enum Value
{
    login,
    withdrawal,
    disableOtp,
    changePassword,
    enableOtp,
    apiKey
};
Q_ENUM_NS(Value)
} // namespace OtpDialogTypesNs
using OtpDialogTypes = OtpDialogTypesNs::Value;

// "OtpDialogTypes." followed by the value's name.
[[nodiscard]] QString otpDialogTypeText(OtpDialogTypes type);

// The view model that owns the code of one purpose. Its QML object carries the properties the dialog binds:
// `otpCode` (QString, read-write), `otpError` (bool: the error line shows), `otpErrorMessage` (QString), each
// with a NOTIFY signal.
class IOtpCodeOwner
{
public:
    virtual ~IOtpCodeOwner() = default;
    [[nodiscard]] virtual QObject* otpObject() = 0;
    // The code field holds six digits: run the purpose's action (the login owner signs in again).
    virtual void submitOtp() = 0;
    // Clears the error and empties the code; run whenever the dialog closes.
    virtual void setOtpDefault() = 0;
};

// Finds the owner of a purpose; registered in the registry by the app, which sees every feature.
class IOtpOwnerResolver
{
public:
    virtual ~IOtpOwnerResolver() = default;
    // Nothing when no owner of that purpose exists yet.
    [[nodiscard]] virtual IOtpCodeOwner* owner(OtpDialogTypes type) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IOtpOwnerResolver)
