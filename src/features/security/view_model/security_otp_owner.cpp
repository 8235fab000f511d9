/*
 * Decides what a submitted one-time code does. The resolver maps a dialog's purpose to an owner,
 * and the owner's submitOtp starts the matching exchange. EnableOtpOwner keeps code and error
 * itself, while SecurityPurposeOwner leaves both to SecurityViewModel. Each of the two runs one
 * exchange at a time, guarded by m_running, and remembers the dialog that was on top at
 * submission. After the wait each checks that it still exists before touching its members.
 */
#include "features/security/view_model/security_otp_owner.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/store/account_ticket.h"
#include "features/security/service/i_account_info.h"
#include "features/security/service/i_security_service.h"
#include "features/security/view_model/security_view_model.h"
#include "features/security/view_model/two_fa_view_model.h"

namespace mirvex {

EnableOtpOwner::EnableOtpOwner(QObject* parent) : QObject(parent) {}

void EnableOtpOwner::setOtpCode(const QString& code)
{
    if (m_code == code)
        return;
    m_code = code;
    Q_EMIT otpCodeChanged();
    // Typing again clears the old error, but emptying the code must not: runEnable sets the error
    // and then empties the code, and the message has to survive that.
    if (!m_code.isEmpty() && m_error)
        setError(false, QString());
}

void EnableOtpOwner::setError(bool error, const QString& message)
{
    // Flag and message share one signal, so it is sent once when either or both change.
    if (m_error == error && m_message == message)
        return;
    m_error = error;
    m_message = message;
    Q_EMIT otpErrorChanged();
}

void EnableOtpOwner::setOtpDefault()
{
    setError(false, QString());
    setOtpCode(QString());
}

void EnableOtpOwner::submitOtp()
{
    if (m_running)
        return;
    // The code's own dialog is the topmost one now; only that one is closed once the exchange has answered.
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    runEnable(m_code, builder ? QPointer<DialogRoute>(builder->topRoute()) : QPointer<DialogRoute>());
}

QCoro::Task<void> EnableOtpOwner::runEnable(QString code, QPointer<DialogRoute> dialog)
{
    QPointer<EnableOtpOwner> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service) {
        setError(true, QStringLiteral("Undetermined Error Message"));
        setOtpCode(QString());
        co_return;
    }
    m_running = true;
    setError(false, QString());
    // Taken before the request, so that a change of account during the wait can be noticed
    // afterwards.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->enable2fa(code);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return;
    // Cleared ahead of the ticket and error checks, so each later return leaves the owner ready
    // for another submission.
    m_running = false;
    // The next account's record never takes the last one's two-factor state.
    if (!ticket.holds())
        co_return;
    if (response.error()) {
        setError(true, securityErrorText(response.error()));
        setOtpCode(QString());
        co_return;
    }
    // The local record changes only after the service has accepted the code; the set-up keys are
    // then disposed of, as the wizard is done with them.
    if (const auto account = DI::safeGetI<IAccountInfo>())
        account->setOtpEnabled(true);
    if (ProviderList::instance().isDeclared<TwoFAViewModel>())
        ProviderList::instance().get<TwoFAViewModel>()->disposeKeys();
    Q_EMIT enabled();
    // Closing with true resumes SecurityDialogs::enableOtp. The guarded pointer is null if that
    // dialog has already gone, so no other dialog is closed in its place.
    if (dialog)
        dialog->close(true);
}

SecurityPurposeOwner::SecurityPurposeOwner(OtpDialogTypes type, QObject* parent) : QObject(parent), m_type(type) {}

QObject* SecurityPurposeOwner::otpObject()
{
    return ProviderList::instance().get<SecurityViewModel>();
}

void SecurityPurposeOwner::setOtpDefault()
{
    // Resetting is skipped when the view model is not declared, since the code and error live
    // there.
    if (ProviderList::instance().isDeclared<SecurityViewModel>())
        ProviderList::instance().get<SecurityViewModel>()->setOtpDefault(true);
}

void SecurityPurposeOwner::submitOtp()
{
    if (m_running)
        return;
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    run(builder ? QPointer<DialogRoute>(builder->topRoute()) : QPointer<DialogRoute>());
}

QCoro::Task<void> SecurityPurposeOwner::run(QPointer<DialogRoute> dialog)
{
    QPointer<SecurityPurposeOwner> self(this);
    SecurityViewModel* vm = ProviderList::instance().get<SecurityViewModel>();
    if (!vm)
        co_return;
    // The owner belongs to the resolver and the view model to the provider list, so either may go
    // first during the wait and each needs its own guard.
    QPointer<SecurityViewModel> model(vm);
    m_running = true;
    auto pending = m_type == OtpDialogTypes::disableOtp ? vm->disable2fa() : vm->changePassword();
    const std::optional<QString> error = co_await std::move(pending);
    if (!self)
        co_return;
    m_running = false;
    // A failure stays in the dialog: the view model has put its text under the emptied code.
    if (error || !model)
        co_return;
    TextDialogOptions notice;
    notice.buttonText = QStringLiteral("CLOSE_TEXT");
    if (m_type == OtpDialogTypes::disableOtp) {
        if (const auto account = DI::safeGetI<IAccountInfo>())
            account->setOtpEnabled(false);
        notice.text = QStringLiteral("account_security_otp_content_SUCCESSFULLY_DISABLED");
    } else {
        // With the code dialog the fields go after the change, whatever two-factor authentication was.
        model->setPasswordDefault();
        notice.text = QStringLiteral("account_security_change_password_dialog_EMAIL_CONFIRMATION");
    }
    // The code dialog is closed before the notice opens, so the notice does not stack on top of
    // it.
    if (dialog)
        dialog->close(true);
    if (const auto builder = DI::safeGetI<IDialogBuilder>()) {
        auto shown = builder->textDialog(std::move(notice));
        co_await std::move(shown);
    }
}

// The three owners are created once and kept for the resolver's lifetime, so owner() hands out
// borrowed pointers that callers must not delete.
SecurityOtpOwnerResolver::SecurityOtpOwnerResolver(std::shared_ptr<IOtpOwnerResolver> next)
    : m_next(std::move(next)), m_enable(std::make_unique<EnableOtpOwner>()),
      m_disable(std::make_unique<SecurityPurposeOwner>(OtpDialogTypes::disableOtp)),
      m_changePassword(std::make_unique<SecurityPurposeOwner>(OtpDialogTypes::changePassword))
{}

IOtpCodeOwner* SecurityOtpOwnerResolver::owner(OtpDialogTypes type)
{
    // Enabling keeps its own state and resolves without a view model. The other security purposes
    // need SecurityViewModel; while it is not declared they fall through to the next resolver.
    if (type == OtpDialogTypes::enableOtp)
        return m_enable.get();
    if (type == OtpDialogTypes::disableOtp && ProviderList::instance().isDeclared<SecurityViewModel>())
        return m_disable.get();
    if (type == OtpDialogTypes::changePassword && ProviderList::instance().isDeclared<SecurityViewModel>())
        return m_changePassword.get();
    // For API keys the view model is itself the owner, so this pointer lives only as long as that
    // model.
    if (type == OtpDialogTypes::apiKey && ProviderList::instance().isDeclared<SecurityViewModel>())
        return ProviderList::instance().get<SecurityViewModel>();
    // Null when there is no further resolver, so callers have to check the result.
    return m_next ? m_next->owner(type) : nullptr;
}

} // namespace mirvex
