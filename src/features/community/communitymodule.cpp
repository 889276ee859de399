#include "communitymodule.h"

#include "communitypages.h"
#include "communityroutes.h"
#include "communityslots.h"
#include "homepages.h"
#include "qmlmodule.h"
#include "routetable.h"
#include "userpages.h"

// Generated with the QML module Quorvi.Community.
void qml_register_types_Quorvi_Community();

namespace quorvi {

namespace {

QUrl communityPage(const char *file)
{
    return moduleQmlUrl(u"Quorvi.Community", QString::fromLatin1(file));
}

} // namespace

void registerCommunityModule()
{
    keepQmlTypes(&qml_register_types_Quorvi_Community);
    auto &routes = RouteTable::instance();
    // The story page makes its own controller, which goes with it.
    routes.add({QString::fromLatin1(communityroute::NewsDetail), communityPage("NewsDetailPage.qml"), {}});
    // The community home as a page of its own: each opening has its home
    // controller, with a news stream of its own, gone with the page.
    routes.add({QString::fromLatin1(communityroute::Home), communityPage("CommunityHomePage.qml"),
                RouteBinding::lazy<CommunityHomeController>()});
    // A post's page follows the feed that holds it; its comments are the
    // panel's own.
    routes.add({QString::fromLatin1(communityroute::PostDetail), communityPage("PostDetailPage.qml"), {}});
    routes.add({QString::fromLatin1(communityroute::CommentThread), communityPage("CommentThreadPage.qml"), {}});

    // The Moments tab: the session's feed for the frame's home (a route
    // opening's home holds its own).
    communitySlots().momentsView = {communityPage("MomentsFeedView.qml"), [] { attachMomentsController(); }};
    communitySlots().postComposer = {communityPage("PostComposerSheet.qml"), {}};

    // The desktop frame's Community section is the news stream alone, the
    // compact frame's Community tab the community home. Their controllers
    // belong to the signed-in user's session: both layouts share them, a
    // sign-out takes them.
    auto &pages = HomePages::instance();
    pages.add({QString::fromLatin1(homepage::NewsDeskView), communityPage("NewsDeskView.qml"), [] { attachNewsListController(); }});
    pages.add({QString::fromLatin1(homepage::CommunityHomePage), communityPage("CommunityHomePage.qml"), [] { prepareCommunityHome(); }});

    // Another user's page (the chat's route name), its connections and posts.
    registerUserPages();
}

} // namespace quorvi
