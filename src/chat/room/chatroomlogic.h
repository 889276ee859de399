#pragma once

// The chat room's rules that depend on nothing but their inputs: the
// delivery judgement of a message, the run of one sender's messages, the
// insertion of a piece of text at the input's cursor, and what a message
// carries (its kind, a card, a sticker's picture).

#include "chatrows.h"
#include "enums.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace quorvi {

// The kind of a stored message; a name of no kind reads as unknown.
MsgType messageKindOf(const ChatRecordData &message);

// The delivery judgement of one message at the time nowMs: true when it is
// to be shown as failed. A picture, voice or video still uploading is never
// failed; a message with an error text or a failed upload is; one with a
// server id is confirmed; one without is pending for 5 whole seconds after
// its time and failed from the 6th on.
bool isJudgedFailed(const ChatRecordData &message, qint64 nowMs);

// The messages a 1 s tick may judge: no server id, upload not failed, no
// error text, not judged failed yet.
bool isTickCandidate(const ChatRecordData &message, const QStringList &failedIds);

// True when the item at index ends a run of one sender's messages towards
// the newest (the list is newest first): the newest item, or the next newer
// item is another sender's or a system message. That item shows the avatar.
bool endsSenderRun(const QList<ChatMessageItem> &items, qsizetype index);

// The text after putting piece at the cursor of text: a collapsed selection
// at an offset inserts there, a range is replaced, and an invalid selection
// (negative or past the end, as after the text was set from elsewhere)
// gives the piece alone. cursor is where the cursor goes: right after the
// piece.
struct TextInsertion {
    QString text;
    int cursor = 0;
    bool operator==(const TextInsertion &) const = default;
};
TextInsertion insertAtCursor(const QString &text, int selectionStart, int selectionEnd, const QString &piece);

// The piece a picked group member puts into the text after the typed "@":
// "[" + nickName + "-" + userId + "] ".
QString mentionPiece(const QString &nickName, const QString &userId);

// A shared contact or group of a card message ("privateCard", "groupCard"):
// {"id", "avatar", "nickname", "sourceId"}, the id and the name required.
struct ContactCard {
    QString id;
    QString avatar;
    QString nickname;
    QString sourceId;
    QString toJsonText() const;
    static std::optional<ContactCard> fromJsonText(const QString &text);
};

// A community post shared into a chat ("flash" message): {"id", "avatar",
// "nickname", "content", "cover"}, the author's avatar and name, the post's
// text and cover picture. The id is required, the rest read as sent (a
// missing or non-text value reads as "").
struct SharedPostCard {
    QString id;
    QString avatar;
    QString nickname;
    QString content;
    QString cover;
    QString toJsonText() const;
    static std::optional<SharedPostCard> fromJsonText(const QString &text);
};

// The names of the stickers the app ships (assets/images/emoji/<name>.png).
const QStringList &stickerNames();
// The picture of a listed sticker, "" for a name not in stickerNames().
QString stickerPictureUrl(const QString &name);

// Whether the stored address of a message's media may be read as a file of
// this machine: only the own user's message that never reached the server
// (a sync's rows name server files).
bool mayUseLocalMedia(const ChatRecordData &message, const QString &myUserId);

} // namespace quorvi
