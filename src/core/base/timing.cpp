#include "timing.h"

#include <QCoroTimer>
#include <QElapsedTimer>
#include <QMutex>

#include <algorithm>
#include <limits>
#include <cmath>

namespace quorvi {
namespace timing {

namespace {

struct Clock {
    QMutex mutex;
    double factor = 1.0;
    QElapsedTimer real;     // started once
    qint64 realAnchor = 0;  // real elapsed ms at the last speed change
    double appAnchor = 0;   // app monotonic ms at the last speed change
    qint64 epochAtStart = 0;

    Clock()
    {
        real.start();
        epochAtStart = QDateTime::currentMSecsSinceEpoch();
    }

    double appMonotonicLocked() const { return appAnchor + double(real.elapsed() - realAnchor) * factor; }
};

Clock &clock()
{
    static Clock c;
    return c;
}

} // namespace

void setSpeed(double factor)
{
    if (!(factor > 0))
        factor = 1.0;
    Clock &c = clock();
    QMutexLocker lock(&c.mutex);
    c.appAnchor = c.appMonotonicLocked();
    c.realAnchor = c.real.elapsed();
    c.factor = factor;
}

double speed()
{
    Clock &c = clock();
    QMutexLocker lock(&c.mutex);
    return c.factor;
}

Ms realDuration(Ms appDuration)
{
    if (appDuration.count() <= 0)
        return Ms(0);
    const double f = speed();
    const auto real = static_cast<qint64>(std::llround(double(appDuration.count()) / f));
    return Ms(std::max<qint64>(real, 1));
}

int realMs(int appMs)
{
    return int(std::min<qint64>(realDuration(Ms(appMs)).count(), std::numeric_limits<int>::max()));
}

qint64 monotonicMs()
{
    Clock &c = clock();
    QMutexLocker lock(&c.mutex);
    return static_cast<qint64>(c.appMonotonicLocked());
}

qint64 nowMs()
{
    Clock &c = clock();
    QMutexLocker lock(&c.mutex);
    if (c.factor == 1.0 && c.appAnchor == double(c.realAnchor))
        return QDateTime::currentMSecsSinceEpoch();
    return c.epochAtStart + static_cast<qint64>(c.appMonotonicLocked());
}

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

QCoro::Task<> sleepFor(Ms appDuration)
{
    co_await QCoro::sleepFor(realDuration(appDuration));
}

void singleShot(Ms appDuration, QObject *context, std::function<void()> fn)
{
    QTimer::singleShot(realDuration(appDuration), context, std::move(fn));
}

} // namespace timing

AppTimer::AppTimer(QObject *parent) : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_startedAt = timing::monotonicMs();
        Q_EMIT timeout();
    });
}

void AppTimer::setInterval(timing::Ms appInterval)
{
    m_interval = appInterval;
    m_timer.setInterval(timing::realDuration(appInterval));
}

void AppTimer::setSingleShot(bool singleShot)
{
    m_timer.setSingleShot(singleShot);
}

bool AppTimer::isSingleShot() const
{
    return m_timer.isSingleShot();
}

bool AppTimer::isActive() const
{
    return m_timer.isActive();
}

void AppTimer::start()
{
    // Re-read the speed: it may have changed since setInterval.
    m_timer.setInterval(timing::realDuration(m_interval));
    m_startedAt = timing::monotonicMs();
    m_timer.start();
}

void AppTimer::start(timing::Ms appInterval)
{
    m_interval = appInterval;
    start();
}

void AppTimer::stop()
{
    m_timer.stop();
}

timing::Ms AppTimer::remaining() const
{
    if (!m_timer.isActive())
        return timing::Ms(0);
    const qint64 left = m_interval.count() - (timing::monotonicMs() - m_startedAt);
    return timing::Ms(std::max<qint64>(left, 0));
}

} // namespace quorvi
