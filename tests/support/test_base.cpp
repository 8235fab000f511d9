/*
 * Gives each test a temporary folder with paths for a store and a .env file. The folder lives from
 * init() to cleanup(); outside that span both paths are empty strings.
 */
#include "test_base.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>

namespace mirvex::test {

void TestBase::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestBase::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // On failure QVERIFY returns from init(), so no store folder is made.
    QVERIFY(m_dir->isValid());
    QDir().mkpath(storeDir());
}

void TestBase::cleanup()
{
    m_dir.reset();
}

QString TestBase::storeDir() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("store")) : QString();
}

QString TestBase::envFilePath() const
{
    return m_dir ? m_dir->filePath(QStringLiteral(".env")) : QString();
}

// Lines follow the map's key order, with values written unescaped; a file that can't be opened
// gives an empty path.
QString TestBase::writeEnvFile(const QMap<QString, QString>& values)
{
    QFile f(envFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        f.write((it.key() + QLatin1Char('=') + it.value() + QLatin1Char('\n')).toUtf8());
    return f.fileName();
}

} // namespace mirvex::test
