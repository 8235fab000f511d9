#pragma once

#include "core/managers/connectivity/connectivity_future_mixin.h"
#include "features/home/view/home_load_error.h"

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace mirvex {

class IConnectivityManager;

// The home route's loads: one when the route is shown and one each time the connection returns. The home screen
// shows while a load runs and after one that succeeded; a failed load puts its error page in its place.
class HomeScreenLoaderState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int page READ pageValue NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool showsHome READ showsHome NOTIFY errorChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorChanged FINAL)
    Q_PROPERTY(QUrl errorScreenUrl READ errorScreenUrl NOTIFY errorChanged FINAL)
    Q_PROPERTY(QVariantMap errorScreenProperties READ errorScreenProperties NOTIFY errorChanged FINAL)
    Q_PROPERTY(int loadsStarted READ loadsStarted NOTIFY loadsStartedChanged FINAL)
public:
    // Runs one load; completes with its error record, or none.
    using Load = std::function<QCoro::Task<std::optional<ErrorModel>>()>;

    explicit HomeScreenLoaderState(QObject* parent = nullptr);
    // Tests: a given monitor and load in place of the registry's and the home view model's.
    HomeScreenLoaderState(std::shared_ptr<IConnectivityManager> connectivity, Load load, QObject* parent = nullptr);
    ~HomeScreenLoaderState() override;

    // Starts the first load and subscribes the reload to the connection's return.
    Q_INVOKABLE void start();
    Q_INVOKABLE void dispose();

    [[nodiscard]] const HomeLoadError& error() const { return m_error; }
    [[nodiscard]] int pageValue() const { return static_cast<int>(m_error.page); }
    [[nodiscard]] bool showsHome() const { return m_error.page == HomeLoadError::Page::home; }
    [[nodiscard]] QString errorText() const { return m_error.text; }
    [[nodiscard]] QUrl errorScreenUrl() const;
    [[nodiscard]] QVariantMap errorScreenProperties() const;
    [[nodiscard]] int loadsStarted() const;

Q_SIGNALS:
    void errorChanged();
    void loadsStartedChanged();

private:
    QCoro::Task<> loadData();
    static QCoro::Task<std::optional<ErrorModel>> homeLoad();
    void setError(HomeLoadError error);

    Load m_load;
    std::unique_ptr<ConnectivityFutureMixin> m_mixin;
    HomeLoadError m_error;
};

} // namespace mirvex
