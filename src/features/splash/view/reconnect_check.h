#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

// The no-connection screen's reconnect: after a short wait, asks the connectivity monitor whether a connection
// exists now.
class ReconnectCheck : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Result result READ result NOTIFY changed FINAL)
    Q_PROPERTY(bool running READ running NOTIFY changed FINAL)
public:
    enum Result
    {
        None,
        Failed,
        Succeeded
    };
    Q_ENUM(Result)

    explicit ReconnectCheck(QObject* parent = nullptr);

    // Ignored while a check runs.
    Q_INVOKABLE void check();
    [[nodiscard]] Result result() const { return m_result; }
    [[nodiscard]] bool running() const { return m_running; }

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> run();

    Result m_result = None;
    bool m_running = false;
};

} // namespace mirvex
