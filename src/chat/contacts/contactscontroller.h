#pragma once

#include "chatrows.h"
#include "contactentriesmodel.h"
#include "eventbus.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ChatDatabase;

// The entries of one contact list (ContactIndexList): the signed-in user's
// friends in letter sections, read from the chat database, with the
// configuration the opening page gives (the top entry, the ids that are
// shown but cannot be chosen).
//
// The list makes it as a QML object and sets its configuration, so it
// starts once that is set and goes with the list:
//   ContactsController { showTopEntry: true; disabledIds: members }
// C++ (tests) makes one, sets it and calls start().
//
// Start, once: loads the entries, then reloads them, emptied first, after a
// friend was deleted and after the sign-in's chat sync finished. Of loads
// that overlap only the newest one's entries are shown. A failing load
// keeps what the list shows (empty after an emptying reload) and shows
// nothing.
class ContactsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(quorvi::ContactEntriesModel *entries READ entries CONSTANT)
    // The top entry ("↑") first when the list has friends: set for the
    // contacts page and the pickers that want it.
    Q_PROPERTY(bool showTopEntry READ showTopEntry WRITE setShowTopEntry NOTIFY showTopEntryChanged)
    // The list shows a header row (the contacts page's add-friend row),
    // which takes the top entry's place: the top entry is there too.
    Q_PROPERTY(bool hasHeader READ hasHeader WRITE setHasHeader NOTIFY hasHeaderChanged)
    // Ids listed but not to be chosen (a group's members in its invite picker).
    Q_PROPERTY(QStringList disabledIds READ disabledIds WRITE setDisabledIds NOTIFY disabledIdsChanged)
    // The letters of the index bar, in list order.
    Q_PROPERTY(QStringList indexLetters READ indexLetters NOTIFY indexLettersChanged)
    // True once the first load has answered.
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)

public:
    explicit ContactsController(QObject *parent = nullptr);
    ~ContactsController() override;

    void classBegin() override {}
    void componentComplete() override { start(); }
    void start();

    ContactEntriesModel *entries() { return &m_entries; }
    bool showTopEntry() const { return m_showTopEntry; }
    void setShowTopEntry(bool show);
    bool hasHeader() const { return m_hasHeader; }
    void setHasHeader(bool has);
    QStringList disabledIds() const { return m_disabledIds; }
    void setDisabledIds(const QStringList &ids);
    QStringList indexLetters() const { return m_indexLetters; }
    bool loaded() const { return m_loaded; }
    // The groups read with the friends (the list does not show them).
    const QList<FriendInfoData> &groups() const { return m_groups; }

    // Reads the groups and the friends and shows the friends' entries;
    // clear empties the list first.
    QCoro::Task<> loadContactEntries(bool clear = false);
    Q_INVOKABLE void reload();
    Q_INVOKABLE bool isDisabled(const QString &id) const { return m_disabledIds.contains(id); }

Q_SIGNALS:
    void showTopEntryChanged();
    void hasHeaderChanged();
    void disabledIdsChanged();
    void indexLettersChanged();
    void loadedChanged();

private:
    void show(QList<ContactIndexEntry> entries);

    QPointer<ChatDatabase> m_db;
    ContactEntriesModel m_entries;
    QList<FriendInfoData> m_groups;
    QStringList m_disabledIds;
    QStringList m_indexLetters;
    SubscriptionList m_subscriptions;
    quint64 m_loadTicket = 0;
    bool m_showTopEntry = false;
    bool m_hasHeader = false;
    bool m_started = false;
    bool m_loaded = false;
};

} // namespace quorvi
