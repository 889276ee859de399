#pragma once

#include "chatrows.h"
#include "timing.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ChatDatabase;

// The rows a directory search found, for QML. Roles: contactId,
// displayName (the remark when not empty, else the name), friendName,
// remark, avatarUrl (as the page may load it), initial, isGroup,
// groupCount.
class FriendSearchResultsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the results of a FriendSearchController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, DisplayNameRole, FriendNameRole, RemarkRole, AvatarUrlRole, InitialRole,
                IsGroupRole, GroupCountRole };

    explicit FriendSearchResultsModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    const QList<FriendInfoData> &rows() const { return m_rows; }
    void replace(QList<FriendInfoData> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QList<FriendInfoData> m_rows;
};

// The search of the signed-in user's local directory (contacts and groups
// that are friends) by name or remark, for the directory search page. The
// route's binding makes one per opening.
//
// keyword follows the search field at once; the search runs 800 ms (app
// time) after the last change, with the keyword then: a keyword is looked
// for inside the names and remarks as typed ("%" and "_" match anything
// and any one character), an empty keyword empties the results at once.
// Of searches that overlap only the newest one's rows are shown; a failing
// search keeps the results.
class FriendSearchController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString keyword READ keyword WRITE setKeyword NOTIFY keywordChanged)
    Q_PROPERTY(quorvi::FriendSearchResultsModel *results READ results CONSTANT)
    // True while a search waits for its debounce or for the database.
    Q_PROPERTY(bool pending READ pending NOTIFY pendingChanged)

public:
    static constexpr timing::Ms kDebounce{800};

    explicit FriendSearchController(QObject *parent = nullptr);

    QString keyword() const { return m_keyword; }
    void setKeyword(const QString &keyword);
    FriendSearchResultsModel *results() { return &m_results; }
    const FriendSearchResultsModel *results() const { return &m_results; }
    bool pending() const { return m_pending; }

    // The search with a keyword, at once (the debounce's end calls it).
    QCoro::Task<> runSearch(QString keyword);

Q_SIGNALS:
    void keywordChanged();
    void pendingChanged();
    // A search's results are shown (for tests and the page's scroll).
    void searched();

private:
    void setPending(bool pending);

    QPointer<ChatDatabase> m_db;
    FriendSearchResultsModel m_results;
    AppTimer m_debounce;
    QString m_keyword;
    quint64 m_ticket = 0;
    bool m_pending = false;
};

} // namespace quorvi
