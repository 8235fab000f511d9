/*
 * Fits the shared e-mail request flow to resending the verification mail. resend() hands over to
 * the base's submit(), and the overrides supply what is particular to this screen: the request,
 * the service call that sends it and the route for success. The typed address lives on in the
 * request model until resetRequest() replaces it.
 */
#pragma once

#include "core/providers/provider_list.h"
#include "features/auth/model/auth_requests.h"
#include "features/auth/view_model/email_request_view_model.h"

#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The request-e-mail screen: asks the exchange to send the verification e-mail again.
// The base is named in full so QML tooling finds it.
class RequestEmailViewModel : public mirvex::EmailRequestViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool canResend READ canSubmit NOTIFY canSubmitChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(RequestEmailViewModel)
public:
    explicit RequestEmailViewModel(QObject* parent);

    // The canResend property reads canSubmit() directly and shares its change signal, so both must
    // keep giving the same value.
    [[nodiscard]] bool canResend() const { return canSubmit(); }
    [[nodiscard]] const ResendCodeRequest& requestModel() const { return m_requestModel; }

    QCoro::Task<std::optional<QString>> resend() { return submit(); }

protected:
    // A request without an address reads as an empty string.
    [[nodiscard]] QString requestEmail() const override { return m_requestModel.email.value_or(QString()); }
    void buildRequest(const QString& email) override { m_requestModel = ResendCodeRequest{email, true}; }
    void resetRequest() override { m_requestModel = ResendCodeRequest{}; }
    QCoro::Task<std::optional<QString>> send(std::shared_ptr<IAuthService> service) override;
    [[nodiscard]] QString successRoute() const override { return QStringLiteral("/email-sent"); }

private:
    ResendCodeRequest m_requestModel;
};

} // namespace mirvex
