/*
 * Holds the verification page's state and runs its requests: the SMS code, the phone check, the
 * bank account and the identity page. The page starts them through the action methods, which
 * refuse a second start while one runs and drop the returned task. Each request takes an account
 * ticket before it is sent, and an answer that arrives after the account changed is dropped.
 * Bindings share the one changed signal, so related fields are set first and announced together.
 * User records come in through updateData() and changed ones go out through the updateUser
 * dependency.
 */
#include "features/verification/view_model/verification_view_model.h"

#include "core/base/base_model.h"
#include "core/helpers/url_launcher_helper.h"
#include "core/managers/di/di.h"
#include "core/managers/network/failure_text.h"
#include "core/managers/network/http_exception.h"
#include "features/home/constants/home_constants.h"
#include "features/home/store/account_ticket.h"
#include "features/verification/service/i_verification_service.h"
#include "features/wallet/model/wallet_helpers.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVariantMap>

namespace mirvex {

namespace {

Q_LOGGING_CATEGORY(lcVerification, "mirvex.verification")

PhoneCountry fixedCountry(const char* iso, const char* dial, const char* name)
{
    // The country table wins; the literals serve only when it has no row for the code.
    if (std::optional<PhoneCountry> row = phoneCountryRow(QString::fromLatin1(iso)))
        return *row;
    PhoneCountry c;
    c.isoCode = QString::fromLatin1(iso);
    c.dialCode = QString::fromLatin1(dial);
    c.name = QString::fromLatin1(name);
    return c;
}

// Both "65" and "+65" give "+65", so the sign is never doubled.
QString withPlus(const QString& dial)
{
    return dial.startsWith(QLatin1Char('+')) ? dial : QLatin1Char('+') + dial;
}

} // namespace

VerificationViewModel::VerificationViewModel(std::optional<GetUserResponse> user, Dependencies dependencies,
                                             QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies)), m_user(std::move(user)), m_country(defaultCountry())
{
    // An empty launch function is replaced here, which lets startIdentityCheck() call it without a
    // test.
    if (!m_deps.launch)
        m_deps.launch = [](const QString& url) {
            return UrlLauncherHelper::launch(url, UrlLauncherHelper::LaunchMode::externalApplication);
        };
}

QCoro::Task<> VerificationViewModel::initViewModel()
{
    m_service = m_deps.service ? m_deps.service : DI::safeGetI<IVerificationService>();
    co_return;
}

std::shared_ptr<IVerificationService> VerificationViewModel::service() const
{
    // Until initViewModel() has run, m_service is empty; the lookup then follows the same order,
    // the injected service before the registry's.
    return m_service ? m_service : (m_deps.service ? m_deps.service : DI::safeGetI<IVerificationService>());
}

PhoneCountry VerificationViewModel::defaultCountry()
{
    if (HomeConstants::isLumenfold())
        return fixedCountry("DO", "1", "Dominican Republic");
    if (HomeConstants::isOrun())
        return fixedCountry("IR", "98", "Iran");
    return fixedCountry("SG", "65", "Singapore");
}

QString VerificationViewModel::displayNameOf(const PhoneCountry& country)
{
    // With the fallback values of the default country this gives "Singapore (SG) [+65]".
    return country.name + QStringLiteral(" (") + country.isoCode + QStringLiteral(") [") + withPlus(country.dialCode) +
           QLatin1Char(']');
}

bool VerificationViewModel::isOrun()
{
    return HomeConstants::isOrun();
}

bool VerificationViewModel::signedIn() const
{
    // Without a signedIn dependency the user counts as signed in.
    return m_deps.signedIn ? m_deps.signedIn() : true;
}

QVariantList VerificationViewModel::steps() const
{
    QVariantList out;
    for (VerificationType t : VerificationTypeHelpers::shownSteps())
        out.append(static_cast<int>(t));
    return out;
}

QString VerificationViewModel::email() const
{
    return m_user ? m_user->email.value_or(QString()) : QString();
}

QString VerificationViewModel::userPhone() const
{
    return m_user ? m_user->phoneNumber.value_or(QString()) : QString();
}

QString VerificationViewModel::phoneCountryName() const
{
    return extractCountryName(userPhone());
}

