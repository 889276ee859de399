/*
 * Keeps two process-wide lists, the per-user services and the start loads, and runs their hooks at
 * sign-in and sign-out. Modules add definitions first; registerSessionServices then fills the
 * locator, startSessionLoads launches the loads, and removeSessionServices undoes the
 * registration. Each run sorts pointers by an order key and leaves the lists themselves in the
 * order of adding. The lists are not locked, so calls must not overlap across threads.
 */
#include "sessionservices.h"

#include "applogger.h"

#include <algorithm>
#include <vector>

namespace quorvi {

namespace {

// Both parameters are taken by value, so they live in the coroutine frame; a reference could
// dangle once the caller has returned while the task is still suspended.
QCoro::Task<> guarded(QCoro::Task<> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &e) {
        qCWarning(lcCore).noquote() << what << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcCore).noquote() << what << "failed";
    }
}

// A function-local static is built on first use, so definitions can be added even while other
// static objects are still being initialised.
std::vector<SessionService> &services()
{
    static std::vector<SessionService> s;
    return s;
}

std::vector<SessionLoad> &loads()
{
    static std::vector<SessionLoad> l;
    return l;
}

// The definitions sorted by a key; equal keys keep the order of their adding.
template <typename T, typename Key>
std::vector<const T *> sortedBy(const std::vector<T> &all, Key key)
{
    // The result points into all, so it is valid only while that vector lives and does not grow.
    std::vector<const T *> out;
    for (const T &t : all)
        out.push_back(&t);
    std::stable_sort(out.begin(), out.end(), [&](const T *a, const T *b) { return key(*a) < key(*b); });
    return out;
}

} // namespace

void startInBackground(QCoro::Task<> task, const QString &what)
{
    // The returned task is dropped on purpose: destroying a QCoro::Task does not cancel its
    // coroutine, which runs on to its end.
    guarded(std::move(task), what);
}

void addSessionService(SessionService service)
{
    for (const SessionService &s : services()) {
        if (s.name == service.name)
            return;
    }
    services().push_back(std::move(service));
}

void addSessionLoad(SessionLoad load)
{
    for (const SessionLoad &l : loads()) {
        if (l.name == load.name)
            return;
    }
    loads().push_back(std::move(load));
}

QStringList sessionServiceNames(bool removalOrder)
{
    QStringList out;
    for (const SessionService *s : sortedBy(services(), [removalOrder](const SessionService &s) {
             return removalOrder ? s.removeOrder : s.registerOrder;
         }))
        out << s->name;
    return out;
}

QStringList sessionLoadNames()
{
    QStringList out;
    for (const SessionLoad *l : sortedBy(loads(), [](const SessionLoad &l) { return l.order; }))
        out << l->name;
    return out;
}

void clearSessionDefinitions()
{
    services().clear();
    loads().clear();
}

// Definitions added by a hook during this run go into the shared list and not the copy, so they
// take effect at the next registration.
void registerSessionServices(const QString &userId)
{
    // A copy: a service's start hook may add definitions of its own.
    const std::vector<SessionService> all = services();
    for (const SessionService *s : sortedBy(all, [](const SessionService &s) { return s.registerOrder; })) {
        if (s->add)
            s->add(userId);
    }
}

void startSessionLoads()
{
    const std::vector<SessionLoad> all = loads();
    for (const SessionLoad *l : sortedBy(all, [](const SessionLoad &l) { return l.order; })) {
        if (l->start)
            startInBackground(l->start(), l->name);
    }
}

// Two passes, so each beforeRemoval hook runs while all the services are still in place; merging
// the loops would let a hook run after a service with a lower removeOrder had gone.
void removeSessionServices()
{
    const std::vector<SessionService> all = services();
    const auto inOrder = sortedBy(all, [](const SessionService &s) { return s.removeOrder; });
    for (const SessionService *s : inOrder) {
        if (s->beforeRemoval)
            s->beforeRemoval();
    }
    for (const SessionService *s : inOrder) {
        if (s->remove)
            s->remove();
    }
    // Whatever else of the signed-in user is left goes with the session scope.
    locator().clearSession();
}

} // namespace quorvi
