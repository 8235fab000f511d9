#include "test_base.h"
#include "test_registry.h"

#include "app/startup_sleep_handler.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>

using namespace mirvex;
using namespace mirvex::test;

// A process of its own: the system bus is opened once per process, here on a bus that never answers.
class TestSleepBus : public TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // A system bus slow to answer does not hold up the start: listening returns while the bus is still being opened,
    // and this thread goes on meanwhile (it accepts the bus's connection below). A handler that goes while the bus
    // is still opening waits for that opening to end, however it ends.
    void listeningDoesNotWaitForTheBus()
    {
        QLocalServer bus;
        const QString path = QDir(storeDir()).filePath(QStringLiteral("system_bus"));
        QVERIFY(bus.listen(path));
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", QByteArray("unix:path=") + QFile::encodeName(path));

        auto handler = std::make_unique<StartupSleepHandler>(std::function<void()>{});
        handler->listenToSystem();
        QTRY_VERIFY(bus.hasPendingConnections());
        QLocalSocket* client = bus.nextPendingConnection();
        // The bus client's greeting arrives and it is still waiting for the answer: it has not given up.
        QTRY_VERIFY(client->bytesAvailable() > 0);
        QCOMPARE(client->state(), QLocalSocket::ConnectedState);
        // The bus goes away without answering: the opening fails and the handler can go.
        client->abort();
        handler.reset();
    }
};

MIRVEX_TEST(TestSleepBus)
#include "tst_sleep_bus.moc"
