#pragma once

#include "sharedsingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

class UserConnectionsController;
class UserDetailController;

// Another user's page, its fans and following lists and its flash feed.
// The user page is the chat's route "/community/user" {userId,
// openedFromChat} (chatroute::UserDetail), one controller per opening;
// every screen that shows a person opens it by that name.
void openUserPage(const QString &userId, bool openedFromChat = false);
// The home page UserConnectionsPage {fans, userId}.
void openUserConnections(const QString &userId, bool fans);
// The home page UserFlashFeedPage {userId}.
void openUserFlashFeed(const QString &userId);

// The route, the home pages and their bindings (from registerCommunityModule).
void registerUserPages();

// The user pages' view of the module, as the QML singleton UserPages.
class UserPages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(UserPages)
public:
    // The controller of the page that holds `item` (its opening's).
    Q_INVOKABLE quorvi::UserDetailController *detailController(QObject *item) const;
    Q_INVOKABLE quorvi::UserConnectionsController *connectionsController(QObject *item) const;
    Q_INVOKABLE void openUser(const QString &userId) const { openUserPage(userId, false); }
    Q_INVOKABLE void openConnections(const QString &userId, bool fans) const { openUserConnections(userId, fans); }
    // The columns of the desktop connections grid for an available width:
    // 3 from 1440, 2 from 1120, else 1.
    Q_INVOKABLE int connectionColumns(qreal width) const;
    // A server picture's address as pages load it, the default avatar for a blank one.
    Q_INVOKABLE QString avatarUrl(const QString &address) const;

private:
    explicit UserPages(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
