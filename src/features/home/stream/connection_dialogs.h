#pragma once

#include "core/base/base_model.h"
#include "core/managers/socket/connection_status.h"
#include "features/home/stream/stream_connection_checker.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace mirvex {

// What the connection check asks of the exchange and of the outside lookup service.
class IConnectionProbe
{
public:
    virtual ~IConnectionProbe() = default;
    // The login time of the user's first listed session; none when the call failed or lists none.
    virtual QCoro::Task<std::optional<QDateTime>> sessionLoginTime() = 0;
    // The lookup service's answer; none when the request failed.
    virtual QCoro::Task<std::optional<json::value>> lookupIp() = 0;
    // One health request; completes when it has ended, whatever its outcome.
    virtual QCoro::Task<> health() = 0;
};

namespace ConnectionCheckText {
// "<ip> (<country name>)" from a lookup object; a single space when the answer is not an object.
[[nodiscard]] QString ipAndCountry(const std::optional<json::value>& lookup);

struct PingClass
{
    QString label;
    int bars = 0;
    QColor color;
};
// Below 100 ms fast, up to 200 ms slow, above that very slow.
[[nodiscard]] PingClass classifyPing(qint64 milliseconds);
} // namespace ConnectionCheckText

// The check-connection and reconnect dialogs.
class ConnectionDialogs : public IConnectionDialogs
{
public:
    QCoro::Task<bool> checkConnection(ConnectionStatus status, QPointer<QObject> caller) override;
    QCoro::Task<bool> confirmReconnect(std::function<QCoro::Task<>()> reconnect, QPointer<QObject> caller) override;

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

// The ping row of the check dialog: measures only when asked.
class PingIndicator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // 0: not measured yet, 1: measuring, 2: measured.
    Q_PROPERTY(int state READ state NOTIFY changed FINAL)
    Q_PROPERTY(int milliseconds READ milliseconds NOTIFY changed FINAL)
    Q_PROPERTY(QString label READ label NOTIFY changed FINAL)
    Q_PROPERTY(int bars READ bars NOTIFY changed FINAL)
    Q_PROPERTY(QColor barColor READ barColor NOTIFY changed FINAL)
public:
    explicit PingIndicator(QObject* parent = nullptr);

    [[nodiscard]] int state() const { return m_state; }
    [[nodiscard]] int milliseconds() const { return static_cast<int>(m_ms); }
    [[nodiscard]] QString label() const { return m_class.label; }
    [[nodiscard]] int bars() const { return m_class.bars; }
    [[nodiscard]] QColor barColor() const { return m_class.color; }

    Q_INVOKABLE void measure();
    // Shows a measurement as if it had been taken (the dialog's previews and tests).
    Q_INVOKABLE void show(int milliseconds);

Q_SIGNALS:
    void changed();

private:
    QCoro::Task<> runMeasure(quint64 generation);

    int m_state = 0;
    qint64 m_ms = 0;
    ConnectionCheckText::PingClass m_class;
    quint64 m_generation = 0;
};

} // namespace mirvex

#include "core/managers/di/di.h"
MIRVEX_DI_NAME(mirvex::IConnectionProbe)
