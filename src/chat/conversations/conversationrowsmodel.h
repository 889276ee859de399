#pragma once

#include "conversationview.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The conversation list's rows for QML, one role per value of a
// ConversationView. The role names are its field names, with three
// differences: channelId is the conversation id (a QML delegate cannot
// have an "id"), badgeText the unread count's badge, and ownReadState is
// -1, 0 or 1.
//
// A reload replaces the rows as a whole; when the conversations are the
// same ones in the same order only their values change (the views keep
// their delegates and the list its position), otherwise the model resets.
// The unread counts and mention marks are laid over the rows and follow
// the unread counts on their own.
class ConversationRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the rows of a ConversationListController")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // Raised on every change of any row, for bindings that read rowAt().
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        ContactIdRole,
        DisplayNameRole,
        AvatarUrlRole,
        InitialRole,
        IsGroupRole,
        PinnedRole,
        MutedRole,
        TimeTextRole,
        PreviewTextRole,
        PreviewKindRole,
        OwnReadStateRole,
        FailedRole,
        DeliveryLabelRole,
        UnreadCountRole,
        BadgeTextRole,
        MentionPendingRole,
    };

    explicit ConversationRowsModel(QObject *parent = nullptr);

    int count() const { return int(m_rows.size()); }
    int revision() const { return m_revision; }
    const QList<ConversationView> &rows() const { return m_rows; }

    // The rows of a reload, their unread values taken from the counts now laid over.
    void replace(QList<ConversationView> rows);
    // New unread counts (conversation id -> count) and mentioned conversations.
    void setUnread(const QHash<QString, int> &counts, const QStringList &mentions);

    // The index of the conversation with this id, -1 when none.
    Q_INVOKABLE int indexOfId(const QString &id) const;
    // One row as a map of its roles (empty outside the rows).
    Q_INVOKABLE QVariantMap rowAt(int index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();
    void revisionChanged();

private:
    void applyUnread(ConversationView &row) const;
    void bump();

    QList<ConversationView> m_rows;
    QHash<QString, int> m_unread;
    QStringList m_mentions;
    int m_revision = 0;
};

} // namespace quorvi
