#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

namespace mirvex {

enum class ConnectivityResultType { bluetooth, wifi, ethernet, mobile, none, vpn, other };

// Connected when the list holds mobile, wifi, ethernet, vpn or other, and not none.
[[nodiscard]] bool hasConnection(const QList<ConnectivityResultType>& kinds);
[[nodiscard]] QString connectivityResultTypeName(ConnectivityResultType type);

// Watches the kinds of network connection. `connectionChanged` carries each published list; a late
// listener reads `lastKinds()` first (the stream's replayed value).
class IConnectivityManager : public QObject
{
    Q_OBJECT
public:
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

Q_SIGNALS:
    void connectionChanged(const QList<ConnectivityResultType>& kinds);
};

} // namespace mirvex
