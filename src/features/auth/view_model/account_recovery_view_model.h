#pragma once

#include "core/providers/provider_list.h"
#include "features/auth/model/auth_requests.h"
#include "features/auth/view_model/email_request_view_model.h"

#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The account recovery screen: asks the exchange for a password-reset link for the typed address.
// The base is named in full so QML tooling finds it.
class AccountRecoveryViewModel : public mirvex::EmailRequestViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool canRecover READ canSubmit NOTIFY canSubmitChanged FINAL)
    Q_PROPERTY(QString email READ email NOTIFY emailChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(AccountRecoveryViewModel)
public:
    explicit AccountRecoveryViewModel(QObject* parent);

    // The address the reset was last requested for.
    [[nodiscard]] QString email() const { return m_requestModel.email.value_or(QString()); }
    [[nodiscard]] bool canRecover() const { return canSubmit(); }
    [[nodiscard]] const RecoverAccountRequest& requestModel() const { return m_requestModel; }

    QCoro::Task<std::optional<QString>> recover() { return submit(); }
    // The help link: a reset request still out is dropped.
    Q_INVOKABLE void contactSupport() { cancelPending(); }

Q_SIGNALS:
    void emailChanged();

protected:
    [[nodiscard]] QString requestEmail() const override { return email(); }
    void buildRequest(const QString& email) override;
    void resetRequest() override;
    QCoro::Task<std::optional<QString>> send(std::shared_ptr<IAuthService> service) override;
    [[nodiscard]] QString successRoute() const override { return QStringLiteral("/password-reset-sent"); }

private:
    void setRequest(RecoverAccountRequest request);

    RecoverAccountRequest m_requestModel;
};

} // namespace mirvex
