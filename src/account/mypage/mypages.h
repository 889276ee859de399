#pragma once

#include "mypagecontroller.h"
#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Route names of the my page's own pages.
namespace mypageroute {
inline constexpr char Rewards[] = "/my/rewards";
} // namespace mypageroute

// Opens a named route unless it is the current one; "StayTuned" while no
// module has registered it. Answers whether a page was opened.
bool openMyPageRoute(const QString &route, const QVariantMap &arguments = {});
// Pushes a page of another module by its home page name (homepages.h)
// unless a page of that name is the one on top (with `evenOnTop`, always);
// "StayTuned" while it is not registered.
bool openMyPageHomePage(const QString &name, const QVariantMap &properties = {}, bool evenOnTop = false);

// The my page's view of the app, as the QML singleton MyPages: its
// controller, the values the session store holds, and the pages its
// entries open. The account module links no trading, wallet, pilot or
// community module: their pages open by name.
class MyPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(MyPages)
public:
    // The session's controller (registered when none is).
    Q_INVOKABLE quorvi::MyPageController *controller();
    // What the session store holds now, as texts: userId, avatar, nickName,
    // shortId, title, titleIcon ("" when missing), and followCount,
    // fansCount, articleCount ("0" when missing or blank).
    Q_INVOKABLE QVariantMap storedAccount() const;
    // The invite link now (the inviter page and the stored short id).
    Q_INVOKABLE QString inviteLink() const;
    // Copies the invite link with "CopySuccess".
    Q_INVOKABLE void copyInviteLink() const;

    Q_INVOKABLE void openKyc() const;
    Q_INVOKABLE void openSettings() const;
    Q_INVOKABLE void openRewards() const;
    Q_INVOKABLE void openNoticeCenter() const;
    // The user's followed users or fans (pushed even when such a page is on
    // top); nothing without a stored user id.
    Q_INVOKABLE void openConnections(bool fans) const;
    // Behind the account gate: the trading-account desk in its wallet form.
    Q_INVOKABLE void openWallet() const;
    Q_INVOKABLE void openBankCardBinding() const;
    Q_INVOKABLE void openPilotRankings() const;
    Q_INVOKABLE void openTradeHistory() const;
    // The public configuration's task list and support page, in the app.
    Q_INVOKABLE void openTaskList() const;
    Q_INVOKABLE void openSupport() const;

private:
    explicit MyPages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
