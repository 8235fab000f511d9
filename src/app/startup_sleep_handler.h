#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>

namespace mirvex {

// The system's sleep notifications during start-up: the time the system went to sleep is stored; a request to
// end the app is passed on. The home screen later installs its own handler in this one's place.
class StartupSleepHandler : public QObject
{
    Q_OBJECT
public:
    explicit StartupSleepHandler(std::function<void()> terminate, QObject* parent = nullptr);

    // "sleep", "woke_up" or "terminate_app", without regard to case; anything else does nothing.
    QCoro::Task<> handle(QString event);
    // Listens to logind's sleep signal on the system bus (nothing happens when there is none).
    void listenToSystem();

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    std::function<void()> m_terminate;
};

} // namespace mirvex
