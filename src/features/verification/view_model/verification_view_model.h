#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "core/widgets/phone/phone_country.h"
#include "core/widgets/phone/phone_number.h"
#include "features/home/model/user_record.h"
#include "features/verification/constants/verification_type.h"
#include "features/verification/model/verification_records.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class IVerificationService;

// The verification page's state: the selected step, the view the page shows, the phone form (country, number, SMS
// code, sending and countdown flags, error) and the bank form (texts and submit gate), judged on the user record
// the home shell feeds in.
class VerificationViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(VerificationViewModel)
    Q_PROPERTY(int optionIndex READ optionIndex WRITE updateOptionIndex NOTIFY changed FINAL)
    // 0 overview, 1 phone form, 2 bank form.
    Q_PROPERTY(int screenType READ screenTypeValue NOTIFY changed FINAL)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList steps READ steps NOTIFY changed FINAL)
    Q_PROPERTY(QString email READ email NOTIFY changed FINAL)
    Q_PROPERTY(QString userPhone READ userPhone NOTIFY changed FINAL)
    Q_PROPERTY(QString phoneCountryName READ phoneCountryName NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList bankAccounts READ bankAccounts NOTIFY changed FINAL)
    Q_PROPERTY(QString countryCode READ countryCode NOTIFY changed FINAL)
    Q_PROPERTY(QString countryDisplayName READ countryDisplayName NOTIFY changed FINAL)
    Q_PROPERTY(QString countryExample READ countryExample NOTIFY changed FINAL)
    Q_PROPERTY(QString completePhone READ completePhone NOTIFY changed FINAL)
    Q_PROPERTY(bool isSMSLoading READ isSMSLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool isActiveTimer READ isActiveTimer NOTIFY changed FINAL)
    Q_PROPERTY(QString errorText READ errorTextValue NOTIFY changed FINAL)
    Q_PROPERTY(bool canSubmitBank READ canSubmitBank NOTIFY changed FINAL)
    Q_PROPERTY(bool phoneSubmitting READ phoneSubmitting NOTIFY changed FINAL)
    Q_PROPERTY(bool bankSubmitting READ bankSubmitting NOTIFY changed FINAL)
    Q_PROPERTY(bool identityLoading READ identityLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool isOrun READ isOrun CONSTANT FINAL)
    // Per step (VerificationType index), for bindings: status (VerifiedStatus), status icon key, button label and
    // whether the step's button shows.
    Q_PROPERTY(QVariantList statuses READ statuses NOTIFY changed FINAL)
    Q_PROPERTY(QStringList statusIcons READ statusIcons NOTIFY changed FINAL)
    Q_PROPERTY(QStringList actionTexts READ actionTexts NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList verifyButtonShown READ verifyButtonShown NOTIFY changed FINAL)
    Q_PROPERTY(bool identityIsAccepted READ identityAccepted NOTIFY changed FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IVerificationService> service; // the registry's when empty
        // Takes a changed user record (the home shell owns it).
        std::function<void(GetUserResponse)> updateUser;
        // Fetches the user record again and notifies.
        std::function<void()> reloadUser;
        // Whether a user is signed in.
        std::function<bool()> signedIn;
        // Opens an address in the system's browser; false when it did not open.
        std::function<bool(const QString&)> launch;
        // Delay between opening the identity page and asking whether it was completed.
        int identityQuestionDelayMs = 600;
        // Where the identity sign-up page of the Lumenfold edition lives.
        QString matiSignupOrigin = QStringLiteral("https://signup.getmati.com");
    };

    VerificationViewModel(std::optional<GetUserResponse> user, Dependencies dependencies, QObject* parent = nullptr);

    // The edition's default phone country.
    [[nodiscard]] static PhoneCountry defaultCountry();
    [[nodiscard]] static QString displayNameOf(const PhoneCountry& country);

    [[nodiscard]] const std::optional<GetUserResponse>& user() const { return m_user; }
    [[nodiscard]] int optionIndex() const { return m_optionIndex; }
    [[nodiscard]] VerificationScreenType screenType() const { return m_screenType; }
    [[nodiscard]] int screenTypeValue() const { return static_cast<int>(m_screenType); }
    [[nodiscard]] bool signedIn() const;
    [[nodiscard]] QVariantList steps() const;
    [[nodiscard]] QString email() const;
    [[nodiscard]] QString userPhone() const;
    [[nodiscard]] QString phoneCountryName() const;
    [[nodiscard]] QVariantList bankAccounts() const;
    [[nodiscard]] const PhoneCountry& country() const { return m_country; }
    [[nodiscard]] QString countryCode() const { return m_country.isoCode; }
    [[nodiscard]] QString countryDisplayName() const { return displayNameOf(m_country); }
    [[nodiscard]] QString countryExample() const;
    [[nodiscard]] QString completePhone() const;
    [[nodiscard]] bool isSMSLoading() const { return m_isSMSLoading; }
    [[nodiscard]] bool isActiveTimer() const { return m_isActiveTimer; }
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }
    [[nodiscard]] QString errorTextValue() const { return m_errorText.value_or(QString()); }
    [[nodiscard]] const std::optional<PhoneNumber>& phoneNumber() const { return m_phoneNumber; }
    [[nodiscard]] const std::optional<QString>& smsCode() const { return m_smsCode; }
    [[nodiscard]] bool canSubmitBank() const { return m_canSubmitBank; }
    [[nodiscard]] bool phoneSubmitting() const { return m_phoneSubmitting; }
    [[nodiscard]] bool bankSubmitting() const { return m_bankSubmitting; }
    [[nodiscard]] bool identityLoading() const { return m_identityLoading; }
    [[nodiscard]] static bool isOrun();
    [[nodiscard]] const std::optional<MatiMetaResponse>& matiMeta() const { return m_matiMeta; }

    // Per step (VerificationType index): status (VerifiedStatus), icon keys, labels and whether its button shows.
    [[nodiscard]] Q_INVOKABLE int statusOf(int step) const;
    [[nodiscard]] Q_INVOKABLE QString statusIconOf(int step) const;
    [[nodiscard]] Q_INVOKABLE QString actionTextOf(int step) const;
    [[nodiscard]] Q_INVOKABLE bool showsVerifyButton(int step) const;
    [[nodiscard]] Q_INVOKABLE bool identityAccepted() const;
    [[nodiscard]] QVariantList statuses() const;
    [[nodiscard]] QStringList statusIcons() const;
    [[nodiscard]] QStringList actionTexts() const;
    [[nodiscard]] QVariantList verifyButtonShown() const;

    void updateData(std::optional<GetUserResponse> user);
    Q_INVOKABLE void updateOptionIndex(int index, bool notify = true);
    void updateScreenType(VerificationScreenType type, bool notify = true);
    Q_INVOKABLE void updateScreenTypeValue(int type) { updateScreenType(static_cast<VerificationScreenType>(type)); }
    Q_INVOKABLE void setDefault() override;
    // Forgets the account: the page on its overview, the phone and bank forms empty, no user.
    void resetAccount();
    bool setCountry(const PhoneCountry& country);
    // The picked row of the phone field's country table; true when the country changed.
    Q_INVOKABLE bool setCountryCode(const QString& isoCode);
    Q_INVOKABLE void onPhoneChange(const mirvex::PhoneNumber& number);
    void setIsSMSLoading(bool value);
    Q_INVOKABLE void setIsActiveTimer();
    Q_INVOKABLE void setCanSubmitBank(bool value, bool notify = true);
    Q_INVOKABLE void setSmsCode(const QString& code) { m_smsCode = code; }
    Q_INVOKABLE void setAccountType(const QString& text) { m_accountType = text; }
    Q_INVOKABLE void setBankName(const QString& text) { m_bankName = text; }
    Q_INVOKABLE void setAccountName(const QString& text) { m_accountName = text; }
    Q_INVOKABLE void setAccountNumber(const QString& text) { m_accountNumber = text; }

    QCoro::Task<> sendSMS();
    QCoro::Task<> submitPhone();
    // The error text of a failed submission, or none.
    QCoro::Task<std::optional<QString>> submitBank();
    QCoro::Task<std::optional<QString>> verifyIdentityURL();
    QCoro::Task<std::optional<QString>> getMatiMeta();
    // The step button of the identity step: the address opens, and the question follows unless the page has gone.
    QCoro::Task<> startIdentityCheck();

    Q_INVOKABLE void sendSMSAction();
    Q_INVOKABLE void submitPhoneAction();
    Q_INVOKABLE void submitBankAction();
    Q_INVOKABLE void identityAction();
    // The identity question's "okay": the user record is fetched again.
    Q_INVOKABLE void reloadUser();
    // The page is shown / has gone (the identity question opens only while it is shown).
    Q_INVOKABLE void setPageShown(bool shown) { m_pageShown = shown; }

