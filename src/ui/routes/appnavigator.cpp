/*
 * Keeps the page stack in m_stack and tells the host by signals which pages to show, while
 * RouteTable opens and closes what belongs to each entry. An entry is opened in the table first,
 * then put on the stack, then announced. One that leaves while a host is attached waits in
 * m_leaving until entryDisposed() reports its page gone; without a host it is released at once.
 * The entry id ties stack, table and host together.
 */
#include "appnavigator.h"

#include "applogger.h"
#include "routeobserver.h"
#include "routetable.h"
#include "timing.h"

#include <QQuickItem>

#include <algorithm>


namespace quorvi {

namespace {
constexpr int kTransitionMs = 300;

// These routes become the only entry when opened through push() or replace(), so pop() finds
// nothing beneath them to return to.
bool replacesWholeStack(const QString &route)
{
    return route == QLatin1String("/login") || route == QLatin1String("/home");
}
} // namespace

AppNavigator::AppNavigator(QObject *parent) : QObject(parent) {}

// Leaves m_stack alone. Callers change the stack only after this succeeds, so an unknown route
// costs no page, and the table knows the entry before the host hears of it.
std::optional<AppNavigator::Entry> AppNavigator::open(const QString &route, const QVariantMap &arguments)
{
    if (!RouteTable::instance().contains(route)) {
        qCWarning(lcUi) << "no route" << route << "- the page stack stays as it is";
        return std::nullopt;
    }
    const int id = m_nextId++;
    RouteTable::instance().open(route, id, arguments);
    return Entry{id, route, arguments};
}

QVariantMap AppNavigator::pageOf(const Entry &e) const
{
    // An empty page marks an entry that came from open(), whose address is looked up in the table.
    // Entries from pushPage() carry their own, and only they pass their arguments on as
    // pageProperties.
    QUrl url = e.page;
    if (url.isEmpty()) {
        const RouteDef *def = RouteTable::instance().find(e.route);
        url = def ? def->page : QUrl();
    }
    return QVariantMap{
        {QStringLiteral("entryId"), e.id},
        {QStringLiteral("routeName"), e.route},
        {QStringLiteral("pageUrl"), url},
        {QStringLiteral("routeArguments"), e.arguments},
        {QStringLiteral("pageProperties"), e.page.isEmpty() ? QVariantMap() : e.arguments},
        {QStringLiteral("routeKey"), routeEntryTag(e.route, e.id)},
    };
}

bool AppNavigator::push(const QString &route, const QVariantMap &arguments)
{
    if (replacesWholeStack(route))
        return replaceAll(route, arguments);
    std::optional<Entry> e = open(route, arguments);
    if (!e)
        return false;
    // Read before the append, since currentRouteKey() looks at the last entry.
    const QString previous = currentRouteKey();
    m_stack.append(*e);
    Q_EMIT pushed(pageOf(*e), true);
    Q_EMIT stackChanged();
    appRouteObserver().didPush(currentRouteKey(), previous);
    return true;
}

bool AppNavigator::replace(const QString &route, const QVariantMap &arguments)
{
    if (replacesWholeStack(route) || m_stack.isEmpty())
        return replaceAll(route, arguments);
    std::optional<Entry> e = open(route, arguments);
    if (!e)
        return false;
    const Entry old = m_stack.takeLast();
    m_stack.append(*e);
    Q_EMIT replacedTop(pageOf(*e));
    leave(old);
    Q_EMIT stackChanged();
    announceLeft({old});
    return true;
}

bool AppNavigator::replaceAll(const QString &route, const QVariantMap &arguments)
{
    std::optional<Entry> e = open(route, arguments);
    if (!e)
        return false;
    // The stack already holds just the new entry when the signals go out: A, B, C becomes D, and
    // old keeps A, B, C for their release.
    const QList<Entry> old = std::exchange(m_stack, {*e});
    Q_EMIT replacedAll(pageOf(*e));
    for (const Entry &o : old)
        leave(o);
    Q_EMIT stackChanged();
    announceLeft(old);
    return true;
}

bool AppNavigator::pop()
{
    // The bottom entry stays, so pop() never empties the stack.
    if (m_stack.size() <= 1)
        return false;
    const Entry old = m_stack.takeLast();
    Q_EMIT popped();
    leave(old);
    Q_EMIT stackChanged();
    appRouteObserver().didPop(routeEntryTag(old.route, old.id), currentRouteKey());
    announceLeft({old});
    return true;
}

// Unlike push(), this needs no registered route and never replaces the whole stack. The answer is
// the new entry's id, or 0 for no page.
int AppNavigator::pushPage(const QUrl &page, const QVariantMap &properties, const QString &name)
{
    if (page.isEmpty()) {
        qCWarning(lcUi) << "no page to push - the page stack stays as it is";
        return 0;
    }
    QString route = name;
    // The fallback name is the file name up to its first dot: "MediaGridView.qml" gives
    // "MediaGridView".
    if (route.isEmpty())
        route = page.fileName().section(QLatin1Char('.'), 0, 0);
    const Entry e{m_nextId++, route, properties, page};
    // A page opened by name from a table of its own may have a binding.
    RouteTable::instance().openPage(route, e.id, properties);
    const QString previous = currentRouteKey();
    m_stack.append(e);
    Q_EMIT pushed(pageOf(e), true);
    Q_EMIT stackChanged();
    appRouteObserver().didPush(currentRouteKey(), previous);
    return e.id;
}

// Closes the entry together with all entries above it. With A, B, C, D on the stack, closing B has
// index 1, takes B, C, D off and emits poppedTo(1); the observer hears of a single pop from D to
// A.
bool AppNavigator::closeEntry(int entryId)
{
    qsizetype index = -1;
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].id == entryId)
            index = i;
    }
    // Refuses both an unknown id (-1) and the bottom entry (0).
    if (index < 1)
        return false;
    if (index == m_stack.size() - 1)
        return pop();
    const QString leavingKey = currentRouteKey();
    const QList<Entry> old = m_stack.mid(index);
    m_stack.resize(index);
    Q_EMIT poppedTo(int(m_stack.size()));
    for (const Entry &o : old)
        leave(o);
    Q_EMIT stackChanged();
    appRouteObserver().didPop(leavingKey, currentRouteKey());
    announceLeft(old);
    return true;
}

