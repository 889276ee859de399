#pragma once

#include "chatrows.h"
#include "conversationrowsmodel.h"
#include "eventbus.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ChatDatabase;
class UnreadCountService;

// The rows of the conversation list (ChatChannelListPage), read from the
// signed-in user's chat database and kept current, and the list's three
// row actions: mute, pin and delete (the conversation is hidden for good).
//
// The page makes it as a QML object, so it lives and goes with the page:
//   ConversationListController { id: conversations }
// C++ (tests) makes one and calls start().
//
// Start, once: observes the app's resume, reloads, and subscribes to the
// seven events after which the list may have changed (a send, the four
// sync steps, a conversation's settings or a contact changed elsewhere).
// Each of these, and each resume, starts a reload. A reload replaces the
// rows as a whole; of reloads that overlap only the newest one's rows are
// shown (the database answers in the order asked, so that is the last
// one). A failing reload keeps the rows and shows nothing.
//
// The unread counts and mention marks of the rows are the UnreadCountService's,
// followed as they change; the list never refreshes them itself.
class ConversationListController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(quorvi::ConversationRowsModel *rows READ rows CONSTANT)
    // The sum of the unread counts of every conversation, hidden ones included.
    Q_PROPERTY(int unreadTotal READ unreadTotal NOTIFY unreadTotalChanged)
    // True once the first reload has answered (rows or not).
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit ConversationListController(QObject *parent = nullptr);
    ~ConversationListController() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    ConversationRowsModel *rows() { return &m_rows; }
    const ConversationRowsModel *rows() const { return &m_rows; }
    const QList<ConversationRow> &rowRecords() const { return m_records; }
    int unreadTotal() const { return m_unreadTotal; }
    bool loaded() const { return m_loaded; }

    // Reads the list again and shows it; a failure keeps the rows.
    QCoro::Task<> reloadConversationList();
    // The same, started without waiting (the page's Refresh, its return to view).
    Q_INVOKABLE void reload();

    // The row actions on the conversation with this id: mute or pin
    // switched, or the conversation hidden (after the user confirmed),
    // each followed by a reload. A failing update ends the action before
    // the reload. While an action on a conversation runs, another one on
    // the same conversation is refused (false): it would read the row
    // before the first one's change.
    QCoro::Task<bool> toggleConversationMute(QString channelId);
    QCoro::Task<bool> toggleConversationPin(QString channelId);
    QCoro::Task<bool> deleteConversation(QString channelId);
    Q_INVOKABLE void startToggleMute(const QString &channelId);
    Q_INVOKABLE void startTogglePin(const QString &channelId);
    Q_INVOKABLE void startDelete(const QString &channelId);

Q_SIGNALS:
    void unreadTotalChanged();
    void loadedChanged();
    // A reload's rows are shown.
    void reloaded();

private:
    enum class Action { mute, pin, hide };
    QCoro::Task<bool> runAction(Action action, QString channelId);
    // One reload: false when a newer reload took over before this one's rows were shown.
    QCoro::Task<bool> reloadRows();
    void followUnreadCounts();
    void takeUnreadCounts();

    QPointer<ChatDatabase> m_db;
    QPointer<UnreadCountService> m_unread;
    ConversationRowsModel m_rows;
    QList<ConversationRow> m_records;
    SubscriptionList m_subscriptions;
    QSet<QString> m_acting;
    quint64 m_reloadTicket = 0;
    int m_unreadTotal = 0;
    bool m_started = false;
    bool m_loaded = false;
};

} // namespace quorvi