QVariantList VerificationViewModel::bankAccounts() const
{
    QVariantList out;
    if (!m_user)
        return out;
    for (const BankAccount& a : m_user->bankAccount) {
        QVariantMap row;
        row[QStringLiteral("statusIcon")] = [&] {
            // An account whose status is Nothing gets an empty icon key instead of asking for one.
            const VerifiedStatus s = verifiedStatusOf(a.status);
            return s == VerifiedStatus::Nothing ? QString() : VerificationTypeHelpers::statusIconKey(s);
        }();
        row[QStringLiteral("status")] = static_cast<int>(verifiedStatusOf(a.status));
        row[QStringLiteral("note")] = a.note.value_or(QString());
        row[QStringLiteral("bankName")] = a.bankName.value_or(QString());
        row[QStringLiteral("accountName")] = a.accountName.value_or(QString());
        row[QStringLiteral("accountNumber")] = a.accountNumber.value_or(QString());
        row[QStringLiteral("cardNumber")] = a.cardNumber.value_or(QString());
        row[QStringLiteral("shabaNumber")] = a.shabaNumber.value_or(QString());
        // The card's bank is worked out from the card number, apart from the bankName stored in
        // the record.
        row[QStringLiteral("cardBank")] =
            WalletHelpers::getCardBankInfo(a.cardNumber.value_or(QString())).value(QStringLiteral("english"));
        out.append(row);
    }
    return out;
}

// The examples leave out the dialling code. Countries other than the three defaults have none and
// give an empty text.
QString VerificationViewModel::countryExample() const
{
    if (m_country.isoCode == QLatin1String("DO"))
        return QStringLiteral("8092345678");
    if (m_country.isoCode == QLatin1String("IR"))
        return QStringLiteral("9123456789");
    if (m_country.isoCode == QLatin1String("SG"))
        return QStringLiteral("81234567");
    return {};
}

QString VerificationViewModel::completePhone() const
{
    // A typed number brings its own dialling code, which wins over the picked country's. Before
    // anything is typed, SG with dial code 65 gives "+65 " with nothing after the space.
    const QString dial = m_phoneNumber ? m_phoneNumber->countryCode : withPlus(m_country.dialCode);
    const QString number = m_phoneNumber ? m_phoneNumber->number : QString();
    return dial + QLatin1Char(' ') + number;
}

int VerificationViewModel::statusOf(int step) const
{
    // The step is cast unchecked, here and in the other per-step methods, so callers must pass a
    // VerificationType value.
    return static_cast<int>(VerificationTypeHelpers::getVerifiedStatus(static_cast<VerificationType>(step), m_user));
}

QString VerificationViewModel::statusIconOf(int step) const
{
    return VerificationTypeHelpers::statusIconKey(
        VerificationTypeHelpers::getVerifiedStatus(static_cast<VerificationType>(step), m_user));
}

QString VerificationViewModel::actionTextOf(int step) const
{
    return VerificationTypeHelpers::actionTextKey(static_cast<VerificationType>(step), m_user);
}

bool VerificationViewModel::showsVerifyButton(int step) const
{
    return VerificationTypeHelpers::showsVerifyButton(static_cast<VerificationType>(step), m_user);
}

bool VerificationViewModel::identityAccepted() const
{
    return VerificationTypeHelpers::identityAccepted(m_user);
}

QVariantList VerificationViewModel::statuses() const
{
    QVariantList out;
    // The position in the list is the step's value, so bindings can index by step. This holds as
    // long as bank is the highest VerificationType; a type placed after it would be absent from
    // the four per-step lists and refused by updateOptionIndex().
    for (int step = 0; step <= static_cast<int>(VerificationType::bank); ++step)
        out.append(statusOf(step));
    return out;
}

QStringList VerificationViewModel::statusIcons() const
{
    QStringList out;
    for (int step = 0; step <= static_cast<int>(VerificationType::bank); ++step)
        out.append(statusIconOf(step));
    return out;
}

QStringList VerificationViewModel::actionTexts() const
{
    QStringList out;
    for (int step = 0; step <= static_cast<int>(VerificationType::bank); ++step)
        out.append(actionTextOf(step));
    return out;
}

QVariantList VerificationViewModel::verifyButtonShown() const
{
    QVariantList out;
    for (int step = 0; step <= static_cast<int>(VerificationType::bank); ++step)
        out.append(showsVerifyButton(step));
    return out;
}

void VerificationViewModel::updateData(std::optional<GetUserResponse> user)
{
    // Feeding in an equal record again causes no signal. A different one replaces only the record;
    // the typed form values stay.
    if (user == m_user)
        return;
    m_user = std::move(user);
    notify();
}

