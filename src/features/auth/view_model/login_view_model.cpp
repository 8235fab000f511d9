/*
 * Runs the sign-in screen, from typed fields to the home route. The setters keep canLogin and the
 * one-time-code error in step with the text, and login() copies the fields into a request and
 * sends it under a cancel token. Success empties the request and opens home, while a demand for a
 * code opens the dialog, whose submitOtp() goes through login() again with the code filled in.
 * Leaving the page or disposing the view abandons a request still out, so code after a wait checks
 * first that its result still counts.
 */
#include "features/auth/view_model/login_view_model.h"

#include "core/managers/auth/auth_interceptor.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/providers/i_local_auth_availability.h"
#include "core/providers/theme_provider.h"
#include "features/auth/service/i_auth_service.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"

#include <QPointer>

namespace mirvex {

namespace {

const QString kInvalidOtp = QStringLiteral("Invalid OTP Code");
const QString kTooMany = QStringLiteral("You attempted to login too many times, please wait for a while to try again");

void hideHomeDialogs()
{
    if (auto* home = ProviderList::instance().get<HomeViewModel>()) {
        home->changeShowInviteDialog(false);
        home->changeShowLocalAuthDialog(false);
    }
}

void setRoot(const ScreenConfig& config)
{
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setInitialRoutePath(config);
}

} // namespace

LoginViewModel::LoginViewModel(std::shared_ptr<AccountStore> account, std::shared_ptr<CatalogueStore> catalogue,
                               QObject* parent)
    : BaseViewModel(parent), m_account(std::move(account)), m_catalogue(std::move(catalogue))
{}

QCoro::Task<> LoginViewModel::initViewModel()
{
    // May give null here; login() then looks the service up again when it needs it.
    m_authService = DI::safeGetI<IAuthService>();
    m_requestModel = LoginRequest{};
    co_return;
}

void LoginViewModel::initView()
{
    // The fields start from the last request (empty after a sign-in, the guest entry and a dispose).
    setEmail(m_requestModel.email.value_or(QString()));
    // The setters rerun controllerListener(), so canLogin follows the restored text without being
    // set here.
    setPassword(m_requestModel.password.value_or(QString()));
    setOtpCode(m_requestModel.otpCode.value_or(QString()));
    setViewState(ViewStates::Loaded);
}

void LoginViewModel::disposeView()
{
    m_requestModel = LoginRequest{};
    setCanLogin(false, false);
    clearCredentials();
    BaseViewModel::disposeView();
    // The screen went: a sign-in still out is abandoned.
    customDispose();
}

// The request is emptied along with the fields, because initView() would otherwise put its old
// values back on screen. Going through the setters tells the bound fields about the change.
void LoginViewModel::clearCredentials()
{
    m_requestModel = LoginRequest{};
    setEmail(QString());
    setPassword(QString());
    setOtpCode(QString());
}

void LoginViewModel::setEmail(const QString& value)
{
    if (m_email == value)
        return;
    m_email = value;
    Q_EMIT emailChanged();
    controllerListener();
}

void LoginViewModel::setPassword(const QString& value)
{
    if (m_password == value)
        return;
    m_password = value;
    Q_EMIT passwordChanged();
    controllerListener();
}

void LoginViewModel::setOtpCode(const QString& value)
{
    if (m_otpCode == value)
        return;
    m_otpCode = value;
    Q_EMIT otpCodeChanged();
    otpListener();
}

// Only emptiness is tested, not the form of the e-mail: "a" with "b" gives true, "a" with an empty
// password gives false.
void LoginViewModel::controllerListener()
{
    setCanLogin(!m_password.isEmpty() && !m_email.isEmpty());
}

// A new character in the code field takes the old error away. An empty code leaves it standing, so
// the message survives when login() empties a rejected code.
void LoginViewModel::otpListener()
{
    if (m_otpError && !m_otpCode.isEmpty()) {
        setOtpError(false);
        setErrorMessage(std::nullopt);
    }
    reloadState();
}

// With notify false the value changes without a signal. Callers that do so empty the fields next,
// and the listener then finds the value already false and emits nothing.
void LoginViewModel::setCanLogin(bool value, bool notify)
{
    if (m_canLogin == value)
        return;
    m_canLogin = value;
    if (notify)
        Q_EMIT canLoginChanged();
}

void LoginViewModel::setOtpError(bool value)
{
    if (m_otpError == value)
        return;
    m_otpError = value;
    Q_EMIT otpErrorChanged();
}

void LoginViewModel::setErrorMessage(std::optional<QString> value)
{
    if (m_errorMessage == value)
        return;
    m_errorMessage = std::move(value);
    Q_EMIT errorMessageChanged();
}

void LoginViewModel::setLoggedOut(bool value)
{
    if (m_loggedOut == value)
        return;
    m_loggedOut = value;
    Q_EMIT loggedOutChanged();
}

QCoro::Task<std::optional<QString>> LoginViewModel::login()
{
    // This object may be destroyed while the request is out. The pointer then turns null, and no
    // member may be touched after that wait.
    QPointer<LoginViewModel> self(this);
    m_account->setLoggedIn(true);
    hideHomeDialogs();
    // Copied because the field can change during the wait; the checks and the message below must
    // concern the code that was sent.
    const QString code = m_otpCode;
    m_requestModel = LoginRequest{m_email, m_password, QString::fromLatin1(AuthPlaceholders::loginCaptcha), code};

    // A later beginOperation(), such as the one in navigateOperation(), cancels this token, which
    // is how the code after the wait learns that the user has left.
    const CancelTokenPtr token = beginOperation();
    std::shared_ptr<IAuthService> service = m_authService ? m_authService : DI::safeGetI<IAuthService>();
    if (!service) {
        finishOperation(token);
        co_return QStringLiteral("Undetermined Error Message");
    }
    auto pending = service->login(m_requestModel, token);
    const ResponseModel<TokenResponse> response = co_await std::move(pending);
    // Must come before anything that uses a member, finishOperation() included.
    if (!self)
        co_return std::nullopt;
    // Left for the sign-up or recovery page: the request was aborted and nothing counts as signed in.
    if (token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);

    // Set on success too, where the empty value removes the message of an earlier attempt.
    const std::optional<QString> error = authErrorText(response);
    setErrorMessage(error);
    if (!error) {
        // Emptied before the route changes, so a later initView() does not bring the used
        // credentials back.
        m_requestModel = LoginRequest{};
        setCanLogin(false, false);
        setPassword(QString());
        setOtpCode(QString());
        setRoot(ScreenConfig::home());
        co_return std::nullopt;
    }

    // Both sides are lowered and matched as a part of the text, so "Error: invalid otp code." also
    // counts as an invalid code.
    const QString lower = error->toLower();
    const bool invalidCode = lower.contains(kInvalidOtp.toLower());
    const bool tooMany = lower.contains(kTooMany.toLower());
    // The same text means two things. With a code sent, that code was refused and the error stays
    // with the dialog; with none sent, "Invalid OTP Code" asks for one and the branch further down
    // opens the dialog. Too many attempts without a code fits neither and is returned as a plain
    // error.
    if ((invalidCode || tooMany) && !code.isEmpty()) {
        // The code appears on screen only; it goes into no log or report.
        if (invalidCode)
            setErrorMessage(*error + QStringLiteral(", OTP code: ") + code + QStringLiteral(" is invalid"));
        setOtpError(true);
        m_otpCode.clear();
        Q_EMIT otpCodeChanged();
        reloadState();
        co_return error;
    }
    if (invalidCode) {
        std::shared_ptr<IDialogBuilder> dialogs = DI::safeGetI<IDialogBuilder>();
        if (dialogs) {
            // Completes when the dialog does, while the code itself is sent by a separate login()
            // from submitOtp(). No member is used after this wait, so it needs no check of self.
            auto dialog = dialogs->otpDialog(OtpDialogTypes::login);
            co_await std::move(dialog);
        }
        co_return std::nullopt;
    }
    co_return error;
}

void LoginViewModel::startLogin()
{
    runStartLogin();
}

// Nobody awaits this task, so the result reaches the screen only through loginFinished, and not at
// all if the object has gone.
QCoro::Task<void> LoginViewModel::runStartLogin()
{
    QPointer<LoginViewModel> self(this);
    auto pending = login();
    const std::optional<QString> result = co_await std::move(pending);
    if (!self)
        co_return;
    Q_EMIT loginFinished(result ? QVariant(*result) : QVariant());
}

void LoginViewModel::submitOtp()
{
    runSubmitOtp();
}

// The result is dropped because a refused code already shows through otpError and errorMessage;
// loginFinished is not emitted on this path.
QCoro::Task<void> LoginViewModel::runSubmitOtp()
{
    auto pending = login();
    co_await std::move(pending);
}

void LoginViewModel::setOtpDefault()
{
    setOtpError(false);
    setErrorMessage(std::nullopt);
    setOtpCode(QString());
    reloadState();
}

void LoginViewModel::nonLoggedInView()
{
    m_account->setLoggedIn(false);
    hideHomeDialogs();
    m_requestModel = LoginRequest{};
    setCanLogin(false);
    clearCredentials();

    const QList<ConstantPair>& pairs = m_catalogue->pairs();
    // Points into the catalogue's own list, so that list must stay unchanged until the id is read
    // below.
    const ConstantPair* pinned = nullptr;
    if (!m_catalogue->pinnedMarkets().isEmpty()) {
        const QString code = m_catalogue->pinnedMarkets().constFirst();
        for (const ConstantPair& pair : pairs) {
            // Only the first pinned market is looked for, ignoring case: "btcusdt" finds
            // "BTCUSDT". Pairs without a code are passed over.
            if (pair.code && pair.code->compare(code, Qt::CaseInsensitive) == 0) {
                pinned = &pair;
                break;
            }
        }
    }
    const auto kit = ThemeProvider::kits();
    const bool proTrade = kit && kit->features.proTrade.value_or(false);
    // Read before setRoot(), so the check after it reflects the state from before the route
    // changed.
    const bool mounted = viewState() != ViewStates::Disposed;

    setRoot(ScreenConfig::home());
    if (!mounted)
        return;
    auto* home = ProviderList::instance().get<HomeViewModel>();
    if (!home)
        return;
    if (proTrade) {
        // The pinned pair's id comes first, then that of the first pair, then -1. With a pinned id
        // of 7 the result is 7; if the pinned pair has no id and the first pair has 3, it is 3.
        qint64 id = -1;
        if (pinned && pinned->id)
            id = *pinned->id;
        else if (!pairs.isEmpty() && pairs.constFirst().id)
            id = *pairs.constFirst().id;
        home->selectPair(static_cast<int>(id));
    } else {
        home->openQuickTrade();
    }
}

void LoginViewModel::navigateOperation(QString path)
{
    // Leaving for another page ends a sign-in still running.
    const CancelTokenPtr token = beginOperation();
    if (auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig{std::move(path)});
    // The token was taken only to cancel the earlier operation, so it is closed at once and
    // nothing stays marked as running.
    finishOperation(token);
}

void LoginViewModel::notHaveAccount()
{
    navigateOperation(QStringLiteral("/signup"));
}

void LoginViewModel::cantLogin()
{
    navigateOperation(QStringLiteral("/account-recovery"));
}

// An empty PIN counts as none, and a PIN without a stored token is not enough.
bool LoginViewModel::localAuthStored() const
{
    const auto pin = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
    return pin && !pin->isEmpty() && AuthInterceptor::storedToken().has_value();
}

bool LoginViewModel::localAuthAvailable() const
{
    const auto availability = DI::safeGetI<ILocalAuthAvailability>();
    return availability && availability->localAuthAvailable();
}

} // namespace mirvex
