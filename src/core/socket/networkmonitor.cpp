/*
 * Turns Qt's process-wide network information into the app's connectivity kinds. The constructor
 * looks for a backend once; the change signals and current() then both go through kindsOf, so a
 * reported list and a polled one follow the same mapping.
 */
#include "networkmonitor.h"

#include "applogger.h"

#include <QNetworkInformation>

namespace quorvi {

namespace {

QList<ConnectivityKind> kindsOf(const QNetworkInformation &info)
{
    // Reachability is judged before the medium: Local and Site fall through with Online, so a
    // network without internet access still counts as one.
    switch (info.reachability()) {
    case QNetworkInformation::Reachability::Disconnected:
        return {ConnectivityKind::none};
    case QNetworkInformation::Reachability::Unknown:
        // The backend cannot tell; no reason to hold the socket back.
        return {ConnectivityKind::other};
    default:
        break;
    }
    switch (info.transportMedium()) {
    case QNetworkInformation::TransportMedium::Ethernet: return {ConnectivityKind::ethernet};
    case QNetworkInformation::TransportMedium::WiFi: return {ConnectivityKind::wifi};
    case QNetworkInformation::TransportMedium::Cellular: return {ConnectivityKind::mobile};
    case QNetworkInformation::TransportMedium::Bluetooth: return {ConnectivityKind::bluetooth};
    default: return {ConnectivityKind::other};
    }
}

} // namespace

bool hasNetworkIn(const QList<ConnectivityKind> &kinds)
{
    // An empty list counts as no network, and none outweighs its neighbours: [wifi, none] gives
    // false.
    return !kinds.isEmpty() && !kinds.contains(ConnectivityKind::none);
}

PlatformNetworkMonitor::PlatformNetworkMonitor(QObject *parent) : NetworkMonitor(parent)
{
    // The order matters: a backend that is already loaded is kept, then glib is tried, then
    // whichever offers reachability.
    m_loaded = QNetworkInformation::instance()
        || QNetworkInformation::loadBackendByName(u"glib")
        || QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    QNetworkInformation *info = QNetworkInformation::instance();
    if (!m_loaded || !info) {
        qCInfo(lcSocket) << "network: no connectivity backend; changes will not be seen";
        return;
    }
    // Each report reads both properties afresh, so one switch of network that changes both may
    // send the same list twice.
    const auto report = [this] { Q_EMIT connectivityChanged(current()); };
    connect(info, &QNetworkInformation::reachabilityChanged, this, report);
    connect(info, &QNetworkInformation::transportMediumChanged, this, report);
}

QList<ConnectivityKind> PlatformNetworkMonitor::current() const
{
    const QNetworkInformation *info = QNetworkInformation::instance();
    if (!m_loaded || !info)
        return {ConnectivityKind::none};
    return kindsOf(*info);
}

} // namespace quorvi
