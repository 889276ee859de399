#pragma once

#include <QObject>
#include <QTcpServer>

#include <QList>
#include <QPointer>

namespace quorvi::sandbox {

// A loopback port that accepts connections and never says a word: an
// https:// request to it never gets through its handshake, so the client's
// connect timeout runs out (a request that cannot have reached a server).
class StallingPort : public QObject {
    Q_OBJECT
public:
    explicit StallingPort(QObject *parent = nullptr);
    bool start();
    quint16 port() const { return m_server.serverPort(); }
    int connectionsAccepted() const { return m_accepted; }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    int m_accepted = 0;
};

} // namespace quorvi::sandbox
