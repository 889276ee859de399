#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QtQml/qqmlparserstatus.h>

namespace quorvi {

// The flash of one element of a quote card: a new `tick` with a `colour`
// makes that colour the active one and runs `t` from 0 to 1 in 600 ms and
// back in 120 ms; then the active colour is cleared. A tick without a
// colour, or the same tick again, starts nothing; a new tick during a flash
// restarts it. While not `live` (its element is scrolled out of sight) a
// tick starts nothing and a running flash ends at once.
//
// Every running flash advances on one shared clock of about 20 steps a
// second (the quotes' own rate), not on the scene's animation timer: an
// animation asks for a frame as often as the window can draw, so a board of
// flashing cards drew at the full rate of the machine while its quotes
// change five times a second. On the clock, all flashes step together, one
// frame a step. The clock takes its beat from the list's redraws (the first
// flash an update starts): three steps of kStepMs after a beat, then it
// waits for the next redraw (due 200 to 250 ms after the last while quotes
// stream), which takes the fourth step's place; only when none comes does it
// step on. So the board draws four frames per redraw, none of them a few ms
// before the next.
class FlashDriver : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int tick READ tick WRITE setTick NOTIFY tickChanged)
    Q_PROPERTY(QColor colour READ colour WRITE setColour NOTIFY colourChanged)
    // Cubic(0.215, 0.61, 0.355, 1.0) both ways, else linear.
    Q_PROPERTY(bool curved READ curved WRITE setCurved NOTIFY curvedChanged)
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(double t READ t NOTIFY tChanged)
    Q_PROPERTY(QColor active READ active NOTIFY activeChanged)
    Q_PROPERTY(bool flashing READ flashing NOTIFY activeChanged)

public:
    static constexpr int kRiseMs = 600;
    static constexpr int kFallMs = 120;
    static constexpr int kStepMs = 55;

    explicit FlashDriver(QObject *parent = nullptr);
    ~FlashDriver() override;

    int tick() const { return m_tick; }
    void setTick(int tick);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);
    bool curved() const { return m_curved; }
    void setCurved(bool curved);
    bool live() const { return m_live; }
    void setLive(bool live);
    double t() const { return m_t; }
    QColor active() const { return m_active; }
    bool flashing() const { return m_active.alpha() > 0; }

    void classBegin() override {}
    void componentComplete() override;

    // The flash's value `elapsedMs` after its start (0 once it ended).
    static double valueAt(qint64 elapsedMs, bool curved);
    // One step of the shared clock: every running flash to that time.
    void advance(qint64 nowMs);

Q_SIGNALS:
    void tickChanged();
    void colourChanged();
    void curvedChanged();
    void liveChanged();
    void tChanged();
    void activeChanged();

private:
    void check();
    void start();
    void stop();
    void setT(double t);
    void setActive(const QColor &c);

    int m_tick = 0;
    int m_lastTick = 0;
    QColor m_colour = Qt::transparent;
    bool m_curved = false;
    bool m_live = true;
    bool m_started = false;
    bool m_checkPending = false;
    bool m_running = false;
    double m_t = 0;
    QColor m_active = Qt::transparent;
    qint64 m_startMs = 0;
};

} // namespace quorvi