void VerificationViewModel::updateOptionIndex(int index, bool notifyListeners)
{
    // Keeps m_optionIndex between 0 and bank; anything outside is ignored, not clamped.
    if (index == m_optionIndex || index < 0 || index > static_cast<int>(VerificationType::bank))
        return;
    m_optionIndex = index;
    if (notifyListeners)
        notify();
}

void VerificationViewModel::updateScreenType(VerificationScreenType type, bool notifyListeners)
{
    if (type == m_screenType)
        return;
    m_screenType = type;
    // Leaving the phone form, or moving between the other views, empties it. The fields are reset
    // before the signal, so bindings don't see the new view with the old phone state.
    if (type != VerificationScreenType::phone)
        setPhoneDefault();
    if (notifyListeners)
        notify();
}

// Emits nothing, so the caller decides when to notify. The SMS code is not among the fields reset
// here.
void VerificationViewModel::setPhoneDefault()
{
    m_country = defaultCountry();
    m_isSMSLoading = false;
    m_phoneNumber.reset();
    m_errorText.reset();
    m_isActiveTimer = false;
}

void VerificationViewModel::setDefault()
{
    m_screenType = VerificationScreenType::general;
    m_optionIndex = 0;
    setPhoneDefault();
}

// A request whose ticket no longer holds returns without clearing its busy flag. The flags are
// therefore cleared here, or the action methods would go on refusing to start; setDefault() covers
// the SMS flag.
void VerificationViewModel::resetAccount()
{
    setDefault();
    m_user.reset();
    m_matiMeta.reset();
    m_smsCode.reset();
    m_accountType.reset();
    m_bankName.reset();
    m_accountName.reset();
    m_accountNumber.reset();
    m_canSubmitBank = false;
    m_phoneSubmitting = false;
    m_bankSubmitting = false;
    m_identityLoading = false;
    notify();
}

bool VerificationViewModel::setCountry(const PhoneCountry& country)
{
    // Compared by country code, not dialling code, because several countries share one, as with 1.
    if (country.isoCode == m_country.isoCode)
        return false;
    m_country = country;
    notify();
    return true;
}

bool VerificationViewModel::setCountryCode(const QString& isoCode)
{
    const std::optional<PhoneCountry> row = phoneCountryRow(isoCode);
    // An unknown code leaves the current country and returns false.
    return row && setCountry(*row);
}

void VerificationViewModel::onPhoneChange(const PhoneNumber& number)
{
    // Stores the number without a signal; bindings such as completePhone read it at the next
    // changed.
    m_phoneNumber = number;
}

void VerificationViewModel::setIsSMSLoading(bool value)
{
    if (value == m_isSMSLoading)
        return;
    m_isSMSLoading = value;
    notify();
}

void VerificationViewModel::setIsActiveTimer()
{
    // The countdown calls this at its end. The flag may already be down, after an accepted code
    // for instance, and then nothing is announced.
    if (!m_isActiveTimer)
        return;
    m_isActiveTimer = false;
    notify();
}

void VerificationViewModel::setCanSubmitBank(bool value, bool notifyListeners)
{
    if (value == m_canSubmitBank)
        return;
    m_canSubmitBank = value;
    if (notifyListeners)
        notify();
}

QCoro::Task<> VerificationViewModel::sendSMS()
{
    // The view model can be destroyed while the request is out, so this pointer is tested before
    // any member is touched after the wait.
    QPointer<VerificationViewModel> self(this);
    m_isActiveTimer = false;
    m_errorText.reset();
    // This call's signal also announces the countdown flag and error cleared just above.
    setIsSMSLoading(true);
    const std::shared_ptr<IVerificationService> svc = service();
    if (!svc) {
        m_errorText = QStringLiteral("custom_error");
        setIsSMSLoading(false);
        co_return;
    }
    // Taken before the request goes out, so it stands for the account that asked.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = svc->requestSMSCode(completePhone());
    const ResponseModel<AnyModel> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return;
    if (answer.error() || !answer.data())
        m_errorText = QStringLiteral("custom_error");
    else
        m_isActiveTimer = true;
    // Leaving the phone form during the wait already lowered the loading flag, and
    // setIsSMSLoading(false) would then return silently. Notifying here announces the result in
    // that case; otherwise the call below does it, so there is one signal either way.
    if (!m_isSMSLoading)
        notify();
    setIsSMSLoading(false);
}

