#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The one clock every loading placeholder pulses from: a tick every 2 s, true on the 1st, 3rd, 5th… tick and
// false on the others. It runs while a shown placeholder holds it, except while resting: the data the placeholders
// wait for failed to load, so they stand still (drawing nothing) until a new load starts.
class ShimmerClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int ticks READ ticks NOTIFY tick FINAL)
    Q_PROPERTY(bool resting READ isResting NOTIFY restingChanged FINAL)
public:
    static ShimmerClock* instance();
    static ShimmerClock* create(QQmlEngine*, QJSEngine*);

    // A shown placeholder holds the clock while it shows; the clock stops when the last one lets go.
    Q_INVOKABLE void hold();
    Q_INVOKABLE void release();
    [[nodiscard]] int holders() const { return m_holders; }
    [[nodiscard]] bool isRunning() const { return m_timer.isActive(); }
    [[nodiscard]] bool isResting() const { return m_resting; }
    void setResting(bool resting);
    [[nodiscard]] int ticks() const { return m_ticks; }
    // Tests: a shorter period (the next start uses it too).
    void setIntervalMs(int ms);
    [[nodiscard]] int intervalMs() const { return m_timer.interval(); }

Q_SIGNALS:
    void tick(bool highlighted);
    void restingChanged();

private:
    explicit ShimmerClock(QObject* parent = nullptr);
    void onTimeout();
    void runWhenWanted();

    QTimer m_timer;
    int m_ticks = 0;
    int m_holders = 0;
    bool m_resting = false;
};

} // namespace mirvex
