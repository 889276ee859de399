#include "timing.h"

#include <QCoroSignal>
#include <QElapsedTimer>
#include <QMutex>
#include <QSet>
#include <QThread>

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
    double realAnchor = 0;  // real elapsed ms at the last speed change
    double appAnchor = 0;   // app monotonic ms at the last speed change
    qint64 epochAtStart = 0;

    Clock()
    {
        real.start();
        epochAtStart = QDateTime::currentMSecsSinceEpoch();
    }

    // In fractions of a millisecond: at a speed of 100 a whole real
    // millisecond would be a step of 100 ms of app time, and a wait timed
    // by two readings could come out that much short.
    double realElapsedLocked() const { return double(real.nsecsElapsed()) / 1e6; }
    double appMonotonicLocked() const { return appAnchor + (realElapsedLocked() - realAnchor) * factor; }
};

Clock &clock()
{
    static Clock c;
    return c;
}

// The running AppTimers, so that a change of speed reaches them. A timer
// leaves the set in its destructor under the same lock, so one found here
// is alive while the lock is held.
struct RunningTimers {
    QMutex mutex;
    QSet<AppTimer *> timers;
};

RunningTimers &runningTimers()
{
    static RunningTimers r;
    return r;
}

void setRunning(AppTimer *timer, bool running)
{
    RunningTimers &r = runningTimers();
    QMutexLocker lock(&r.mutex);
    if (running)
        r.timers.insert(timer);
    else
        r.timers.remove(timer);
}

} // namespace

void setSpeed(double factor)
{
    if (!(factor > 0))
        factor = 1.0;
    {
        Clock &c = clock();
        QMutexLocker lock(&c.mutex);
        c.appAnchor = c.appMonotonicLocked();
        c.realAnchor = c.realElapsedLocked();
        c.factor = factor;
    }
    RunningTimers &r = runningTimers();
    QMutexLocker lock(&r.mutex);
    for (AppTimer *timer : std::as_const(r.timers)) {
        if (timer->thread() == QThread::currentThread())
            timer->followSpeed();
        else
            QMetaObject::invokeMethod(timer, [timer] { timer->followSpeed(); }, Qt::QueuedConnection);
    }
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
    // Rounded up (past a rounding error of the division): a wait never
    // lasts less app time than it was given.
    const double real = std::ceil(double(appDuration.count()) / f - 1e-6);
    constexpr double kLongest = std::numeric_limits<int>::max();
    return Ms(static_cast<qint64>(std::clamp(real, 1.0, kLongest)));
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
    if (c.factor == 1.0 && c.appAnchor == c.realAnchor)
        return QDateTime::currentMSecsSinceEpoch();
    return c.epochAtStart + static_cast<qint64>(c.appMonotonicLocked());
}

QDateTime now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

QCoro::Task<> sleepFor(Ms appDuration)
{
    AppTimer timer;
    timer.setSingleShot(true);
    timer.start(appDuration);
    co_await qCoro(&timer, &AppTimer::timeout);
}

void singleShot(Ms appDuration, QObject *context, std::function<void()> fn)
{
    // A child of context: it goes with context, and fn with it.
    auto *timer = new AppTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &AppTimer::timeout, timer, [timer, fn = std::move(fn)] {
        timer->deleteLater();
        fn(); // may delete context, and the timer with it
    });
    timer->start(appDuration);
}

} // namespace timing

AppTimer::AppTimer(QObject *parent) : QObject(parent)
{
    // Never early: Qt's default coarse timers fire up to 5 % before their
    // time, which on a sped-up clock cut a test's waits (and the app's
    // back-off) short.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_startedAt = timing::monotonicMs();
        if (m_timer.isSingleShot()) {
            timing::setRunning(this, false);
        } else if (m_shortened) {
            // The shot after a change of speed ran the rest of an interval;
            // the next ones run whole intervals again.
            m_shortened = false;
            m_timer.setInterval(timing::realDuration(m_interval));
        }
        Q_EMIT timeout();
    });
}

AppTimer::~AppTimer()
{
    timing::setRunning(this, false);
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
    m_shortened = false;
    timing::setRunning(this, true);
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
    m_shortened = false;
    timing::setRunning(this, false);
}

void AppTimer::followSpeed()
{
    if (!m_timer.isActive())
        return;
    const qint64 left = std::max<qint64>(m_interval.count() - (timing::monotonicMs() - m_startedAt), 0);
    m_timer.start(timing::realDuration(timing::Ms(left)));
    m_shortened = true;
}

timing::Ms AppTimer::remaining() const
{
    if (!m_timer.isActive())
        return timing::Ms(0);
    const qint64 left = m_interval.count() - (timing::monotonicMs() - m_startedAt);
    return timing::Ms(std::max<qint64>(left, 0));
}

} // namespace quorvi
