/*
 * Keeps a set of callbacks in one process-wide record, through which the home frame reaches
 * objects owned elsewhere. Each setter replaces its callback, and the matching finder calls it
 * anew on every request, so no found object is cached here. An unset callback yields nullptr or 0.
 * watchProperties does not use the record: it works on the meta-objects of the two objects it is
 * given.
 */
#include "homesources.h"

#include "applogger.h"

#include <QMetaMethod>
#include <QMetaProperty>

namespace quorvi::homesources {

namespace {
struct Sources {
    std::function<QObject *()> findUnread;
    std::function<int(QObject *)> unreadTotal;
    std::function<QObject *()> profile;
    std::function<PositionsKindSelection *()> ordersWorkspace;
};

Sources &sources()
{
    // Built on first use, so a setter called while static objects are still being constructed
    // already finds a usable record.
    static Sources s;
    return s;
}
} // namespace

void setUnreadCounts(std::function<QObject *()> find, std::function<int(QObject *)> total)
{
    sources().findUnread = std::move(find);
    sources().unreadTotal = std::move(total);
}

QObject *findUnreadCounts()
{
    return sources().findUnread ? sources().findUnread() : nullptr;
}

int unreadTotal(QObject *service)
{
    if (!service || !sources().unreadTotal)
        return 0;
    // A negative total is raised to 0, so -3 reads as 0.
    return std::max(0, sources().unreadTotal(service));
}

void setProfile(std::function<QObject *()> findOrCreate)
{
    sources().profile = std::move(findOrCreate);
}

QObject *findOrCreateProfile()
{
    return sources().profile ? sources().profile() : nullptr;
}

void setOrdersWorkspace(std::function<PositionsKindSelection *()> findOrCreate)
{
    sources().ordersWorkspace = std::move(findOrCreate);
}

PositionsKindSelection *findOrCreateOrdersWorkspace()
{
    return sources().ordersWorkspace ? sources().ordersWorkspace() : nullptr;
}

QList<QMetaObject::Connection> watchProperties(QObject *source, QObject *receiver, const char *method)
{
    QList<QMetaObject::Connection> out;
    if (!source || !receiver)
        return out;
    const QMetaObject *rmo = receiver->metaObject();
    // The lookup needs the full signature with parentheses; normalizing only evens out the
    // spelling, so "refresh( )" finds refresh().
    const int slotIndex = rmo->indexOfMethod(QMetaObject::normalizedSignature(method).constData());
    if (slotIndex < 0) {
        qCWarning(lcUi) << "watchProperties: no method" << method;
        return out;
    }
    const QMetaMethod slot = rmo->method(slotIndex);
    const QMetaObject *smo = source->metaObject();
    QList<int> seen;
    // objectName aside: only the object's own values.
    for (int i = QObject::staticMetaObject.propertyCount(); i < smo->propertyCount(); ++i) {
        const QMetaProperty p = smo->property(i);
        // Properties may share one notify signal. Without this check the method would run once per
        // property for a single change.
        if (!p.hasNotifySignal() || seen.contains(p.notifySignalIndex()))
            continue;
        seen << p.notifySignalIndex();
        out << QObject::connect(source, p.notifySignal(), receiver, slot);
    }
    return out;
}

void reset()
{
    sources() = Sources{};
}

} // namespace quorvi::homesources