QCoro::Task<> VerificationViewModel::submitPhone()
{
    QPointer<VerificationViewModel> self(this);
    const std::shared_ptr<IVerificationService> svc = service();
    if (!svc)
        co_return;
    // Built before the wait, because the form can change meanwhile; the same value goes into the
    // request and then into the record. Country code "+65" and number "81234567" give
    // "+6581234567".
    std::optional<QString> phone;
    if (m_phoneNumber)
        phone = m_phoneNumber->countryCode + m_phoneNumber->number;
    m_phoneSubmitting = true;
    notify();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = svc->verifySMSCode(VerifySMSCodeRequest{phone, m_smsCode});
    const ResponseModel<AnyModel> answer = co_await std::move(pending);
    // The phone number belongs to the account that sent the code; nobody else's record takes it.
    if (!self || !ticket.holds())
        co_return;
    m_phoneSubmitting = false;
    if (answer.error()) {
        m_errorText = failureText(answer.error());
    } else if (!answer.data()) {
        // An answer with neither error nor data keeps the form open and only removes the earlier
        // error.
        m_errorText.reset();
    } else {
        m_isActiveTimer = false;
        m_screenType = VerificationScreenType::general;
        // The changed copy goes out through updateUser; m_user itself is not written here, unlike
        // in submitBank().
        GetUserResponse user = m_user.value_or(GetUserResponse{});
        GetUserResponse::Changes changes;
        changes.phoneNumber = phone;
        if (m_deps.updateUser)
            m_deps.updateUser(user.copyWith(changes));
    }
    notify();
}

