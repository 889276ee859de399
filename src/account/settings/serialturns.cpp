#include "serialturns.h"

#include "signalawait.h"

#include <QPointer>

namespace quorvi {

SerialTurns::Turn::~Turn()
{
    if (m_owner)
        m_owner->finish();
}

QCoro::Task<SerialTurns::Turn> SerialTurns::take()
{
    const quint64 ticket = m_next++;
    QPointer<SerialTurns> self(this);
    while (self && self->m_serving != ticket) {
        const bool advanced = co_await SignalOrEnd(self.data(), &SerialTurns::advanced);
        if (!advanced)
            break;
    }
    if (!self)
        co_return Turn();
    co_return Turn(self.data());
}

void SerialTurns::finish()
{
    ++m_serving;
    Q_EMIT advanced();
}

} // namespace quorvi
