/*
 * Runs the security dialogs as coroutines: each flow opens a QML dialog, awaits its closing and
 * picks the next step from what came back. The two-factor steps form a chain from enable2FA over
 * setup2FA and input2FAKey to enableOtp; true leads forward, false leads back from the later
 * steps, and an empty result ends the wizard. The API key and account deletion flows first mail a
 * code as the dialog's confirm work, then pass to apiKeySecurityCodes, which sends the actual
 * request. Confirm work reports through a shared object, since the dialog's result does not carry
 * its error.
 */
#include "features/security/view/security_dialogs.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_view_model.h"
#include "features/history/view_model/history_view_model.h"
#include "features/security/view_model/security_view_model.h"
#include "features/security/view_model/two_fa_view_model.h"

#include <memory>
#include <optional>

namespace mirvex {

namespace {

std::shared_ptr<DialogBuilder> dialogBuilder()
{
    // The cast gives null when the registered builder is another class, so each flow checks the
    // result before it opens anything.
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

TwoFAViewModel* twoFa()
{
    return ProviderList::instance().get<TwoFAViewModel>();
}

bool isTrue(const std::optional<QVariant>& result)
{
    // An empty result counts as not true. Steps that must tell "back" (false) from a plain
    // dismissal (empty) test the optional themselves.
    return result && result->toBool();
}

// The PROCEED work: a new secret; the error, when there is one, stays for the step to read.
QCoro::Task<> requestSecret(std::shared_ptr<std::optional<QString>> error)
{
    auto pending = twoFa()->requestOTP();
    *error = co_await std::move(pending);
}

SecurityViewModel* security()
{
    return ProviderList::instance().get<SecurityViewModel>();
}

// What a confirm work left for its flow: whether it ran, and the error text.
struct WorkOutcome
{
    // Set as soon as the work starts. Without it a dialog dismissed unconfirmed would look like a
    // success, as both leave the error empty.
    bool ran = false;
    std::optional<QString> error;
};

QCoro::Task<> sendEmailCodeWork(std::shared_ptr<WorkOutcome> outcome)
{
    outcome->ran = true;
    auto pending = security()->sendEmailCode();
    outcome->error = co_await std::move(pending);
}

QCoro::Task<> securityRequestWork(ApiKeySecurityTypes type, std::optional<qint64> id,
                                  std::shared_ptr<WorkOutcome> outcome)
{
    outcome->ran = true;
    SecurityViewModel* vm = security();
    // Picks and starts one request, so that the single await below handles the error of each type.
    // The lambda is no coroutine and is called on the spot, so its reference captures are not used
    // after it returns. Deletion leaves the switch by break and is served by the last return.
    QCoro::Task<std::optional<QString>> pending = [&] {
        switch (type) {
        case ApiKeySecurityTypes::create:
            return vm->createToken();
        case ApiKeySecurityTypes::update:
            return vm->updateToken(id.value_or(-1));
        case ApiKeySecurityTypes::revoke:
            return vm->revokeToken(id.value_or(-1));
        case ApiKeySecurityTypes::deleteAccount:
            break;
        }
        return vm->deleteAccount(vm->emailCode());
    }();
    outcome->error = co_await std::move(pending);
}

QCoro::Task<> revokeSessionWork(qint64 id)
{
    // The session lists belong to the history view model: the revoke removes its row there.
    if (HistoryViewModel* history = ProviderList::instance().get<HistoryViewModel>()) {
        auto pending = history->revokeSession(id);
        co_await std::move(pending);
    }
}

QCoro::Task<> showFailure(QString error)
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return;
    TextDialogOptions options;
    options.title = QString();
    options.text = error + QStringLiteral("\n\nPlease try again or contact support if the issue persists.");
    // The text is a finished sentence and not a key like the notices of the security page, so the
    // flag is set to false for it.
    options.translated = false;
    auto shown = builder->textDialog(std::move(options));
    co_await std::move(shown);
}

} // namespace

QUrl SecurityDialogs::kindUrl(const QString& fileName)
{
    // Covers this feature's own dialogs only; the one-time-code dialog is found through
    // DialogBuilder::kindUrl instead.
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Security/view/dialogs/") + fileName);
}

QCoro::Task<bool> SecurityDialogs::enable2FA()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    // Owned by both this flow and the confirm work, so the slot stays valid for whichever of them
    // ends last.
    auto error = std::make_shared<std::optional<QString>>();
    DialogRouteOptions options;
    options.confirmWork = [error] { return requestSecret(error); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("Enable2FADialog.qml")), {}, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // True says that PROCEED ran, not that the request succeeded; the next step also needs the
    // error slot to be empty. The caller gets true even when the request failed.
    const bool proceeded = isTrue(result);
    // A failed request ends the wizard; the request layer has shown its error.
    if (proceeded && !*error)
        setup2FA();
    co_return proceeded;
}

QCoro::Task<bool> SecurityDialogs::setup2FA()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("Setup2FADialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(shown);
    // False reopens the previous step, true opens the next, and an empty result does neither.
    // QCoro tasks start at once and keep running when the task object is dropped, so this step
    // completes while the other dialog is open, and going back and forth does not pile up waiting
    // steps.
    if (result && !result->toBool())
        enable2FA();
    else if (isTrue(result))
        input2FAKey();
    co_return isTrue(result);
}

QCoro::Task<bool> SecurityDialogs::input2FAKey()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    // Must run before the dialog is opened; closeKeyDialog is its counterpart after closing,
    // whatever the result was.
    twoFa()->initKeyDialog();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("Input2FAKeyDialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(shown);
    // The provider may have been dropped while the dialog was open, so it is asked for again
    // instead of being kept across the await.
    if (ProviderList::instance().isDeclared<TwoFAViewModel>())
        twoFa()->closeKeyDialog();
    if (result && !result->toBool())
        setup2FA();
    else if (isTrue(result))
        enableOtp();
    co_return isTrue(result);
}

