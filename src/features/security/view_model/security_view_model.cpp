#include "features/security/view_model/security_view_model.h"

#include "core/managers/di/di.h"
#include "features/security/service/i_account_info.h"

#include <QPointer>

namespace mirvex {

namespace {

const QString kNoService = QStringLiteral("Undetermined Error Message");

} // namespace

SecurityViewModel::SecurityViewModel(QObject* parent) : BaseViewModel(parent) {}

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
    QString name;
    for (const ApiKeyData& key : std::as_const(m_apiKeys)) {
        if (key.id == id)
            name = key.name.value_or(QString());
    }
    auto pending = service->updateToken(id, name, codes());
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
