#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace mirvex {

// The build tree a bench program runs from: <build>/bench/<program>.
inline QString benchBuildDir()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/..");
}

// The simulated exchange next to this build (<build>/tools/sim_exchange/sim_exchange) on a free port; stopped
// when this goes.
struct BenchExchange
{
    QProcess process;
    quint16 port = 0;

    bool start(const QString& build, const QStringList& extraArguments = {})
    {
        process.start(build + QStringLiteral("/tools/sim_exchange/sim_exchange"),
                      QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArguments);
        if (!process.waitForStarted(10000))
            return false;
        while (process.waitForReadyRead(10000)) {
            const QByteArray line = process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                port = static_cast<quint16>(line.mid(5).toUInt());
                return port != 0;
            }
        }
        return false;
    }
    ~BenchExchange()
    {
        process.kill();
        process.waitForFinished(5000);
    }
};

} // namespace mirvex
