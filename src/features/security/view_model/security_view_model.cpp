/*
 * Holds what is typed on the security pages, sends it to ISecurityService and folds the answers
 * into the state QML binds to. Each server call takes an AccountTicket before sending and applies
 * nothing unless that ticket still holds after the await. API keys live in two lists, the saved
 * m_apiKeys and the working m_apiKeyData: edits replace working entries in place, updateToken
 * sends one of them, and the other reloads copy the saved list over the working one. Both lists
 * therefore keep the same order and length. The PIN methods use local storage only and never call
 * the service.
 */
#include "features/security/view_model/security_view_model.h"

#include "core/helpers/validators.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/widgets/dialog/i_local_pin_check.h"
#include "features/auth/model/pin_verifier.h"
#include "features/home/store/account_ticket.h"
#include "features/security/service/i_account_info.h"

#include <QDateTime>
#include <QPointer>

#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include <QCoro/QCoroFuture>

namespace mirvex {

namespace {

// Returned when DI yields no ISecurityService, so a caller that sees this text knows that no
// request was started.
const QString kNoService = QStringLiteral("Undetermined Error Message");
const QString kNotValidPin = QStringLiteral("Not a valid PIN");
const QString kSamePassword = QStringLiteral("New password must be different from previous password.");
const QString kIpAdded = QStringLiteral("IP is already added.");

// The answer was for an account that is no longer signed in: nothing was applied, and the caller must not take
// it for a success; there is nothing to tell the next user.
std::optional<QString> droppedAnswer()
{
    // An optional that holds a text, even an empty one, differs from std::nullopt, which the
    // callers of these tasks read as success.
    return QString();
}

// Keys without a creation time count as created now.
QDateTime createdTime(const ApiKeyData& key, const QDateTime& now)
{
    // A missing time and an unreadable one end the same way, so in the newest-first order of
    // keyRows such a key ranks with the ones made just now.
    if (!key.created)
        return now;
    const QDateTime parsed = QDateTime::fromString(*key.created, Qt::ISODateWithMs);
    return parsed.isValid() ? parsed : now;
}

QString localTime(const std::optional<QString>& created)
{
    if (!created)
        return {};
    // Text ending in Z or an offset is converted to the machine's zone: 10:00:00Z is shown as
    // 12:00:00 at UTC+2. Text without a zone is taken by Qt as local already and keeps its hours.
    // Missing or unreadable text gives an empty cell, not a made-up time.
    const QDateTime parsed = QDateTime::fromString(*created, Qt::ISODateWithMs);
    return parsed.isValid() ? parsed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
}

} // namespace

SecurityViewModel::SecurityViewModel(QObject* parent) : BaseViewModel(parent) {}

QCoro::Task<> SecurityViewModel::initViewModel()
{
    const std::optional<QString> stored = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
    // An empty stored value counts as no PIN, so hasStoredPin stays false for it.
    m_storedPinHash = stored && !stored->isEmpty() ? stored : std::nullopt;
    // The flag starts true when a PIN is stored, although the entry is still empty; savePin checks
    // the text itself for that reason.
    m_pinValid = m_storedPinHash.has_value();
    co_return;
}

void SecurityViewModel::setPinText(const QString& value)
{
    if (m_pinText == value)
        return;
    m_pinText = value;
    Q_EMIT pinChanged();
    // The task is not awaited: it runs at once up to its first suspension and then finishes by
    // itself, so pinValid may follow pinText a little later.
    updatePin(value);
}

// The text is taken by value because it is compared again after the await, when the caller's
// reference may be gone.
QCoro::Task<> SecurityViewModel::updatePin(QString text)
{
    const bool valid = PinVerifier::isPin(text);
    // Bindings are only notified when validity flips, so typing from one digit to three emits
    // nothing here.
    if (valid == m_pinValid)
        co_return;
    if (valid && m_storedPinHash) {
        // Typing the stored PIN again does not offer to set it.
        const auto check = DI::safeGetI<ILocalPinCheck>();
        if (check) {
            QPointer<SecurityViewModel> self(this);
            auto pending = check->checkPin(text);
            const bool isStored = co_await std::move(pending);
            // The entry can change while the check runs. With "1234" being checked and the user
            // back at "123", m_pinText no longer equals text and the late answer is dropped. The
            // last test covers another run that has already set the flag.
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
    if (!m_pinValid || !PinVerifier::isPin(pin))
        co_return kNotValidPin;
    AuthLocalManager& store = AuthLocalManager::instance();
    if (!store.isInitialised())
        co_return kNotValidPin;
    // Local copies and the store reference carry the work across the awaits, so both writes go on
    // even if the view model is destroyed meanwhile; self is needed only before the members are
    // touched.
    QPointer<SecurityViewModel> self(this);
    // The verifier is computed on a pool thread to keep the interface responsive. It works on the
    // copy in pin, so typing during the computation does not change what gets stored.
    QFuture<QString> hashing = QtConcurrent::run(&PinVerifier::make, pin);
    const QString record = co_await std::move(hashing);
    // An empty record means that no verifier could be made; leaving here keeps both stored values
    // as they were.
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
    // The members are set directly rather than through setPinText, which would start updatePin and
    // emit in the middle of the reset.
    m_storedPinHash.reset();
    m_pinText.clear();
    m_pinValid = false;
    Q_EMIT pinChanged();
    Q_EMIT changed();
}

// The securityChanged signal serves the QML properties bound to it, including otpEnabled and
// userEmail, which are read from IAccountInfo on each access and have no signal of their own here.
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
    // Only a non-empty code clears the error. The failure paths of changePassword and disable2fa
    // set the message first and then empty the code; if an empty code cleared it too, the message
    // would vanish before it was seen.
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
    // Without an account service two-factor counts as off, so codesComplete then asks for the
    // e-mail code alone.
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
    m_apiKeyData.clear();
    m_createdApiKey.reset();
    m_fetchedApiKeys = false;
    m_sessions.clear();
    m_tabIndex = 0;
    // Called after the other fields are emptied because it may emit: a handler that runs on that
    // signal already sees the whole state reset.
    setPasswordDefault();
    Q_EMIT otpCodeChanged();
    Q_EMIT otpErrorChanged();
    Q_EMIT tabIndexChanged();
    Q_EMIT passwordChanged();
    notifyKeys();
    notify();
}

void SecurityViewModel::setDefault(bool resetTab)
{
    if (resetTab && m_tabIndex != 0) {
        m_tabIndex = 0;
        Q_EMIT tabIndexChanged();
    }
    m_fetchedApiKeys = false;
    // The whole secret is shown during the visit that created the key, never after it.
    m_createdApiKey.reset();
    setAllDefaultApiData();
    setPasswordDefault();
    setSecurityCodesDefault();
}

QString SecurityViewModel::lastKey() const
{
    return m_createdApiKey ? m_createdApiKey->key.value_or(QString()) : QString();
}

QString SecurityViewModel::lastSecret() const
{
    return m_createdApiKey ? m_createdApiKey->secret.value_or(QString()) : QString();
}

bool SecurityViewModel::codesComplete() const
{
    // With two-factor on, an e-mail code plus "12345" is not complete, while "123456" is. With it
    // off, the length of the code is not looked at.
    return !m_emailCode.isEmpty() && (!otpEnabled() || m_otpCode.size() == 6);
}

SecurityCodes SecurityViewModel::codes() const
{
    return SecurityCodes{m_emailCode, m_otpCode};
}

void SecurityViewModel::forgetLastSecret()
{
    if (!m_createdApiKey || !m_createdApiKey->secret)
        return;
    // The key stays marked (its row stays open); only the whole secret goes.
    m_createdApiKey->secret.reset();
    // Two signals are needed: lastSecret is bound to securityChanged, while the key's row, which
    // now falls back to the masked secret, is rebuilt on keysChanged.
    notify();
    notifyKeys();
}

void SecurityViewModel::setApiNameDefault()
{
    setApiName(QString());
}

void SecurityViewModel::setOtpDefault(bool notifyChange)
{
    // Remembered before the reset so that otpErrorChanged goes out only if an error was really
    // showing.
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
    // Passing false avoids an extra notify, since the two setters below announce their own
    // changes.
    setOtpDefault(false);
    setApiNameDefault();
    setEmailCode(QString());
}

QCoro::Task<std::optional<QString>> SecurityViewModel::sendEmailCode()
{
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    // Taken before the request starts; a ticket taken after the await would describe whoever is
    // signed in by then and could never reveal a change of account. No member is touched after the
    // await, so this method needs no QPointer.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->sendEmailCode();
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!ticket.holds())
        co_return droppedAnswer();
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
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->createToken(m_apiName, codes());
    const ResponseModel<ApiKeyData> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    // Runs before the error test, so a refused request also empties the name and both codes and
    // the user has to enter them again.
    setSecurityCodesDefault();
    // An answer without data is handled as a failure as well, because the key to be listed is read
    // from it.
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    m_createdApiKey = *response.data();
    // The saved list keeps only the masked form; the whole secret stays with the created key.
    ApiKeyData listed = *response.data();
    listed.secret = listed.secretAsSecret();
    m_apiKeys = QList<ApiKeyData>(m_apiKeys) << listed;
    // Copying the whole saved list brings the new key into the working one, and it also drops
    // unsaved edits of the other keys.
    setAllDefaultApiData();
    notify();
    notifyKeys();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::updateToken(qint64 id)
{
    QPointer<SecurityViewModel> self(this);
    const int at = workingIndex(id);
    if (at < 0)
        co_return std::nullopt;
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    // A copy is taken because the user can go on editing during the request. The same copy is sent
    // and later saved, so an edit made in between still shows as unsaved.
    const ApiKeyData key = m_apiKeyData.at(at);
    UpdateToken request;
    request.tokenId = id;
    request.emailCode = codes().emailCode;
    request.otpCode = codes().otpCode;
    request.name = key.name.value_or(QString());
    // A permission that is not known is sent as off, never as on.
    request.permissions = {key.canRead.value_or(false), key.canTrade.value_or(false), key.canWithdraw.value_or(false)};
    request.whitelistingEnabled = key.whitelistingEnabled.value_or(false);
    request.whitelistedIps = key.whitelistedIps;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->updateToken(std::move(request));
    const ResponseModel<ApiKeyData> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    setSecurityCodesDefault();
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    // What was sent is what is saved now; the answer may carry a secret, which is not kept.
    QList<ApiKeyData> saved = m_apiKeys;
    for (ApiKeyData& entry : saved) {
        if (entry.id == id)
            entry = key;
    }
    // The working list is left alone here, unlike after creating or revoking, so unsaved edits of
    // other keys survive this save.
    m_apiKeys = saved;
    notify();
    notifyKeys();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::revokeToken(qint64 id)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->revokeToken(id, codes());
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    setSecurityCodesDefault();
    if (response.error())
        co_return securityErrorText(response.error());
    QList<ApiKeyData> saved = m_apiKeys;
    for (ApiKeyData& key : saved) {
        // The entry is marked, not removed; keyRows leaves revoked keys out, so its row disappears
        // all the same.
        if (key.id == id)
            key.revoked = true;
    }
    m_apiKeys = saved;
    setAllDefaultApiData();
    notify();
    notifyKeys();
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::deleteAccount(QString emailCode)
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    const AccountTicket ticket = AccountTicket::current();
    // The e-mail code comes from the argument and not from m_emailCode, whereas the
    // authenticator's code is the shared one.
    auto pending = service->deleteAccount(SecurityCodes{emailCode, m_otpCode});
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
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
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->getSessions();
    const ResponseModel<GetSessionsResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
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
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->revokeSession(id);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    if (response.error())
        co_return securityErrorText(response.error());
    // The session leaves the list only once the server has accepted, which saves loading the list
    // again.
    m_sessions.removeIf([id](const SessionData& s) { return s.id == id; });
    notify();
    co_return std::nullopt;
}

void SecurityViewModel::notifyKeys()
{
    Q_EMIT keysChanged();
    Q_EMIT changed();
}

int SecurityViewModel::workingIndex(qint64 id) const
{
    for (int i = 0; i < m_apiKeyData.size(); ++i) {
        // Ids are optional, and an empty optional never equals a number, so a key without an id is
        // not found. Callers must handle -1 before they index the list.
        if (m_apiKeyData.at(i).id == id)
            return i;
    }
    return -1;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::getTokens()
{
    if (m_fetchedApiKeys)
        co_return std::nullopt;
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->getTokens();
    const ResponseModel<ApiKeysResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    if (response.error() || !response.data())
        co_return securityErrorText(response.error());
    // Set only after a good answer, so a failed load can be tried again, and keyRows stays empty
    // until then.
    m_fetchedApiKeys = true;
    // A freshly loaded list ends the display of the created key: no row is marked new after this.
    m_createdApiKey.reset();
    m_apiKeys = response.data()->data;
    setAllDefaultApiData();
    notifyKeys();
    co_return std::nullopt;
}

QVariantList SecurityViewModel::keyRows() const
{
    QVariantList rows;
    if (!m_fetchedApiKeys)
        return rows;
    // The clock is read once for the whole sort. If each comparison read it anew, keys without a
    // time would change their value while being sorted and the order would not be consistent.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<ApiKeyData> keys;
    for (const ApiKeyData& key : m_apiKeyData) {
        if (!key.revoked.value_or(false))
            keys << key;
    }
    // Newest first; keys with equal times, such as several without one, keep the order of the
    // working list.
    std::stable_sort(keys.begin(), keys.end(), [&now](const ApiKeyData& a, const ApiKeyData& b) {
        return createdTime(a, now) > createdTime(b, now);
    });
    for (const ApiKeyData& key : std::as_const(keys)) {
        // The test that the created key has a text is needed because two empty optionals compare
        // equal, which would mark a key without a text as new.
        const bool isNew = m_createdApiKey && m_createdApiKey->key && m_createdApiKey->key == key.key;
        const int saved = [&] {
            for (int i = 0; i < m_apiKeys.size(); ++i) {
                if (m_apiKeys.at(i).id == key.id)
                    return i;
            }
            return -1;
        }();
        rows << QVariantMap{
            {QStringLiteral("id"), key.id.value_or(0)},
            {QStringLiteral("name"), key.name.value_or(QString())},
            {QStringLiteral("apiKey"), key.key.value_or(QString())},
            {QStringLiteral("secret"),
             isNew && m_createdApiKey->secret ? *m_createdApiKey->secret : key.secretAsSecret()},
            {QStringLiteral("created"), localTime(key.created)},
            {QStringLiteral("active"), key.active.value_or(false)},
            {QStringLiteral("isNew"), isNew},
            {QStringLiteral("canRead"), key.canRead.value_or(false)},
            {QStringLiteral("canTrade"), key.canTrade.value_or(false)},
            {QStringLiteral("canWithdraw"), key.canWithdraw.value_or(false)},
            {QStringLiteral("whitelisting"), key.whitelistingEnabled.value_or(false)},
            {QStringLiteral("ips"), key.whitelistedIps},
            {QStringLiteral("edited"), saved < 0 || !(m_apiKeys.at(saved) == key)},
        };
    }
    return rows;
}

bool SecurityViewModel::updateApiKeyData(const ApiKeyData& key, bool notifyChange)
{
    const int at = key.id ? workingIndex(*key.id) : -1;
    if (at >= 0) {
        QList<ApiKeyData> copy = m_apiKeyData;
        copy[at] = key;
        m_apiKeyData = copy;
        // A caller that makes several changes in a row can pass false and let the last one notify.
        if (notifyChange)
            notifyKeys();
    }
    return true;
}

void SecurityViewModel::setPermission(const QVariant& keyId, const QString& permission, bool on)
{
    const qint64 id = keyId.toLongLong();
    const int at = workingIndex(id);
    if (at < 0)
        return;
    ApiKeyData key = m_apiKeyData.at(at);
    if (permission == QLatin1String("read"))
        key.canRead = on;
    else if (permission == QLatin1String("trade"))
        key.canTrade = on;
    else if (permission == QLatin1String("withdraw"))
        key.canWithdraw = on && !key.whitelistedIps.isEmpty(); // only with a trusted address
    else
        return;
    updateApiKeyData(key);
}

void SecurityViewModel::setWhitelisting(const QVariant& keyId, bool on)
{
    const qint64 id = keyId.toLongLong();
    const int at = workingIndex(id);
    if (at < 0)
        return;
    ApiKeyData key = m_apiKeyData.at(at);
    key.whitelistingEnabled = on;
    // Only the permission goes; the addresses stay in whitelistedIps and are there when the
    // restriction is turned on again.
    if (!on)
        key.canWithdraw = false;
    updateApiKeyData(key);
}

QString SecurityViewModel::ipError(const QVariant& keyId, const QString& text) const
{
    const qint64 id = keyId.toLongLong();
    if (const auto message = Validators::ip(text))
        return *message;
    const int at = workingIndex(id);
    // For an id with no working entry only the format is checked, which is why addIpChecked tests
    // the index itself.
    if (at >= 0 && m_apiKeyData.at(at).whitelistedIps.contains(text))
        return kIpAdded;
    return {};
}

bool SecurityViewModel::addIpChecked(const QVariant& keyId, const QString& ip)
{
    const qint64 id = keyId.toLongLong();
    const int at = workingIndex(id);
    if (at < 0 || !ipError(id, ip).isEmpty())
        return false;
    ApiKeyData key = m_apiKeyData.at(at);
    key.canWithdraw = false;
    // Silent because addIp notifies right after, so QML sees both changes at once. addIp reads the
    // entry afresh, hence this one must be stored first; ipError has already ruled out a duplicate
    // that would make addIp return early.
    updateApiKeyData(key, false);
    addIp(id, ip);
    return true;
}

void SecurityViewModel::addIp(qint64 id, const QString& ip)
{
    const int at = workingIndex(id);
    if (at < 0 || m_apiKeyData.at(at).whitelistedIps.contains(ip))
        return;
    ApiKeyData key = m_apiKeyData.at(at);
    key.whitelistedIps = QStringList(key.whitelistedIps) << ip;
    updateApiKeyData(key);
}

void SecurityViewModel::removeIp(const QVariant& keyId, const QString& ip)
{
    const qint64 id = keyId.toLongLong();
    const int at = workingIndex(id);
    if (at < 0 || !m_apiKeyData.at(at).whitelistedIps.contains(ip))
        return;
    ApiKeyData key = m_apiKeyData.at(at);
    key.canWithdraw = false;
    key.whitelistedIps.removeAll(ip);
    updateApiKeyData(key);
}

void SecurityViewModel::setDefaultApiData(const QVariant& keyId)
{
    const qint64 id = keyId.toLongLong();
    for (int i = 0; i < m_apiKeys.size(); ++i) {
        if (m_apiKeys.at(i).id != id)
            continue;
        if (i >= m_apiKeyData.size())
            return;
        QList<ApiKeyData> copy = m_apiKeyData;
        // The same index serves both lists, which holds because the working list is copied whole
        // from the saved one and edits replace entries in place. Code that reorders or removes
        // entries in just one list would restore the wrong key here.
        copy[i] = m_apiKeys.at(i);
        m_apiKeyData = copy;
        notifyKeys();
        return;
    }
}

bool SecurityViewModel::keyEdited(const QVariant& keyId) const
{
    const qint64 id = keyId.toLongLong();
    const int at = workingIndex(id);
    if (at < 0)
        return false;
    for (const ApiKeyData& saved : m_apiKeys) {
        if (saved.id == id)
            return !(saved == m_apiKeyData.at(at));
    }
    return true;
}

bool SecurityViewModel::setTabBar(int index)
{
    // Done before the comparison, so choosing the current tab again empties the password fields
    // too.
    setPasswordDefault();
    if (index == m_tabIndex)
        return false;
    m_tabIndex = index;
    setAllDefaultApiData();
    Q_EMIT tabIndexChanged();
    notifyKeys();
    return true;
}

void SecurityViewModel::setPassword(int row, const QString& value)
{
    // The row indexes the array unchecked; callers must pass 0, 1 or 2, as the three setters in
    // the header do.
    if (m_passwords[row] == value)
        return;
    m_passwords[row] = value;
    // Counted afresh on each change instead of adjusted, so replacing one text by another cannot
    // skew it: "a", "" and "b" give 2.
    m_filledPasswordCount = static_cast<int>(std::count_if(std::begin(m_passwords), std::end(m_passwords),
                                                           [](const QString& text) { return !text.isEmpty(); }));
    Q_EMIT passwordChanged();
    Q_EMIT changed();
}

void SecurityViewModel::setPasswordDefault()
{
    bool had = false;
    for (QString& text : m_passwords) {
        had = had || !text.isEmpty();
        text.clear();
    }
    m_filledPasswordCount = 0;
    if (had)
        Q_EMIT passwordChanged();
}

QString SecurityViewModel::passwordError(int row) const
{
    if (row < 0 || row > 2)
        return {};
    if (const auto message = Validators::password(m_passwords[row]))
        return *message;
    // The comparisons between fields are reported on the repeat row alone. With three equal
    // entries that pass the validator, rows 0 and 1 have no message and row 2 gets kSamePassword,
    // which makes passwordFormValid false.
    if (row != 2)
        return {};
    // Exact comparisons: a difference of letter case is a different password.
    if (m_passwords[2] != m_passwords[1]) {
        // Without a translations object the key itself is returned; the text must not be empty, as
        // that would mean a valid row.
        auto* l10n = Translations::instance();
        return l10n ? l10n->tr(QStringLiteral("VALIDATIONS_PASSWORDS_DONT_MATCH"))
                    : QStringLiteral("VALIDATIONS_PASSWORDS_DONT_MATCH");
    }
    if (m_passwords[0] == m_passwords[1])
        return kSamePassword;
    return {};
}

bool SecurityViewModel::passwordFormValid() const
{
    return passwordError(0).isEmpty() && passwordError(1).isEmpty() && passwordError(2).isEmpty();
}

void SecurityViewModel::setOtpError(const QString& message)
{
    m_otpError = !message.isEmpty();
    m_otpErrorMessage = message;
    Q_EMIT otpErrorChanged();
}

QCoro::Task<std::optional<QString>> SecurityViewModel::changePassword()
{
    QPointer<SecurityViewModel> self(this);
    const CancelTokenPtr token = beginOperation();
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service) {
        // The early exit has to close the operation as well, since it was begun before the service
        // was looked up.
        finishOperation(token);
        co_return kNoService;
    }
    setOtpError(QString());
    ChangePassword request{m_passwords[0], m_passwords[1], std::nullopt};
    // An empty entry is sent as no code at all, not as an empty one.
    if (!m_otpCode.isEmpty())
        request.otpCode = m_otpCode;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->changePassword(std::move(request));
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    // A cancelled run leaves before finishOperation and touches no state, because a newer run may
    // be under way by then.
    if (!self || token->isCancelled())
        co_return std::nullopt;
    // Comes before the ticket test so that the operation is closed even when the answer is
    // dropped.
    finishOperation(token);
    if (!ticket.holds())
        co_return droppedAnswer();
    const std::optional<QString> error =
        response.error() ? std::optional<QString>(securityErrorText(response.error())) : std::nullopt;
    // With two-factor off there is no code field to mark, so the error reaches the user only
    // through the returned text.
    if (otpEnabled() && error) {
        setOtpError(*error);
        setOtpCode(QString());
    }
    notify();
    co_return error;
}

QCoro::Task<std::optional<QString>> SecurityViewModel::disable2fa()
{
    QPointer<SecurityViewModel> self(this);
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return kNoService;
    setOtpError(QString());
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->disable2fa(m_otpCode);
    const ResponseModel<MessageResponse> response = co_await std::move(pending);
    if (!self)
        co_return std::nullopt;
    if (!ticket.holds())
        co_return droppedAnswer();
    if (response.error()) {
        const QString error = securityErrorText(response.error());
        setOtpError(error);
        setOtpCode(QString());
        co_return error;
    }
    // Makes bindings read otpEnabled again from the account service; this class keeps no copy of
    // that flag.
    notify();
    co_return std::nullopt;
}

} // namespace mirvex
