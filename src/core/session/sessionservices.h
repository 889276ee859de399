#pragma once

#include "servicelocator.h"

#include <QString>

#include <QCoroTask>

#include <functional>

namespace quorvi {

// Registration of a per-user service: permanent, in the session scope.
inline Registration sessionPermanent(const QString &tag = {})
{
    return Registration{tag, true, Scope::Session};
}

// The per-user services: registered at sign-in, removed at sign-out. Each
// module adds its own from its registration entry point; core knows none of
// them. The order keys place a module's service among the others' (lower
// first); docs/architecture.md lists the keys in use.
struct SessionService {
    QString name;                                  // one entry per name; a second add is ignored
    int registerOrder = 0;                         // sign-in registers in this order
    int removeOrder = 0;                           // sign-out removes in this order
    std::function<void(const QString &userId)> add; // registers the service in the locator
    std::function<void()> remove;                  // takes it out again (when registered)
    std::function<void()> beforeRemoval;           // optional: runs before any service is removed
};

// Adds a per-user service definition (module entry points call it).
void addSessionService(SessionService service);

// The usual definition: T built for the user, registered permanent in the
// session scope and started at once; removed by force at sign-out.
template <typename T>
void addSessionService(int registerOrder, int removeOrder, std::function<T *(const QString &userId)> make,
                       std::function<void()> beforeRemoval = {})
{
    SessionService s;
    s.name = QString::fromStdString(ServiceLocator::keyOf<T>());
    s.registerOrder = registerOrder;
    s.removeOrder = removeOrder;
    s.add = [make = std::move(make)](const QString &userId) { locator().put<T>(make(userId), sessionPermanent()); };
    s.remove = [] { locator().remove<T>({}, true); };
    s.beforeRemoval = std::move(beforeRemoval);
    addSessionService(std::move(s));
}

// A start load of a sign-in (public config, chat sync, user status): run
// after the per-user services are registered, in order, none awaited, each
// with its failure caught and logged.
struct SessionLoad {
    QString name; // one entry per name; used in the log line of a failure
    int order = 0;
    std::function<QCoro::Task<>()> start;
};
void addSessionLoad(SessionLoad load);

// Names of the defined services in their registration order (or their
// removal order), and of the start loads in theirs (diagnostics and tests).
QStringList sessionServiceNames(bool removalOrder = false);
QStringList sessionLoadNames();
// Forgets every definition (tests).
void clearSessionDefinitions();

// Registers the per-user services of a sign-in, in their order, each started
// at once.
void registerSessionServices(const QString &userId);

// Starts the start loads, in their order, without waiting.
void startSessionLoads();

// The sign-out clean-up: runs the services' before-removal steps (the chat
// database starts closing), removes the services in their removal order,
// then every other entry of the session scope, whoever registered it.
void removeSessionServices();

// Runs a task to its end without anyone awaiting it; an exception is caught
// and logged with what, never reaching the event loop.
void startInBackground(QCoro::Task<> task, const QString &what);

} // namespace quorvi
