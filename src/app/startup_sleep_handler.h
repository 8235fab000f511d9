#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>

class QThread;

#include <functional>
#include <memory>

namespace mirvex {

// The system's sleep notifications during start-up: the time the system went to sleep is stored; a request to
// end the app is passed on. The home screen later installs its own handler in this one's place.
class StartupSleepHandler : public QObject
{
    Q_OBJECT
public:
    explicit StartupSleepHandler(std::function<void()> terminate, QObject* parent = nullptr);
    // Waits for a bus still being opened.
    ~StartupSleepHandler() override;

    // "sleep", "woke_up" or "terminate_app", without regard to case; anything else does nothing.
    QCoro::Task<> handle(QString event);
    // Listens to logind's sleep signal on the system bus (nothing happens when there is none). The bus is opened on a
    // thread of its own, and the signal hooked up here once it is open: this returns at once.
    void listenToSystem();

private Q_SLOTS:
    void onPrepareForSleep(bool start);

private:
    void hookUp();

    std::function<void()> m_terminate;
    std::unique_ptr<QThread> m_opening;
};

} // namespace mirvex
