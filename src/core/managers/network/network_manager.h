/*
 * Declares the network manager that runs requests on its own HttpClient, along with the static
 * defaults for options, interceptors and flag headers that other clients can share.
 */
#pragma once

#include "http_client.h"
#include "i_network_manager.h"

#include <QObject>

#include <memory>
#include <vector>

namespace mirvex {

class ILogManager;
class IConnectivityManager;

// The platform's connection handling that NetworkManager uses (Qt's own network stack).
struct NetworkManagerInitializer
{
    static constexpr const char* httpClientAdapter = "QNetworkAccessManager";
};

// QObject has to stay the first base class, because moc requires it.
class NetworkManager : public QObject, public INetworkManager
{
    Q_OBJECT
public:
    NetworkManager(std::shared_ptr<ILogManager> logManager, std::shared_ptr<IConnectivityManager> connectivity,
                   QObject* parent = nullptr);
    ~NetworkManager() override;

    // Failures of the client come back inside the RawResponse, including standard exceptions
    // thrown while fetching.
    QCoro::Task<RawResponse> request(QString path, MethodTypes method, SendOptions options) override;

    [[nodiscard]] static BaseOptions defaultBaseOptions(const QString& baseUrl);
    [[nodiscard]] static std::vector<InterceptorPtr>
    defaultInterceptors(std::shared_ptr<ILogManager> logManager, std::shared_ptr<IConnectivityManager> connectivity);
    [[nodiscard]] static QList<QPair<QString, QString>> defaultRequestOptions(bool requireAuth, bool showErrorDialog,
                                                                              bool showErrorScreen);
    // Adds to the default interceptors that the constructor has already installed.
    void addAllInterceptors(const std::vector<InterceptorPtr>& interceptors)
    {
        m_client->addAllInterceptors(interceptors);
    }

    // The manager keeps the client; callers must not delete the pointer.
    [[nodiscard]] HttpClient* client() const { return m_client; }

private:
    HttpClient* m_client;
};

} // namespace mirvex
