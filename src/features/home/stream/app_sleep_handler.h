#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace mirvex {

class StreamSession;

// The home shell as a wake needs it.
class IWakeHost
{
public:
    virtual ~IWakeHost() = default;
    [[nodiscard]] virtual bool isMounted() const = 0;
    [[nodiscard]] virtual bool localAuthEnabled() const = 0;
    virtual void setLocalAuthDialogOpen(bool open) = 0;
    [[nodiscard]] virtual std::optional<QString> selectedPairCode() const = 0;
    virtual QCoro::Task<> reloadAllData() = 0;
};

// The trading screen's order-book subscription, renewed around a new socket.
class IOrderbookStream
{
public:
    virtual ~IOrderbookStream() = default;
    [[nodiscard]] virtual bool isMounted() const = 0;
    virtual void subscribe(const QString& pairCode) = 0;
    virtual void unsubscribe(const QString& pairCode) = 0;
};

// The home screen's answer to the system's sleep, wake and terminate events: a wake after a long sleep reloads the
// data, opens a new socket and asks for the PIN when the lock is on; terminate closes the socket first.
class AppSleepHandler : public QObject
{
    Q_OBJECT
public:
    // A sleep at least this long reloads on wake.
    static constexpr int kLongSleepSeconds = 90;

    struct Dependencies
    {
        std::shared_ptr<IWakeHost> home;
        std::shared_ptr<IOrderbookStream> orderbook; // no trading screen when empty
        StreamSession* session = nullptr;
        std::function<void()> terminate; // asks the platform to end the app
    };

    explicit AppSleepHandler(Dependencies dependencies, QObject* parent = nullptr);

    // "sleep", "woke_up" or "terminate_app", ignoring case; anything else does nothing.
    QCoro::Task<> handle(QString event);
    // Whether the data must be reloaded after a wake; shows or hides the PIN dialog as the sleep's length says.
    QCoro::Task<bool> checkSleepDate();
    // Reloads the home data and opens a new socket side by side, with the order book's subscription moved over.
    QCoro::Task<> renew();

Q_SIGNALS:
    // A wake that reloads has finished its reload and its new socket.
    void wakeReloaded();

private:
    QCoro::Task<> storeSleepTime();
    QCoro::Task<> wokeUp();

    Dependencies m_deps;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::IOrderbookStream)
