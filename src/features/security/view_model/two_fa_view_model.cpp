/*
 * Carries a two-factor set-up from the issued secret to the key typed back. requestOTP() fetches
 * the secret and stores it, otpAuthText() turns it into the text of the QR code, and
 * setManualKey() with checkSecret() compares the user's typing against it. initKeyDialog() comes
 * before disposeKeys(), because disposal expects the field flag to be set. Secret, typed key and
 * error are optionals, which the getters show as empty strings when unset.
 */
#include "features/security/view_model/two_fa_view_model.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_ticket.h"
#include "features/security/service/i_account_info.h"
#include "features/security/service/i_security_service.h"

#include <QPointer>
#include <QUrl>

namespace mirvex {

TwoFAViewModel::TwoFAViewModel(QObject* parent) : BaseViewModel(parent) {}

void TwoFAViewModel::notify()
{
    Q_EMIT twoFaChanged();
    Q_EMIT changed();
}

QString TwoFAViewModel::issuer(const QString& apiName)
{
    // Inner spaces go first, then other white space at the ends: " My Ex " becomes "MyEx".
    QString out = apiName;
    out.remove(QLatin1Char(' '));
    return out.trimmed();
}

QString TwoFAViewModel::otpAuthText(const QString& apiName, const QString& email, const QString& secret)
{
    // An e-mail with "+", "#", "?" or "&" must not break the address: label and issuer are percent-encoded.
    const QString name = issuer(apiName);
    // For "My Ex" and "a+b" the label is "MyEx-a%2Bb"; the hyphen needs no encoding.
    const QByteArray label = QUrl::toPercentEncoding(name + QLatin1Char('-') + email);
    return QStringLiteral("otpauth://totp/") + QString::fromLatin1(label) + QStringLiteral("?secret=") +
           QString::fromLatin1(QUrl::toPercentEncoding(secret)) + QStringLiteral("&issuer=") +
           QString::fromLatin1(QUrl::toPercentEncoding(name));
}

QString TwoFAViewModel::otpAuthText() const
{
    const std::shared_ptr<const KitsResponse> kit = ThemeProvider::kits();
    const auto account = DI::safeGetI<IAccountInfo>();
    // A missing kit or account gives an empty part instead of a failure.
    return otpAuthText(kit ? kit->apiName : QString(), account ? account->email() : QString(), secret());
}

QCoro::Task<std::optional<QString>> TwoFAViewModel::requestOTP()
{
    QPointer<TwoFAViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return QStringLiteral("Undetermined Error Message");
    // Taken before the request, so that a change of account during the wait can be noticed
    // afterwards.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->requestOtp();
    const ResponseModel<OtpRequestResponse> response = co_await std::move(pending);
    // The view model may be destroyed during the wait, so no member may be touched before this
    // check.
    if (!self)
        co_return std::nullopt;
    // The secret belongs to the account that asked for it; another account never sees it.
    if (!ticket.holds())
        co_return QString();
    if (response.error())
        co_return securityErrorText(response.error());
    // An answer without data also clears an earlier secret.
    m_secret = response.data() ? response.data()->secret : std::nullopt;
    Q_EMIT twoFaChanged();
    co_return std::nullopt;
}

void TwoFAViewModel::initKeyDialog()
{
    m_keyField = true;
    m_manualKey.reset();
    m_keyError.reset();
    notify();
}

void TwoFAViewModel::setManualKey(const QString& text)
{
    if (m_manualKey && *m_manualKey == text)
        return;
    // Empty text in an untouched field is no change. After checkSecret() has complained about a
    // missing key it does pass, so that the complaint is cleared.
    if (!m_manualKey && text.isEmpty() && !m_keyError)
        return;
    m_keyError.reset();
    m_manualKey = text;
    notify();
}

QString TwoFAViewModel::checkSecret()
{
    const QString typed = manualKey();
    // Without a held secret no key matches: "ABC" is reported as wrong, an empty field as missing.
    if (m_secret && typed == *m_secret)
        m_keyError.reset();
    else if (!typed.isEmpty())
        m_keyError = QStringLiteral("Wrong OTP secret");
    else
        m_keyError = QStringLiteral("Please enter your OTP secret");
    notify();
    return keyError();
}

void TwoFAViewModel::closeKeyDialog()
{
    m_manualKey.reset();
    m_keyError.reset();
}

void TwoFAViewModel::setDefault()
{
    m_secret.reset();
    m_manualKey.reset();
    m_keyError.reset();
    notify();
}

void TwoFAViewModel::disposeKeys()
{
    // A second disposal without initKeyDialog() in between ends here too.
    if (!m_keyField) {
        if (const auto log = DI::safeGetI<ILogManager>())
            log->lError(QStringLiteral("Error disposing key controller"), QStringLiteral("no key controller"));
        return;
    }
    m_keyField = false;
}

} // namespace mirvex
