#pragma once

#include "noticemodels.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The loaded notices as a list model, one row per notice, so a list view
// makes only the rows on screen and a read mark repaints one row.
//
// Roles: noticeId, isRead, styleType, category (the type code), time,
// timeAgo, title, subtitle, subtitleIsWarning (the registry's list title),
// hasDetail (the number has a template), notice (the whole item, for the
// detail view). Titles and the time-ago text are made when a row is read, in
// the current language; a change of language repaints every row.
class NoticeListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the notice centre controller's list")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int unreadCount READ unreadCount NOTIFY unreadCountChanged)
    // Goes up at every change of the list (a row added, marked, repainted,
    // the list emptied): a binding over rowAt reads it to follow the rows.
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role {
        NoticeIdRole = Qt::UserRole + 1,
        IsReadRole,
        StyleTypeRole,
        CategoryRole,
        TimeRole,
        TimeAgoRole,
        TitleRole,
        SubtitleRole,
        SubtitleIsWarningRole,
        HasDetailRole,
        NoticeRole,
    };

    explicit NoticeListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_items.size()); }
    int unreadCount() const;
    const QList<NoticeItem> &items() const { return m_items; }
    const NoticeItem *at(int index) const;
    // The row of the notice with this id, -1 when none.
    Q_INVOKABLE int indexOfId(const QString &id) const;
    // The whole item as a map (the detail view's input), empty out of range.
    Q_INVOKABLE QVariantMap noticeAt(int index) const;
    // A row's roles by their names (the reading pane's selected notice),
    // empty out of range.
    Q_INVOKABLE QVariantMap rowAt(int index) const;
    int revision() const { return m_revision; }

    void append(const QList<NoticeItem> &items);
    void clear();
    // Sets one notice read (one row repaints); false when it already was.
    bool markRead(int index);
    // Sets every notice read (the rows that change repaint).
    void markAllRead();
    // Every row again (the language changed).
    void refreshTexts();

    // The item as the views read it (NoticeRole).
    static QVariantMap toVariantMap(const NoticeItem &item);

Q_SIGNALS:
    void countChanged();
    void unreadCountChanged();
    void revisionChanged();

private:
    QList<NoticeItem> m_items;
    int m_revision = 0;
};

} // namespace quorvi
