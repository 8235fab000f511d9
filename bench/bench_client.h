#pragma once
// What the start-up and growth benches share: a fresh home folder per start of the client, and a stored first-open
// flag so a start lands on the sign-in page rather than the walkthrough.
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/settings_local_manager.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include <memory>

namespace mirvex {

inline QCoro::Task<> writeFirstOpenDone(std::shared_ptr<int> result)
{
    try {
        co_await SettingsLocalManager::instance().initStorage();
        co_await SettingsLocalManager::instance().addOrUpdate(SettingsStorageKeys::isFirstOpen,
                                                              QStringLiteral("false"));
        *result = 1;
    } catch (...) {
        *result = 0;
    }
}

// The first-open flag stored, so the client starts on the sign-in screen rather than the walkthrough.
inline bool storeFirstOpenDone(const QProcessEnvironment& clientEnv)
{
    // The client's documents folder under its home, found the way the client finds it.
    for (const char* name : {"HOME", "XDG_DOCUMENTS_DIR", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, clientEnv.value(QString::fromLatin1(name)).toUtf8());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    BoxStore::instance().init(
        BoxStore::rootFolderFor(documents, QStringLiteral("Mirvex"), QDateTime::currentDateTimeUtc()));
    auto result = std::make_shared<int>(-1);
    auto task = writeFirstOpenDone(result);
    (void)QTest::qWaitFor([result] { return *result >= 0; }, 20000);
    BoxStore::instance().closeAll();
    return *result == 1;
}

// Every file under `from` except the environment file, copied to the same place under `to`.
inline bool copyStore(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative == QLatin1String(".env"))
            continue;
        const QString target = QDir(to).filePath(relative);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// The address of the simulated exchange's chart page for a pair.
inline QString chartPage(quint16 port, const QString& pair = QStringLiteral("btc-usdt"))
{
    return QStringLiteral("https://127.0.0.1:%1/tv/chart.html?symbol=%2").arg(port).arg(pair);
}

// A fresh home folder for one start: the client's environment file and nothing else (with trustSimulatedExchange,
// the browser's certificate store too).
class FreshHome
{
public:
    explicit FreshHome(quint16 port)
    {
        QFile f(m_dir.filePath(QStringLiteral(".env")));
        m_ok = m_dir.isValid() && f.open(QIODevice::WriteOnly) &&
               f.write(QStringLiteral(
                           "APP_NAME=Mirvex\nPROD_BASE=127.0.0.1:%1/api\nPLUGIN_HOST_MIRVEX=https://127.0.0.1:%1\n"
                           "SENTRY_DSN=\nCHART_URL_BASE=%2\n")
                           .arg(port)
                           .arg(chartPage(port, QString()))
                           .toUtf8()) > 0;
    }
    // The embedded browser checks certificates against its own store under the home folder: the simulated exchange's
    // authority goes in, so its chart page loads as a real exchange's would.
    [[nodiscard]] bool trustSimulatedExchange(const QString& build) const
    {
        const QString store = m_dir.filePath(QStringLiteral(".pki/nssdb"));
        const QString db = QStringLiteral("sql:") + store;
        const auto run = [](const QStringList& arguments) {
            QProcess certutil;
            certutil.start(QStringLiteral("certutil"), arguments);
            return certutil.waitForFinished(20000) && certutil.exitStatus() == QProcess::NormalExit &&
                   certutil.exitCode() == 0;
        };
        return QDir().mkpath(store) &&
               run({QStringLiteral("-d"), db, QStringLiteral("-N"), QStringLiteral("--empty-password")}) &&
               run({QStringLiteral("-d"), db, QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("C,,"),
                    QStringLiteral("-n"), QStringLiteral("mirvex-bench-ca"), QStringLiteral("-i"),
                    build + QStringLiteral("/certs/ca.pem")});
    }
    [[nodiscard]] bool ok() const { return m_ok; }
    [[nodiscard]] QString path() const { return m_dir.path(); }
    // Left in place after the run, for a look at the client's files.
    void keep() { m_dir.setAutoRemove(false); }
    [[nodiscard]] QProcessEnvironment environment(const QString& build) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("MIRVEX_BENCH_FIRST_FRAME"), QStringLiteral("1"));
        env.insert(QStringLiteral("MIRVEX_ENV_FILE"), m_dir.filePath(QStringLiteral(".env")));
        env.insert(QStringLiteral("MIRVEX_EXTRA_CA_FILE"), build + QStringLiteral("/certs/ca.pem"));
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_DOCUMENTS_DIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_dir.filePath(QStringLiteral(".cache")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral(".config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral(".local/share")));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace mirvex
