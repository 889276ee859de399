/*
 * Holds the community home's state and decides what its buttons do, asking the page through
 * signals where something has to be shown. The stream and the feed are either passed in and shared
 * or made here as children, and onInit starts only the latter. Publishing runs from
 * openPostComposer past the stored acceptance to openComposer, which takes the composer's address
 * from the slots.
 */
#include "communityhomecontroller.h"

#include "applogger.h"
#include "communityslots.h"
#include "homecontroller.h"
#include "homepages.h"
#include "newslistcontroller.h"
#include "servicelocator.h"
#include "storekeys.h"
#include "unreadcountservice.h"
#include "userstore.h"

namespace quorvi {

CommunitySlots &communitySlots()
{
    static CommunitySlots places; // ("slots" is a Qt keyword)
    return places;
}

// A null argument is replaced by a child object, deleted with this controller; a passed one keeps
// its owner, and the QPointer turns null if it goes first.
CommunityHomeController::CommunityHomeController(NewsListController *newsList, MomentsController *moments,
                                                 QObject *parent)
    : QObject(parent), m_newsList(newsList ? newsList : new NewsListController(this)), m_ownsNewsList(!newsList),
      m_moments(moments ? moments : new MomentsController(this)), m_ownsMoments(!moments)
{
    if (locator().isRegistered<UnreadCountService>()) {
        m_unread = locator().find<UnreadCountService>();
        connect(m_unread, &UnreadCountService::unreadSubtotalChanged, this, &CommunityHomeController::unreadSubtotalChanged);
    }
}

void CommunityHomeController::onInit()
{
    if (m_ownsNewsList)
        m_newsList->onInit();
    if (m_ownsMoments)
        m_moments->onInit();
}

void CommunityHomeController::setCurrentTab(int tab)
{
    if (tab != kNewsTab && tab != kMomentsTab) {
        qCWarning(lcCommunity) << "community home: no tab" << tab;
        return;
    }
    if (tab == m_currentTab)
        return;
    // Set before the signal, so that handlers reading currentTab get the new tab.
    m_currentTab = tab;
    Q_EMIT currentTabChanged();
}

int CommunityHomeController::unreadSubtotal() const
{
    // The pointer is null without a registered service or once the service is destroyed, and the
    // badge then reads 0.
    return m_unread ? m_unread->unreadSubtotal() : 0;
}

QUrl CommunityHomeController::momentsViewUrl() const
{
    return communitySlots().momentsView.url;
}

bool CommunityHomeController::securityTipsAccepted() const
{
    // A missing store or entry counts as not accepted, so the tips show.
    auto *users = locator().find<UserStore>();
    return users && users->readUserValue<bool>(UserStoreKey::agree).value_or(false);
}

void CommunityHomeController::openPostComposer()
{
    if (securityTipsAccepted())
        openComposer();
    else
        Q_EMIT securityTipsRequested();
}

void CommunityHomeController::acceptSecurityTips()
{
    // On this device only; the server is not told.
    if (auto *users = locator().find<UserStore>())
        users->writeUserValue(UserStoreKey::agree, true);
    openComposer();
}

void CommunityHomeController::openComposer()
{
    const CommunitySlot &composer = communitySlots().postComposer;
    if (composer.url.isEmpty()) {
        HomeController::showStayTuned();
        return;
    }
    // Runs before the signal, so that its work is done when the page builds the composer; a slot
    // may have no prepare.
    if (composer.prepare)
        composer.prepare();
    Q_EMIT postComposerRequested(composer.url);
}

void CommunityHomeController::openChat()
{
    // The conversation list is a page of the home frame; it opens on top.
    if (auto *home = locator().isRegistered<HomeController>() ? locator().find<HomeController>() : nullptr)
        home->openPage(QString::fromLatin1(homepage::ChatChannelListPage));
    else
        HomeController::showStayTuned();
}

} // namespace quorvi
