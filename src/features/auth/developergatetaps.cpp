/*
 * Counts taps towards the gate and runs one opener shared by all gate objects, with a timer that
 * drops an unfinished count.
 */
#include "developergatetaps.h"

#include "applogger.h"

namespace quorvi {

namespace {
DeveloperGateTaps::Opener &opener()
{
    static DeveloperGateTaps::Opener o;
    return o;
}
} // namespace

DeveloperGateTaps::DeveloperGateTaps(QObject *parent) : QObject(parent)
{
    m_reset.setSingleShot(true);
    m_reset.setInterval(kResetAfter);
    connect(&m_reset, &AppTimer::timeout, this, [this] { setCount(0); });
}

void DeveloperGateTaps::setOpener(Opener o)
{
    opener() = std::move(o);
}

bool DeveloperGateTaps::tap()
{
    m_reset.stop();
    // With four taps counted, 4 + 1 is not below 5, so the fifth tap goes on to open.
    if (m_count + 1 < kTapsToOpen) {
        setCount(m_count + 1);
        m_reset.start();
        return false;
    }
    // Zeroed before the signal and the opener run, so a tap made from either starts a new count.
    setCount(0);
    Q_EMIT opened();
    if (opener())
        opener()(this);
    else
        qCInfo(lcAuth) << "developer mode gate opened; no developer settings to unlock";
    return true;
}

void DeveloperGateTaps::setCount(int count)
{
    if (m_count == count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

} // namespace quorvi
