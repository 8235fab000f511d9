#include "features/security/view_model/security_view_model.h"

#include "core/managers/di/di.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/widgets/dialog/i_local_pin_check.h"
#include "features/security/model/pin_record.h"
#include "features/security/service/i_account_info.h"

#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace mirvex {

namespace {

const QString kNoService = QStringLiteral("Undetermined Error Message");
const QString kNotValidPin = QStringLiteral("Not a valid PIN");

} // namespace

SecurityViewModel::SecurityViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> SecurityViewModel::initViewModel()
{
    const std::optional<QString> stored = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
    m_storedPinHash = stored && !stored->isEmpty() ? stored : std::nullopt;
    m_pinValid = m_storedPinHash.has_value();
    co_return;
}

void SecurityViewModel::setPinText(const QString& value)
{
    if (m_pinText == value)
        return;
    m_pinText = value;
    Q_EMIT pinChanged();
    updatePin(value);
}

QCoro::Task<> SecurityViewModel::updatePin(QString text)
{
    const bool valid = PinRecord::isPin(text);
    if (valid == m_pinValid)
        co_return;
    if (valid && m_storedPinHash) {
        // Typing the stored PIN again does not offer to set it.
        const auto check = DI::safeGetI<ILocalPinCheck>();
        if (check) {
            QPointer<SecurityViewModel> self(this);
            auto pending = check->checkPin(text);
            const bool isStored = co_await std::move(pending);
            if (!self || isStored || m_pinText != text || m_pinValid == valid)
                co_return;
        }
    }
    m_pinValid = valid;
    Q_EMIT pinChanged();
    Q_EMIT changed();
}

QCoro::Task<std::optional<QString>> SecurityViewModel::savePin()
{
    // Only four digits are ever stored, whatever the flag says.
    const QString pin = m_pinText;
    if (!m_pinValid || !PinRecord::isPin(pin))
        co_return kNotValidPin;
    AuthLocalManager& store = AuthLocalManager::instance();
    if (!store.isInitialised())
        co_return kNotValidPin;
    QPointer<SecurityViewModel> self(this);
    QFuture<QString> hashing = QtConcurrent::run(&PinRecord::make, pin);
    const QString record = co_await std::move(hashing);
    if (record.isEmpty())
        co_return kNotValidPin;
    auto auth = store.setLocalAuthValue(SettingsStorageKeys::localAuth, QStringLiteral("true"));
    co_await std::move(auth);
    auto stored = store.setLocalAuthValue(SettingsStorageKeys::localPin, record);
    co_await std::move(stored);
    if (!self)
        co_return std::nullopt;
    m_storedPinHash = record;
    m_pinValid = true;
    Q_EMIT pinChanged();
    Q_EMIT changed();
    co_return std::nullopt;
}

QCoro::Task<> SecurityViewModel::resetPin()
{
    AuthLocalManager& store = AuthLocalManager::instance();
    QPointer<SecurityViewModel> self(this);
    if (store.isInitialised()) {
        auto auth = store.setLocalAuthValue(SettingsStorageKeys::localAuth, QStringLiteral("false"));
        co_await std::move(auth);
        auto removed = store.removeLocalAuthValue(SettingsStorageKeys::localPin);
        co_await std::move(removed);
    }
    if (!self)
        co_return;
    m_storedPinHash.reset();
    m_pinText.clear();
    m_pinValid = false;
    Q_EMIT pinChanged();
    Q_EMIT changed();
}

void SecurityViewModel::notify()
{
    Q_EMIT securityChanged();
    Q_EMIT changed();
}

void SecurityViewModel::setApiName(const QString& value)
{
    if (m_apiName == value)
        return;
    m_apiName = value;
    notify();
}

void SecurityViewModel::setEmailCode(const QString& value)
{
    if (m_emailCode == value)
        return;
    m_emailCode = value;
    notify();
}

void SecurityViewModel::setOtpCode(const QString& value)
{
    if (m_otpCode == value)
        return;
    m_otpCode = value;
    Q_EMIT otpCodeChanged();
    if (!m_otpCode.isEmpty() && m_otpError) {
        m_otpError = false;
        m_otpErrorMessage.clear();
        Q_EMIT otpErrorChanged();
    }
    notify();
}

