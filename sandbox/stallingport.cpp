/*
 * Listens on a free loopback port the system picks and holds each accepted connection open in
 * silence, so a client's handshake gets no answer.
 */
#include "stallingport.h"

#include <QTcpSocket>

namespace quorvi::sandbox {

StallingPort::StallingPort(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *s = m_server.nextPendingConnection()) {
            ++m_accepted;
            m_sockets.append(s); // kept open, never read or written
        }
    });
}

bool StallingPort::start()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

} // namespace quorvi::sandbox