Q_SIGNALS:
    // Ask the user whether the identity check at the outside page was completed.
    void identityQuestionRequested();

protected:
    QCoro::Task<> initViewModel() override;

private:
    [[nodiscard]] std::shared_ptr<IVerificationService> service() const;
    [[nodiscard]] QString userIdText() const;
    void setPhoneDefault();
    void notify() { Q_EMIT changed(); }

    Dependencies m_deps;
    std::shared_ptr<IVerificationService> m_service;
    std::optional<GetUserResponse> m_user;
    int m_optionIndex = 0;
    std::optional<MatiMetaResponse> m_matiMeta;
    PhoneCountry m_country;
    bool m_isSMSLoading = false;
    std::optional<PhoneNumber> m_phoneNumber;
    std::optional<QString> m_errorText;
    bool m_isActiveTimer = false;
    std::optional<QString> m_smsCode;
    VerificationScreenType m_screenType = VerificationScreenType::general;
    bool m_canSubmitBank = false;
    std::optional<QString> m_accountType;
    std::optional<QString> m_bankName;
    std::optional<QString> m_accountName;
    std::optional<QString> m_accountNumber;
    bool m_phoneSubmitting = false;
    bool m_bankSubmitting = false;
    bool m_identityLoading = false;
    bool m_pageShown = false;
};

} // namespace mirvex
