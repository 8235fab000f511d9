#pragma once

#include "features/home/stream/app_sleep_handler.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Placed in the home screen: after the screen's first frame it opens the account's socket and installs the
// sleep, wake and terminate handler; when the screen goes it disposes the socket.
class HomeStreamHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit HomeStreamHost(QObject* parent = nullptr);
    ~HomeStreamHost() override;

    // The screen's first frame is up.
    Q_INVOKABLE void start();
    // The screen is on top again (a sign-in page above it went): when the user signed in or out meanwhile, the
    // data is reloaded and the socket opened anew, as the account it now belongs to.
    Q_INVOKABLE void shownAgain();
    [[nodiscard]] AppSleepHandler* sleepHandler() const { return m_sleepHandler; }

private:
    QPointer<AppSleepHandler> m_sleepHandler;
    bool m_started = false;
    bool m_signedIn = false; // as the socket was opened
};

} // namespace mirvex
