/*
 * Runs the simulated exchange as a child process and steers it through its /__control routes.
 * start() learns the port from the child's output, and the URLs are built from that port, so it
 * has to succeed before any other call that talks to the server. All HTTP traffic goes through
 * request(), which blocks until the answer or a time limit. The readers turn an answer they can't
 * parse into 0 or an empty object.
 */
#include "sim_exchange.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>

namespace json = boost::json;

namespace mirvex::test {

SimExchange::SimExchange() = default;

SimExchange::~SimExchange()
{
    stop();
}

bool SimExchange::start()
{
    m_process.setProgram(QStringLiteral(MIRVEX_SIM_EXCHANGE));
    // Port 0 leaves the choice to the child, so the real number has to be read back from its
    // output below.
    m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0")});
    // Keeps stderr out of the output that is searched for the port line.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.start();
    if (!m_process.waitForStarted(10000))
        return false;
    // The 10 s limit applies to each wait, not to the whole start; the loop also ends when the
    // child exits.
    while (m_process.waitForReadyRead(10000)) {
        // Only whole lines are read, so a "PORT 45" that has arrived without the rest of "PORT
        // 45123" is not taken for the port.
        while (m_process.canReadLine()) {
            const QByteArray line = m_process.readLine().trimmed();
            if (line.startsWith("PORT ")) {
                // Skips the five characters of "PORT ", so "PORT 45123" gives 45123. Text that is
                // no number gives 0, which counts as a failed start.
                m_port = static_cast<quint16>(line.mid(5).toUInt());
                return m_port != 0;
            }
        }
    }
    return false;
}

void SimExchange::stop()
{
    // Makes a second stop() harmless, such as the destructor's after an explicit one. Waiting
    // after the kill lets the child end before m_process is destroyed.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString SimExchange::prodBase() const
{
    return QStringLiteral("127.0.0.1:%1/api").arg(m_port);
}

QString SimExchange::baseUrl() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(m_port);
}

quint16 SimExchange::pluginPort()
{
    // Stays 0 when no HTTP answer arrives, so a failed request ends in the same return as a bad
    // answer.
    int status = 0;
    const QByteArray ports = request("GET", QStringLiteral("/__control/ports"), {}, &status);
    boost::system::error_code error;
    const boost::json::value answer = boost::json::parse(ports.toStdString(), error);
    if (status != 200 || error || !answer.is_object() || !answer.as_object().contains("plugin_port"))
        return 0;
    return static_cast<quint16>(answer.as_object().at("plugin_port").to_number<int>());
}

QByteArray SimExchange::request(const QByteArray& method, const QString& path, const QByteArray& body, int* status)
{
    // Built on the first call, then shared by every instance for the rest of the process. The test
    // CA is added to the system's certificates in the process-wide default configuration, so other
    // requests that rely on that default accept the server as well.
    static QNetworkAccessManager* nam = [] {
        auto* m = new QNetworkAccessManager;
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        auto cas = conf.caCertificates();
        cas += QSslCertificate::fromPath(QStringLiteral(MIRVEX_CA_FILE));
        conf.setCaCertificates(cas);
        QSslConfiguration::setDefaultConfiguration(conf);
        return m;
    }();
    QNetworkRequest req(QUrl(baseUrl() + path));
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = nam->sendCustomRequest(req, method, body);
    // The local loop keeps the test's other events running while this call blocks. Whichever comes
    // first ends it, the reply or 15 s; if no response headers have come by then, the status reads
    // 0.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(15000, &loop, &QEventLoop::quit);
    loop.exec();
    if (status)
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray data = reply->readAll();
    reply->deleteLater();
    return data;
}

// The parameter hides the method of the same name, hence the explicit this-> in the call. The
// server's answer is dropped, so callers get no word on whether the rule was taken.
void SimExchange::script(const json::object& request)
{
    (void)this->request("POST", QStringLiteral("/__control/script"),
                        QByteArray::fromStdString(json::serialize(request)));
}

void SimExchange::failNext(const QString& path, int status, const QByteArray& body, int count)
{
    json::object o;
    o["path"] = path.toStdString();
    o["status"] = status;
    o["count"] = count;
    boost::system::error_code ec;
    // Valid JSON is sent as a value under "json", so {"code":5} arrives as an object and a bare 7
    // as a number. Text such as oops fails to parse and goes out as a string under "body", as does
    // an empty body.
    json::value parsed = json::parse(std::string_view(body.constData(), static_cast<size_t>(body.size())), ec);
    if (!ec && !body.isEmpty())
        o["json"] = parsed;
    else
        o["body"] = body.toStdString();
    script(o);
}

void SimExchange::delayNext(const QString& path, int delayMs, int count)
{
    script({{"path", path.toStdString()}, {"delay_ms", delayMs}, {"count", count}});
}

void SimExchange::hangNext(const QString& path, int count)
{
    script({{"path", path.toStdString()}, {"hang", true}, {"count", count}});
}

void SimExchange::reset()
{
    (void)request("POST", QStringLiteral("/__control/reset"));
}

json::object SimExchange::lastCall(const QString& path)
{
    // The path travels as a query value, so its own ? and & must be encoded: /a?b=1 becomes
    // %2Fa%3Fb%3D1.
    const QByteArray data =
        request("GET", QStringLiteral("/__control/last?path=") + QString::fromUtf8(QUrl::toPercentEncoding(path)));
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(data.constData(), static_cast<size_t>(data.size())), ec);
    return (!ec && v.is_object()) ? v.as_object() : json::object{};
}

void SimExchange::pushStream(const QString& text)
{
    // Wrapping the text in an object lets the serialiser escape its quotes and line breaks, so the
    // text may itself be JSON.
    json::object o{{"text", text.toStdString()}};
    (void)request("POST", QStringLiteral("/__control/stream/push"), QByteArray::fromStdString(json::serialize(o)));
}

void SimExchange::dropStream()
{
    (void)request("POST", QStringLiteral("/__control/stream/drop"));
}

bool SimExchange::refuseStream(int count, int status)
{
    // False covers both a server that gave no answer, which leaves 0 here, and one that answered
    // with something other than 200.
    int answered = 0;
    (void)request("POST", QStringLiteral("/__control/stream/refuse"),
                  QByteArray::fromStdString(json::serialize(json::object{{"count", count}, {"status", status}})),
                  &answered);
    return answered == 200;
}

// Limits the refusal by time where refuseStream() limits it by attempts; success is judged the
// same way.
bool SimExchange::refuseStreamFor(int ms, int status)
{
    int answered = 0;
    (void)request("POST", QStringLiteral("/__control/stream/refuse_for"),
                  QByteArray::fromStdString(json::serialize(json::object{{"ms", ms}, {"status", status}})), &answered);
    return answered == 200;
}

json::object SimExchange::streamState()
{
    const QByteArray data = request("GET", QStringLiteral("/__control/stream/frames"));
    boost::system::error_code ec;
    json::value v = json::parse(std::string_view(data.constData(), static_cast<size_t>(data.size())), ec);
    return (!ec && v.is_object()) ? v.as_object() : json::object{};
}

} // namespace mirvex::test
