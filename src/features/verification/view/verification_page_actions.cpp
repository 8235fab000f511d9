/*
 * Opens the verification page's dialogs without making the caller wait: the invokable methods
 * start the work and drop the returned task. The dialog services are looked up at each call, and
 * nothing opens when the lookup finds none.
 */
#include "features/verification/view/verification_page_actions.h"

#include "core/managers/dialog/i_dialog_builder.h"
#include "features/home/view/i_help_dialog.h"
#include "features/verification/view_model/verification_view_model.h"

#include <QPointer>

namespace mirvex {

namespace {

// The guarded pointer is taken by value, so the coroutine owns its copy.
QCoro::Task<> reloadUser(QPointer<VerificationViewModel> vm)
{
    if (vm)
        vm->reloadUser();
    co_return;
}

} // namespace

void VerificationPageActions::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>()) {
        auto showing = help->helpDialog();
        Q_UNUSED(showing);
    }
}

void VerificationPageActions::askIdentityQuestion(VerificationViewModel* viewModel)
{
    auto asking = runIdentityQuestion(viewModel);
    Q_UNUSED(asking);
}

QCoro::Task<> VerificationPageActions::runIdentityQuestion(VerificationViewModel* viewModel)
{
    const auto dialogs = DI::safeGetI<IDialogBuilder>();
    if (!dialogs)
        co_return;
    // The dialog may outlive the view model; the pointer is then null and the button reloads
    // nothing.
    QPointer<VerificationViewModel> vm(viewModel);
    TextDialogOptions options;
    options.title = QStringLiteral("Identity Verification");
    options.text =
        QStringLiteral("Did you complete the verification process? Your verification status will be updated.");
    options.translated = false;
    options.showClose = false;
    options.actionCallback = [vm] { return reloadUser(vm); };
    auto shown = dialogs->textDialog(std::move(options));
    co_await std::move(shown);
}

} // namespace mirvex
