#pragma once

#include "core/managers/connectivity/i_connectivity_manager.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

class INavigationManager;
class IStartupSteps;

// The first screen: home when the stored token stays valid for more than a minute, else the walkthrough on a
// first open, else login. Nothing changes while an error screen is on top. Throws while the boxes are not open.
void setFirstScreen(INavigationManager& navigation);

// The root view's start-up: brands the client with the kit, opens the authentication box, chooses the first
// screen and loads the data that needs no sign-in, while the display shows the splash, the no-connection screen
// or the page stack.
class StartupSequence : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Display display READ display NOTIFY displayChanged FINAL)
    Q_PROPERTY(bool ended READ ended NOTIFY displayChanged FINAL)
    Q_PROPERTY(bool failed READ failed NOTIFY displayChanged FINAL)
public:
    enum Display
    {
        Splash,
        NoConnection,
        Navigator
    };
    Q_ENUM(Display)

    explicit StartupSequence(QObject* parent = nullptr);
    ~StartupSequence() override;

    // Starts the sequence and the connection watch; later calls do nothing.
    Q_INVOKABLE void start();

    [[nodiscard]] Display display() const;
    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] bool failed() const { return m_failed; }

Q_SIGNALS:
    void displayChanged();
    void finished();

private:
    QCoro::Task<> run();
    void onConnectivity(const QList<ConnectivityResultType>& kinds);

    std::shared_ptr<IStartupSteps> m_steps;
    std::shared_ptr<IConnectivityManager> m_connectivity;
    bool m_started = false;
    bool m_ended = false;
    bool m_failed = false;
    bool m_connectionKnown = false;
    bool m_connected = false;
};

} // namespace mirvex
