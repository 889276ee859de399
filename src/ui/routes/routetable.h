#pragma once

#include "qmlmodule.h"
#include "servicelocator.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <map>
#include <optional>

namespace quorvi {

// How a route's binding registers the page's controller in the locator.
//
// - lazy: a factory; the controller is built at its first lookup (normally
//   when the page builds). It is removed when the route leaves the stack,
//   and the next visit registers a new factory.
// - lazy, re-creatable: as lazy, but the factory stays after the controller
//   is removed, so a later lookup anywhere builds a fresh controller.
// - at once: the controller is built and registered when the route opens.
//
// A binding only removes what it registered itself: a controller that
// another owner registered before the route opened stays.
struct RouteBinding {
    enum class Kind { None, Lazy, LazyRecreatable, AtOnce };

    Kind kind = Kind::None;
    std::function<bool()> isRegistered;
    std::function<void()> bind;
    std::function<void()> unbind;

    template <typename T>
    static RouteBinding lazy(std::function<T *()> factory = [] { return new T; })
    {
        return make<T>(Kind::Lazy, [factory] { locator().lazyPut<T>(factory); });
    }
    template <typename T>
    static RouteBinding lazyRecreatable(std::function<T *()> factory = [] { return new T; })
    {
        return make<T>(Kind::LazyRecreatable, [factory] { locator().lazyPut<T>(factory, {}, true); });
    }
    template <typename T>
    static RouteBinding atOnce(std::function<T *()> factory = [] { return new T; })
    {
        return make<T>(Kind::AtOnce, [factory] { locator().put<T>(factory()); });
    }

private:
    template <typename T>
    static RouteBinding make(Kind kind, std::function<void()> bind)
    {
        RouteBinding b;
        b.kind = kind;
        b.isRegistered = [] { return locator().isRegistered<T>(); };
        b.bind = std::move(bind);
        b.unbind = [] { locator().remove<T>(); };
        return b;
    }
};

// One named route: its page (a QML file of the module) and its binding.
struct RouteDef {
    QString name;
    QUrl page;
    RouteBinding binding;
};

// The app's named routes. Each module adds its own routes from its
// registration entry point (kycmodule.cpp):
//
//   RouteTable::instance().add({QString::fromLatin1(KycPageController::kRoute),
//                               moduleQmlUrl(u"Quorvi.Kyc", QStringLiteral("KycPage.qml")),
//                               RouteBinding::lazy<KycPageController>()});
//
// Only routes whose pages exist are registered; navigating to any other
// name logs and leaves the stack as it is.
class RouteTable {
public:
    static RouteTable &instance();

    // False (and a warning) for an empty or an already registered name.
    bool add(RouteDef route);
    // Takes a route out again (tests).
    void removeRoute(const QString &name);

    bool contains(const QString &name) const;
    const RouteDef *find(const QString &name) const;
    QStringList names() const;

    // Runs the route's binding as it opens; answers false for an unknown route.
    bool open(const QString &name);
    // Releases the binding when the last page of the route has gone.
    void close(const QString &name);
    // Pages of the route that are still alive (on the stack or leaving it).
    int openCount(const QString &name) const;

private:
    struct State {
        RouteDef def;
        int open = 0;
        bool owns = false; // the binding registered the controller itself
    };
    std::map<QString, State> m_routes;
};

} // namespace quorvi
