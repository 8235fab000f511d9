#pragma once

#include <QString>
#include <QUrl>

#include "features/security/model/security_models.h"

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs of the account's security flows. Each completes with a flag when it has closed; an empty result
// reads false. A step that leads on opens the next one without waiting for it.
class SecurityDialogs
{
public:
    // Get an authenticator app; true when PROCEED ran to its end. Without an error the QR step follows.
    static QCoro::Task<bool> enable2FA();
    // The QR code and the key; true when "next" was pressed (the key step follows).
    static QCoro::Task<bool> setup2FA();
    // Type the key back; true when it matched (the one-time-code step follows).
    static QCoro::Task<bool> input2FAKey();
    // The first code switches the protection on; back returns to the key step.
    static QCoro::Task<void> enableOtp();

    // Name a new API key; true when generate was pressed. The security codes follow once the code was mailed.
    static QCoro::Task<bool> generateApiKey();
    // Confirm deleting a key; always false. The security codes follow once the code was mailed.
    static QCoro::Task<bool> revokeApiKey(qint64 id);
    // The codes and the request of a type; true when the request succeeded. A failure shows its text.
    static QCoro::Task<bool> apiKeySecurityCodes(ApiKeySecurityTypes type, std::optional<qint64> id = std::nullopt);
    // The key created last and its secret.
    static QCoro::Task<bool> copyKeys();
    // Ends one signed-in session; always false.
    static QCoro::Task<bool> revokeSession(qint64 id);
    // The "I UNDERSTAND" gate before the account deletion; always false.
    static QCoro::Task<bool> confirmAccountDelete();

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
