#pragma once

#include "core/managers/di/di.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>

namespace mirvex {

enum class ConnectivityResultType
{
    bluetooth,
    wifi,
    ethernet,
    mobile,
    none,
    vpn,
    other
};

// Connected when the list holds mobile, wifi, ethernet, vpn or other, and not none.
[[nodiscard]] bool hasConnection(const QList<ConnectivityResultType>& kinds);
[[nodiscard]] QString connectivityResultTypeName(ConnectivityResultType type);
// "ConnectivityResultType.<name>"
[[nodiscard]] QString connectivityResultTypeToString(ConnectivityResultType type);
// "[ConnectivityResultType.wifi, ConnectivityResultType.vpn]"
[[nodiscard]] QString connectivityListText(const QList<ConnectivityResultType>& kinds);
// Platform kind names map to the kind of the same name; any other name maps to other.
[[nodiscard]] QList<ConnectivityResultType> toConnectivityResultList(const QStringList& platformKinds);
// Same kinds regardless of order.
[[nodiscard]] bool sameConnectivityKinds(QList<ConnectivityResultType> a, QList<ConnectivityResultType> b);

// Watches the kinds of network connection. `connectionChanged` carries each published list; a late
// listener reads `lastKinds()` first (the stream's replayed value).
class IConnectivityManager : public QObject
{
    Q_OBJECT
public:
    using Listener = std::function<void(const QList<ConnectivityResultType>&)>;

    using QObject::QObject;
    ~IConnectivityManager() override = default;

    // Asks the platform now; does not use the cached verdict.
    virtual QCoro::Task<bool> hasConnection() = 0;
    virtual QCoro::Task<QList<ConnectivityResultType>> getConnectivityResult() = 0;
    // The verdict on the last report (false before the first one).
    [[nodiscard]] virtual bool cachedHasConnection() const = 0;
    // The last published list ([none] before the first one).
    [[nodiscard]] virtual QList<ConnectivityResultType> lastKinds() const = 0;
    // True once the first list was published.
    [[nodiscard]] virtual bool hasPublished() const = 0;
    virtual void dispose() = 0;

    // The stream of lists: the listener first gets the last published list (on the event loop, unless a newer
    // one reached it already), then every later one. Disconnect the result to stop listening.
    QMetaObject::Connection monitorConnection(QObject* context, Listener listener);

Q_SIGNALS:
    void connectionChanged(const QList<mirvex::ConnectivityResultType>& kinds);
};

// The operating system's connectivity service as the monitor sees it: kind names ("wifi", "ethernet",
// "mobile", "bluetooth", "vpn", "none", "other", or a kind of its own).
class IConnectivityPlatform : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~IConnectivityPlatform() override = default;

    virtual QCoro::Task<QStringList> checkConnectivity() = 0;
    // False when the platform cannot tell: it then reports a connection.
    [[nodiscard]] virtual bool hasBackend() const = 0;

Q_SIGNALS:
    void connectivityChanged(const QStringList& kinds);
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IConnectivityManager)
MIRVEX_DI_NAME(mirvex::IConnectivityPlatform)
