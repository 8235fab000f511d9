#pragma once

#include "core/managers/connectivity/i_connectivity_manager.h"

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace mirvex {

// The data load of a screen that builds from it: started once, and started again whenever the connection comes
// back. Only the latest load's end counts.
class ConnectivityFutureMixin : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged FINAL)
public:
    using Load = std::function<QCoro::Task<>()>;

    ConnectivityFutureMixin(std::shared_ptr<IConnectivityManager> connectivity, Load load, QObject* parent = nullptr);
    ~ConnectivityFutureMixin() override;

    // Starts the load and subscribes the reload to the connection's return; the subscription is made once.
    void initState();
    // Starts the load again; the earlier one's end is ignored.
    void reload();
    // Drops the subscription on the next turn of the event loop.
    void dispose();

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] int loadsStarted() const { return m_generation; }
    [[nodiscard]] bool isSubscribed() const { return static_cast<bool>(m_subscription); }

Q_SIGNALS:
    void loadingChanged();
    // The latest load has ended (`failed` when it threw): the screen rebuilds from it.
    void loadFinished(bool failed);

private:
    static QCoro::Task<> run(QPointer<ConnectivityFutureMixin> self, int generation, Load load);
    void setLoading(bool value);

    std::shared_ptr<IConnectivityManager> m_connectivity;
    Load m_load;
    QMetaObject::Connection m_subscription;
    int m_generation = 0;
    bool m_loading = false;
};

} // namespace mirvex
