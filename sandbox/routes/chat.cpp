// The legacy chat endpoints the history sync reads: friends, groups,
// conversation snapshots, group read positions, both history pulls (paged
// by the last message id as the cursor, ending on an empty page) and the
// group rosters (pages of 50).
#include "accountdata.h"
#include "chatdata.h"
#include "sandbox.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <tuple>

namespace quorvi::sandbox {

namespace {

// The one account whose book starts filled: bookFor gives this id the demo book and any other id
// an empty one.
const QString kMe = QStringLiteral("100001");
// The synced media's addresses as the book writes them; answers put the
// sandbox's own origin in their place.
const QString kChatMedia = QStringLiteral("https://static.quorvi.test/chat/");

// Avatars lie under /avatar/, outside kChatMedia, so the rewriting in historyOf leaves their
// addresses as they are, also those inside a card's JSON text.
QString avatarOf(const QString &id)
{
    return QStringLiteral("https://static.quorvi.test/avatar/%1.png").arg(id);
}

// Server ids of digits compared by number (the book's ids are all digits).
bool idLess(const QString &a, const QString &b)
{
    // A shorter run of digits is the smaller number, so "99" comes before "100" although plain
    // text order says the opposite. This holds only for ids without leading zeros.
    if (a.size() != b.size())
        return a.size() < b.size();
    // At equal length, text order and number order of digits agree, so nothing has to be converted
    // and no id is too long to compare.
    return a < b;
}

// The five forms the platform writes times in, by turns: "T" or a blank,
// local time or with a zone.
QString serverTime(const QDateTime &t, int form)
{
    // The demo book passes the message id as the form, so neighbouring messages differ in form: id
    // 5 takes case 0, id 6 case 1, id 9 the default. The first two forms name no zone, and a
    // reader has to take them as this machine's local time.
    switch (form % 5) {
    case 0: return t.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    case 1: return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The format string writes no zone, so the "Z" is added by hand and is true only because of
    // toUTC() before it. The two cases below pair their offset and their suffix in the same way;
    // change both together.
    case 2: return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QLatin1Char('Z');
    case 3:
        return t.toTimeZone(QTimeZone(8 * 3600)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
            QStringLiteral("+08:00");
    default:
        // The only form with milliseconds, so a reader of these times must accept a fraction
        // between the seconds and the zone.
        return t.toTimeZone(QTimeZone(9 * 3600)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) +
            QStringLiteral("+09:00");
    }
}

// The keys private and group messages share. addPrivateMessage and addGroupMessage add the sender
// and receiver keys, and dressMedia later overwrites cover, width and height for media kinds;
// other kinds keep the blank cover and the zeros.
QJsonObject emptyMessage(const QString &id, const QString &type, const QString &message, const QString &time)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("message"), message},
                       {QStringLiteral("type"), type},
                       {QStringLiteral("time"), time},
                       {QStringLiteral("cover"), QString()},
                       {QStringLiteral("width"), 0},
                       {QStringLiteral("height"), 0},
                       {QStringLiteral("replyId"), QString()},
                       {QStringLiteral("version"), 1}};
}

} // namespace

// Appends without looking for an id already present. The returned reference lets a caller adjust
// the new record, but it points into the list, so it must not be used after the next addFriend,
// which may move the records.
QJsonObject &ChatBook::addFriend(const QString &id, const QString &name, const QString &remark)
{
    // Some values follow from the id, to give varied records without more parameters: an id with a
    // leading 0 ("0001", "0815") has no avatar, and an even number gives gender true, so "200102"
    // is true and "200101" false.
    friends.append(QJsonObject{{QStringLiteral("friendId"), id},
                               {QStringLiteral("friendAvatar"), id.startsWith(QLatin1Char('0')) ? QString() : avatarOf(id)},
                               {QStringLiteral("friendName"), name},
                               {QStringLiteral("email"), QStringLiteral("user%1@quorvi.test").arg(id)},
                               {QStringLiteral("gender"), id.toLongLong() % 2 == 0},
                               {QStringLiteral("friendDescription"), QStringLiteral("Trading since 2019")},
                               {QStringLiteral("isFriend"), true},
                               {QStringLiteral("remark"), remark},
                               {QStringLiteral("addFriend"), true},
                               {QStringLiteral("verificationFriend"), false}});
    return friends.last();
}

// The count starts at 0 and is filled in by setRoster, which looks the group up by id. So the
// group has to be added before its roster is set, or the count stays 0. joinApproval is true for
// odd ids: 7001 true, 7002 false.
QJsonObject &ChatBook::addGroup(const QString &id, const QString &name, const QString &createUserId)
{
    groups.append(QJsonObject{{QStringLiteral("id"), id},
                              {QStringLiteral("groupName"), name},
                              {QStringLiteral("groupAvatar"), avatarOf(id)},
                              {QStringLiteral("createUserId"), createUserId},
                              {QStringLiteral("description"), QStringLiteral("Ideas, charts and the odd joke.")},
                              {QStringLiteral("count"), 0},
                              {QStringLiteral("joinApproval"), id.toLongLong() % 2 == 1},
                              {QStringLiteral("privateChatApproval"), false},
                              {QStringLiteral("canJoin"), true}});
    return groups.last();
}

// Builds the record through addGroup, so both kinds of group have the same keys, then takes it off
// the end of groups again. That works because addGroup appends at the end; groups holds the same
// records afterwards as before.
QJsonObject &ChatBook::addOtherGroup(const QString &id, const QString &name, const QString &createUserId)
{
    addGroup(id, name, createUserId);
    otherGroups.append(groups.takeLast());
    return otherGroups.last();
}

// Joins the group's own record with what its roster says about the user. An unknown id gives an
// empty object, which the homepage route answers as null data.
QJsonObject ChatBook::homepageOf(const QString &groupId, const QString &me) const
{
    QJsonObject group;
    for (const QList<QJsonObject> *list : {&groups, &otherGroups}) {
        for (const QJsonObject &g : *list) {
            if (g.value(QStringLiteral("id")).toString() == groupId)
                group = g;
        }
    }
    if (group.isEmpty())
        return {};
    const QList<QJsonObject> roster = rosters.value(groupId);
    // A user outside the group keeps level -1, which is also the level of a plain member. Only
    // isInGroup tells the two apart.
    int level = -1;
    bool inGroup = false;
    QJsonArray members;
    for (const QJsonObject &m : roster) {
        const QString userId = m.value(QStringLiteral("userId")).toString();
        if (userId == me) {
            inGroup = true;
            level = m.value(QStringLiteral("level")).toInt();
        }
        // The list stops at ten members but the loop runs on, because the user may stand further
        // down the roster and their level is still needed.
        if (members.size() < 10)
            members.append(QJsonObject{{QStringLiteral("userId"), userId},
                                       {QStringLiteral("avatar"), m.value(QStringLiteral("avatar"))},
                                       {QStringLiteral("nickName"), m.value(QStringLiteral("nickName"))}});
    }
    // A copy of the group's record, so the keys added here stay out of the book and out of the
    // answer that lists the groups.
    QJsonObject page = group;
    page.insert(QStringLiteral("link"), QStringLiteral("https://quorvi.test/g/%1").arg(groupId));
    page.insert(QStringLiteral("createTime"), QStringLiteral("2025-03-01 09:30:00"));
    page.insert(QStringLiteral("level"), level);
    page.insert(QStringLiteral("memberList"), members);
    page.insert(QStringLiteral("isInGroup"), inGroup);
    return page;
}

