#include "routetable.h"

#include "applogger.h"

namespace quorvi {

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
    const QString name = route.name;
    m_routes.emplace(name, State{std::move(route)});
    return true;
}

void RouteTable::removeRoute(const QString &name)
{
    m_routes.erase(name);
}

bool RouteTable::contains(const QString &name) const
{
    return m_routes.count(name) > 0;
}

const RouteDef *RouteTable::find(const QString &name) const
{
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

bool RouteTable::open(const QString &name)
{
    auto it = m_routes.find(name);
    if (it == m_routes.end())
        return false;
    State &s = it->second;
    const RouteBinding &b = s.def.binding;
    if (s.open++ == 0 && b.bind) {
        if (!b.isRegistered()) {
            b.bind();
            s.owns = true;
        } else if (b.kind != RouteBinding::Kind::LazyRecreatable) {
            // Another owner's controller: the route uses it and leaves it.
            s.owns = false;
        }
        // A re-creatable factory that the route registered earlier stays its own.
    }
    return true;
}

void RouteTable::close(const QString &name)
{
    auto it = m_routes.find(name);
    if (it == m_routes.end() || it->second.open == 0)
        return;
    State &s = it->second;
    if (--s.open > 0)
        return;
    if (s.owns && s.def.binding.unbind) {
        s.def.binding.unbind();
        if (s.def.binding.kind != RouteBinding::Kind::LazyRecreatable)
            s.owns = false;
    }
}

int RouteTable::openCount(const QString &name) const
{
    auto it = m_routes.find(name);
    return it == m_routes.end() ? 0 : it->second.open;
}

} // namespace quorvi