QCoro::Task<void> SecurityDialogs::enableOtp()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return;
    DialogRouteOptions options;
    options.barrierDismissible = false;
    auto shown =
        builder->platformSpecific(DialogBuilder::kindUrl(QStringLiteral("OtpDialog.qml")),
                                  {{QStringLiteral("purpose"), static_cast<int>(OtpDialogTypes::enableOtp)}}, options);
    // True comes from EnableOtpOwner, which closes the dialog after the service has accepted the
    // code. The owner outlives the dialog, so its code and error are reset here for the next
    // opening.
    const std::optional<QVariant> result = co_await std::move(shown);
    if (const auto resolver = DI::safeGetI<IOtpOwnerResolver>()) {
        if (IOtpCodeOwner* owner = resolver->owner(OtpDialogTypes::enableOtp))
            owner->setOtpDefault();
    }
    // Going back returns before the disposal below, so the key field is still there for the
    // previous step. After a success EnableOtpOwner has already called disposeKeys, which is why
    // the disposal asks hasKeyField first.
    if (result && !result->toBool()) {
        input2FAKey();
        co_return;
    }
    // Switched on, or closed by its close mark: the key field goes either way.
    if (ProviderList::instance().isDeclared<TwoFAViewModel>() && twoFa()->hasKeyField())
        twoFa()->disposeKeys();
}

QCoro::Task<bool> SecurityDialogs::generateApiKey()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto outcome = std::make_shared<WorkOutcome>();
    DialogRouteOptions options;
    options.confirmWork = [outcome] { return sendEmailCodeWork(outcome); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("GenerateApiKeyDialog.qml")), {}, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // Leaving without generating resets the typed name. Otherwise it has to stay in the view
    // model, because createToken is later called without a name argument.
    if (!isTrue(result)) {
        if (SecurityViewModel* model = security())
            model->setApiNameDefault();
        co_return false;
    }
    // A failed mail stops the flow here, yet the result is still true, since it only reports that
    // generate was pressed.
    if (outcome->ran && !outcome->error)
        apiKeySecurityCodes(ApiKeySecurityTypes::create);
    co_return true;
}

QCoro::Task<bool> SecurityDialogs::revokeApiKey(qint64 id)
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto outcome = std::make_shared<WorkOutcome>();
    DialogRouteOptions options;
    options.confirmWork = [outcome] { return sendEmailCodeWork(outcome); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("RevokeApiKeyDialog.qml")), {}, options);
    // The dialog's own result is ignored: the outcome tells whether the confirm work ran and
    // whether the mail went out.
    co_await std::move(shown);
    if (outcome->ran && !outcome->error)
        apiKeySecurityCodes(ApiKeySecurityTypes::revoke, id);
    co_return false;
}

QCoro::Task<bool> SecurityDialogs::apiKeySecurityCodes(ApiKeySecurityTypes type, std::optional<qint64> id)
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto outcome = std::make_shared<WorkOutcome>();
    DialogRouteOptions options;
    // The work runs later, from the dialog, so type and id are captured as copies and the outcome
    // is shared.
    options.confirmWork = [type, id, outcome] { return securityRequestWork(type, id, outcome); };
    options.busyConfirm = false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("ApiKeySecurityCodesDialog.qml")), {}, options);
    co_await std::move(shown);
    // The security page may have gone while the dialog was open.
    SecurityViewModel* model = security();
    if (!model)
        co_return false;
    // Done before the outcome is examined, so dismissal, failure and success all reset the entered
    // codes.
    model->setSecurityCodesDefault();
    if (!outcome->ran)
        co_return false;
    if (outcome->error) {
        // Not awaited: the caller gets its false while the failure text is still showing.
        showFailure(*outcome->error);
        co_return false;
    }
    // Only a creation, which comes without an id, has a new secret to show. This step is awaited,
    // so true is returned after the copy dialog has closed.
    if (!id && type == ApiKeySecurityTypes::create) {
        auto copy = copyKeys();
        co_await std::move(copy);
    }
    co_return true;
}

QCoro::Task<bool> SecurityDialogs::copyKeys()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("CopyKeysDialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(shown);
    // The dialog said the secret cannot be shown again: from now on its row shows the masked form.
    if (SecurityViewModel* model = security())
        model->forgetLastSecret();
    co_return isTrue(result);
}

QCoro::Task<bool> SecurityDialogs::revokeSession(qint64 id)
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    DialogRouteOptions options;
    options.confirmWork = [id] { return revokeSessionWork(id); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("RevokeSessionDialog.qml")), {}, options);
    co_await std::move(shown);
    co_return false;
}

QCoro::Task<bool> SecurityDialogs::confirmAccountDelete()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    // Switched off before the dialog opens, so an active flag left by an earlier dialog does not
    // carry over into this gate.
    DialogViewModel::create(nullptr, nullptr)->setIsActive(false, false);
    auto outcome = std::make_shared<WorkOutcome>();
    DialogRouteOptions options;
    options.confirmWork = [outcome] { return sendEmailCodeWork(outcome); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("ConfirmAccountDeleteDialog.qml")), {}, options);
    co_await std::move(shown);
    // Confirming here only mails the code; the deletion request is sent by the confirm work of the
    // codes dialog.
    if (outcome->ran && !outcome->error)
        apiKeySecurityCodes(ApiKeySecurityTypes::deleteAccount);
    co_return false;
}

} // namespace mirvex
