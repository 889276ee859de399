#pragma once

#include <QList>
#include <QObject>

namespace quorvi {

// Kinds of network connectivity the platform reports.
enum class ConnectivityKind { none, wifi, ethernet, mobile, bluetooth, vpn, other };

// Where the app learns about network connectivity. The socket asks once at
// start and then follows the changes.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The current connectivity; [none] when there is no network.
    virtual QList<ConnectivityKind> current() const = 0;

Q_SIGNALS:
    void connectivityChanged(const QList<quorvi::ConnectivityKind> &kinds);
};

// True when the list holds a kind other than none.
bool hasNetworkIn(const QList<ConnectivityKind> &kinds);

// The platform's connectivity through QNetworkInformation (the glib
// backend: the network manager one needs the system bus). Without a usable
// backend it reports [none] and never changes.
class PlatformNetworkMonitor : public NetworkMonitor {
    Q_OBJECT
public:
    explicit PlatformNetworkMonitor(QObject *parent = nullptr);
    QList<ConnectivityKind> current() const override;

private:
    bool m_loaded = false;
};

// A connectivity set by hand: tests, and hosts that know better.
class ManualNetworkMonitor : public NetworkMonitor {
    Q_OBJECT
public:
    explicit ManualNetworkMonitor(QList<ConnectivityKind> initial = {ConnectivityKind::other}, QObject *parent = nullptr)
        : NetworkMonitor(parent), m_kinds(std::move(initial))
    {
    }
    QList<ConnectivityKind> current() const override { return m_kinds; }
    // Sets the connectivity and reports it as a change.
    void setConnectivity(const QList<ConnectivityKind> &kinds)
    {
        m_kinds = kinds;
        Q_EMIT connectivityChanged(kinds);
    }

private:
    QList<ConnectivityKind> m_kinds;
};

} // namespace quorvi
