/*
 * Keeps shared objects by type and tag, builds them on first lookup and closes them on removal.
 * Lookups go through findRaw; releaseRaw counts users down and, at zero, usually queues a removal
 * for the next event-loop turn. Each removal takes the entry out of the map before closeEntry
 * runs, because hooks may call back into the locator. Registration order decides the order of bulk
 * removal and of listings.
 */
#include "servicelocator.h"

#include "liveawait.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QThread>

#include <algorithm>

namespace quorvi {

void ServiceLocator::keepFromQmlCollector(QObject *object)
{
    // QML may otherwise take ownership of a parentless object returned to it from a method call
    // and delete it while C++ still uses it.
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
}

ServiceLocator &ServiceLocator::instance()
{
    static ServiceLocator locator;
    return locator;
}

void *ServiceLocator::findRaw(const std::string &type, const QString &tag)
{
    auto it = m_entries.find(Key{type, tag});
    if (it == m_entries.end())
        return nullptr;
    Entry &e = it->second;
    if (!e.instance) {
        if (!e.factory)
            return nullptr;
        // Stored before the start hook runs, so a lookup of the same key from inside the hook
        // returns this object instead of building a second one.
        e.instance = e.factory();
        if (!e.instance)
            return nullptr;
        void *raw = e.instance.get();
        // The start hook may look up other entries; the map may change under it.
        if (e.init) {
            // The hook is copied and the pointer taken beforehand, because e may no longer be
            // valid once the hook has changed the map.
            auto init = e.init;
            init(raw);
        }
        return raw;
    }
    return e.instance.get();
}

void ServiceLocator::closeEntry(Entry &e)
{
    // First: a coroutine the end hook resumes (an aborted reply) finds it gone.
    if (e.instance && e.asObject)
        retireAwaits(e.asObject(e.instance.get()));
    if (e.instance && e.closeHook)
        e.closeHook(e.instance.get());
    e.instance.reset();
}

bool ServiceLocator::removeRaw(const std::string &type, const QString &tag, bool force, bool dropFactory)
{
    auto it = m_entries.find(Key{type, tag});
    if (it == m_entries.end())
        return false;
    if (it->second.reg.permanent && !force)
        return false;
    Entry taken = std::move(it->second);
    if (taken.recreatable && taken.factory && !dropFactory) {
        // The factory stays; only the instance goes.
        it->second.reg = taken.reg;
        // Keeping the old order number leaves a rebuilt entry at its former place in listings and
        // bulk removal.
        it->second.order = taken.order;
        it->second.factory = taken.factory;
        it->second.init = taken.init;
        it->second.closeHook = taken.closeHook;
        it->second.asObject = taken.asObject;
        it->second.recreatable = true;
    } else {
        m_entries.erase(it);
    }
    closeEntry(taken);
    return true;
}

void ServiceLocator::releaseRaw(const std::string &type, const QString &tag)
{
    auto it = m_entries.find(Key{type, tag});
    if (it == m_entries.end() || it->second.users <= 0)
        return;
    Entry &e = it->second;
    if (--e.users > 0)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    // Without an application or an event loop on this thread a queued call has nothing to run it,
    // so the removal happens at once.
    if (!app || !QThread::currentThread()->eventDispatcher()) {
        removeRaw(type, tag, false, false);
        return;
    }
    // On the next turn, and only if nobody took it up meanwhile and it is
    // still the same registration.
    const quint64 order = e.order;
    // Gives each release its own number, so only the latest queued call acts. If release 7 is
    // followed by a new user and release 8, the call for 7 finds 8 and returns.
    e.releaseTurn = ++m_counter;
    const quint64 turn = e.releaseTurn;
    QMetaObject::invokeMethod(
        app,
        [this, type, tag, order, turn] {
            auto again = m_entries.find(Key{type, tag});
            if (again == m_entries.end() || again->second.order != order || again->second.users > 0
                || again->second.releaseTurn != turn)
                return;
            removeRaw(type, tag, false, false);
        },
        Qt::QueuedConnection);
}

void ServiceLocator::removeEntries(const std::function<bool(const Entry &)> &which)
{
    std::vector<std::pair<quint64, Key>> keys;
    for (const auto &[key, e] : m_entries)
        if (which(e))
            keys.emplace_back(e.order, key);
    // Newest first, so an object is closed before those registered earlier, which it may depend
    // on.
    std::sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    for (const auto &[order, key] : keys) {
        auto it = m_entries.find(key);
        // Closing an earlier entry may have removed this one or registered another under the same
        // key; a different order number reveals the replacement.
        if (it == m_entries.end() || it->second.order != order)
            continue;
        Entry taken = std::move(it->second);
        m_entries.erase(it);
        closeEntry(taken);
    }
}

void ServiceLocator::clearSession()
{
    // Goes by scope alone: unlike removeRaw, the bulk removals do not spare permanent entries, and
    // they drop the factories too.
    removeEntries([](const Entry &e) { return e.reg.scope == Scope::Session; });
}

void ServiceLocator::clearAll()
{
    removeEntries([](const Entry &) { return true; });
}

std::vector<std::pair<std::string, QString>> ServiceLocator::registrations(bool builtOnly) const
{
    std::vector<std::pair<quint64, std::pair<std::string, QString>>> rows;
    // An entry that has only a factory is listed unless builtOnly is set.
    for (const auto &[key, e] : m_entries)
        if (e.instance || (e.factory && !builtOnly))
            rows.push_back({e.order, {key.type, key.tag}});
    std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::pair<std::string, QString>> out;
    out.reserve(rows.size());
    for (auto &r : rows)
        out.push_back(std::move(r.second));
    return out;
}

} // namespace quorvi
