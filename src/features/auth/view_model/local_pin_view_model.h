#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/i_local_pin_check.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

// The PIN screen that resumes a stored session: the typed digits, whether they may be tried, and the unlock.
class LocalPinViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(LocalPinViewModel)
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY pinChanged FINAL)
    Q_PROPERTY(bool canUnlock READ canUnlock NOTIFY canUnlockChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)

public:
    static constexpr int kSleepLeadSeconds = 5;

    explicit LocalPinViewModel(QObject* parent);

    [[nodiscard]] QString pin() const { return m_pin; }
    void setPin(const QString& value);
    [[nodiscard]] bool canUnlock() const { return m_canUnlock; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The unlock: the error text, or nothing once the home page is the new root.
    QCoro::Task<std::optional<QString>> login();
    // The screen's button: loginFinished carries the error text (an empty variant on success). Ignored while an
    // unlock runs.
    Q_INVOKABLE void startLogin();
    // True when a PIN is stored and the text matches it.
    QCoro::Task<bool> checkPin(QString text);
    // Stores the sleep time a little ahead and makes the home page the root.
    QCoro::Task<void> navigateToHome();

    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void disposeView() override;

Q_SIGNALS:
    void pinChanged();
    void canUnlockChanged();
    void errorTextChanged();
    void busyChanged();
    void loginFinished(const QVariant& error);

private:
    QCoro::Task<void> runLogin();
    void setCanUnlock(bool value);
    void setErrorText(const QString& value);
    void setBusy(bool value);

    QString m_pin;
    QString m_errorText;
    bool m_canUnlock = false;
    bool m_busy = false;
    bool m_listening = false;
};

// The PIN check of the home screen's lock, on the app's LocalPinViewModel.
class LocalPinCheck : public ILocalPinCheck
{
public:
    QCoro::Task<bool> checkPin(QString text) override;
};

} // namespace mirvex
