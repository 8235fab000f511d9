/*
 * Reports the network state from QNetworkInformation as a list holding exactly one kind name. The
 * constructor settles whether a usable backend exists and subscribes to its changes; each change,
 * like each direct check, then reads the state afresh through current().
 */
#include "core/managers/connectivity/qt_network_connectivity.h"

#include <QNetworkInformation>

namespace mirvex {

QtNetworkConnectivity::QtNetworkConnectivity(QObject* parent) : IConnectivityPlatform(parent)
{
    m_hasBackend = QNetworkInformation::instance() || QNetworkInformation::loadDefaultBackend();
    auto* info = QNetworkInformation::instance();
    // A loaded backend may still lack reachability. Returning before the connects means no change
    // is ever signalled, and current() stays at "other".
    if (!info || !info->supports(QNetworkInformation::Feature::Reachability)) {
        m_hasBackend = false;
        return;
    }
    const auto notify = [this] { Q_EMIT connectivityChanged(current()); };
    connect(info, &QNetworkInformation::reachabilityChanged, this, notify);
    connect(info, &QNetworkInformation::transportMediumChanged, this, notify);
}

QStringList QtNetworkConnectivity::current() const
{
    auto* info = QNetworkInformation::instance();
    if (!m_hasBackend || !info)
        return {QStringLiteral("other")};
    switch (info->reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return {QStringLiteral("none")};
    case QNetworkInformation::Reachability::Unknown:
        return {QStringLiteral("other")};
    default:
        break;
    }
    // Reached for every reachability except Disconnected and Unknown, so a network without
    // internet access is still reported by its medium. A medium the backend cannot tell ends as
    // "other".
    switch (info->transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet:
        return {QStringLiteral("ethernet")};
    case QNetworkInformation::TransportMedium::WiFi:
        return {QStringLiteral("wifi")};
    case QNetworkInformation::TransportMedium::Cellular:
        return {QStringLiteral("mobile")};
    case QNetworkInformation::TransportMedium::Bluetooth:
        return {QStringLiteral("bluetooth")};
    default:
        return {QStringLiteral("other")};
    }
}

QCoro::Task<QStringList> QtNetworkConnectivity::checkConnectivity()
{
    co_return current();
}

std::shared_ptr<IConnectivityPlatform> ConnectivityModule::connectivity() const
{
    return std::make_shared<QtNetworkConnectivity>();
}

} // namespace mirvex