// Replaces the group's whole roster with count made-up members numbered upwards from firstUserId.
// The place in the roster decides the rest: 0 is the owner with level 9, 1 to 4 are admins with
// levels 0, 1, 2 and 10, and from 5 on even places have level -5 and odd ones -1.
void ChatBook::setRoster(const QString &groupId, int count, qint64 firstUserId, const QString &includeUser,
                         const QString &includeNickName)
{
    static const int kAdminLevels[] = {0, 1, 2, 10};
    QList<QJsonObject> members;
    for (int i = 0; i < count; ++i) {
        QString userId = QString::number(firstUserId + i);
        // The included user takes the second place, so they are an admin with level 0, and the
        // number that place would have had is left out: 301000, the user, 301002. A roster of one
        // has no second place and leaves them out.
        if (i == 1 && !includeUser.isEmpty())
            userId = includeUser;
        int level = -1;
        QString role = QStringLiteral("member");
        if (i == 0) {
            level = 9;
            role = QStringLiteral("owner");
        } else if (i <= 4) {
            level = kAdminLevels[i - 1];
            role = QStringLiteral("admin");
        } else if (i % 2 == 0) {
            level = -5;
        }
        // Names count from 1 while places count from 0, so place 2 is "Member 3"; the mentions in
        // demoChatBook rely on that. Every third place, the owner's included, has an empty avatar.
        members.append(QJsonObject{{QStringLiteral("userId"), userId},
                                   {QStringLiteral("avatar"), i % 3 == 0 ? QString() : avatarOf(userId)},
                                   {QStringLiteral("nickName"), userId == includeUser && !includeNickName.isEmpty()
                                                                    ? includeNickName
                                                                    : QStringLiteral("Member %1").arg(i + 1)},
                                   {QStringLiteral("level"), level},
                                   {QStringLiteral("remark"), role}});
    }
    rosters.insert(groupId, members);
    // The count is stored in the group's record as well as implied by the roster, so both lists of
    // groups are searched to bring it in line.
    for (QJsonObject &g : groups) {
        if (g.value(QStringLiteral("id")).toString() == groupId)
            g.insert(QStringLiteral("count"), count);
    }
    for (QJsonObject &g : otherGroups) {
        if (g.value(QStringLiteral("id")).toString() == groupId)
            g.insert(QStringLiteral("count"), count);
    }
}

// Keeps at most one position per group: a known group is changed in place, a new one appended. The
// message id is stored as given, without a look at the history or at whether it moves backwards.
void ChatBook::setReadPosition(const QString &groupId, const QString &lastMsgId)
{
    for (QJsonObject &r : readPositions) {
        if (r.value(QStringLiteral("groupId")).toString() == groupId) {
            r.insert(QStringLiteral("lastMsgId"), lastMsgId);
            return;
        }
    }
    readPositions.append(QJsonObject{{QStringLiteral("groupId"), groupId}, {QStringLiteral("lastMsgId"), lastMsgId}});
}

// One snapshot per conversation, holding its newest message id. Friends and groups share the list,
// and a group's id also goes under friendId. A changed snapshot keeps its place, so the list is in
// order of first message, not of latest.
void ChatBook::moveSnapshot(const QString &peerId, const QString &msgId)
{
    for (QJsonObject &s : snapshots) {
        if (s.value(QStringLiteral("friendId")).toString() == peerId) {
            s.insert(QStringLiteral("msgId"), msgId);
            return;
        }
    }
    snapshots.append(QJsonObject{{QStringLiteral("msgId"), msgId}, {QStringLiteral("friendId"), peerId}});
}

// Files the message under the other person's id whichever side sent it, so one history holds both
// directions. Append in ascending id order: historyPage depends on it, and the snapshot takes the
// id of the latest call. The returned reference is good until the next message in the same
// conversation.
QJsonObject &ChatBook::addPrivateMessage(const QString &me, const QString &with, bool mine, const QString &id,
                                         const QString &type, const QString &message, const QString &time)
{
    QJsonObject m = emptyMessage(id, type, message, time);
    const QString sender = mine ? me : with;
    const QString receiver = mine ? with : me;
    m.insert(QStringLiteral("senderId"), sender);
    m.insert(QStringLiteral("receiverId"), receiver);
    // The channel names sender before receiver, so the two directions of one conversation differ:
    // "p-100001-200101" for a message sent and "p-200101-100001" for the answer. It can't serve as
    // a key for the conversation.
    m.insert(QStringLiteral("channelId"), QStringLiteral("p-%1-%2").arg(sender, receiver));
    // The user's own messages count as read from the start, received ones as unread. Group
    // messages have no such key; for them the group's read position tells.
    m.insert(QStringLiteral("isRead"), mine);
    QList<QJsonObject> &history = privateHistory[with];
    history.append(m);
    moveSnapshot(with, id);
    return history.last();
}

// The sender's name and avatar are copied from the roster at this moment. Set the roster first, or
// the message keeps the name "Member" and a made-up avatar; a later change of the roster doesn't
// reach messages already stored.
QJsonObject &ChatBook::addGroupMessage(const QString &groupId, const QString &senderId, const QString &id,
                                       const QString &type, const QString &message, const QString &time,
                                       const QString &extend)
{
    QJsonObject m = emptyMessage(id, type, message, time);
    // The sender as the group's roster shows it.
    QString avatar = avatarOf(senderId);
    QString nickName = QStringLiteral("Member");
    for (const QJsonObject &member : rosters.value(groupId)) {
        if (member.value(QStringLiteral("userId")).toString() == senderId) {
            avatar = member.value(QStringLiteral("avatar")).toString();
            nickName = member.value(QStringLiteral("nickName")).toString();
        }
    }
    m.insert(QStringLiteral("senderId"), senderId);
    m.insert(QStringLiteral("senderAvatar"), avatar);
    m.insert(QStringLiteral("senderNickname"), nickName);
    m.insert(QStringLiteral("receiverId"), groupId);
    m.insert(QStringLiteral("groupId"), groupId);
    m.insert(QStringLiteral("extend"), extend);
    QList<QJsonObject> &history = groupHistory[groupId];
    history.append(m);
    moveSnapshot(groupId, id);
    return history.last();
}

