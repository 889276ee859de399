#pragma once

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace quorvi {

class PublicConfigController;
class UserStatusController;

// What the account header of the desktop My section shows, and its actions.
//
// The name, the user id and the follow and fans counters come from the
// session store when the header is made, the article count follows the
// store (a post published or deleted changes it); the profile as edited in this session (avatar,
// nickname, title, title icon) and the verification mark follow their
// controllers live. The invite link is the public configuration's
// inviter page followed by the user's short id.
class AccountHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(QString name READ name NOTIFY profileChanged)
    Q_PROPERTY(QString title READ title NOTIFY profileChanged)
    Q_PROPERTY(QString titleIcon READ titleIcon NOTIFY profileChanged)
    Q_PROPERTY(bool verified READ verified NOTIFY verifiedChanged)
    Q_PROPERTY(QString followCount READ followCount CONSTANT)
    Q_PROPERTY(QString fansCount READ fansCount CONSTANT)
    Q_PROPERTY(QString articleCount READ articleCount NOTIFY articleCountChanged)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(QString inviteLink READ inviteLink NOTIFY inviteLinkChanged)
public:
    explicit AccountHeaderModel(QObject *parent = nullptr);

    QString avatar() const;
    QString name() const;
    QString title() const;
    QString titleIcon() const;
    bool verified() const;
    QString followCount() const { return m_follow; }
    QString fansCount() const { return m_fans; }
    QString articleCount() const { return m_articles; }
    QString userId() const { return m_userId; }
    QString inviteLink() const;

    // Puts the invite link on the clipboard and shows "CopySuccess".
    Q_INVOKABLE void copyInviteLink();
    // The share dialog of the invite link (shareInviteRequested).
    Q_INVOKABLE void openShareInvite();
    // The profile settings, unless they are the page on show.
    Q_INVOKABLE void openProfile();
    // The user's fans or followed users; nothing without a user id.
    Q_INVOKABLE void openConnections(bool fans);

    static QString buildInviteLink(const QString &baseLink, const QString &shortId);
    // A stored counter as shown: the text, or "0" when absent or blank.
    static QString countText(const std::optional<QString> &stored);

Q_SIGNALS:
    void profileChanged();
    void verifiedChanged();
    void inviteLinkChanged();
    void articleCountChanged();
    // To the header: show the share dialog with this content.
    void shareInviteRequested(const QUrl &content);

private:
    QString profileText(const char *property) const;

    QString m_storedName;
    QString m_storedAvatar;
    QString m_userId;
    QString m_shortId;
    QString m_follow, m_fans, m_articles;
    QPointer<QObject> m_profile;
    QPointer<UserStatusController> m_status;
    QPointer<PublicConfigController> m_config;
};

// The signed-in user's invite link as it stands now: the public
// configuration's inviter page followed by the stored short id ("" for
// either part that is missing).
QString currentInviteLink();

// Puts the text on the clipboard and shows "CopySuccess".
void copyWithSuccessToast(const QString &text);

} // namespace quorvi
