/*
 * Names a dialog purpose through Qt's meta-enum, so renaming an enumerator changes the text too.
 */
#include "core/managers/dialog/otp_dialog_types.h"

#include <QMetaEnum>

namespace mirvex {

QString otpDialogTypeText(OtpDialogTypes type)
{
    const QMetaEnum meta = QMetaEnum::fromType<OtpDialogTypes>();
    return QStringLiteral("OtpDialogTypes.") + QString::fromLatin1(meta.valueToKey(type));
}

} // namespace mirvex
