#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include "pilotdetailcontroller.h"
#include "pilotrankinghomecontroller.h"
#include "pilotrankinglistcontroller.h"
#include "pilotsearchcontroller.h"
#include "sharedsingleton.h"

namespace quorvi {

// The eight pilot routes. The pilot rankings register the home, the ranking
// list and the search; the pilot detail, copy trading, the pilot programme
// and the follow centre register theirs under these names (until then
// opening one shows the "StayTuned" toast). Each binding is lazy and
// re-creatable.
namespace pilotroute {
inline constexpr char Home[] = "/pilot/home";                 // PilotRankingHomePage
inline constexpr char RankingList[] = "/pilot/ranking";       // PilotRankingListPage
inline constexpr char Detail[] = "/pilot/ranking/detail";     // PilotDetailPage {userId, userName, avatarUrl, rank}
inline constexpr char Application[] = "/pilot/apply";         // PilotApplyPage
inline constexpr char CopyTrade[] = "/pilot/copy-trade";      // CopyTradeSettingsPage {userId, userName, avatarUrl, rank}
inline constexpr char FollowCentre[] = "/pilot/followed-list"; // FollowedPilotsPage
inline constexpr char Search[] = "/pilot/search";             // PilotSearchPage
inline constexpr char Settings[] = "/pilot/settings";         // PilotSettingsPage
} // namespace pilotroute

// The tag of the home frame's ranking home (the Copy Trade section), apart
// from the openings of the route "/pilot/home" (untagged for the first).
inline constexpr char kFrameRankingHomeTag[] = "frame";

// Pushes a pilot page; a route nobody has registered yet shows the
// "StayTuned" toast. Answers whether a page was opened.
bool openPilotPage(const QString &route, const QVariantMap &arguments = {});

// The pilot pages' view of the module, as the QML singleton PilotPages.
class PilotPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(PilotPages)
public:
    // The ranking home of the page: its own route opening's, else the home
    // frame's (made on first use), else the one registered untagged; null
    // when none is registered.
    Q_INVOKABLE quorvi::PilotRankingHomeController *homeController(QObject *page);
    // The registered controllers (made on first use); null when none is registered.
    // The ranking list page's: its own route opening's (every opening with
    // other arguments has its own), else the registered one.
    Q_INVOKABLE quorvi::PilotRankingListController *rankingListController(QObject *page);
    Q_INVOKABLE quorvi::PilotSearchController *searchController();
    // A pilot detail page's own controller for its route arguments,
    // registered under a tag of its own; the page releases it by that tag.
    Q_INVOKABLE quorvi::PilotDetailController *createDetailController(const QVariantMap &arguments);
    Q_INVOKABLE void releaseDetailController(const QString &tag);

    Q_INVOKABLE bool open(const QString &route, const QVariantMap &arguments = {});
    // The pilot's detail page or copy-trade settings from a row
    // ({userId, userName, avatarUrl, rank}).
    Q_INVOKABLE void openDetail(const QVariantMap &row);
    Q_INVOKABLE void openCopyTrade(const QVariantMap &row);
    Q_INVOKABLE void openFollowCentre();
    Q_INVOKABLE void openSearch();

    Q_INVOKABLE bool isSelf(const QString &userId) const;
    Q_INVOKABLE QString pictureUrl(const QString &address) const;
    // The emblem and title key of a ranking tab's code ("" for an unknown code).
    Q_INVOKABLE QString tabSymbol(int code) const;
    Q_INVOKABLE QString tabTitleKey(int code) const;
    // The picture of a rank's badge.
    Q_INVOKABLE QString rankBadgeSource(int rank) const;

private:
    explicit PilotPages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
