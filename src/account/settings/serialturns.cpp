/*
 * Queues coroutines by ticket number: take draws from m_next and waits until m_serving reaches its
 * ticket, and the end of a Turn calls finish, which lets the next one in.
 */
#include "serialturns.h"

#include "liveawait.h"
#include "signalawait.h"

namespace quorvi {

SerialTurns::Turn::~Turn()
{
    if (m_owner)
        m_owner->finish();
}

SerialTurns::Turn &SerialTurns::Turn::operator=(Turn &&other) noexcept
{
    if (this != &other) {
        if (m_owner)
            m_owner->finish();
        m_owner = other.m_owner;
        other.m_owner.clear();
    }
    return *this;
}

QCoro::Task<SerialTurns::Turn> SerialTurns::take()
{
    const quint64 ticket = m_next++;
    // Every waiter wakes on advanced and compares again. When m_serving goes from 0 to 1, ticket 1
    // proceeds and ticket 2 waits once more.
    while (m_serving != ticket) {
        QUORVI_AWAIT_ALIVE_OR(Turn(), const auto advanced, SignalOrEnd(this, &SerialTurns::advanced));
        if (!advanced || !*advanced)
            co_return Turn();
    }
    co_return Turn(this);
}

void SerialTurns::finish()
{
    ++m_serving;
    Q_EMIT advanced();
}

} // namespace quorvi
