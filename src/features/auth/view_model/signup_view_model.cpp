/*
 * Runs the registration screen, from typed fields to the e-mail-sent page. The button state,
 * canSignup, is computed from two stored flags, fieldsFilled and readAgree, and whichever changes
 * must also report a change of canSignup. signup() sends the fields and opens the next page,
 * unless the view went or another page was opened meanwhile.
 */
#include "features/auth/view_model/signup_view_model.h"

#include "core/helpers/url_launcher_helper.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "features/auth/service/i_auth_service.h"
#include "product/constants/link_keys.h"

#include <QPointer>

namespace mirvex {

SignupViewModel::SignupViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> SignupViewModel::initViewModel()
{
    m_authService = DI::safeGetI<IAuthService>();
    m_requestModel = SignupRequest{};
    co_return;
}

void SignupViewModel::initView()
{
    // The fields start from the last request: empty after a dispose.
    setEmail(m_requestModel.email.value_or(QString()));
    setPassword(m_requestModel.password.value_or(QString()));
    // The request holds the password once, so both fields are filled from it.
    setConfirmPassword(m_requestModel.password.value_or(QString()));
    setReferralCode(m_requestModel.referral.value_or(QString()));
    setViewState(ViewStates::Loaded);
}

void SignupViewModel::disposeView()
{
    m_requestModel = SignupRequest{};
    setEmail(QString());
    setPassword(QString());
    setConfirmPassword(QString());
    setReferralCode(QString());
    setFieldsFilled(false);
    BaseViewModel::disposeView();
    // The screen went: a registration still out opens no page when it ends.
    customDispose();
}

void SignupViewModel::setEmail(const QString& value)
{
    if (m_email == value)
        return;
    m_email = value;
    Q_EMIT emailChanged();
    controllerListener();
}

void SignupViewModel::setPassword(const QString& value)
{
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT passwordChanged();
    controllerListener();
}

void SignupViewModel::setConfirmPassword(const QString& value)
{
    if (m_confirmPassword == value)
        return;
    m_confirmPassword = value;
    Q_EMIT confirmPasswordChanged();
    controllerListener();
}

// The code is optional, so a change does not touch fieldsFilled.
void SignupViewModel::setReferralCode(const QString& value)
{
    if (m_referralCode == value)
        return;
    m_referralCode = value;
    Q_EMIT referralCodeChanged();
}

void SignupViewModel::controllerListener()
{
    setFieldsFilled(!m_password.isEmpty() && !m_email.isEmpty() && !m_confirmPassword.isEmpty());
}

void SignupViewModel::setFieldsFilled(bool value)
{
    if (m_fieldsFilled == value)
        return;
    // Must be read before the flag changes, since canSignup() is computed on the spot. With the
    // terms unticked, filling the fields leaves it false on both sides, and only
    // fieldsFilledChanged goes out.
    const bool couldSignup = canSignup();
    m_fieldsFilled = value;
    Q_EMIT fieldsFilledChanged();
    if (couldSignup != canSignup())
        Q_EMIT canSignupChanged();
}

// The other half of canSignup, with the same before-and-after comparison. The result is true even
// when nothing changed.
bool SignupViewModel::readAgreeChange(bool value)
{
    if (m_readAgree != value) {
        const bool couldSignup = canSignup();
        m_readAgree = value;
        Q_EMIT readAgreeChanged();
        if (couldSignup != canSignup())
            Q_EMIT canSignupChanged();
    }
    return true;
}

QCoro::Task<std::optional<QString>> SignupViewModel::signup()
{
    // Turns null if this object is destroyed during the wait below.
    QPointer<SignupViewModel> self(this);
    const QString word = QString::fromLatin1(AuthPlaceholders::signupWord);
    // The placeholder word goes into the three request fields this screen has no input for.
    m_requestModel = SignupRequest{m_email, m_password, word, word, m_referralCode, word};

    const CancelTokenPtr token = beginOperation();
    std::shared_ptr<IAuthService> service = m_authService ? m_authService : DI::safeGetI<IAuthService>();
    if (!service) {
        finishOperation(token);
        co_return QStringLiteral("Undetermined Error Message");
    }
    // Unlike the sign-in, this call is not given the token. Cancelling therefore does not stop the
    // request; it only makes the code below ignore the answer.
    auto pending = service->signup(m_requestModel);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    // Checked before the token, because finishOperation() further down needs a living object.
    if (!self)
        co_return std::nullopt;
    // Left for another page: an answer that comes after that shows nothing.
    if (token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);

    const std::optional<QString> error = authErrorText(response);
    // The error is only returned, not kept in a member; runStartSignup() passes it on to the
    // screen.
    if (error)
        co_return error;
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig{QStringLiteral("/email-sent")});
    co_return std::nullopt;
}

void SignupViewModel::startSignup()
{
    runStartSignup();
}

// Nobody awaits this task, so signupFinished is the screen's only word of the result. An abandoned
// registration on a living object still emits it, with an empty variant.
QCoro::Task<void> SignupViewModel::runStartSignup()
{
    QPointer<SignupViewModel> self(this);
    auto pending = signup();
    const std::optional<QString> result = co_await std::move(pending);
    if (!self)
        co_return;
    Q_EMIT signupFinished(result ? QVariant(*result) : QVariant());
}

void SignupViewModel::cancelOperation()
{
    // Beginning an operation cancels the one before it, and finishing the new one at once leaves
    // none running.
    finishOperation(beginOperation());
}

void SignupViewModel::openLink(const QString& name)
{
    // Names are matched exactly, case included; any other name opens nothing.
    if (name == QLatin1String("terms"))
        UrlLauncherHelper::launch(LinkKeys::termsAndConditions());
    else if (name == QLatin1String("privacy"))
        UrlLauncherHelper::launch(LinkKeys::privacyPolicy());
}

// The running registration is cancelled before the route changes, so its late answer cannot
// replace the page opened here with "/email-sent".
void SignupViewModel::navigateOperation(QString path)
{
    // Leaving for another page ends a registration still running.
    const CancelTokenPtr token = beginOperation();
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig{std::move(path)});
    finishOperation(token);
}

void SignupViewModel::requestEmail()
{
    navigateOperation(QStringLiteral("/request-email"));
}

void SignupViewModel::haveAccount()
{
    navigateOperation(QStringLiteral("/login"));
}

} // namespace mirvex