// Adds a snapshot alone, with no friend record and no history. A history pull for such a peer
// therefore answers with an empty list, although the snapshot names a message.
void ChatBook::addStrangerSnapshot(const QString &peerId, const QString &msgId)
{
    moveSnapshot(peerId, msgId);
}

// Gives the messages after the cursor, the cursor's own message left out. The cursor need not
// exist in the history: the page starts at the first greater id, which is the right place only
// while the ids ascend. An empty cursor starts at the oldest message.
QList<QJsonObject> ChatBook::historyPage(const QList<QJsonObject> &history, const QString &cursor,
                                         int *pageNumber) const
{
    qsizetype from = 0;
    if (!cursor.isEmpty()) {
        // Stands unless a greater id is found, so a cursor at or beyond the last message gives an
        // empty page, and that is what ends the client's paging.
        from = history.size();
        for (qsizetype i = 0; i < history.size(); ++i) {
            if (idLess(cursor, history[i].value(QStringLiteral("id")).toString())) {
                from = i;
                break;
            }
        }
    }
    // Worked out from the place in the history, as the request carries no page number. With pages
    // of 50 and 120 messages, starts at 0, 50 and 100 are pages 1, 2 and 3; the closing empty page
    // starts at 120 and is also numbered 3, so a switch for page 3 meets both.
    if (pageNumber)
        *pageNumber = int(from / historyPageSize) + 1;
    return history.mid(from, historyPageSize);
}

// Builds a user's book at their first request and keeps it, so what one route changes the next one
// sees. The demo book's message times count back from that first request and don't move on
// afterwards.
ChatBook &ChatSandbox::bookFor(const QString &userId)
{
    auto it = books.find(userId);
    if (it == books.end())
        it = books.insert(userId, userId == kMe ? demoChatBook(userId, QDateTime::currentDateTime()) : ChatBook{});
    return *it;
}

// In a switch, an empty target fits every target and page 0 every page. A caller that passes no
// target and page 0, as listOf does, is met only by switches that leave both open. A switch that
// doesn't fit is answered with a default one.
ChatFaultSwitch ChatSandbox::switchFor(const QString &endpoint, const QString &target, int page) const
{
    const ChatFaultSwitch s = switches.value(endpoint);
    if ((!s.target.isEmpty() && s.target != target) || (s.page != 0 && s.page != page))
        return ChatFaultSwitch{};
    return s;
}

