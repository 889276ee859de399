#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace quorvi {

// The notice categories and their wire codes (a notice's `type`, the list
// query's `type` filter). Any other code, 0 when the server sends none, is
// a notice without a known category: listed only under all categories.
enum class NotificationType { system = 1, trade = 2, social = 3, event = 4 };

// A notice as the server lists it. Every key may be missing or null.
//   id, title, content, relatedId: the value's text form (a number as its
//     decimal text); content holds the JSON text of the template's values;
//   type, tplType, readStatus: JSON numbers, cut to integers; any other
//     value makes the notice unreadable (JsonReadError);
//   gmtCreate: its text form read as a server time (10 digits or fewer
//     seconds, more milliseconds, UTC); a text that is no number gives the
//     current time.
struct NoticeMessage {
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> content;
    std::optional<int> type;
    std::optional<int> tplType;
    std::optional<QString> relatedId;
    std::optional<int> readStatus;
    std::optional<QDateTime> gmtCreate;

    static NoticeMessage fromJson(const QJsonObject &o);
    // The eight keys, each with its value or null; gmtCreate as epoch milliseconds.
    QJsonObject toJson() const;
    bool operator==(const NoticeMessage &) const = default;
};

// The list query's filter: {userType: null, type: code or null, readStatus: null}.
struct NoticeQuery {
    std::optional<int> type; // none: all categories, sent as null
    QJsonObject toJson() const;
};

// A notice whose content cannot be used (not JSON, or JSON that is no object).
class NoticeContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The row model of one notice, which the notice pages and the templates share.
struct NoticeItem {
    QString id;                  // "" when the message has none
    QString icon;                // always ""
    bool isRead = false;         // readStatus 1; the only field that changes later
    QJsonObject content;         // the decoded content; empty when the message has none
    int styleType = 0;           // the template number (tplType, 0 when missing)
    QDateTime time;              // gmtCreate, the current time when missing
    int type = 0;                // the category code, 0 when missing
    QString senderName = QStringLiteral("System");

    // Throws NoticeContentError when the content is not a JSON object.
    static NoticeItem fromMessage(const NoticeMessage &message, const QDateTime &now);
    // The item from the map the list model hands to the views
    // (NoticeListModel::toVariantMap).
    static NoticeItem fromVariantMap(const QVariantMap &map);
    // {id, icon, isRead, content, styleType, time (local ISO-8601 with
    // milliseconds, no zone), type}; the sender is not written.
    QJsonObject toJson() const;
    bool operator==(const NoticeItem &) const = default;
};

// One page of the notice list as the client keeps it: the notices that could
// be read, and how many the server sent (which decides the paging, whatever
// was kept). A notice that cannot be read (a text `type`, content that is no
// object, an item that is no object) is dropped with a log line; "items"
// missing or not a list makes the whole reply unreadable.
struct NoticePage {
    qint64 total = 0;
    QList<NoticeItem> items;
    int sent = 0;

    static NoticePage fromJson(const QJsonObject &data);
};

} // namespace quorvi
