/*
 * Keeps named routes and page bindings in two maps with one mechanism behind both: open and
 * openPage go through openIn, close and closePage through closeIn. A state lists its live
 * openings, and an opening lists the stack entries that share one controller. The binding runs
 * when an opening is made, and a controller it registered is given up when the opening's last
 * entry closes. A close must therefore use the same name and entry id as its open.
 */
#include "routetable.h"

#include "appnavigator.h"
#include "applogger.h"

#include <algorithm>

namespace quorvi {

QString routeEntryTag(const QString &route, int entryId)
{
    return route + QLatin1Char('#') + QString::number(entryId);
}

RouteTable &RouteTable::instance()
{
    static RouteTable table;
    return table;
}

bool RouteTable::add(RouteDef route)
{
    if (route.name.isEmpty() || m_routes.count(route.name)) {
        qCWarning(lcUi) << "route not added (empty or already registered):" << route.name;
        return false;
    }
    // Copied first, because emplace would otherwise build its key from a definition that has
    // already been moved from.
    const QString name = route.name;
    m_routes.emplace(name, State{std::move(route)});
    return true;
}

void RouteTable::removeRoute(const QString &name)
{
    m_routes.erase(name);
}

bool RouteTable::addPageBinding(const QString &name, RouteBinding binding)
{
    if (name.isEmpty() || m_pageBindings.count(name)) {
        qCWarning(lcUi) << "page binding not added (empty or already registered):" << name;
        return false;
    }
    m_pageBindings.emplace(name, State{RouteDef{name, {}, std::move(binding)}});
    return true;
}

void RouteTable::removePageBinding(const QString &name)
{
    m_pageBindings.erase(name);
}

bool RouteTable::contains(const QString &name) const
{
    return m_routes.count(name) > 0;
}

const RouteDef *RouteTable::find(const QString &name) const
{
    // The pointer leads into a map node, so adding other routes leaves it valid; removing this
    // route ends it.
    auto it = m_routes.find(name);
    return it == m_routes.end() ? nullptr : &it->second.def;
}

QStringList RouteTable::names() const
{
    QStringList out;
    for (const auto &[name, state] : m_routes)
        out << name;
    return out;
}

std::optional<QString> RouteTable::openIn(State &s, int entryId, const QVariantMap &arguments)
{
    const RouteBinding &b = s.def.binding;
    if (!b.bind) {
        // No binding: the entry is only counted.
        if (s.openings.empty())
            s.openings.push_back(Opening{});
        s.openings.front().entries.push_back(entryId);
        // An empty tag is still a success; nullopt is left to open, for an unknown name.
        return QString();
    }
    // The same arguments as an opening still alive: the same page, one controller.
    for (Opening &o : s.openings) {
        if (o.arguments == arguments) {
            o.entries.push_back(entryId);
            return o.tag;
        }
    }
    // The empty tag is free again once its opening has closed. Entry 3 with {id: 1} gets the empty
    // tag and entry 5 with {id: 2} gets "#5" after the route name; if 3 closes first, a next
    // opening with new arguments takes the empty tag while 5 keeps its own.
    const bool firstTaken = std::any_of(s.openings.cbegin(), s.openings.cend(), [](const Opening &o) { return o.tag.isEmpty(); });
    Opening o;
    o.tag = firstTaken ? routeEntryTag(s.def.name, entryId) : QString();
    o.arguments = arguments;
    o.entries.push_back(entryId);
    const bool recreatable = b.kind == RouteBinding::Kind::LazyRecreatable;
    if (o.tag.isEmpty() && recreatable && s.ownsRecreatable && b.isRegistered(o.tag)) {
        // The route's own factory from an earlier visit: made again for these
        // arguments, unless someone looked it up meanwhile and holds it.
        if (!b.isCreated(o.tag)) {
            // The old factory captured the arguments of the earlier visit, so it has to go before
            // bind registers one with the new arguments.
            b.forget(o.tag);
            b.bind(o.tag, arguments);
        }
        o.owns = true;
    } else if (!b.isRegistered(o.tag)) {
        b.bind(o.tag, arguments);
        o.owns = true;
        if (o.tag.isEmpty() && recreatable)
            s.ownsRecreatable = true;
    } else {
        // Another owner's controller: the route uses it and leaves it.
        o.owns = false;
    }
    s.openings.push_back(std::move(o));
    return s.openings.back().tag;
}

RouteTable::Opening *RouteTable::openingOf(State &s, int entryId)
{
    for (Opening &o : s.openings)
        if (std::find(o.entries.cbegin(), o.entries.cend(), entryId) != o.entries.cend())
            return &o;
    return nullptr;
}

void RouteTable::closeIn(State &s, int entryId)
{
    auto it = std::find_if(s.openings.begin(), s.openings.end(), [entryId](const Opening &o) {
        return std::find(o.entries.cbegin(), o.entries.cend(), entryId) != o.entries.cend();
    });
    if (it == s.openings.end())
        return;
    it->entries.erase(std::find(it->entries.begin(), it->entries.end(), entryId));
    if (!it->entries.empty())
        return;
    // Taken out of the list before unbind runs, as erase ends the iterator and the tag is still
    // needed afterwards.
    const Opening gone = std::move(*it);
    s.openings.erase(it);
    if (gone.owns && s.def.binding.unbind)
        s.def.binding.unbind(gone.tag);
}

std::optional<QString> RouteTable::open(const QString &name, int entryId, const QVariantMap &arguments)
{
    auto it = m_routes.find(name);
    if (it == m_routes.end())
        return std::nullopt;
    return openIn(it->second, entryId, arguments);
}

void RouteTable::openPage(const QString &name, int entryId, const QVariantMap &properties)
{
    if (auto it = m_pageBindings.find(name); it != m_pageBindings.end())
        openIn(it->second, entryId, properties);
}

void RouteTable::close(const QString &name, int entryId)
{
    if (auto it = m_routes.find(name); it != m_routes.end())
        closeIn(it->second, entryId);
}

void RouteTable::closePage(const QString &name, int entryId)
{
    if (auto it = m_pageBindings.find(name); it != m_pageBindings.end())
        closeIn(it->second, entryId);
}

QObject *RouteTable::controllerFor(const QString &name, int entryId, bool page)
{
    // The same name may stand in both maps, so the caller's flag decides which one is meant.
    auto &table = page ? m_pageBindings : m_routes;
    auto it = table.find(name);
    if (it == table.end() || !it->second.def.binding.find)
        return nullptr;
    const Opening *o = openingOf(it->second, entryId);
    return o ? it->second.def.binding.find(o->tag) : nullptr;
}

int RouteTable::openCount(const QString &name) const
{
    auto it = m_routes.find(name);
    if (it == m_routes.end())
        return 0;
    int n = 0;
    // Counts entries, not controllers: two entries sharing an opening and one with other arguments
    // give 3.
    for (const Opening &o : it->second.openings)
        n += int(o.entries.size());
    return n;
}

QObject *routeControllerOf(QObject *item)
{
    return AppNavigator::instance()->controllerOf(item);
}

} // namespace quorvi
