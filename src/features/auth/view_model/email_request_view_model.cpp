/*
 * Runs the flow shared by the screens that ask for an e-mail. submit() lets the subclass build its
 * request from the typed address, sends it under a fresh cancel token and moves to the success
 * route if no error came back. Leaving the screen or starting anew cancels that token, and the
 * late answer is then ignored.
 */
#include "features/auth/view_model/email_request_view_model.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "features/auth/service/i_auth_service.h"

#include <QPointer>

namespace mirvex {

EmailRequestViewModel::EmailRequestViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> EmailRequestViewModel::initViewModel()
{
    m_authService = DI::safeGetI<IAuthService>();
    resetRequest();
    co_return;
}

void EmailRequestViewModel::initView()
{
    setEmailInput(requestEmail());
    setViewState(ViewStates::Loaded);
}

void EmailRequestViewModel::disposeView()
{
    resetRequest();
    setEmailInput(QString());
    setCanSubmit(false);
    BaseViewModel::disposeView();
    // The screen went: a request still out no longer leads anywhere.
    customDispose();
}

void EmailRequestViewModel::setEmailInput(const QString& value)
{
    if (m_emailInput == value)
        return;
    m_emailInput = value;
    Q_EMIT emailInputChanged();
    setCanSubmit(!m_emailInput.isEmpty());
}

void EmailRequestViewModel::setCanSubmit(bool value)
{
    if (m_canSubmit == value)
        return;
    m_canSubmit = value;
    Q_EMIT canSubmitChanged();
}

void EmailRequestViewModel::cancelPending()
{
    // Beginning an operation replaces the one still out; finishing the new one at once leaves none
    // running.
    finishOperation(beginOperation());
}

QCoro::Task<std::optional<QString>> EmailRequestViewModel::submit()
{
    QPointer<EmailRequestViewModel> self(this);
    buildRequest(m_emailInput);
    const CancelTokenPtr token = beginOperation();
    // Falls back to the registry when initViewModel() has not stored a service.
    std::shared_ptr<IAuthService> service = m_authService ? m_authService : DI::safeGetI<IAuthService>();
    if (!service) {
        finishOperation(token);
        co_return QStringLiteral("Undetermined Error Message");
    }
    auto pending = send(service);
    const std::optional<QString> error = co_await std::move(pending);
    // The view model may be gone after the wait, so self is tested before any member is used. A
    // cancelled token belongs to a replaced request, which must neither navigate nor report an
    // error.
    if (!self || token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);
    if (error)
        co_return error;
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig{successRoute()});
    co_return std::nullopt;
}

void EmailRequestViewModel::startSubmit()
{
    runStartSubmit();
}

QCoro::Task<void> EmailRequestViewModel::runStartSubmit()
{
    QPointer<EmailRequestViewModel> self(this);
    auto pending = submit();
    const std::optional<QString> result = co_await std::move(pending);
    if (!self)
        co_return;
    // A replaced request also ends here with an empty variant, so that value alone does not prove
    // the mail was requested.
    Q_EMIT submitFinished(result ? QVariant(*result) : QVariant());
}

} // namespace mirvex
