#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace mirvex::test {

// Base of every test class: test-mode standard paths, and a fresh store folder and environment file per test.
// Derived classes that define init()/cleanup() call TestBase::init()/cleanup() first.
class TestBase : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] QString storeDir() const;
    // Writes KEY=VALUE lines to a fresh .env file in the test's folder and returns its path.
    QString writeEnvFile(const QMap<QString, QString>& values);
    [[nodiscard]] QString envFilePath() const;

protected Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Imports the app's static QML modules once per process.
void importQmlModules();

} // namespace mirvex::test
