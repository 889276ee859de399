#pragma once

#include "homepages.h"
#include "routetable.h"

#include <functional>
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

// Puts a home page under its name for one scope, in place of a real one
// of the same name, and puts the real one back afterwards.
class ScopedHomePage {
public:
    ScopedHomePage(const QString &name, const QUrl &url, std::function<void()> prepare = {}) : m_name(name)
    {
        if (const HomePage *real = HomePages::instance().find(name))
            m_real = *real;
        HomePages::instance().remove(name);
        HomePages::instance().add(HomePage{name, url, std::move(prepare), {}});
    }
    ~ScopedHomePage()
    {
        HomePages::instance().remove(m_name);
        if (m_real)
            HomePages::instance().add(*m_real);
    }
    ScopedHomePage(const ScopedHomePage &) = delete;
    ScopedHomePage &operator=(const ScopedHomePage &) = delete;

private:
    QString m_name;
    std::optional<HomePage> m_real;
};

} // namespace quorvi::test