// None is returned on success, but also when there is no service, no data in the answer or a
// changed account, so callers can't read it as proof of success.
QCoro::Task<std::optional<QString>> VerificationViewModel::submitBank()
{
    QPointer<VerificationViewModel> self(this);
    const std::shared_ptr<IVerificationService> svc = service();
    if (!svc)
        co_return std::nullopt;
    VerifyBankRequest request;
    // The Orun edition reuses two fields: the account name holds the card number and the account
    // number holds the shaba digits. An entry of "12" is sent as "IR-12", and the bank name is
    // derived from the card number.
    if (isOrun()) {
        request.cardNumber = m_accountName;
        request.shabaNumber = QStringLiteral("IR-") + m_accountNumber.value_or(QString());
        request.bankName =
            m_accountName ? WalletHelpers::getCardBankInfo(*m_accountName).value(QStringLiteral("english")) : QString();
    } else {
        request.note = m_accountType;
        request.bankName = m_bankName;
        request.accountName = m_accountName;
        request.accountNumber = m_accountNumber;
    }
    m_bankSubmitting = true;
    notify();
    const AccountTicket ticket = AccountTicket::current();
    auto pending = svc->verifyBank(std::move(request));
    const ResponseModel<AnyModel> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return std::nullopt;
    m_bankSubmitting = false;
    // On failure the record and the view stay as they are, so the typed values can be sent again.
    if (answer.error()) {
        notify();
        co_return failureText(answer.error());
    }
    if (!answer.data()) {
        notify();
        co_return std::nullopt;
    }
    QList<BankAccount> accounts;
    // The const reference keeps the object returned by value_or alive, so the iterator stays valid
    // through the loop.
    const json::object& data = answer.data()->data.value_or(json::object{});
    // Entries that are not objects are skipped, and without an array under "list" no account is
    // collected.
    if (const auto it = data.find("list"); it != data.end() && it->value().is_array()) {
        for (const json::value& v : it->value().as_array())
            if (v.is_object())
                accounts.append(BankAccount::fromJson(v.as_object()));
    }
    GetUserResponse::Changes changes;
    changes.bankAccounts = accounts;
    GetUserResponse user = m_user.value_or(GetUserResponse{}).copyWith(changes);
    m_user = user;
    if (m_deps.updateUser)
        m_deps.updateUser(std::move(user));
    // Told not to notify, because it would stay silent if the general view were already set; the
    // explicit notify() announces the record, the view and the busy flag in one signal.
    updateScreenType(VerificationScreenType::general, false);
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> VerificationViewModel::verifyIdentityURL()
{
    // The Lumenfold edition builds its address from the service's metadata; the other editions get
    // a finished one from the service.
    if (HomeConstants::isLumenfold()) {
        auto pending = getMatiMeta();
        co_return co_await std::move(pending);
    }
    const std::shared_ptr<IVerificationService> svc = service();
    if (!svc)
        co_return std::nullopt;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = svc->kycToken();
    const ResponseModel<KYCResponse> answer = co_await std::move(pending);
    // No guarded pointer is needed here: after the wait only the ticket and the answer are read,
    // and both live in the coroutine.
    if (answer.error() || !answer.data() || !ticket.holds())
        co_return std::nullopt;
    co_return answer.data()->url;
}

QString VerificationViewModel::userIdText() const
{
    return m_user && m_user->id ? QString::number(*m_user->id) : QString();
}

QCoro::Task<std::optional<QString>> VerificationViewModel::getMatiMeta()
{
    QPointer<VerificationViewModel> self(this);
    const std::shared_ptr<IVerificationService> svc = service();
    if (!svc)
        co_return std::nullopt;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = svc->getMatiMeta();
    const ResponseModel<MatiMetaResponse> answer = co_await std::move(pending);
    // The pointer test has to come before the write to m_matiMeta below.
    if (!self || answer.error() || !answer.data() || !ticket.holds())
        co_return std::nullopt;
    m_matiMeta = *answer.data();
    const auto encoded = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    // The id is written as a bare JSON number: 42 gives {"user_id":42}, which is encoded as
    // %7B%22user_id%22%3A42%7D. Without the encoding, the quotes and braces would not be valid in
    // a query.
    const QString metadata = QStringLiteral("{\"user_id\":") + userIdText() + QLatin1Char('}');
    QString origin = m_deps.matiSignupOrigin;
    // An origin with one or more trailing slashes still ends up with a single slash before the
    // "?".
    while (origin.endsWith(QLatin1Char('/')))
        origin.chop(1);
    co_return origin + QStringLiteral("/?merchantToken=") + encoded(m_matiMeta->clientId.value.value_or(QString())) +
        QStringLiteral("&metadata=") + encoded(metadata) + QStringLiteral("&flowId=") +
        encoded(m_matiMeta->flowId.value.value_or(QString())) + QStringLiteral("&color=505DED");
}

QCoro::Task<> VerificationViewModel::startIdentityCheck()
{
    QPointer<VerificationViewModel> self(this);
    m_identityLoading = true;
    notify();
    // verifyIdentityURL() checks a ticket of its own but answers none both for a failure and for a
    // changed account. This one tells them apart: a failure lowers the loading flag, a changed
    // account touches nothing.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = verifyIdentityURL();
    const std::optional<QString> url = co_await std::move(pending);
    // Another account's identity page never opens.
    if (!self || !ticket.holds())
        co_return;
    // Lowered before the address is examined, so the step can be started again even when no page
    // opens.
    m_identityLoading = false;
    notify();
    if (!url)
        co_return;
    // The address comes from the server: only a web page may open.
    const QString scheme = QUrl(*url).scheme().toLower();
    // An address without a scheme gives an empty text here and is refused too. The log line names
    // only the scheme, not the address.
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qCWarning(lcVerification) << "The identity page address is not a web address; nothing opens:" << scheme;
        co_return;
    }
    m_deps.launch(*url);
    // With this as context, the timer's call is dropped if the view model is destroyed first.
    // m_pageShown is read when the delay ends, so leaving the page in the meantime suppresses the
    // question.
    QTimer::singleShot(m_deps.identityQuestionDelayMs, this, [this] {
        if (m_pageShown)
            Q_EMIT identityQuestionRequested();
    });
}

void VerificationViewModel::sendSMSAction()
{
    if (m_isSMSLoading)
        return;
    // A QCoro task runs at once up to its first wait, so the loading flag is already up when this
    // returns and a second press is refused. Dropping the task does not stop it.
    auto running = sendSMS();
    Q_UNUSED(running);
}

void VerificationViewModel::submitPhoneAction()
{
    // A code can be submitted only while the countdown flag is up; once the countdown has ended,
    // sendSMS() must succeed again first.
    if (m_phoneSubmitting || !m_isActiveTimer)
        return;
    auto running = submitPhone();
    Q_UNUSED(running);
}

void VerificationViewModel::submitBankAction()
{
    // The gate is whatever setCanSubmitBank() last stored; the bank fields are not checked here.
    if (m_bankSubmitting || !m_canSubmitBank)
        return;
    auto running = submitBank();
    Q_UNUSED(running);
}

void VerificationViewModel::identityAction()
{
    if (m_identityLoading)
        return;
    auto running = startIdentityCheck();
    Q_UNUSED(running);
}

void VerificationViewModel::reloadUser()
{
    // Nothing is returned or stored here; without the dependency the call does nothing.
    if (m_deps.reloadUser)
        m_deps.reloadUser();
}

} // namespace mirvex
