/*
 * Connects the security page's buttons to the dialogs and view models. The public methods are
 * plain entry points for QML; work that has to wait runs in a coroutine that is started and not
 * awaited, so the click returns without its result. View models are looked up on each call and
 * come back null when they are not declared, in which case the action does nothing. Requests
 * answer with an optional error text, where empty means success.
 */
#include "features/security/view/security_page_actions.h"

#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/providers/provider_list.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include "features/security/view/security_dialogs.h"
#include "features/security/view_model/security_view_model.h"

#include <QPointer>

namespace mirvex {

namespace {

SecurityViewModel* securityModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<SecurityViewModel>() ? list.get<SecurityViewModel>() : nullptr;
}

HomeViewModel* homeModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
}

QCoro::Task<> showPasswordNotice()
{
    const auto builder = DI::safeGetI<IDialogBuilder>();
    if (!builder)
        co_return;
    TextDialogOptions notice;
    notice.text = QStringLiteral("account_security_change_password_dialog_EMAIL_CONFIRMATION");
    notice.buttonText = QStringLiteral("CLOSE_TEXT");
    auto shown = builder->textDialog(std::move(notice));
    co_await std::move(shown);
}

// Called after the PIN has been typed again, which may be long after the click, so it looks the
// view model up afresh instead of holding a pointer.
QCoro::Task<> resetPinAfterCheck()
{
    if (SecurityViewModel* vm = securityModel()) {
        auto reset = vm->resetPin();
        co_await std::move(reset);
    }
}

} // namespace

void SecurityPageActions::pageOpened()
{
    if (SecurityViewModel* vm = securityModel())
        vm->setFetchedApiKeys();
}

void SecurityPageActions::pageClosed()
{
    SecurityViewModel* vm = securityModel();
    if (!vm)
        return;
    const HomeViewModel* home = homeModel();
    // With either overlay showing, setDefault receives false and the tab is kept. Without a home
    // view model keepTab is false, so the tab is reset.
    const bool keepTab = home && (home->showLocalAuthDialog() || home->showInviteDialog());
    vm->setDefault(!keepTab);
}

void SecurityPageActions::selectTab(int index)
{
    SecurityViewModel* vm = securityModel();
    if (!vm)
        return;
    vm->setTabBar(index);
    if (index == 2)
        vm->getTokens();
}

void SecurityPageActions::toggleTwoFactor()
{
    const SecurityViewModel* vm = securityModel();
    if (!vm)
        return;
    // Switching on needs the whole set-up wizard. Switching off needs just a code, whose
    // submission SecurityPurposeOwner handles.
    if (!vm->otpEnabled()) {
        SecurityDialogs::enable2FA();
        return;
    }
    if (const auto builder = DI::safeGetI<IDialogBuilder>())
        builder->otpDialog(OtpDialogTypes::disableOtp);
}

void SecurityPageActions::changePassword()
{
    runChangePassword();
}

QCoro::Task<> SecurityPageActions::runChangePassword()
{
    SecurityViewModel* vm = securityModel();
    // All three password fields must be filled and the form valid; otherwise the press is ignored
    // without a message.
    if (!vm || vm->filledPasswordCount() != 3 || !vm->passwordFormValid())
        co_return;
    if (vm->otpEnabled()) {
        // The code dialog runs the change and, on success, empties the fields and shows the notice.
        if (const auto builder = DI::safeGetI<IDialogBuilder>()) {
            auto shown = builder->otpDialog(OtpDialogTypes::changePassword);
            co_await std::move(shown);
        }
        co_return;
    }
    // The page can close during the request. The guarded pointer turns null when the view model is
    // destroyed, so only it is used after the await.
    QPointer<SecurityViewModel> model(vm);
    auto pending = vm->changePassword();
    const std::optional<QString> error = co_await std::move(pending);
    // A failure is reported by the request's own error dialog.
    if (error || !model)
        co_return;
    model->setPasswordDefault();
    auto notice = showPasswordNotice();
    co_await std::move(notice);
}

void SecurityPageActions::setPin()
{
    runSetPin();
}

QCoro::Task<> SecurityPageActions::runSetPin()
{
    SecurityViewModel* vm = securityModel();
    if (!vm || !vm->pinValid())
        co_return;
    // A first PIN is saved directly. When one is stored, this press saves nothing: it asks for the
    // old PIN and hands over resetPinAfterCheck as the follow-up.
    if (!vm->hasStoredPin()) {
        auto saved = vm->savePin();
        co_await std::move(saved);
        co_return;
    }
    // The stored PIN is removed only after it has been typed again.
    if (HomeViewModel* home = homeModel())
        home->requestLocalAuth(true, QStringLiteral("Please provide your existing 4-digit PIN to reset it:"),
                               &resetPinAfterCheck);
}

void SecurityPageActions::generateKey()
{
    SecurityDialogs::generateApiKey();
}

void SecurityPageActions::revokeKey(const QVariant& id)
{
    SecurityDialogs::revokeApiKey(id.toLongLong());
}

void SecurityPageActions::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>())
        help->helpDialog();
}

void SecurityPageActions::saveKey(const QVariant& id)
{
    runSaveKey(id.toLongLong());
}

QCoro::Task<> SecurityPageActions::runSaveKey(qint64 id)
{
    SecurityViewModel* vm = securityModel();
    // A key without edits stops here, so no code is mailed for it.
    if (!vm || !vm->keyEdited(id))
        co_return;
    // The mail goes first because the dialog asks for its code; if sending fails, the dialog stays
    // closed. The id passed on tells the update which key to save.
    auto mailed = vm->sendEmailCode();
    const std::optional<QString> error = co_await std::move(mailed);
    if (error)
        co_return;
    auto codes = SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes::update, id);
    co_await std::move(codes);
}

} // namespace mirvex
