#pragma once

#include "core/managers/socket/connection_status.h"
#include "core/managers/socket/socket_channel.h"

#include <QColor>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class IConnectivityManager;
class StreamSocketHolder;

// The dialogs the indicator opens.
class IConnectionDialogs
{
public:
    virtual ~IConnectionDialogs() = default;
    // True when the user asked to reconnect. Nothing opens, and the answer is false, once `caller` (the screen
    // element that asked) has gone.
    virtual QCoro::Task<bool> checkConnection(ConnectionStatus status, QPointer<QObject> caller) = 0;
    // True after the reconnect action ran; false without opening once `caller` has gone.
    virtual QCoro::Task<bool> confirmReconnect(std::function<QCoro::Task<>()> reconnect, QPointer<QObject> caller) = 0;
};

// The connection indicator of the home app bars: the system's connectivity and the held socket's status as one
// state, and the check-and-reconnect flow behind its dot.
class StreamConnectionChecker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int status READ statusValue NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString message READ message NOTIFY statusChanged FINAL)
    Q_PROPERTY(QColor color READ color NOTIFY statusChanged FINAL)
    Q_PROPERTY(QString icon READ icon NOTIFY statusChanged FINAL)
    // "Click to Reconnect", "View More" or nothing (connecting).
    Q_PROPERTY(QString linkText READ linkText NOTIFY statusChanged FINAL)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged FINAL)

public:
    // No report yet from the monitor: nothing.
    [[nodiscard]] static ConnectionStatus displayedStatus(bool channelHeld, std::optional<bool> internet,
                                                          std::optional<ConnectionStatus> socket, bool socketOpen);

    struct Dependencies
    {
        std::shared_ptr<IConnectivityManager> connectivity; // the registry's when empty
        StreamSocketHolder* holder = nullptr;               // the registry's when empty
        std::shared_ptr<IConnectionDialogs> dialogs;        // the registry's when empty
        // Unsubscribes the trading order book and restarts the view tree.
        std::function<QCoro::Task<>()> reconnect;
    };

    explicit StreamConnectionChecker(QObject* parent = nullptr);
    StreamConnectionChecker(Dependencies dependencies, QObject* parent = nullptr);

    [[nodiscard]] ConnectionStatus status() const { return m_status; }
    [[nodiscard]] int statusValue() const { return static_cast<int>(m_status); }
    [[nodiscard]] QString message() const { return connectionStatusDisplayText(m_status); }
    [[nodiscard]] QColor color() const { return connectionStatusColor(m_status); }
    [[nodiscard]] QString icon() const { return connectionStatusIcon(m_status); }
    [[nodiscard]] QString linkText() const;
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The dot, the text or the tooltip's link: nothing while connecting or while a press runs.
    Q_INVOKABLE void press();
    QCoro::Task<> pressed();

Q_SIGNALS:
    void statusChanged();
    void busyChanged();
    // The reconnect step asks the screen to restart the app's view tree.
    void restartRequested();

private:
    QCoro::Task<> defaultReconnect();
    void watchChannel();
    void refresh();
    void setBusy(bool busy);

    Dependencies m_deps;
    QPointer<SocketChannel> m_channel;
    QMetaObject::Connection m_channelConnection;
    QMetaObject::Connection m_closedConnection;
    std::optional<bool> m_internet;
    ConnectionStatus m_status = ConnectionStatus::connecting;
    bool m_busy = false;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::IConnectionDialogs)
