#pragma once

#include "pagedlist.h"
#include "socialmodels.h"

#include <QAbstractListModel>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

class ApiProvider;

// The entries of a fans or following list, one row per FanEntry; `busy`
// while that entry's follow request runs.
class FanEntriesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the connections controller")
    Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

public:
    enum Role { UserIdRole = Qt::UserRole + 1, AvatarRole, NickNameRole, IsSubscribeRole, BusyRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<FanEntry> &entries() const { return m_entries; }
    void clear();
    void append(const QList<FanEntry> &entries);
    // The row of a user, -1 when none.
    int rowOf(const QString &userId) const;
    void setSubscribed(const QString &userId, bool on);
    void setBusy(const QString &userId, bool on);
    bool isBusy(const QString &userId) const { return m_busy.contains(userId); }

Q_SIGNALS:
    void countChanged();

private:
    void changedAt(const QString &userId, const QList<int> &roles);

    QList<FanEntry> m_entries;
    QSet<QString> m_busy;
};

// One user's fans (fans true) or following list, in pages of 30 (the app's
// paged-list rule: one load at a time, a refresh drops the running answer
// and starts again at page 1, a failed page is asked for again at the end).
// Both kinds load the fans list: the server offers no other request. A
// follow toggle goes by the entry's user id, one request per entry at a time.
class UserConnectionsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound by the connections page")
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(bool fans READ fans CONSTANT)
    Q_PROPERTY(quorvi::PagedList *paging READ paging CONSTANT)
    Q_PROPERTY(bool refreshing READ refreshing NOTIFY refreshingChanged)
    // The newest load failed while the list is empty: the error with a retry.
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(quorvi::FanEntriesModel *entries READ entries CONSTANT)

public:
    static constexpr int kPageSize = 30;

    explicit UserConnectionsController(QString userId, bool fans, QObject *parent = nullptr);

    // The page's start hook: the first page.
    void onInit();

    const QString &userId() const { return m_userId; }
    bool fans() const { return m_fans; }
    PagedList *paging() { return &m_paging; }
    bool refreshing() const { return m_refreshing; }
    bool failed() const { return m_failed; }
    FanEntriesModel *entries() { return &m_entries; }

    QCoro::Task<> loadUserConnectionsPage();
    QCoro::Task<> reloadUserConnections();
    QCoro::Task<bool> toggleConnectionFollow(QString userId);

    Q_INVOKABLE void loadMore() { m_paging.loadMore(); }
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void toggleFollow(const QString &userId);
    Q_INVOKABLE void openUser(const QString &userId) const;

Q_SIGNALS:
    void refreshingChanged();
    void failedChanged();

private:
    void setFailed(bool on);

    const ApiProvider *m_api;
    QString m_userId;
    bool m_fans = true;
    PagedList m_paging{kPageSize};
    bool m_refreshing = false;
    bool m_failed = false;
    // Declared last, destroyed first: its views read the paging as it goes.
    FanEntriesModel m_entries;
};

} // namespace quorvi
