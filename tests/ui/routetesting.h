#pragma once

#include "routetable.h"

#include <optional>

namespace quorvi::test {

// Puts a test route in the table for one scope, in place of a real one of
// the same name, and puts the real one back afterwards.
class ScopedRoute {
public:
    ScopedRoute(const QString &name, const QUrl &page, RouteBinding binding) : m_name(name)
    {
        if (const RouteDef *real = RouteTable::instance().find(name))
            m_real = *real;
        RouteTable::instance().removeRoute(name);
        RouteTable::instance().add(RouteDef{name, page, std::move(binding)});
    }
    ~ScopedRoute()
    {
        RouteTable::instance().removeRoute(m_name);
        if (m_real)
            RouteTable::instance().add(*m_real);
    }
    ScopedRoute(const ScopedRoute &) = delete;
    ScopedRoute &operator=(const ScopedRoute &) = delete;

private:
    QString m_name;
    std::optional<RouteDef> m_real;
};

} // namespace quorvi::test
