#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// The PIN lock over the home screen: checks a complete PIN, keeps the error of this placement, and on a match
// asks to be hidden, stores the unlock time as the sleep time and runs the caller's callback once.
class LocalAuthLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY pinChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // A function without arguments, or null.
    Q_PROPERTY(QJSValue callback READ callback WRITE setCallback NOTIFY callbackChanged)

public:
    explicit LocalAuthLock(QObject* parent = nullptr);

    [[nodiscard]] QString pin() const { return m_pin; }
    void setPin(const QString& value);
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QJSValue callback() const { return m_callback; }
    void setCallback(const QJSValue& value);

    // The field holds four digits. Ignored while a check runs.
    Q_INVOKABLE void complete(const QString& text);
    // The close mark: hide the lock and empty the field.
    Q_INVOKABLE void close();
    // The "logging out." link: the sign-out confirmation.
    Q_INVOKABLE void signOut();

Q_SIGNALS:
    void pinChanged();
    void errorTextChanged();
    void busyChanged();
    void callbackChanged();
    // The lock should go (unlocked or closed).
    void hideRequested();
    void unlocked();

private:
    QCoro::Task<void> runComplete(QString text);
    static QCoro::Task<void> confirmSignOut();
    void setErrorText(const QString& value);
    void setBusy(bool value);

    QString m_pin;
    QString m_errorText;
    QJSValue m_callback;
    bool m_busy = false;
};

} // namespace mirvex
