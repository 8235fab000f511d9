#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace mirvex {

// The system's sleep, wake and terminate notifications as the events "sleep", "woke_up" and "terminate_app". It
// keeps one handler: installing another replaces it. On Linux the source is logind's PrepareForSleep signal.
class SystemSleepPlugin : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<QCoro::Task<>(QString event)>;

    explicit SystemSleepPlugin(QObject* parent = nullptr) : QObject(parent) {}

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Listens to the system bus (nothing happens without one).
    void listenToSystem();
    // Hands an event to the handler.
    void dispatch(const QString& event);
    // Ends the application once the handler has closed what it holds.
    virtual void terminateApp();

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    Handler m_handler;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::SystemSleepPlugin)
