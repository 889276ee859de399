#pragma once

#include "qmlmodule.h"
#include "servicelocator.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>
#include <type_traits>
#include <vector>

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
// Every opening of a route (an entry of the stack) has its controller:
// the first is registered without a tag, as C++ finds it
// (`locator().find<T>()`); an opening with other arguments while that one
// is still on the stack gets a controller of its own under the tag of its
// entry (routeEntryTag: "/pilot/ranking#12"), never the first one rebuilt;
// an opening with the same arguments shares the one of the earlier entry.
// The page asks for its own with `AppNavigator.controllerOf(page)` (or a
// typed invokable of its module over routeController<T>(page)).
//
// The factory may take the route's arguments (`[](const QVariantMap &a) {
// return new T(a); }`) or nothing. A binding only removes what it
// registered itself: a controller that another owner registered before the
// route opened stays.
struct RouteBinding {
    enum class Kind { None, Lazy, LazyRecreatable, AtOnce };

    Kind kind = Kind::None;
    // Each takes the tag of the opening (empty for the first).
    std::function<bool(const QString &tag)> isRegistered;
    std::function<bool(const QString &tag)> isCreated;
    std::function<void(const QString &tag, const QVariantMap &arguments)> bind;
    // Removes the opening's controller; a re-creatable factory stays only
    // under the empty tag.
    std::function<void(const QString &tag)> unbind;
    // Removes the controller and any factory under the tag.
    std::function<void(const QString &tag)> forget;
    // The opening's controller, built now when lazy; null when none.
    std::function<QObject *(const QString &tag)> find;

    // `scope`: Session for a controller that holds the user's data beyond
    // its page's life (the home frame's); a sign-out takes it at the latest.
    template <typename T, typename F = std::nullptr_t>
    static RouteBinding lazy(F factory = nullptr, Scope scope = Scope::App)
    {
        return make<T>(Kind::Lazy, [f = factoryOf<T>(std::move(factory)), scope](const QString &tag, const QVariantMap &a) {
            locator().lazyPut<T>([f, a] { return f(a); }, Registration{tag, false, scope});
        });
    }
    template <typename T, typename F = std::nullptr_t>
    static RouteBinding lazyRecreatable(F factory = nullptr, Scope scope = Scope::App)
    {
        return make<T>(Kind::LazyRecreatable, [f = factoryOf<T>(std::move(factory)), scope](const QString &tag, const QVariantMap &a) {
            // A tagged opening's tag is never asked for again: no factory outlives it.
            locator().lazyPut<T>([f, a] { return f(a); }, Registration{tag, false, scope}, tag.isEmpty());
        });
    }
    template <typename T, typename F = std::nullptr_t>
    static RouteBinding atOnce(F factory = nullptr, Scope scope = Scope::App)
    {
        return make<T>(Kind::AtOnce, [f = factoryOf<T>(std::move(factory)), scope](const QString &tag, const QVariantMap &a) {
            locator().put<T>(f(a), Registration{tag, false, scope});
        });
    }

private:
    template <typename T, typename F>
    static std::function<T *(const QVariantMap &)> factoryOf(F factory)
    {
        if constexpr (std::is_same_v<F, std::nullptr_t>)
            return [](const QVariantMap &) { return new T; };
        else if constexpr (std::is_invocable_v<F, const QVariantMap &>)
            return std::function<T *(const QVariantMap &)>(std::move(factory));
        else
            return [factory = std::move(factory)](const QVariantMap &) { return factory(); };
    }
    template <typename T>
    static RouteBinding make(Kind kind, std::function<void(const QString &, const QVariantMap &)> bind)
    {
        RouteBinding b;
        b.kind = kind;
        b.isRegistered = [](const QString &tag) { return locator().isRegistered<T>(tag); };
        b.isCreated = [](const QString &tag) { return locator().isCreated<T>(tag); };
        b.bind = std::move(bind);
        b.unbind = [](const QString &tag) {
            if (tag.isEmpty())
                locator().remove<T>(tag);
            else
                locator().forget<T>(tag);
        };
        b.forget = [](const QString &tag) { locator().forget<T>(tag); };
        b.find = [](const QString &tag) -> QObject * {
            if constexpr (std::is_base_of_v<QObject, T>)
                return locator().find<T>(tag);
            else
                return nullptr;
        };
        return b;
    }
};

// The tag of an opening that is not its route's first: the entry's key.
QString routeEntryTag(const QString &route, int entryId);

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
//
// Pages pushed by address (AppNavigator::pushPage) that are opened by name
// from a table of their own (the home frame's pages) may have a binding
// too: addPageBinding(name, binding) runs it for every entry pushed under
// that name, by the same rules.
class RouteTable {
public:
    static RouteTable &instance();

    // False (and a warning) for an empty or an already registered name.
    bool add(RouteDef route);
    // Takes a route out again (tests).
    void removeRoute(const QString &name);
    // A binding for the pages pushed under `name`; false for an empty or a
    // taken name.
    bool addPageBinding(const QString &name, RouteBinding binding);
    void removePageBinding(const QString &name);

    bool contains(const QString &name) const;
    const RouteDef *find(const QString &name) const;
    QStringList names() const;

    // Runs the route's binding for the entry as it opens and answers the
    // tag its controller has; nothing for an unknown route.
    std::optional<QString> open(const QString &name, int entryId, const QVariantMap &arguments = {});
    // The same for a page pushed by address under `name` (nothing to do
    // when the name has no page binding).
    void openPage(const QString &name, int entryId, const QVariantMap &properties);
    // Releases the entry's part of the binding once its page has gone.
    void close(const QString &name, int entryId);
    void closePage(const QString &name, int entryId);
    // The controller of an open entry (built now when lazy), or nullptr.
    QObject *controllerFor(const QString &name, int entryId, bool page = false);
    // Pages of the route that are still alive (on the stack or leaving it).
    int openCount(const QString &name) const;

private:
    struct Opening {
        QString tag;
        QVariantMap arguments;
        std::vector<int> entries;
        bool owns = false; // the binding registered the controller itself
    };
    struct State {
        RouteDef def;
        std::vector<Opening> openings;
        // The route's own re-creatable factory (under the empty tag) stays its own.
        bool ownsRecreatable = false;
    };
    static std::optional<QString> openIn(State &s, int entryId, const QVariantMap &arguments);
    static void closeIn(State &s, int entryId);
    static Opening *openingOf(State &s, int entryId);

    std::map<QString, State> m_routes;
    std::map<QString, State> m_pageBindings;
};

// The controller of the route page that holds `item` (a page's root, from a
// property binding while it builds), as T; nullptr when there is none.
QObject *routeControllerOf(QObject *item);
template <typename T>
T *routeController(QObject *item)
{
    return qobject_cast<T *>(routeControllerOf(item));
}

} // namespace quorvi
