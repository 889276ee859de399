#pragma once

#include "routetable.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <map>

namespace quorvi {

// The pages of other parts of the app that the home frame shows inside
// itself or opens on top of itself, by page name.
//
// Each module registers its pages once, from its registration entry point:
//
//   HomePages::instance().add({homepage::NewsDeskView,
//                              moduleQmlUrl(u"Quorvi.Community", QStringLiteral("NewsDeskView.qml"))});
//
// Until a page is registered the frame shows the empty state in its place
// (a page inside the frame) or the "StayTuned" toast (a page it opens).
//
// Lifetimes: a page inside the frame lives as long as the frame shows it,
// and the frame is rebuilt when the window crosses 960 px; a controller it
// needs across that (and across the rail's sections) is registered by
// `prepare` in the session scope. A page the frame opens on top of itself
// is a page of the stack like a route's: its controller comes from
// `binding` (RouteBinding::lazy<T>(...), given the page's properties), is
// registered when the page opens and removed when it leaves the stack, and
// the page finds it with `AppNavigator.controllerOf(page)`.
//
// `prepare`, when given, runs before the page is built: for a page inside
// the frame once each time the frame is built, in either layout (so a
// controller that both layouts need is registered whichever shows); for a
// page the frame opens, just before it is opened.
struct HomePage {
    QString name;
    QUrl url;
    std::function<void()> prepare;
    RouteBinding binding;
};

// The names the frame asks for, and the properties it sets on each page.
// A page declares the properties it is given.
namespace homepage {
// Inside the frame.
inline constexpr char MarketWorkspace[] = "MarketWorkspace";         // desktop section 0
inline constexpr char TradingAccountDesk[] = "TradingAccountDesk";   // desktop 1, compact 2; tradingForm: true
inline constexpr char PilotRankingHomePage[] = "PilotRankingHomePage"; // desktop 2; embedded: true
inline constexpr char NewsDeskView[] = "NewsDeskView";               // desktop 3
inline constexpr char ChatChannelListPage[] = "ChatChannelListPage"; // desktop 4; embedded: true
inline constexpr char NoticeCenterPage[] = "NoticeCenterPage";       // desktop 5
inline constexpr char MyInfoPage[] = "MyInfoPage";                   // desktop 6, compact 3
inline constexpr char MarketHomePage[] = "MarketHomePage";           // compact 0
inline constexpr char CommunityHomePage[] = "CommunityHomePage";     // compact 1
// Over both layouts, near the top; padding: 0, displayTimeMs: 3200.
inline constexpr char CommissionNoticeBanner[] = "CommissionNoticeBanner";
// Opened on top of the frame.
inline constexpr char WatchlistPage[] = "WatchlistPage";
inline constexpr char SearchDeskPage[] = "SearchDeskPage";
inline constexpr char TradeHistoryPage[] = "TradeHistoryPage";
inline constexpr char AddFriendPage[] = "AddFriendPage";
inline constexpr char ContactsPage[] = "ContactsPage";
inline constexpr char UserConnectionsPage[] = "UserConnectionsPage"; // fans: bool, userId: text
inline constexpr char InAppWebPage[] = "InAppWebPage";               // url, withSession, allowExternal
// Shown inside the account header's share dialog; dialogForm: true.
inline constexpr char ShareInviteDialog[] = "ShareInviteDialog";
} // namespace homepage

// Pushes a registered page on the page stack, running its prepare first, on
// top of whatever shows (the home frame, or a page the frame opened); the
// "StayTuned" toast, and false, when the page is not registered.
bool openHomePage(const QString &name, const QVariantMap &properties = {});
// Pushes a named route; the "StayTuned" toast, and false, when no module
// registered it.
bool openRouteOrStayTuned(const QString &route, const QVariantMap &arguments = {});

class HomePages {
public:
    static HomePages &instance();

    // False (and a warning) for an empty name, an empty address or a name
    // already registered.
    bool add(HomePage page);
    // Takes a page out again (tests).
    void remove(const QString &name);

    const HomePage *find(const QString &name) const;
    QUrl url(const QString &name) const;
    QStringList names() const;

    // Runs `prepare` of the named pages that are registered and have one.
    void prepare(const QStringList &names) const;

private:
    std::map<QString, HomePage> m_pages;
};

} // namespace quorvi
