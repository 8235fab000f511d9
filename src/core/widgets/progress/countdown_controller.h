#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The clock of a quote countdown: runs over `totalMs` starting as far along as `remainingMs` says, reads time
// from mirvex::Clock (so tests move time instead of waiting) and reports completion exactly once.
class CountdownController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int totalMs READ totalMs WRITE setTotalMs NOTIFY configChanged FINAL)
    Q_PROPERTY(int remainingMs READ remainingMs WRITE setRemainingMs NOTIFY configChanged FINAL)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged FINAL)
    Q_PROPERTY(int remainingSeconds READ remainingSeconds NOTIFY remainingSecondsChanged FINAL)
    Q_PROPERTY(bool expired READ expired NOTIFY expiredChanged FINAL)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY configChanged FINAL)
public:
    explicit CountdownController(QObject* parent = nullptr);

    [[nodiscard]] int totalMs() const { return m_totalMs; }
    void setTotalMs(int ms);
    [[nodiscard]] int remainingMs() const { return m_remainingMs; }
    void setRemainingMs(int ms);
    [[nodiscard]] double progress() const { return m_progress; }
    [[nodiscard]] int remainingSeconds() const { return m_remainingSeconds; }
    [[nodiscard]] bool expired() const { return m_expired; }
    [[nodiscard]] bool running() const { return m_timer.isActive(); }
    [[nodiscard]] int tickInterval() const { return m_timer.interval(); }
    void setTickInterval(int ms);

    // Starts (or restarts) from the configured remaining time.
    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    // One step: reads the clock, updates progress and seconds, completes when the time is over.
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void configChanged();
    void progressChanged();
    void remainingSecondsChanged();
    void expiredChanged();
    void runningChanged();
    void completed();

private:
    [[nodiscard]] int totalSeconds() const;

    QTimer m_timer;
    int m_totalMs = 60000;
    int m_remainingMs = 0;
    double m_startProgress = 0;
    qint64 m_startedAt = 0;
    double m_progress = 0;
    int m_remainingSeconds = 0;
    bool m_expired = false;
};

} // namespace mirvex
