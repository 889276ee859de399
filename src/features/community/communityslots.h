#pragma once

#include <QUrl>

#include <functional>

namespace quorvi {

// The community home's places for what the moments feed brings: the view
// of its Moments tab and the post composer that its publish button opens
// (after the security tips). Until they are filled the tab shows the empty
// state and the composer the "StayTuned" toast.
//
// The moments feed fills them from the module's entry point:
//
//   communitySlots().momentsView = {moduleQmlUrl(u"Quorvi.Community", QStringLiteral("MomentsFeedView.qml")),
//                                    [] { attachMomentsController(); }};
//   communitySlots().postComposer = {moduleQmlUrl(u"Quorvi.Community", QStringLiteral("PostComposerSheet.qml")), {}};
//
// `prepare` runs before the home page is built (the home frame's prepare
// and the route's page), so a controller the view needs in both layouts is
// registered first. The composer is a Popup: the home page creates it
// from the address, opens it and destroys it once it has closed.
struct CommunitySlot {
    QUrl url;
    std::function<void()> prepare;
};

struct CommunitySlots {
    CommunitySlot momentsView;
    CommunitySlot postComposer;
};

CommunitySlots &communitySlots();

} // namespace quorvi
