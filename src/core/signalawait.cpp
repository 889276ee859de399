#include "signalawait.h"

#include <QTimer>

namespace quorvi {

QCoro::Task<bool> sleepWhileAlive(timing::Ms appDuration, QObject *context)
{
    // A child of context, so that context's end ends the wait.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    timer->start(timing::realDuration(appDuration));
    const bool elapsed = co_await SignalOrEnd(timer, &QTimer::timeout);
    if (elapsed)
        timer->deleteLater();
    co_return elapsed;
}

} // namespace quorvi
