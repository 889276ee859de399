#include "flashdriver.h"

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QList>
#include <QTimer>

#include <algorithm>

namespace quorvi {

namespace {

// The one clock of every running flash: steps while any flash runs.
class FlashClock {
public:
    static FlashClock &instance()
    {
        static FlashClock clock;
        return clock;
    }

    qint64 now() const { return m_time.elapsed(); }

    // A flash starts when its list redraws, which draws a frame anyway: the
    // running flashes step with that frame and the clock takes its beat from
    // it, so that in a steady stream of quotes the steps fall between the
    // redraws and add no frames of their own next to them.
    void add(FlashDriver *driver)
    {
        if (!m_running.contains(driver))
            m_running.append(driver);
        if (!m_inBeat) {
            // The first flash of an update: a beat. The flashes that run
            // step now, with the update, so that its frame shows them; the
            // update's other flashes start at 0 (a step queued after them
            // came after the update's frame and drew one of its own).
            m_inBeat = true;
            QMetaObject::invokeMethod(&m_timer, [this] { m_inBeat = false; }, Qt::QueuedConnection);
            m_stepsSinceBeat = 0;
            m_timer.start(FlashDriver::kStepMs);
            step();
        }
    }
    void remove(FlashDriver *driver)
    {
        m_running.removeOne(driver);
        if (m_running.isEmpty())
            m_timer.stop();
    }

private:
    FlashClock()
    {
        m_time.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(FlashDriver::kStepMs);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { timerStep(); });
    }

    // The steps after a beat: three at kStepMs, then none until a little
    // after the list's next redraw is due (kBeatWaitMs after the beat); if
    // none came (the quotes stopped), steps at kStepMs again. A list redraws
    // 200 ms after the first quote that followed its last redraw, so its
    // redraws come 200 to 250 ms apart as quotes stream: a fourth step at a
    // steady 55 ms fell 20 to 30 ms before most redraws, a frame of its own.
    void timerStep()
    {
        ++m_stepsSinceBeat;
        m_timer.setInterval(m_stepsSinceBeat == kStepsBetweenBeats
                                ? kBeatWaitMs - kStepsBetweenBeats * FlashDriver::kStepMs
                                : FlashDriver::kStepMs);
        step();
    }

    void step()
    {
        const qint64 t = now();
        // A flash that ends removes itself: step over a copy.
        const QList<FlashDriver *> running = m_running;
        for (FlashDriver *driver : running)
            if (m_running.contains(driver))
                driver->advance(t);
    }

    QElapsedTimer m_time;
    QTimer m_timer;
    static constexpr int kStepsBetweenBeats = 3;
    static constexpr int kBeatWaitMs = 270;

    QList<FlashDriver *> m_running;
    bool m_inBeat = false;
    int m_stepsSinceBeat = 0;
};

const QEasingCurve &cubicOut()
{
    static const QEasingCurve curve = [] {
        QEasingCurve c(QEasingCurve::BezierSpline);
        c.addCubicBezierSegment(QPointF(0.215, 0.61), QPointF(0.355, 1.0), QPointF(1.0, 1.0));
        return c;
    }();
    return curve;
}

} // namespace

FlashDriver::FlashDriver(QObject *parent) : QObject(parent) {}

FlashDriver::~FlashDriver()
{
    if (m_running)
        FlashClock::instance().remove(this);
}

void FlashDriver::componentComplete()
{
    m_lastTick = m_tick;
    m_started = true;
}

void FlashDriver::setTick(int tick)
{
    if (tick == m_tick)
        return;
    m_tick = tick;
    Q_EMIT tickChanged();
    // The row's tick and colour change in the same update: read both once
    // the update is through.
    if (m_started && !m_checkPending) {
        m_checkPending = true;
        QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
    }
}

void FlashDriver::setColour(const QColor &colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    Q_EMIT colourChanged();
}

void FlashDriver::setCurved(bool curved)
{
    if (curved == m_curved)
        return;
    m_curved = curved;
    Q_EMIT curvedChanged();
}

void FlashDriver::setLive(bool live)
{
    if (live == m_live)
        return;
    m_live = live;
    Q_EMIT liveChanged();
    if (!m_live) {
        stop();
        setT(0);
        setActive(Qt::transparent);
    }
}

void FlashDriver::check()
{
    m_checkPending = false;
    if (m_tick == m_lastTick)
        return;
    m_lastTick = m_tick;
    if (!m_live || m_colour.alpha() <= 0)
        return;
    setActive(m_colour);
    start();
}

void FlashDriver::start()
{
    m_startMs = FlashClock::instance().now();
    m_running = true;
    FlashClock::instance().add(this);
    setT(0);
}

void FlashDriver::stop()
{
    if (!m_running)
        return;
    m_running = false;
    FlashClock::instance().remove(this);
}

double FlashDriver::valueAt(qint64 elapsedMs, bool curved)
{
    if (elapsedMs <= 0 || elapsedMs >= kRiseMs + kFallMs)
        return 0;
    const auto ease = [curved](double p) { return curved ? cubicOut().valueForProgress(p) : p; };
    if (elapsedMs < kRiseMs)
        return ease(double(elapsedMs) / kRiseMs);
    return 1.0 - ease(double(elapsedMs - kRiseMs) / kFallMs);
}

void FlashDriver::advance(qint64 nowMs)
{
    if (!m_running)
        return;
    const qint64 elapsed = nowMs - m_startMs;
    if (elapsed >= kRiseMs + kFallMs) {
        stop();
        setT(0);
        setActive(Qt::transparent);
        return;
    }
    setT(valueAt(elapsed, m_curved));
}

void FlashDriver::setT(double t)
{
    if (t == m_t)
        return;
    m_t = t;
    Q_EMIT tChanged();
}

void FlashDriver::setActive(const QColor &c)
{
    if (c == m_active)
        return;
    m_active = c;
    Q_EMIT activeChanged();
}

} // namespace quorvi
