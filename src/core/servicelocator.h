#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>

#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace quorvi {

// The two lifetimes a registration can have. Session entries hold something
// of the signed-in user; sign-out clears them as a whole.
enum class Scope { App, Session };

struct Registration {
    QString tag;            // optional: several instances of one type, one per tag
    bool permanent = false; // only a forced removal (or the session clear) removes it
    Scope scope = Scope::App;
};

template <typename T>
concept HasInitHook = requires(T &t) { t.onInit(); };
template <typename T>
concept HasCloseHook = requires(T &t) { t.onClose(); };

// Registry of services and controllers by type and optional tag.
//
// - put: registers a live instance (the locator owns it) and runs its start
//   hook at once. A QObject it owns is marked C++-owned for QML, so that a
//   page it is handed to never lets the engine's collector delete it. A second registration of a live entry keeps the first and
//   deletes the newcomer.
// - lazyPut: registers a factory; the first find creates the instance and
//   runs its start hook. A re-creatable factory survives removal, so a later
//   find builds a new instance.
// - remove: retires the instance (coroutines awaiting for it through
//   QUORVI_AWAIT_ALIVE end at their next check, liveawait.h), runs the end
//   hook and deletes the instance. Permanent entries need force. Entries of
//   the session scope go with clearSession().
//
// Everything runs on the UI thread.
class ServiceLocator {
public:
    static ServiceLocator &instance();

    template <typename T>
    T *put(T *object, Registration reg = {})
    {
        const Key key{keyOf<T>(), reg.tag};
        if (auto it = m_entries.find(key); it != m_entries.end() && it->second.instance) {
            destroyNew(object);
            return static_cast<T *>(it->second.instance.get());
        }
        Entry &e = m_entries[key];
        e.reg = reg;
        e.order = ++m_counter;
        e.instance = own<T>(object);
        e.closeHook = closeHookFor<T>();
        e.asObject = asObjectFor<T>();
        runInit(object);
        return object;
    }

    template <typename T>
    void lazyPut(std::function<T *()> factory, Registration reg = {}, bool recreatable = false)
    {
        const Key key{keyOf<T>(), reg.tag};
        if (auto it = m_entries.find(key); it != m_entries.end() && (it->second.instance || it->second.factory))
            return;
        Entry &e = m_entries[key];
        e.reg = reg;
        e.order = ++m_counter;
        e.recreatable = recreatable;
        e.closeHook = closeHookFor<T>();
        e.asObject = asObjectFor<T>();
        e.factory = [f = std::move(factory)]() -> std::shared_ptr<void> {
            T *obj = f();
            return own<T>(obj);
        };
        e.init = [](void *p) { runInit(static_cast<T *>(p)); };
    }

    // The instance, created on first use; nullptr when nothing is registered.
    template <typename T>
    T *find(const QString &tag = {})
    {
        return static_cast<T *>(findRaw(keyOf<T>(), tag));
    }

    template <typename T>
    bool isRegistered(const QString &tag = {}) const
    {
        auto it = m_entries.find(Key{keyOf<T>(), tag});
        return it != m_entries.end() && (it->second.instance || it->second.factory);
    }

    // True when a live instance exists (a lazy entry not yet built answers false).
    template <typename T>
    bool isCreated(const QString &tag = {}) const
    {
        auto it = m_entries.find(Key{keyOf<T>(), tag});
        return it != m_entries.end() && it->second.instance;
    }

    template <typename T>
    bool remove(const QString &tag = {}, bool force = false)
    {
        return removeRaw(keyOf<T>(), tag, force, false);
    }
    // As remove, and a re-creatable factory goes too (a tag that no later
    // lookup will ask for again).
    template <typename T>
    bool forget(const QString &tag = {})
    {
        return removeRaw(keyOf<T>(), tag, false, true);
    }

    // Shared by its users, counted: the entry under tag (a live or a lazy
    // one, or, when there is none, a new one made by factory and put there)
    // gains a user and is answered. Each acquire is matched by a release;
    // after the last release the entry is removed on the next turn of the
    // event loop unless a user acquired it meanwhile, so that one user
    // handing it to another in either order (a layout switch builds the new
    // view before or after the old one goes) keeps it. An entry someone put
    // without acquiring it counts no users and is left alone.
    template <typename T>
    T *acquire(const QString &tag, const std::function<T *()> &factory, Registration reg = {})
    {
        T *found = find<T>(tag);
        if (!found && factory) {
            reg.tag = tag;
            found = put<T>(factory(), reg);
        }
        if (found)
            ++m_entries[Key{keyOf<T>(), tag}].users;
        return found;
    }
    // As acquire, but nothing is built: when there is no entry, the factory
    // is registered lazily (the first find builds it), and the entry gains a
    // user either way. A page that holds what its views may build or never.
    template <typename T>
    void acquireLazy(const QString &tag, std::function<T *()> factory, Registration reg = {})
    {
        reg.tag = tag;
        lazyPut<T>(std::move(factory), reg);
        if (isRegistered<T>(tag))
            ++m_entries[Key{keyOf<T>(), tag}].users;
    }
    template <typename T>
    void release(const QString &tag)
    {
        releaseRaw(keyOf<T>(), tag);
    }
    // Which registration the entry under tag is (it changes when the entry
    // is removed and made again); 0 when there is none.
    template <typename T>
    quint64 entryId(const QString &tag = {}) const
    {
        auto it = m_entries.find(Key{keyOf<T>(), tag});
        return it == m_entries.end() || !(it->second.instance || it->second.factory) ? 0 : it->second.order;
    }
    // Users an entry counts (tests and diagnostics).
    template <typename T>
    int users(const QString &tag = {}) const
    {
        auto it = m_entries.find(Key{keyOf<T>(), tag});
        return it == m_entries.end() ? 0 : it->second.users;
    }

