#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// What the security page's buttons start: the two-factor switch, the password change, the local PIN and the API
// key flows, and the page's open and close.
class SecurityPageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // The next visit loads the keys again.
    Q_INVOKABLE static void pageOpened();
    // Starts at the first tab next time unless the PIN or invite overlay is showing.
    Q_INVOKABLE static void pageClosed();
    // Empties the password fields; a new tab loads its content (the keys once per visit).
    Q_INVOKABLE static void selectTab(int index);
    Q_INVOKABLE static void toggleTwoFactor();
    Q_INVOKABLE static void changePassword();
    Q_INVOKABLE static void setPin();
    Q_INVOKABLE static void generateKey();
    Q_INVOKABLE static void revokeKey(const QVariant& id);
    // Asks for the e-mailed code, then the codes dialog saves the working copy of the key.
    Q_INVOKABLE static void saveKey(const QVariant& id);
    // The helpful-resources dialog of the need-help link.
    Q_INVOKABLE static void openHelp();

private:
    static QCoro::Task<> runChangePassword();
    static QCoro::Task<> runSetPin();
    static QCoro::Task<> runSaveKey(qint64 id);
};

} // namespace mirvex
