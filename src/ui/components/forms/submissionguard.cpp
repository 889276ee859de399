/*
 * Locks a form from the press until its request has a known outcome, and on an unknown one until a
 * refresh has succeeded and the user starts anew. The registry holds one entry per key, refreshing
 * or failed; success removes the entry. Each guard keeps its own lock and listens to the registry,
 * so forms with the same key lock together but are unlocked one by one.
 */
#include "submissionguard.h"

#include "applogger.h"
#include "liveawait.h"
#include "servicelocator.h"
#include "sessionservices.h"

namespace quorvi {

// ---- PendingSubmissions ------------------------------------------------------

PendingSubmissions &PendingSubmissions::instance()
{
    if (auto *registry = locator().find<PendingSubmissions>())
        return *registry;
    return *locator().put(new PendingSubmissions, Registration{{}, true, Scope::Session});
}

std::optional<PendingSubmissions::State> PendingSubmissions::state(const QString &key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return it->state;
}

void PendingSubmissions::settle(const QString &key, const SubmissionGuard::Refresh &refresh)
{
    auto it = m_entries.find(key);
    // One refresh per key at a time: a call during a run is dropped, together with the function it
    // brought.
    if (it != m_entries.end() && it->state == State::refreshing)
        return;
    if (it == m_entries.end())
        it = m_entries.insert(key, Entry{});
    it->state = State::refreshing;
    it->refresh = refresh;
    // The number ties the entry to this run, so that runRefresh() can tell whether the entry it
    // finds at the end is still its own.
    it->run = ++m_runs;
    qCInfo(lcUi) << "request of unknown outcome:" << key << "- refreshing balances and records";
    Q_EMIT changed(key);
    startInBackground(runRefresh(key, it->run), QStringLiteral("refresh after an unknown outcome"));
}

void PendingSubmissions::retry(const QString &key)
{
    const auto it = m_entries.constFind(key);
    if (it != m_entries.constEnd() && it->state == State::failed)
        settle(key, it->refresh);
}

// The key is taken by value because the coroutine can outlast the caller's string, and the
// function is copied out of the entry for the same reason. A missing function, a failed call and
// an answer of false all end in the failed state.
QCoro::Task<> PendingSubmissions::runRefresh(QString key, quint64 run)
{
    const SubmissionGuard::Refresh refresh = m_entries.value(key).refresh;
    bool refreshed = false;
    if (refresh) {
        QUORVI_AWAIT_ALIVE(const auto done, refresh());
        refreshed = done && *done;
        if (!done)
            qCWarning(lcUi) << "refresh after an unknown outcome failed:" << key << done.errorText();
    }
    // Looked up again because the table may have changed during the wait, which makes an earlier
    // iterator unusable.
    const auto it = m_entries.find(key);
    if (it == m_entries.end() || it->run != run)
        co_return;
    if (refreshed)
        m_entries.erase(it);
    else
        it->state = State::failed;
    Q_EMIT changed(key);
}

void settleUnknownOutcome(const QString &key, const SubmissionGuard::Refresh &refresh)
{
    PendingSubmissions::instance().settle(key, refresh);
}

// ---- SubmissionGuard ---------------------------------------------------------

namespace {

// The key's state without making a registry (none after a sign-out: nothing pending).
std::optional<PendingSubmissions::State> pendingState(const QString &key)
{
    auto *registry = locator().find<PendingSubmissions>();
    return registry ? registry->state(key) : std::nullopt;
}

} // namespace

SubmissionGuard::SubmissionGuard(QString key, Refresh refresh, QObject *parent)
    : QObject(parent), m_key(std::move(key)), m_refresh(std::move(refresh))
{
    follow();
    // A form opened while an earlier request of its kind is unsettled starts locked.
    m_unknown = pendingState(m_key).has_value();
}

void SubmissionGuard::follow()
{
    PendingSubmissions *registry = &PendingSubmissions::instance();
    connect(registry, &PendingSubmissions::changed, this, [this](const QString &key) {
        if (key != m_key)
            return;
        // The lock is only set here. When the refresh succeeds the entry is gone, but m_unknown
        // stays true until startAnew(); the signal below makes canStartAnew be read again.
        if (pendingState(m_key))
            m_unknown = true; // another form of this kind met an unknown outcome
        Q_EMIT changed();
    });
}

bool SubmissionGuard::refreshing() const
{
    // With no entry the optional is empty and equals neither state, so this and refreshFailed()
    // both answer false.
    return m_unknown && pendingState(m_key) == PendingSubmissions::State::refreshing;
}

bool SubmissionGuard::refreshFailed() const
{
    return m_unknown && pendingState(m_key) == PendingSubmissions::State::failed;
}

bool SubmissionGuard::canStartAnew() const
{
    return m_unknown && !m_sending && !pendingState(m_key);
}

bool SubmissionGuard::begin()
{
    if (locked())
        return false;
    m_sending = true;
    Q_EMIT changed();
    return true;
}

// Does nothing without a begin() before it. A known outcome ends the sending but leaves a lock
// that another form's unknown outcome has set meanwhile.
void SubmissionGuard::finish(RequestOutcome outcome)
{
    if (!m_sending)
        return;
    m_sending = false;
    if (outcome == RequestOutcome::unknown) {
        // Set before settle(), whose signal comes back through follow(): bindings read then must
        // already find the form locked, as m_sending is false by now.
        m_unknown = true;
        // Usually running already: the sender settles it; a second start is ignored.
        PendingSubmissions::instance().settle(m_key, m_refresh);
    }
    Q_EMIT changed();
}

void SubmissionGuard::retryRefresh()
{
    if (refreshFailed())
        PendingSubmissions::instance().retry(m_key);
}

bool SubmissionGuard::startAnew()
{
    if (!canStartAnew())
        return false;
    m_unknown = false;
    // The lock is off before startedAnew goes out, so a handler that clears the form finds it
    // unlocked.
    Q_EMIT changed();
    Q_EMIT startedAnew();
    return true;
}

} // namespace quorvi
