#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The one clock every loading placeholder pulses from: a tick every 2 s, true on the 1st, 3rd, 5th… tick and
// false on the others. It starts with the first placeholder and runs for the rest of the process.
class ShimmerClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int ticks READ ticks NOTIFY tick)
public:
    static ShimmerClock* instance();
    static ShimmerClock* create(QQmlEngine*, QJSEngine*);

    // Starts the clock when it does not run yet.
    Q_INVOKABLE void ensureRunning();
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }
    [[nodiscard]] int ticks() const { return m_ticks; }
    // Tests: a shorter period (the next start uses it too).
    void setIntervalMs(int ms);
    [[nodiscard]] int intervalMs() const { return m_timer.interval(); }

Q_SIGNALS:
    void tick(bool highlighted);

private:
    explicit ShimmerClock(QObject* parent = nullptr);
    void onTimeout();

    QTimer m_timer;
    int m_ticks = 0;
};

} // namespace mirvex
