/*
 * Runs a load and reports its end, starting it again when the connection returns. Each start takes
 * a new generation number, and an end counts only if its number is still the latest.
 */
#include "core/managers/connectivity/connectivity_future_mixin.h"

#include "core/managers/connectivity/connectivity_manager.h"

#include <QTimer>

namespace mirvex {

ConnectivityFutureMixin::ConnectivityFutureMixin(std::shared_ptr<IConnectivityManager> connectivity, Load load,
                                                 QObject* parent)
    : QObject(parent), m_connectivity(std::move(connectivity)), m_load(std::move(load))
{}

ConnectivityFutureMixin::~ConnectivityFutureMixin()
{
    QObject::disconnect(m_subscription);
}

void ConnectivityFutureMixin::initState()
{
    reload();
    if (!m_subscription && m_connectivity)
        m_subscription = DataReloader::reloadIfConnected(*m_connectivity, this, [this] { reload(); });
}

void ConnectivityFutureMixin::reload()
{
    if (!m_load)
        return;
    const int generation = ++m_generation;
    setLoading(true);
    // Dropping the task does not stop it, so run() is static and holds a guarded pointer and its
    // own copy of the load.
    QCoro::Task<> running = run(QPointer<ConnectivityFutureMixin>(this), generation, m_load);
    Q_UNUSED(running);
}

void ConnectivityFutureMixin::dispose()
{
    QTimer::singleShot(0, this, [this] {
        QObject::disconnect(m_subscription);
        m_subscription = {};
    });
}

QCoro::Task<> ConnectivityFutureMixin::run(QPointer<ConnectivityFutureMixin> self, int generation, Load load)
{
    bool failed = false;
    try {
        co_await load();
    } catch (...) {
        failed = true;
    }
    // If load 2 starts while load 1 runs, load 1 ends with 1 against 2 and is ignored, so loading
    // stays true until load 2 ends.
    if (!self || generation != self->m_generation)
        co_return;
    self->setLoading(false);
    Q_EMIT self->loadFinished(failed);
}

void ConnectivityFutureMixin::setLoading(bool value)
{
    if (m_loading == value)
        return;
    m_loading = value;
    Q_EMIT loadingChanged();
}

} // namespace mirvex