bool SecurityViewModel::otpEnabled() const
{
    const auto account = DI::safeGetI<IAccountInfo>();
    return account && account->otpEnabled();
}

QString SecurityViewModel::userEmail() const
{
    const auto account = DI::safeGetI<IAccountInfo>();
    return account ? account->email() : QString();
}

void SecurityViewModel::setDefault()
{
    m_apiName.clear();
    m_emailCode.clear();
    m_otpCode.clear();
    m_otpErrorMessage.clear();
    m_otpError = false;
    m_apiKeys.clear();
    m_sessions.clear();
    Q_EMIT otpCodeChanged();
    Q_EMIT otpErrorChanged();
    notify();
}

QString SecurityViewModel::lastKey() const
{
    return m_apiKeys.isEmpty() ? QString() : m_apiKeys.last().key.value_or(QString());
}

QString SecurityViewModel::lastSecret() const
{
    return m_apiKeys.isEmpty() ? QString() : m_apiKeys.last().secret.value_or(QString());
}

bool SecurityViewModel::codesComplete() const
{
    return !m_emailCode.isEmpty() && (!otpEnabled() || m_otpCode.size() == 6);
}

SecurityCodes SecurityViewModel::codes() const
{
    return SecurityCodes{m_emailCode, m_otpCode};
}

void SecurityViewModel::forgetLastSecret()
{
    if (m_apiKeys.isEmpty() || !m_apiKeys.last().secret)
        return;
    m_apiKeys.last().secret.reset();
    notify();
}

void SecurityViewModel::setApiNameDefault()
{
    setApiName(QString());
}

void SecurityViewModel::setOtpDefault(bool notifyChange)
{
    const bool hadError = m_otpError;
    m_otpError = false;
    m_otpErrorMessage.clear();
    if (!m_otpCode.isEmpty()) {
        m_otpCode.clear();
        Q_EMIT otpCodeChanged();
    }
    if (hadError)
        Q_EMIT otpErrorChanged();
    if (notifyChange)
        notify();
}

void SecurityViewModel::setSecurityCodesDefault()
{
    setOtpDefault(false);
    setApiNameDefault();
    setEmailCode(QString());
}

QCoro::Task<std::optional<QString>> SecurityViewModel::sendEmailCode()
{
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->sendEmailCode();
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (response.error())
        co_return securityErrorText(response.error());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::createToken()
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->createToken(m_apiName, codes());
    const ResponseModel<ApiKeyData> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    setSecurityCodesDefault();
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    m_apiKeys << *response.data();
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::updateToken(qint64 id)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    UpdateToken request;
    request.tokenId = id;
    request.emailCode = codes().emailCode;
    request.otpCode = codes().otpCode;
    for (const ApiKeyData& key : std::as_const(m_apiKeys)) {
        if (key.id != id)
            continue;
        request.name = key.name.value_or(QString());
        request.permissions = {key.canRead.value_or(false), key.canTrade.value_or(false),
                               key.canWithdraw.value_or(false)};
        request.whitelistingEnabled = key.whitelistingEnabled.value_or(false);
        request.whitelistedIps = key.whitelistedIps;
    }
    auto pending = service->updateToken(std::move(request));
    const ResponseModel<ApiKeyData> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    setSecurityCodesDefault();
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    for (ApiKeyData& key : m_apiKeys) {
        if (key.id == id) {
            key = *response.data();
            key.secret.reset(); // an update never shows the secret again
        }
    }
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::revokeToken(qint64 id)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->revokeToken(id, codes());
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    setSecurityCodesDefault();
    if (response.error())
        co_return securityErrorText(response.error());
    for (ApiKeyData& key : m_apiKeys) {
        if (key.id == id)
            key.active = false;
    }
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::deleteAccount(QString emailCode)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->deleteAccount(SecurityCodes{emailCode, m_otpCode});
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    setSecurityCodesDefault();
    if (response.error())
        co_return securityErrorText(response.error());
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::getSessions()
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->getSessions();
    const ResponseModel<GetSessionsResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    m_sessions = response.data()->data;
    notify();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::revokeSession(qint64 id)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    auto pending = service->revokeSession(id);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (response.error())
        co_return securityErrorText(response.error());
    m_sessions.removeIf([id](const SessionData& s) { return s.id == id; });
    notify();
    co_return std::nullopt;
}

} // namespace mirvex
