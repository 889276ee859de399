#include "signalawait.h"


namespace quorvi {

QCoro::Task<bool> sleepWhileAlive(timing::Ms appDuration, QObject *context)
{
    // A child of context, so that context's end ends the wait.
    auto *timer = new AppTimer(context);
    timer->setSingleShot(true);
    timer->start(appDuration);
    const bool elapsed = co_await SignalOrEnd(timer, &AppTimer::timeout);
    if (elapsed)
        timer->deleteLater();
    co_return elapsed;
}

} // namespace quorvi
