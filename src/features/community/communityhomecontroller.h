#pragma once

#include "momentscontroller.h"
#include "newslistcontroller.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class UnreadCountService;

// The state behind the community home (its route "/community" and the
// compact frame's Community tab): the selected tab (0 News, 1 Moments),
// the News tab's stream, the chat shortcut's badge and the publish gate.
// The frame's is the session's, over the session's news stream, shared by
// both layouts (prepareCommunityHome, communitypages.h); each opening of
// the route has its own, which holds a news stream of its own.
//
// Publishing starts with the security tips until the user has accepted
// them once in this session (the session entry "securitySetting.agree",
// which sign-in fills from the server and sign-out removes): the page
// shows the tips when asked (securityTipsRequested); "Agree" stores the
// acceptance on this device and opens the composer; dismissing them
// stores nothing.
class CommunityHomeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the session's or the route's; CommunityPages.homeController(page)")
    // The News tab's stream.
    Q_PROPERTY(quorvi::NewsListController *newsList READ newsList CONSTANT)
    // The Moments tab's feed.
    Q_PROPERTY(quorvi::MomentsController *moments READ moments CONSTANT)
    Q_PROPERTY(int currentTab READ currentTab WRITE setCurrentTab NOTIFY currentTabChanged)
    // Unread friend messages plus unread chat messages (the chat
    // shortcut's badge); 0 without the user's unread counts.
    Q_PROPERTY(int unreadSubtotal READ unreadSubtotal NOTIFY unreadSubtotalChanged)
    // The Moments tab's view (empty until the moments feed fills its slot).
    Q_PROPERTY(QUrl momentsViewUrl READ momentsViewUrl CONSTANT)

public:
    static constexpr int kNewsTab = 0;
    static constexpr int kMomentsTab = 1;

    // Keeps the signed-in user's UnreadCountService, when there is one.
    // Without a news stream it makes one of its own, and a moments feed of
    // its own without one.
    explicit CommunityHomeController(NewsListController *newsList = nullptr, MomentsController *moments = nullptr,
                                     QObject *parent = nullptr);

    // Start hook: a news stream and a feed of its own load their first page.
    void onInit();

    NewsListController *newsList() const { return m_newsList; }
    MomentsController *moments() const { return m_moments; }

    int currentTab() const { return m_currentTab; }
    void setCurrentTab(int tab);
    int unreadSubtotal() const;
    QUrl momentsViewUrl() const;

    // The publish button: the tips first unless accepted, then the composer.
    Q_INVOKABLE void openPostComposer();
    // The tips' "Agree": accepted for this session, then the composer.
    Q_INVOKABLE void acceptSecurityTips();
    // The chat shortcut: the conversation list on top ("StayTuned" until
    // the chat registers it).
    Q_INVOKABLE void openChat();

    // Accepted in this session ("securitySetting.agree" true).
    bool securityTipsAccepted() const;

Q_SIGNALS:
    void currentTabChanged();
    void unreadSubtotalChanged();
    void securityTipsRequested();
    // The page opens the composer (a Popup) made from this address.
    void postComposerRequested(const QUrl &url);

private:
    void openComposer();

    QPointer<NewsListController> m_newsList;
    bool m_ownsNewsList = false;
    QPointer<MomentsController> m_moments;
    bool m_ownsMoments = false;
    int m_currentTab = kNewsTab;
    QPointer<UnreadCountService> m_unread;
};

} // namespace quorvi
