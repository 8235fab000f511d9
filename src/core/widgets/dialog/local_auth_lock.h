#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>

namespace mirvex {

class DialogFocusTrap;

// An unlock action given from C++ (the security page's PIN reset). It runs after the lock has gone, so it must
// not need the lock.
struct LocalAuthCallback
{
    Q_GADGET
public:
    std::function<QCoro::Task<>()> run;
};

// The PIN lock over the home screen: checks a complete PIN, keeps the error of this placement, and on a match
// asks to be hidden, stores the unlock time as the sleep time and runs the caller's callback once. Given its
// window layer, it keeps the keyboard in that layer while it lives.
class LocalAuthLock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pin READ pin WRITE setPin NOTIFY pinChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)
    // A function without arguments, a LocalAuthCallback, or null.
    Q_PROPERTY(QJSValue callback READ callback WRITE setCallback NOTIFY callbackChanged FINAL)
    // The lock's layer of the window: the keys go there, whatever held them before.
    Q_PROPERTY(QQuickItem* layer READ layer WRITE setLayer NOTIFY layerChanged FINAL)

public:
    explicit LocalAuthLock(QObject* parent = nullptr);
    ~LocalAuthLock() override;

    [[nodiscard]] QString pin() const { return m_pin; }
    void setPin(const QString& value);
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QJSValue callback() const { return m_callback; }
    void setCallback(const QJSValue& value);
    [[nodiscard]] QQuickItem* layer() const { return m_layer; }
    void setLayer(QQuickItem* value);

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
    void layerChanged();
    // The lock should go (unlocked or closed).
    void hideRequested();
    void unlocked();

private:
    QCoro::Task<void> runComplete(QString text);
    static QCoro::Task<void> storeUnlockTime();
    static QCoro::Task<void> runCallback(QJSValue callback, LocalAuthCallback action, QPointer<LocalAuthLock> lock);
    static QCoro::Task<void> confirmSignOut(QPointer<QQuickItem> layer);
    void setErrorText(const QString& value);
    void setBusy(bool value);

    QString m_pin;
    QString m_errorText;
    QJSValue m_callback;
    QPointer<QQuickItem> m_layer;
    QPointer<DialogFocusTrap> m_trap;
    bool m_busy = false;
};

} // namespace mirvex
