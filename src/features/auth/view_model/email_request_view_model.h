#pragma once

#include "core/base/base_view_model.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class IAuthService;

// A one-field screen that asks the exchange to send an e-mail: the typed address, whether it may be sent, and
// the one request out at a time. A subclass builds and sends its request.
class EmailRequestViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(QString emailInput READ emailInput WRITE setEmailInput NOTIFY emailInputChanged)
    QML_ANONYMOUS
public:
    explicit EmailRequestViewModel(QObject* parent);

    [[nodiscard]] QString emailInput() const { return m_emailInput; }
    void setEmailInput(const QString& value);
    [[nodiscard]] bool canSubmit() const { return m_canSubmit; }

    // Sends the request for the typed address; completes with the error text, or nothing on success or when
    // a newer request or the help link replaced it.
    QCoro::Task<std::optional<QString>> submit();
    // The same for the screen: submitFinished carries the result (an empty variant for nothing).
    Q_INVOKABLE void startSubmit();
    // The focus moves to the send button; whether it may send.
    Q_INVOKABLE bool actionButtonPress() const { return m_canSubmit; }

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;

Q_SIGNALS:
    void emailInputChanged();
    void canSubmitChanged();
    void submitFinished(const QVariant& error);

protected:
    QCoro::Task<> initViewModel() override;

    // The address the request model holds (empty after a dispose).
    [[nodiscard]] virtual QString requestEmail() const = 0;
    // Builds the request model from the typed address.
    virtual void buildRequest(const QString& email) = 0;
    virtual void resetRequest() = 0;
    // Sends the request model; the route shown on success.
    virtual QCoro::Task<std::optional<QString>> send(std::shared_ptr<IAuthService> service) = 0;
    [[nodiscard]] virtual QString successRoute() const = 0;
    // Drops the request still out.
    void cancelPending();

private:
    void setCanSubmit(bool value);
    QCoro::Task<void> runStartSubmit();

    std::shared_ptr<IAuthService> m_authService;
    QString m_emailInput;
    bool m_canSubmit = false;
};

} // namespace mirvex
