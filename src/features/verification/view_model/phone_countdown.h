#pragma once

#include "features/verification/view_model/verification_view_model.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The SMS code's countdown: 60 seconds, one tick a second; on the tick after 0 it stops and ends the view model's
// countdown flag. Tests shorten the tick or call tick() themselves.
class PhoneCountdown : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::VerificationViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(int secondsLeft READ secondsLeft NOTIFY secondsLeftChanged FINAL)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged FINAL)
    Q_PROPERTY(int tickInterval READ tickInterval WRITE setTickInterval NOTIFY tickIntervalChanged FINAL)

public:
    static constexpr int kSeconds = 60;
    static constexpr int kTickMs = 1000;

    explicit PhoneCountdown(QObject* parent = nullptr);

    [[nodiscard]] VerificationViewModel* viewModel() const { return m_viewModel; }
    void setViewModel(VerificationViewModel* viewModel);
    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }
    [[nodiscard]] bool running() const { return m_timer.isActive(); }
    [[nodiscard]] int tickInterval() const { return m_timer.interval(); }
    void setTickInterval(int ms);

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    // One second passes.
    Q_INVOKABLE void tick();

Q_SIGNALS:
    void viewModelChanged();
    void secondsLeftChanged();
    void runningChanged();
    void tickIntervalChanged();

private:
    QPointer<VerificationViewModel> m_viewModel;
    QTimer m_timer;
    int m_secondsLeft = kSeconds;
};

} // namespace mirvex
