/*
 * Keeps the registry of pages by name and opens pages and routes on the navigator's stack. A
 * module adds a page first; openHomePage then looks it up, runs its prepare and pushes it, while a
 * missing page or route ends in the toast and false.
 */
#include "homepages.h"

#include "appnavigator.h"
#include "applogger.h"
#include "homecontroller.h"
#include "routetable.h"

namespace quorvi {

HomePages &HomePages::instance()
{
    static HomePages pages;
    return pages;
}

bool HomePages::add(HomePage page)
{
    if (page.name.isEmpty() || page.url.isEmpty() || m_pages.count(page.name)) {
        qCWarning(lcUi) << "home page not added (no name, no address, or already registered):" << page.name;
        return false;
    }
    // Copied because page is moved into the map below, while the name is still needed as its key.
    const QString name = page.name;
    if (page.binding.bind)
        RouteTable::instance().addPageBinding(name, page.binding);
    m_pages.emplace(name, std::move(page));
    return true;
}

void HomePages::remove(const QString &name)
{
    if (auto it = m_pages.find(name); it != m_pages.end() && it->second.binding.bind)
        RouteTable::instance().removePageBinding(name);
    m_pages.erase(name);
}

// The pointer stays valid while other pages are added, as std::map does not move its nodes;
// removing this page ends it.
const HomePage *HomePages::find(const QString &name) const
{
    auto it = m_pages.find(name);
    return it == m_pages.end() ? nullptr : &it->second;
}

QUrl HomePages::url(const QString &name) const
{
    const HomePage *p = find(name);
    return p ? p->url : QUrl();
}

QStringList HomePages::names() const
{
    QStringList out;
    for (const auto &[name, page] : m_pages)
        out << name;
    return out;
}

void HomePages::prepare(const QStringList &names) const
{
    for (const QString &name : names) {
        if (const HomePage *p = find(name); p && p->prepare)
            p->prepare();
    }
}

bool openHomePage(const QString &name, const QVariantMap &properties)
{
    const HomePage *page = HomePages::instance().find(name);
    if (!page) {
        HomeController::showStayTuned();
        return false;
    }
    if (page->prepare)
        page->prepare();
    return AppNavigator::instance()->pushPage(page->url, properties, page->name) != 0;
}

bool openRouteOrStayTuned(const QString &route, const QVariantMap &arguments)
{
    auto *nav = AppNavigator::instance();
    // Tested beforehand, so the toast stands for an unregistered route only; a push that returns
    // false shows none from here.
    if (!nav->isRouteRegistered(route)) {
        HomeController::showStayTuned();
        return false;
    }
    return nav->push(route, arguments);
}

} // namespace quorvi
