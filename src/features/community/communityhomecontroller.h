#pragma once

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class UnreadCountService;

// The state behind the community home (its route "/community" and the
// compact frame's Community tab): the selected tab (0 News, 1 Moments),
// the chat shortcut's badge and the publish gate. One per session, shared
// by both layouts (attachCommunityHomeController, communitypages.h).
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
    QML_UNCREATABLE("one per session; CommunityPages.homeController()")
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
    explicit CommunityHomeController(QObject *parent = nullptr);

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

    int m_currentTab = kNewsTab;
    QPointer<UnreadCountService> m_unread;
};

} // namespace quorvi