// The order of the steps matters: groups before rosters, for the counts; rosters before messages,
// for the senders' names; and the total before the first message, because each time is counted
// back from it. Ids and texts are the same in every run for the same user; only the times follow
// now.
ChatBook demoChatBook(const QString &me, const QDateTime &now)
{
    ChatBook book;
    struct Friend {
        const char *id;
        const char *name;
        const char *remark;
    };
    // The order here fixes the message numbers, and an id's last digit fixes the number of
    // messages (3 plus the digit), so moving or renumbering an entry shifts the ids of all later
    // messages. The names mix scripts, accents and one of digits only; two entries have a remark.
    const Friend friends[] = {
        {"100012", "Aiko Pilot", ""},     {"0001", "Quorvi Assistant", ""}, {"0815", "Service Desk", ""},
        {"200101", "李雷", ""},           {"200102", "韩梅梅", ""},          {"200103", "王芳", "Fang (FX)"},
        {"200104", "007", ""},            {"200105", "2024 Trader", ""},    {"200106", "Zoë Müller", ""},
        {"200107", "José Álvarez", ""},   {"200108", "Chloé Dubois", ""},   {"200109", "Åsa Lindqvist", ""},
        {"200110", "Renée Fontaine", ""}, {"200111", "Björn Ek", "Björn"},  {"200112", "田中 花子", ""},
        {"200113", "김민준", ""},         {"200114", "Marco Rossi", ""},    {"200115", "Priya Nair", ""},
        {"200116", "Tom Becker", ""},     {"200117", "Lena Vogel", ""},     {"200118", "Omar Haddad", ""},
        {"200119", "Sofia Costa", ""},    {"200120", "Kenji Sato", ""},     {"100002", "New Visitor", ""},
    };
    for (const Friend &f : friends)
        book.addFriend(QString::fromUtf8(f.id), QString::fromUtf8(f.name), QString::fromUtf8(f.remark));

    struct Group {
        const char *id;
        const char *name;
        int members;
        int messages;
        const char *readPosition; // "" for none
    };
    // Member counts are set around the roster pages of 50: 50 fills one page exactly, 51 leaves a
    // single member for the second, and 120 needs three. The read positions cover a group read
    // halfway, one read to the end and one with no position.
    const Group groups[] = {
        {"7001", "Forex Desk", 50, 30, "mid"},       {"7002", "Crypto Night Owls", 51, 24, "mid"},
        {"7003", "Quorvi Traders Club", 120, 40, "mid"}, {"7004", "Gold & Silver", 8, 12, "end"},
        {"7005", "深圳交易员", 12, 16, "mid"},        {"7006", "Pilot Followers", 30, 18, ""},
    };
    for (const Group &g : groups) {
        const QString id = QString::fromLatin1(g.id);
        book.addGroup(id, QString::fromUtf8(g.name), QStringLiteral("100012"));
        // Each group has its own block of a thousand user ids, from 301000 for 7001 to 306000 for
        // 7006, so no made-up member is in two groups. A group here must stay below a thousand
        // members.
        book.setRoster(id, g.members, 300000 + qint64(id.toInt() - 7000) * 1000, me, QStringLiteral("Demo Trader"));
    }

    // Two groups the user is not in: one that takes no new members, one
    // that approves each request.
    book.addOtherGroup(QStringLiteral("7101"), QStringLiteral("Options Lab"), QStringLiteral("200114"))
        .insert(QStringLiteral("canJoin"), false);
    // No user is included, so the homepage shows the demo user as outside the group. The ids run
    // from 310100 to 310113, clear of the next group's, which start at 310200.
    book.setRoster(QStringLiteral("7101"), 14, 310100);
    book.addOtherGroup(QStringLiteral("7102"), QStringLiteral("Macro Watch"), QStringLiteral("200115"))
        .insert(QStringLiteral("joinApproval"), true);
    book.setRoster(QStringLiteral("7102"), 9, 310200);

    // Messages numbered 1 up across the whole book, conversation after
    // conversation, every five minutes up to now: the first conversation
    // alone crosses 9 -> 10 and 99 -> 100.
    static const char *const kTypes[] = {"text", "image", "voice", "video", "voiceCall", "videoCall", "link",
                                         "mixMedia", "sticker", "system", "groupCard", "privateCard", "location",
                                         "flash", "unknown"};
    // Has to count exactly what the two message loops below produce, or the times drift away from
    // now. The other friends give 167 and the groups 140, so the total is 427. The rule for a
    // friend's count stands again in the loop and must be changed in both places.
    int total = 120;
    for (const Friend &f : friends)
        total += QByteArray(f.id) == "100012" ? 0 : 3 + QByteArray(f.id).right(1).toInt();
    for (const Group &g : groups)
        total += g.messages;
    int next = 1;
    // The last id lies one minute back and each id before it five minutes more: 427 is at now
    // minus 60 seconds, 1 at now minus 127860 seconds, about a day and a half. The id also picks
    // the form the time is written in.
    const auto timeOf = [&](int id) { return serverTime(now.addSecs(-qint64(total - id) * 300 - 60), id); };
    // The message text for one type. It depends only on the type, the id and the peer, so it is
    // the same in each run. For the cards the peer becomes the sourceId: the friend in a private
    // conversation, the sender in a group.
    const auto content = [&](const QString &type, int id, const QString &peer) -> QString {
        const QString n = QString::number(id);
        if (type == QLatin1String("text")) {
            static const char *const kLines[] = {
                "Morning! Did you see EUR/USD at the open?", "I closed half of my gold position at 2,345.10.",
                "Spreads are wide tonight, careful.",        "Thanks, copying your BTC setup now 🚀",
                "收盘前我会再看一下。",                         "Let's talk after the Fed minutes.",
                "Stop at 1.0815, target 1.0950.",            "Guten Morgen, alles im grünen Bereich?"};
            return QString::fromUtf8(kLines[id % 8]);
        }
        if (type == QLatin1String("image") || type == QLatin1String("mixMedia"))
            return QStringLiteral("https://static.quorvi.test/chat/img-%1.jpg").arg(n);
        if (type == QLatin1String("voice"))
            return QStringLiteral("https://static.quorvi.test/chat/voice-%1.aac").arg(n);
        if (type == QLatin1String("video"))
            return QStringLiteral("https://static.quorvi.test/chat/video-%1.mp4").arg(n);
        if (type == QLatin1String("link"))
            return QStringLiteral("https://quorvi.test/news/%1").arg(n);
        if (type == QLatin1String("sticker"))
            return QStringLiteral("smile");
        if (type == QLatin1String("system"))
            return QStringLiteral("Messages are end-to-end reviewed by nobody; be kind.");
        if (type == QLatin1String("groupCard"))
            return QStringLiteral(R"({"id":"7003","avatar":"%1","nickname":"Quorvi Traders Club","sourceId":"%2"})")
                .arg(avatarOf(QStringLiteral("7003")), peer);
        if (type == QLatin1String("privateCard")) {
            // Cards of this type come where the id leaves 11 when divided by 15, and each step of
            // 15 turns odd into even: 11 is whole, 26 cut off, 41 whole again.
            if (id % 2 == 0) // one card in two cut off: the room shows it as unreadable
                return QStringLiteral(R"({"id":"200107","avatar":)");
            return QString::fromUtf8(R"({"id":"200106","avatar":"%1","nickname":"Zoë Müller","sourceId":"%2"})")
                .arg(avatarOf(QStringLiteral("200106")), peer);
        }
        if (type == QLatin1String("location"))
            return QStringLiteral("35.6812,139.7671");
        // The number goes in twice, into the post's id and its cover. The cover lies below
        // kChatMedia, so historyOf finds it inside this JSON text and puts the sandbox's address
        // there.
        if (type == QLatin1String("flash"))
            return QStringLiteral(R"({"id":"art-%1","avatar":"%2","nickname":"Aiko Pilot","content":"Why I cut my losses early","cover":"https://static.quorvi.test/chat/thumb-%1.jpg"})")
                .arg(n, avatarOf(QStringLiteral("100012")));
        if (type == QLatin1String("voiceCall") || type == QLatin1String("videoCall"))
            return QStringLiteral("00:42");
        // Of the types in kTypes only "unknown" gets here. A type added to that list without a
        // branch above would show a question mark too.
        return QStringLiteral("?");
    };
    // Fills the media keys that emptyMessage left blank. A voice message uses them in its own way:
    // cover is a row of numbers instead of an address, and width runs from 3 to 22 with the id (id
    // 18 gives 21), while height stays 0.
    const auto dressMedia = [&](QJsonObject &m, const QString &type, int id) {
        if (type == QLatin1String("image") || type == QLatin1String("video") || type == QLatin1String("mixMedia")) {
            m.insert(QStringLiteral("cover"), QStringLiteral("https://static.quorvi.test/chat/thumb-%1.jpg").arg(id));
            m.insert(QStringLiteral("width"), 1080);
            m.insert(QStringLiteral("height"), 720);
        } else if (type == QLatin1String("voice")) {
            m.insert(QStringLiteral("cover"), QStringLiteral("0.2,0.5,0.9,0.4,0.7,0.3"));
            m.insert(QStringLiteral("width"), 3 + id % 20);
        }
    };

    // The counter runs on through this loop and the groups' loop, so an id occurs once in the
    // whole book and ids ascend within each conversation, as historyPage needs. Private messages
    // take 1 to 287, group messages 288 to 427.
    for (const Friend &f : friends) {
        const QString peer = QString::fromUtf8(f.id);
        const int count = peer == QLatin1String("100012") ? 120 : 3 + peer.right(1).toInt();
        // The first conversation's 120 messages go through the 15 types eight times. In the others
        // only every fourth message takes its type from the list, so a conversation of three has
        // texts alone.
        for (int k = 0; k < count; ++k, ++next) {
            // The long conversation shows every kind; the others mostly text.
            const QString type = QString::fromLatin1(peer == QLatin1String("100012") || k % 4 == 3 ? kTypes[next % 15]
                                                                                                    : "text");
            // The user sends the second of every three messages. The reference is used up within
            // this pass, before the next message is appended and may move it.
            QJsonObject &m = book.addPrivateMessage(me, peer, k % 3 == 1, QString::number(next), type,
                                                    content(type, next, peer), timeOf(next));
            dressMedia(m, type, next);
            // The first reply is the sixth message of a conversation and points to the fourth, so
            // the answered message is always in the same conversation and already stored.
            if (k % 7 == 5)
                m.insert(QStringLiteral("replyId"), QString::number(next - 2));
            // Leaves every conversation with something unread, also where the user sent the last
            // message: with five messages the last has k = 4, which is the user's own and would
            // otherwise be marked read.
            if (k == count - 1)
                m.insert(QStringLiteral("isRead"), false);
        }
    }
    for (const Group &g : groups) {
        const QString id = QString::fromLatin1(g.id);
        // A copy of the roster, kept alive by the reference. It must have at least three members:
        // the senders are picked modulo its size, and the mentions below read the third member.
        const QList<QJsonObject> &roster = book.rosters.value(id);
        QString middle;
        for (int k = 0; k < g.messages; ++k, ++next) {
            const QString type = QString::fromLatin1(k % 5 == 4 ? kTypes[next % 15] : "text");
            // The members speak in roster order and start over at the end. The demo user stands
            // second, so they send the second message of each group, and in 7004 with its 8
            // members also the tenth.
            const QString sender = roster.at(k % roster.size()).value(QStringLiteral("userId")).toString();
            QString message = content(type, next, sender);
            QString extend;
            // Places 2, 8, 14, 20 and 26 in a group of 30 messages. The read position there is at
            // place 15, so mentions of the user lie on both sides of it, read and unread.
            if (k % 6 == 2) { // a mention of the demo user
                message = QStringLiteral("@[Demo Trader-%1] what do you think?").arg(me);
                extend = QStringLiteral(R"({"at":[{"userId":"%1","nickName":"Demo Trader"}]})").arg(me);
            } else if (k % 6 == 4) { // of someone else
                // The name is written out here but comes from setRoster, which calls the third
                // member "Member 3"; the id is read from the roster. If the naming there changes,
                // this text and the mark below have to follow.
                message = QStringLiteral("@[Member 3-%1] nice call").arg(roster.at(2).value(QStringLiteral("userId")).toString());
                extend = QStringLiteral(R"({"at":[{"userId":"%1","nickName":"Member 3"}]})")
                             .arg(roster.at(2).value(QStringLiteral("userId")).toString());
            } else if (k == 5) { // malformed: the message is stored, without its mark
                extend = QStringLiteral(R"({"at":[{"userId":)");
            }
            QJsonObject &m = book.addGroupMessage(id, sender, QString::number(next), type, message, timeOf(next), extend);
            dressMedia(m, type, next);
            // For 7001 with 30 messages this is place 15, id 303, which leaves 14 messages after
            // the read position.
            if (k == g.messages / 2)
                middle = QString::number(next);
        }
        // The counter has already moved past the group's last message, so "end" takes the number
        // before it, 393 for 7004. An empty position adds no entry at all, and 7006 is missing
        // from the read positions answer.
        const QByteArray position(g.readPosition);
        if (position == "mid")
            book.setReadPosition(id, middle);
        else if (position == "end")
            book.setReadPosition(id, QString::number(next - 1));
    }
    // A conversation the server knows of a user who is no contact.
    book.addStrangerSnapshot(QStringLiteral("300099"), QString::number(next - 1));
    return book;
}

namespace {

// Wraps a route so that it runs only with a signed-in user; anyone else gets the session-expired
// answer and no book. The route receives the user's own book by reference, so changes it makes
// there last for later requests.
template <typename F>
Handler forUser(F fn)
{
    return [fn](Sandbox &sb, const RecordedRequest &req) -> Reply {
        DemoUser *user = sb.state<AccountState>().userFor(req);
        return user ? fn(sb, sb.state<ChatSandbox>().bookFor(user->id), req) : sessionExpired();
    };
}

// The first record without the key that fault missingKey takes away.
const QHash<QString, QString> &missingKeyOf()
{
    // An endpoint that isn't listed yields an empty key, and removing that from a record without
    // such a key changes nothing. A new endpoint needs its entry here before missingKey has an
    // effect on it.
    static const QHash<QString, QString> keys{
        {QStringLiteral("friends"), QStringLiteral("email")},
        {QStringLiteral("groups"), QStringLiteral("count")},
        {QStringLiteral("snapshots"), QStringLiteral("msgId")},
        {QStringLiteral("readPositions"), QStringLiteral("lastMsgId")},
        {QStringLiteral("privateHistory"), QStringLiteral("senderId")},
        {QStringLiteral("groupHistory"), QStringLiteral("senderId")},
        {QStringLiteral("roster"), QStringLiteral("level")},
        {QStringLiteral("groupHomepage"), QStringLiteral("canJoin")},
    };
    return keys;
}

// A list answer with the endpoint's switch applied.
Reply listReply(const ChatFaultSwitch &s, const QString &endpoint, QList<QJsonObject> records)
{
    // Left empty on purpose: faults that replace the answer fill it in the switch below, while
    // missingKey and badTime only change the records. The records came by value, so the user's
    // book keeps its data and the next answer without a fault is whole again.
    Reply reply;
    switch (s.fault) {
    case ChatFault::refused:
        reply = Reply::legacy(QJsonObject{}, 500, QStringLiteral("The chat service is busy, try again later"), false);
        break;
    case ChatFault::httpError:
        reply = Reply::legacy(QJsonObject{}, 500, QStringLiteral("Internal Server Error"), false);
        // What sets this case apart from the refused one: the failure is also in the reply's
        // status, not only in the envelope's code.
        reply.status = 500;
        break;
    case ChatFault::malformedJson:
        reply = Reply::malformedJson();
        break;
    case ChatFault::missingKey:
        // Only the first record is damaged, the others stay good, so a reader can be tested on a
        // list that is partly usable. An empty list has no first record and goes out unchanged.
        if (!records.isEmpty())
            records.first().remove(missingKeyOf().value(endpoint));
        break;
    case ChatFault::badTime:
        if (!records.isEmpty())
            records.first().insert(QStringLiteral("time"), QStringLiteral("yesterday at ten"));
        break;
    case ChatFault::nullData:
        reply = Reply::legacy(QJsonValue());
        break;
    case ChatFault::emptyData:
        reply = Reply::legacy(QJsonObject{});
        break;
    case ChatFault::none:
    // Nothing to do at this point: the history and roster routes have already put the repeated
    // records into the list.
    case ChatFault::repeatCursor:
        break;
    }
    // An empty body means that no case above made an answer of its own. No records still give a
    // list, an empty one, which is how paging ends; emptyData differs in having no list key at
    // all.
    if (reply.body.isEmpty()) {
        QJsonArray list;
        for (const QJsonObject &r : records)
            list.append(r);
        reply = Reply::legacy(QJsonObject{{QStringLiteral("list"), list}});
    }
    if (s.held)
        reply.heldBack();
    return reply.after(s.delayMs);
}

Handler listOf(const QString &endpoint, QList<QJsonObject> ChatBook::*member)
{
    // The list is read from the book at each request, so changes made by other routes show up.
    // Without a target and page to pass on, only a switch that names neither applies here.
    return forUser([endpoint, member](Sandbox &sb, ChatBook &book, const RecordedRequest &) {
        return listReply(sb.state<ChatSandbox>().switchFor(endpoint, {}, 0), endpoint, book.*member);
    });
}

Handler historyOf(const QString &endpoint, QHash<QString, QList<QJsonObject>> ChatBook::*member)
{
    return forUser([endpoint, member](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
        const QJsonObject body = req.json();
        const QString target = body.value(QStringLiteral("friendId")).toString();
        const QString cursor = body.value(QStringLiteral("lastMsgId")).toString();
        // Only the pull towards newer messages is served, and isDown must be a real true, not a
        // text. The group history sends its group id under friendId too.
        if (target.isEmpty() || !body.value(QStringLiteral("isDown")).toBool())
            return Reply::legacy(QJsonObject{}, 400, QStringLiteral("friendId and isDown are required"), false);
        ChatSandbox &chat = sb.state<ChatSandbox>();
        // Counts pulls with a valid body, those answered with a fault included, so a test can see
        // how often a client tried again.
        ++chat.served[endpoint];
        const QList<QJsonObject> &history = (book.*member).value(target);
        int page = 1;
        QList<QJsonObject> records = book.historyPage(history, cursor, &page);
        const ChatFaultSwitch s = chat.switchFor(endpoint, target, page);
        // Puts the cursor's own message at the end, so a client that takes the last id as its next
        // cursor gets the one it already had: after cursor 50 comes 51 and onwards, then 50 again.
        // The closing page is no longer empty either. The first pull has no cursor and is left
        // alone.
        if (s.fault == ChatFault::repeatCursor && !cursor.isEmpty()) {
            for (const QJsonObject &m : history) {
                if (m.value(QStringLiteral("id")).toString() == cursor)
                    records.append(m);
            }
        }
        // The pictures and voice notes are served here (chatmedia.cpp), also
        // the cover inside a shared post's JSON text.
        const QString served = sb.origin().toString() + QStringLiteral("/static/chat/");
        // Works on the page's copies; the book keeps the fixed addresses. It has to come after the
        // repeated message is added, so that message gets its addresses replaced as well.
        for (QJsonObject &r : records) {
            for (const QString &key : {QStringLiteral("message"), QStringLiteral("cover")}) {
                QString value = r.value(key).toString();
                if (value.contains(kChatMedia))
                    r.insert(key, value.replace(kChatMedia, served));
            }
        }
        return listReply(s, endpoint, records);
    });
}

// One object's answer (a homepage, a request's envelope) with the
// endpoint's switch applied; the data as given otherwise.
Reply objectReply(const ChatFaultSwitch &s, const QString &endpoint, QJsonObject data)
{
    // These answers carry one object and no list, so the key is taken from the object itself.
    if (s.fault == ChatFault::missingKey)
        data.remove(missingKeyOf().value(endpoint));
    // badTime and repeatCursor have no meaning for a single object and count as no fault here. The
    // faults that are left each make their own answer in listReply, so the empty list handed over
    // below is never sent.
    if (s.fault == ChatFault::none || s.fault == ChatFault::missingKey || s.fault == ChatFault::badTime
        || s.fault == ChatFault::repeatCursor)
        return Reply::legacy(data).after(s.delayMs);
    return listReply(s, endpoint, {});
}

} // namespace

// The routes that check a body or a page number do so before they look at the switch, so a bad
// request gets its 400 even while a fault is set. deleteById is the exception and lets three
// faults go first.
QUORVI_SANDBOX_ROUTES(chatRoutes)
{
    // A group's homepage as the signed-in user sees it; data null for a
    // group the book does not know (switch "groupHomepage", by group id).
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-group/getGroupHomepageById/{groupId}")),
               forUser([](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                   const QString groupId = req.params.value(QStringLiteral("groupId"));
                   // forUser passes on only the book, so the user is looked up again for their id.
                   DemoUser *user = sb.state<AccountState>().userFor(req);
                   const ChatFaultSwitch s = sb.state<ChatSandbox>().switchFor(QStringLiteral("groupHomepage"),
                                                                               groupId, 0);
                   const QJsonObject page = book.homepageOf(groupId, user ? user->id : QString());
                   // Null data for an unknown group is the normal answer; a fault set by a test
                   // goes before it and is carried out even when the group doesn't exist.
                   if (page.isEmpty() && s.fault == ChatFault::none)
                       return Reply::legacy(QJsonValue()).after(s.delayMs);
                   return objectReply(s, QStringLiteral("groupHomepage"), page);
               }));
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-group/invitation/{groupId}/{userId}")),
               forUser([](Sandbox &sb, ChatBook &, const RecordedRequest &req) {
                   ChatSandbox &chat = sb.state<ChatSandbox>();
                   const QString groupId = req.params.value(QStringLiteral("groupId"));
                   const ChatFaultSwitch s = chat.switchFor(QStringLiteral("invitation"), groupId, 0);
                   // Kept as "groupId/userId", for instance "7001/200101", and only without a
                   // fault, so the list holds the invitations that went through.
                   if (s.fault == ChatFault::none)
                       chat.invitations.append(groupId + QLatin1Char('/') + req.params.value(QStringLiteral("userId")));
                   return objectReply(s, QStringLiteral("invitation"), {});
               }));
    // A member removed: {groupId, userId}, both texts; the member leaves
    // the roster unless the switch "kick" says otherwise.
    routes.post(appPath(QStringLiteral("/api/mob/social/chats-group/kickOutGroups")),
                forUser([](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                    ChatSandbox &chat = sb.state<ChatSandbox>();
                    const QJsonObject body = req.json();
                    const QJsonValue groupId = body.value(QStringLiteral("groupId"));
                    const QJsonValue userId = body.value(QStringLiteral("userId"));
                    // Tested on the JSON type because toString() gives an empty text for a number:
                    // a groupId sent as 7001 without quotes is refused here and not taken for a
                    // missing group.
                    if (!groupId.isString() || !userId.isString())
                        return Reply::legacy(QJsonValue(), 400, QStringLiteral("groupId and userId are required"), false);
                    const ChatFaultSwitch s = chat.switchFor(QStringLiteral("kick"), groupId.toString(), 0);
                    if (s.fault == ChatFault::none) {
                        chat.kicks.append(groupId.toString() + QLatin1Char('/') + userId.toString());
                        // A reference into the book, so later roster pages and homepages no longer
                        // show the member. A userId that isn't in the roster removes nothing and
                        // still gets the success answer.
                        QList<QJsonObject> &roster = book.rosters[groupId.toString()];
                        roster.removeIf([&](const QJsonObject &m) {
                            return m.value(QStringLiteral("userId")).toString() == userId.toString();
                        });
                    }
                    return objectReply(s, QStringLiteral("kick"), {});
                }));
    // A group's profile: every key a text; the book's group follows.
    routes.post(appPath(QStringLiteral("/api/mob/social/chats-group/update")),
                forUser([](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                    ChatSandbox &chat = sb.state<ChatSandbox>();
                    const QJsonObject body = req.json();
                    // The keys are tried in this order and the answer names the first one that
                    // fails. An empty text passes; a number, null or a missing key doesn't.
                    for (const char *key : {"createUserId", "description", "groupAvatar", "groupName", "id"}) {
                        if (!body.value(QLatin1String(key)).isString())
                            return Reply::legacy(QJsonValue(), 400, QStringLiteral("%1 is required").arg(QLatin1String(key)),
                                                 false);
                    }
                    const QString id = body.value(QStringLiteral("id")).toString();
                    const ChatFaultSwitch s = chat.switchFor(QStringLiteral("groupUpdate"), id, 0);
                    // nullData and emptyData change only the shape of the answer, so the update
                    // still takes effect with them. With the other faults the book stays as it
                    // was.
                    if (s.fault == ChatFault::none || s.fault == ChatFault::nullData || s.fault == ChatFault::emptyData) {
                        chat.groupUpdates.append(body);
                        for (QJsonObject &g : book.groups) {
                            if (g.value(QStringLiteral("id")).toString() != id)
                                continue;
                            // createUserId is required above but not copied, so an update can't
                            // change a group's owner.
                            for (const char *key : {"description", "groupAvatar", "groupName"})
                                g.insert(QLatin1String(key), body.value(QLatin1String(key)));
                        }
                    }
                    return objectReply(s, QStringLiteral("groupUpdate"), {});
                }));
    // Both endpoints work alike and differ in the path, the switch name and the list that takes
    // the group id. The book isn't touched: after quitting or disbanding, the group is still in
    // the answer that lists the groups.
    for (const auto &[path, endpoint, list] :
         {std::tuple{"/api/mob/social/chats-group/quitGroups/{groupId}", "quit", &ChatSandbox::quits},
          std::tuple{"/api/mob/social/chats-group/disbandGroups/{groupId}", "disband", &ChatSandbox::disbands}}) {
        const QString name = QString::fromLatin1(endpoint);
        // Copied out of the structured binding into a variable of its own, because lambdas
        // couldn't capture structured bindings before C++20. The handler outlives this loop and so
        // must hold copies.
        QStringList ChatSandbox::*taken = list;
        routes.post(appPath(QString::fromLatin1(path)),
                    forUser([name, taken](Sandbox &sb, ChatBook &, const RecordedRequest &req) {
                        ChatSandbox &chat = sb.state<ChatSandbox>();
                        const QString groupId = req.params.value(QStringLiteral("groupId"));
                        const ChatFaultSwitch s = chat.switchFor(name, groupId, 0);
                        if (s.fault == ChatFault::none)
                            (chat.*taken).append(groupId);
                        return objectReply(s, name, {});
                    }));
    }
    // A group's three permission flags, booleans; the book's group follows.
    routes.post(appPath(QStringLiteral("/api/mob/social/chat-group-profile/update")),
                forUser([](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                    ChatSandbox &chat = sb.state<ChatSandbox>();
                    const QJsonObject body = req.json();
                    const QString groupId = body.value(QStringLiteral("groupId")).toString();
                    for (const char *key : {"canJoin", "joinApproval", "privateChatApproval"}) {
                        // Each flag must be a JSON boolean; 0, 1 or "true" are refused. All three
                        // are checked before anything is stored, so a bad request never leaves a
                        // group half changed.
                        if (!body.value(QLatin1String(key)).isBool() || groupId.isEmpty())
                            return Reply::legacy(QJsonValue(), 400, QStringLiteral("groupId and the flags are required"),
                                                 false);
                    }
                    const ChatFaultSwitch s = chat.switchFor(QStringLiteral("permissions"), groupId, 0);
                    // Stricter than the profile update: here nullData and emptyData leave the
                    // group as it was, too.
                    if (s.fault == ChatFault::none) {
                        chat.permissionUpdates.append(body);
                        for (QJsonObject &g : book.groups) {
                            if (g.value(QStringLiteral("id")).toString() != groupId)
                                continue;
                            for (const char *key : {"canJoin", "joinApproval", "privateChatApproval"})
                                g.insert(QLatin1String(key), body.value(QLatin1String(key)));
                        }
                    }
                    return objectReply(s, QStringLiteral("permissions"), {});
                }));
    // An administrator appointed or relabelled ({groupId, level, name,
    // userId}) or made a member again (level -1, name ""): the book's
    // roster takes the role and the label.
    for (const char *endpoint : {"setPermission", "cancelPermission"}) {
        // The same word is the end of the path, the name of the test's switch and what the handler
        // compares, so the two endpoints can be made to fail separately.
        const QString name = QString::fromLatin1(endpoint);
        routes.post(appPath(QStringLiteral("/api/mob/social/chats-group/") + name),
                    forUser([name](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                        ChatSandbox &chat = sb.state<ChatSandbox>();
                        const QJsonObject body = req.json();
                        const QString groupId = body.value(QStringLiteral("groupId")).toString();
                        const QString userId = body.value(QStringLiteral("userId")).toString();
                        // An id sent as a number reads as an empty text and is refused. The name
                        // must be a text but may be empty, which cancelling needs.
                        if (groupId.isEmpty() || userId.isEmpty() || !body.value(QStringLiteral("level")).isDouble()
                            || !body.value(QStringLiteral("name")).isString())
                            return Reply::legacy(QJsonValue(), 400,
                                                 QStringLiteral("groupId, level, name and userId are required"), false);
                        const ChatFaultSwitch s = chat.switchFor(name, groupId, 0);
                        if (s.fault == ChatFault::none) {
                            chat.adminChanges.append(body);
                            for (QJsonObject &m : book.rosters[groupId]) {
                                if (m.value(QStringLiteral("userId")).toString() != userId)
                                    continue;
                                m.insert(QStringLiteral("userRole"), body.value(QStringLiteral("level")));
                                if (name == QLatin1String("setPermission"))
                                    m.insert(QStringLiteral("roleName"), body.value(QStringLiteral("name")));
                            }
                        }
                        return objectReply(s, name, {});
                    }));
    }
    // A member blocked or unblocked in a group: {groupId, userId}, texts.
    for (const char *endpoint : {"setBlackList", "removeBlackList"}) {
        const QString name = QString::fromLatin1(endpoint);
        routes.post(appPath(QStringLiteral("/api/mob/social/chat-group-black-list-entity/") + name),
                    forUser([name](Sandbox &sb, ChatBook &, const RecordedRequest &req) {
                        ChatSandbox &chat = sb.state<ChatSandbox>();
                        const QJsonObject body = req.json();
                        const QJsonValue groupId = body.value(QStringLiteral("groupId"));
                        if (!groupId.isString() || !body.value(QStringLiteral("userId")).isString())
                            return Reply::legacy(QJsonValue(), 400, QStringLiteral("groupId and userId are required"),
                                                 false);
                        const ChatFaultSwitch s = chat.switchFor(name, groupId.toString(), 0);
                        // Only recorded: the roster keeps the member. Both endpoints write to the
                        // same list, in the order the requests come in.
                        if (s.fault == ChatFault::none)
                            chat.blacklistChanges.append(body);
                        return objectReply(s, name, {});
                    }));
    }
    // The push switch of a muted conversation: {muteId, type: 1} (switch
    // "muteApns"); the bodies are kept in mutePushes.
    routes.post(appPath(QStringLiteral("/api/mob/common/notice/muteApns")),
                forUser([](Sandbox &sb, ChatBook &, const RecordedRequest &req) {
                    ChatSandbox &chat = sb.state<ChatSandbox>();
                    const QJsonObject body = req.json();
                    if (!body.value(QStringLiteral("muteId")).isString()
                        || body.value(QStringLiteral("type")).toInt() != 1)
                        return Reply::legacy(QJsonValue(), 400, QStringLiteral("muteId and type are required"), false);
                    // Kept before the switch is read, so a push answered with a fault is recorded
                    // as well, unlike the changes to groups above.
                    chat.mutePushes.append(body);
                    return objectReply(chat.switchFor(QStringLiteral("muteApns"), {}, 0), QStringLiteral("muteApns"),
                                       {});
                }));
    // The names given here and below are what a test's switches refer to, and missingKeyOf looks
    // its keys up by them, so a renamed endpoint has to change there as well.
    routes.get(appPath(QStringLiteral("/api/mob/social/my-friends/get-myFriend-list")),
               listOf(QStringLiteral("friends"), &ChatBook::friends));
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-group/getGroupByUserId")),
               listOf(QStringLiteral("groups"), &ChatBook::groups));
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-msg/getChatSnap")),
               listOf(QStringLiteral("snapshots"), &ChatBook::snapshots));
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-group/getGroupSnap")),
               listOf(QStringLiteral("readPositions"), &ChatBook::readPositions));
    routes.post(appPath(QStringLiteral("/api/mob/social/chats-msg/synchronizeChatHistory")),
                historyOf(QStringLiteral("privateHistory"), &ChatBook::privateHistory));
    routes.post(appPath(QStringLiteral("/api/mob/social/chats-msg/synchronizeGroupHistory")),
                historyOf(QStringLiteral("groupHistory"), &ChatBook::groupHistory));
    // Deletes the user's messages by server id: every id must be a
    // non-empty text; the ids are kept in deletedIds (switch "deleteById").
    routes.post(appPath(QStringLiteral("/api/mob/social/chats-msg/deleteById")),
                forUser([](Sandbox &sb, ChatBook &, const RecordedRequest &req) {
                    ChatSandbox &chat = sb.state<ChatSandbox>();
                    const ChatFaultSwitch s = chat.switchFor(QStringLiteral("deleteById"), {}, 0);
                    // These three faults fail the whole call whatever the body holds, and no id is
                    // kept. Any other fault is passed over: the request is handled normally, with
                    // only the switch's delay.
                    if (s.fault == ChatFault::refused || s.fault == ChatFault::httpError
                        || s.fault == ChatFault::malformedJson)
                        return listReply(s, QStringLiteral("deleteById"), {});
                    const QJsonValue ids = req.json().value(QStringLiteral("ids"));
                    if (!ids.isArray() || ids.toArray().isEmpty())
                        return Reply::legacy(QJsonObject{}, 400, QStringLiteral("ids are required"), false);
                    // Collected first and stored only when every id has passed, so a list such as
                    // "5" and "" is refused as a whole and deletedIds stays unchanged. The
                    // messages themselves remain in the histories.
                    QStringList taken;
                    for (const QJsonValue &id : ids.toArray()) {
                        if (!id.isString() || id.toString().isEmpty())
                            return Reply::legacy(QJsonObject{}, 400, QStringLiteral("an id is empty"), false);
                        taken.append(id.toString());
                    }
                    chat.deletedIds.append(taken);
                    return Reply::legacy(QJsonObject{}).after(s.delayMs);
                }));
    routes.get(appPath(QStringLiteral("/api/mob/social/chats-group/getGroupMember/{groupId}/{page}/{size}")),
               forUser([](Sandbox &sb, ChatBook &book, const RecordedRequest &req) {
                   const QString groupId = req.params.value(QStringLiteral("groupId"));
                   bool pageOk = false, sizeOk = false;
                   int page = req.params.value(QStringLiteral("page")).toInt(&pageOk);
                   const int size = req.params.value(QStringLiteral("size")).toInt(&sizeOk);
                   // Pages count from 1. Without this check page 0 would give a negative start for
                   // the slice below.
                   if (!pageOk || !sizeOk || page < 1 || size < 1)
                       return Reply::legacy(QJsonObject{}, 400, QStringLiteral("Bad page"), false);
                   ChatSandbox &chat = sb.state<ChatSandbox>();
                   ++chat.served[QStringLiteral("roster")];
                   // Looked up with the page that was asked for, before the fault below may reset
                   // it; otherwise a switch for page 2 would never fit.
                   const ChatFaultSwitch s = chat.switchFor(QStringLiteral("roster"), groupId, page);
                   // Every page then repeats the first: page 3 of the 120 members of 7003 brings
                   // the first 50 again and not the last 20, so a client that waits for a short or
                   // empty page doesn't get one.
                   if (s.fault == ChatFault::repeatCursor)
                       page = 1;
                   // The cast comes before the multiplication, so a large page and size can't
                   // overflow an int. Page 2 of 51 members with size 50 starts at 50 and holds one
                   // member; a page past the end, or an unknown group, gives an empty list.
                   const QList<QJsonObject> members =
                       book.rosters.value(groupId).mid(qsizetype(page - 1) * size, size);
                   return listReply(s, QStringLiteral("roster"), members);
               }));
}

} // namespace quorvi::sandbox