int AppNavigator::entryOf(QObject *item) const
{
    // The route host wraps every page in a RoutePage, which carries its entry.
    for (QObject *o = item; o;) {
        if (o->objectName() == QLatin1String("routePage")) {
            const int id = o->property("entryId").toInt();
            // A page that has left the stack but still exists gives 0, so closing it a second time
            // does nothing.
            return contains(id) ? id : 0;
        }
        auto *quick = qobject_cast<QQuickItem *>(o);
        // The visual parent comes first because an item's QObject parent may lie outside the chain
        // of items that leads to the page's wrapper. Objects that are no items climb by their
        // QObject parent.
        o = quick && quick->parentItem() ? quick->parentItem() : o->parent();
    }
    return 0;
}

bool AppNavigator::contains(int entryId) const
{
    return std::any_of(m_stack.cbegin(), m_stack.cend(), [entryId](const Entry &e) { return e.id == entryId; });
}

bool AppNavigator::closePage(QObject *item)
{
    const int id = entryOf(item);
    return id != 0 && closeEntry(id);
}

// With a host attached, the page may outlive its place on the stack and still use what the table
// holds, so the release waits for entryDisposed().
void AppNavigator::leave(const Entry &e)
{
    if (m_host)
        m_leaving.insert(e.id, e);
    else
        release(e);
}

void AppNavigator::announceLeft(const QList<Entry> &left)
{
    // Last, once the stack is consistent: a listener may push at once.
    for (const Entry &e : left)
        Q_EMIT entryLeft(e.id);
}

// Must mirror how the entry was opened: open() pairs with close(), openPage() with closePage().
void AppNavigator::release(const Entry &e)
{
    if (e.page.isEmpty())
        RouteTable::instance().close(e.route, e.id);
    else
        RouteTable::instance().closePage(e.route, e.id);
}

// Searches the stack only, so a page on its way out gets null.
QObject *AppNavigator::controllerOf(QObject *item) const
{
    const int id = entryOf(item);
    for (const Entry &e : m_stack) {
        if (e.id == id)
            return RouteTable::instance().controllerFor(e.route, e.id, !e.page.isEmpty());
    }
    return nullptr;
}

void AppNavigator::entryDisposed(int entryId)
{
    if (auto it = m_leaving.find(entryId); it != m_leaving.end()) {
        // Copied before the erase, which destroys the stored entry. Taking it out of m_leaving
        // first also means that a repeated call cannot release it twice.
        const Entry e = it.value();
        m_leaving.erase(it);
        release(e);
        return;
    }
    // The host went away with a page still on the stack: that page is gone too.
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i].id == entryId) {
            const Entry e = m_stack.takeAt(i);
            release(e);
            Q_EMIT stackChanged();
            announceLeft({e});
            return;
        }
    }
}

bool AppNavigator::isRouteRegistered(const QString &route) const
{
    return RouteTable::instance().contains(route);
}

int AppNavigator::transitionDuration() const
{
    return timing::realMs(kTransitionMs);
}

QString AppNavigator::currentRoute() const
{
    return m_stack.isEmpty() ? QString() : m_stack.last().route;
}

QString AppNavigator::currentRouteKey() const
{
    return m_stack.isEmpty() ? QString() : routeEntryTag(m_stack.last().route, m_stack.last().id);
}

QStringList AppNavigator::routes() const
{
    QStringList out;
    for (const Entry &e : m_stack)
        out << e.route;
    return out;
}

QVariantMap AppNavigator::currentArguments() const
{
    return m_stack.isEmpty() ? QVariantMap() : m_stack.last().arguments;
}

// An empty stack starts with the initial route. Otherwise the entries are replayed from bottom to
// top with false as the second argument, where new pages send true, so a new host rebuilds the
// same stack under the same ids.
void AppNavigator::attachHost(QObject *host, const QString &initialRoute)
{
    m_host = host;
    if (m_stack.isEmpty()) {
        if (!initialRoute.isEmpty())
            replaceAll(initialRoute);
        return;
    }
    for (const Entry &e : m_stack)
        Q_EMIT pushed(pageOf(e), false);
}

void AppNavigator::detachHost(QObject *host)
{
    // A host that goes after its successor was attached must not detach the successor.
    if (m_host == host)
        m_host = nullptr;
}

// Releases the entries on the stack and those still waiting in m_leaving, without waiting for the
// host. Both containers are emptied before their entries are released, so a later entryDisposed()
// for one of these ids finds nothing to do.
void AppNavigator::clear()
{
    const QList<Entry> old = std::exchange(m_stack, {});
    for (const Entry &e : old)
        release(e);
    const QHash<int, Entry> leaving = std::exchange(m_leaving, {});
    for (const Entry &e : leaving)
        release(e);
    if (!old.isEmpty())
        Q_EMIT stackChanged();
    announceLeft(old);
}

} // namespace quorvi