    // Removes every session entry, permanent ones included, newest first.
    void clearSession();
    // Removes everything (tests and shutdown), newest first.
    void clearAll();

    // Type names and tags of the live or lazily registered entries (only
    // the live ones with builtOnly), oldest first (diagnostics and tests).
    std::vector<std::pair<std::string, QString>> registrations(bool builtOnly = false) const;

    template <typename T>
    static std::string keyOf()
    {
        return typeid(T).name();
    }

private:
    struct Key {
        std::string type;
        QString tag;
        bool operator<(const Key &o) const { return type != o.type ? type < o.type : tag < o.tag; }
    };
    struct Entry {
        Registration reg;
        quint64 order = 0;
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> factory;
        std::function<void(void *)> init;
        std::function<void(void *)> closeHook;
        QObject *(*asObject)(void *) = nullptr; // set for QObject types
        bool recreatable = false;
        int users = 0;      // acquires not yet released
        quint64 releaseTurn = 0; // the pending removal after the last release
    };

    template <typename T>
    static std::shared_ptr<void> own(T *object)
    {
        if constexpr (std::derived_from<T, QObject>) {
            keepFromQmlCollector(object);
            // deleteLater: the owner may be removed from inside one of its own slots.
            return std::shared_ptr<void>(object, [](void *p) {
                auto *o = static_cast<T *>(p);
                if (o->thread() && o->thread()->eventDispatcher())
                    o->deleteLater();
                else
                    delete o;
            });
        } else {
            return std::shared_ptr<void>(object, [](void *p) { delete static_cast<T *>(p); });
        }
    }
    // A parentless QObject handed to QML from C++ is otherwise taken as the
    // engine's own.
    static void keepFromQmlCollector(QObject *object);
    template <typename T>
    static void destroyNew(T *object)
    {
        own<T>(object).reset();
    }
    template <typename T>
    static void runInit(T *object)
    {
        if constexpr (HasInitHook<T>)
            object->onInit();
        else
            (void)object;
    }
    template <typename T>
    static QObject *(*asObjectFor())(void *)
    {
        if constexpr (std::derived_from<T, QObject>)
            return [](void *p) -> QObject * { return static_cast<T *>(p); };
        else
            return nullptr;
    }
    template <typename T>
    static std::function<void(void *)> closeHookFor()
    {
        if constexpr (HasCloseHook<T>)
            return [](void *p) { static_cast<T *>(p)->onClose(); };
        else
            return nullptr;
    }

    void *findRaw(const std::string &type, const QString &tag);
    bool removeRaw(const std::string &type, const QString &tag, bool force, bool dropFactory);
    void releaseRaw(const std::string &type, const QString &tag);
    void removeEntries(const std::function<bool(const Entry &)> &which);
    static void closeEntry(Entry &e);

    std::map<Key, Entry> m_entries;
    quint64 m_counter = 0;
};

inline ServiceLocator &locator()
{
    return ServiceLocator::instance();
}

// One user's share of a counted entry (acquire / release above): a view
// or a page that shows a controller other views may show too holds it
// through this and gives it up when it goes. Holding another tag takes
// the new entry before it gives up the old one. An entry that went
// meanwhile (a sign-out) is not released again, nor one made anew under
// the same tag.
//
//   SharedHold<KlineChartController> m_chart;
//   m_chart.hold(tag, [=] { return new KlineChartController(kind, ticker); });
//   m_chart.get()  // null once the entry is gone
template <std::derived_from<QObject> T>
class SharedHold {
public:
    SharedHold() = default;
    ~SharedHold() { reset(); }
    SharedHold(const SharedHold &) = delete;
    SharedHold &operator=(const SharedHold &) = delete;

    // The entry under tag, built now (by factory when there is none).
    T *hold(const QString &tag, const std::function<T *()> &factory, Registration reg = {})
    {
        if (holds(tag) && m_object)
            return m_object.data();
        T *object = locator().acquire<T>(tag, factory, reg);
        const quint64 entry = object ? locator().entryId<T>(tag) : 0;
        reset();
        m_tag = tag;
        m_entry = entry;
        m_object = object;
        return object;
    }
    // The same without building it (acquireLazy); get() stays null.
    void holdLazy(const QString &tag, std::function<T *()> factory, Registration reg = {})
    {
        if (holds(tag))
            return;
        locator().acquireLazy<T>(tag, std::move(factory), reg);
        const quint64 entry = locator().entryId<T>(tag);
        reset();
        m_tag = tag;
        m_entry = entry;
    }
    void reset()
    {
        if (m_entry && locator().entryId<T>(m_tag) == m_entry)
            locator().release<T>(m_tag);
        m_tag.clear();
        m_entry = 0;
        m_object = nullptr;
    }
    // True while it holds the entry now under tag.
    bool holds(const QString &tag) const { return m_entry && m_tag == tag && locator().entryId<T>(tag) == m_entry; }
    // The entry's object while it holds it (null once the entry went).
    T *get() const { return holds(m_tag) ? m_object.data() : nullptr; }
    QString tag() const { return m_tag; }

private:
    QString m_tag;
    quint64 m_entry = 0;
    QPointer<T> m_object;
};

} // namespace quorvi
