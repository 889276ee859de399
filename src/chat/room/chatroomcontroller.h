#pragma once

#include "chatmessagesmodel.h"
#include "chatrows.h"
#include "enums.h"
#include "eventbus.h"
#include "timing.h"

#include <QAudioDevice>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class ChatDatabase;
class UnreadCountService;
class VoiceRecorder;

// One open conversation, private or group: its messages read page by page
// from the signed-in user's chat database, the input (text, mentions,
// reply target), the group's roster for mentions, and the sends.
//
// The route "/chat/room" {channelId} binds one per opening; the page takes
// its own with AppNavigator.controllerOf(page). start() (the binding calls
// it) runs the opening: the conversation and its contact read, the
// conversation marked read (the unread counts refreshed), the newest page
// of 20 shown, the 1 s delivery tick started, the events followed, and in
// a group the roster read.
//
// Messages are newest first. Older pages continue the store's order,
// (createTime, local id) descending, past the oldest loaded message, so a
// second split across two pages loses none; a page adds only messages not
// yet shown. A message without a server id is pending for 5 whole seconds
// after its time and failed from then on (this client transmits nothing:
// every own message ends failed); a failed upload is failed at once.
//
// Sends store the row, put it at the top and run the send hook (which
// transmits nothing: the conversation list hears ChatMessageSentEvent). A
// message without a server id cannot be replied to (a reply names its
// message by the server id); deleting it asks the server nothing.
class ChatRoomController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("bound to the chat room's route")
    Q_PROPERTY(QString channelId READ channelId CONSTANT)
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    // False when the conversation or its contact is not stored.
    Q_PROPERTY(bool found READ found NOTIFY loadedChanged)
    Q_PROPERTY(QString contactId READ contactId NOTIFY contactChanged)
    Q_PROPERTY(QString title READ title NOTIFY contactChanged)
    Q_PROPERTY(QString avatarUrl READ avatarUrl NOTIFY contactChanged)
    Q_PROPERTY(bool isGroup READ isGroup NOTIFY contactChanged)
    Q_PROPERTY(bool isFriend READ isFriend NOTIFY contactChanged)
    Q_PROPERTY(bool isMute READ isMute NOTIFY conversationChanged)
    Q_PROPERTY(bool isFixedTop READ isFixedTop NOTIFY conversationChanged)
    Q_PROPERTY(QString unreadBadgeText READ unreadBadgeText NOTIFY unreadBadgeTextChanged)
    Q_PROPERTY(quorvi::ChatMessagesModel *messages READ messages CONSTANT)
    Q_PROPERTY(bool loadingOlder READ loadingOlder NOTIFY loadingOlderChanged)
    Q_PROPERTY(bool noMoreOlder READ noMoreOlder NOTIFY noMoreOlderChanged)
    Q_PROPERTY(QStringList failedMessageIds READ failedMessageIds NOTIFY failedMessageIdsChanged)
    Q_PROPERTY(bool hasReplyTarget READ hasReplyTarget NOTIFY replyTargetChanged)
    // The reply target as one row of the messages' roles ({} for none).
    Q_PROPERTY(QVariantMap replyPreview READ replyPreview NOTIFY replyTargetChanged)
    // The input: its text, bound both ways by the input bar.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    // Where the input's cursor goes after a piece was inserted.
    Q_PROPERTY(int cursorPosition READ cursorPosition NOTIFY cursorPositionChanged)
    Q_PROPERTY(bool hasText READ hasText NOTIFY hasTextChanged)
    Q_PROPERTY(bool mentionTrigger READ mentionTrigger NOTIFY mentionTriggerChanged)
    // The group's members other than the user: [{userId, nickName, avatarUrl, hasProfile}].
    Q_PROPERTY(QVariantList groupRoster READ groupRoster NOTIFY groupRosterChanged)
    Q_PROPERTY(bool sending READ sending NOTIFY sendingChanged)
    // The peer is typing: the header shows the typing line in place of the
    // title. Nothing in this client reports it yet (it receives no
    // messages of its own; see the README).
    Q_PROPERTY(bool peerTyping READ peerTyping NOTIFY peerTypingChanged)
    // Hold-to-talk: a recording runs; its whole seconds and latest level
    // (0 at silence, 10 a full wave).
    // The input bar offers the camera (the machine has one).
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable CONSTANT)
    Q_PROPERTY(bool recording READ recording NOTIFY recordingChanged)
    Q_PROPERTY(int recordSeconds READ recordSeconds NOTIFY recordSecondsChanged)
    Q_PROPERTY(double recordLevel READ recordLevel NOTIFY recordLevelChanged)

public:
    static constexpr int kPageSize = 20;

    explicit ChatRoomController(QString channelId, QObject *parent = nullptr);
    ~ChatRoomController() override;

    // Runs the opening once (the route's binding calls it).
    void start();
    // The opening's reads, awaitable (tests).
    QCoro::Task<> openRoom();

    const QString &channelId() const { return m_channelId; }
    bool loaded() const { return m_loaded; }
    bool found() const { return m_found; }
    QString contactId() const { return m_contact.id; }
    QString title() const;
    QString avatarUrl() const;
    bool isGroup() const { return m_contact.isGroup; }
    bool isFriend() const { return m_contact.isFriend; }
    bool isMute() const { return m_conversation.isMute; }
    bool isFixedTop() const { return m_conversation.isFixedTop; }
    QString unreadBadgeText() const;
    ChatMessagesModel *messages() { return &m_messages; }
    const QList<ChatMessageItem> &messageItems() const { return m_messages.items(); }
    bool loadingOlder() const { return m_loadingOlder; }
    bool noMoreOlder() const { return m_noMoreOlder; }
    QStringList failedMessageIds() const { return m_failedIds; }
    bool hasReplyTarget() const { return m_replyTarget.has_value(); }
    QVariantMap replyPreview() const;
    const std::optional<ChatMessageItem> &replyTarget() const { return m_replyTarget; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    int cursorPosition() const { return m_cursor; }
    bool hasText() const { return m_hasText; }
    bool mentionTrigger() const { return m_mentionTrigger; }
    QVariantList groupRoster() const;
    const QList<GroupMemberRow> &rosterRows() const { return m_roster; }
    bool sending() const { return m_sending; }
    bool peerTyping() const { return m_peerTyping; }
    void setPeerTyping(bool typing);
    // The members the text mentions now: user id -> nickName (or the chip's label).
    const QHash<QString, QString> &mentions() const { return m_mentions; }

    // The next older page; nothing while one is read, after the last one,
    // or with no message shown.
    QCoro::Task<> loadOlderMessages();
    Q_INVOKABLE void startLoadOlder();

    // The input's text changed (the input bar; the sends after clearing it).
    void onInputChanged(const QString &text);
    // The piece put at the input's cursor (the given selection) or, without
    // a valid selection, as the whole text; the cursor after it.
    Q_INVOKABLE void insertAtCursor(const QString &piece, int selectionStart, int selectionEnd);
    // The member picked in the mention picker (by user id), put after the
    // typed "@" at the cursor.
    Q_INVOKABLE void insertMention(const QString &userId, int selectionStart, int selectionEnd);

    Q_INVOKABLE int indexOfMessage(const QString &messageId) const;
    Q_INVOKABLE void clearReplyTarget();
    // The message with this server id becomes the reply target.
    QCoro::Task<bool> setReplyTarget(QString serverId);
    Q_INVOKABLE void startReply(const QString &serverId);
    // Removes the message from the list and the database; a message the
    // server knows (a server id) is deleted there too.
    QCoro::Task<bool> deleteMessage(QString messageId);
    Q_INVOKABLE void startDelete(const QString &messageId);
    QCoro::Task<> markVoicePlayed(QString messageId);
    Q_INVOKABLE void startMarkVoicePlayed(const QString &messageId);

    // ---- Sending ----
    // Each answers whether the row was stored and shown.
    QCoro::Task<bool> sendTextMessage();
    QCoro::Task<bool> sendStickerMessage(QString name);
    QCoro::Task<bool> sendContactCard(QString avatar, QString id, bool isGroup, QString nickname);
    Q_INVOKABLE void startSendText();
    Q_INVOKABLE void startSendSticker(const QString &name);
    Q_INVOKABLE void startSendContactCard(const QString &avatar, const QString &id, bool isGroup,
                                          const QString &nickname);
    // ---- Leaving the room ----
    // The header's avatar: the user's page or the group's home page,
    // opened from the room.
    Q_INVOKABLE void openContactPage() const;
    // A tap in a text bubble: a link opens the in-app web page, a mention
    // run ("@[Ann-42]") the user's page; anything else nothing.
    Q_INVOKABLE void openTextTarget(const QString &target) const;
    // A card message's contact or group.
    Q_INVOKABLE void openCard(const QString &id, bool isGroup) const;
    // A tapped avatar: the sender's page (the route of the community
    // module), opened from the room.
    Q_INVOKABLE void openSender(const QString &senderId) const;
    // A tapped picture or video: the picture viewer on the picture's server
    // address, the video player on the video's source (a server address,
    // or the own video's file before it reached the server). A picture not
    // on the server yet, or a video without a source, opens nothing.
    Q_INVOKABLE void openMedia(const QString &messageId) const;
    // A text on the clipboard, with the "Copied" toast.
    Q_INVOKABLE void copyText(const QString &text) const;

    // Pictures and videos from the photo library (up to 9, in the picked
    // order): each prepared in the chat cache, stored as a row at the top
    // and uploaded keyed by its message id; answers the rows stored. A
    // picture that cannot be prepared is skipped.
    QCoro::Task<int> sendFromAlbum();
    Q_INVOKABLE void startSendFromAlbum();
    QCoro::Task<bool> sendPicture(QString path);
    // The camera, when the machine has one: asked for (refused: the
    // dialog), then its capture page; a photo is sent as a picture, a video
    // as one from the album, and the taken file goes. False when nothing
    // was sent.
    QCoro::Task<bool> sendFromCamera();
    Q_INVOKABLE void startSendFromCamera();
    bool cameraAvailable() const;
    // A video compressed by ffmpeg, with its first frame as cover; the cover
    // is uploaded first, then the video (its progress is the message's),
    // and the row takes both addresses. Without ffmpeg, or when compression
    // or the cover fails, the row is stored failed (nothing uploaded).
    QCoro::Task<bool> sendVideo(QString path);

    // ---- Voice messages ----
    // Voice input on: the microphone is asked for (refused: the dialog).
    QCoro::Task<bool> switchVoiceInput(bool on);
    Q_INVOKABLE void startSwitchVoiceInput(bool on);
    // The talk button pressed: a recording into the chat cache starts.
    Q_INVOKABLE bool startRecording();
    // Released: cancelled (the file deleted), too short (below 1 s: the
    // toast, no row), or stored as a voice row and uploaded; the message
    // shows once its upload succeeded. True when a row was stored.
    QCoro::Task<bool> finishRecording(bool cancel);
    Q_INVOKABLE void startFinishRecording(bool cancel);
    bool recording() const;
    int recordSeconds() const { return m_recordSeconds; }
    double recordLevel() const { return m_recordLevel; }
    VoiceRecorder *recorder();
    // Tests record from fed samples instead of the microphone, or from a
    // device of their own in place of the default microphone.
    void setRecordingFromDevice(bool on) { m_useDeviceForRecording = on; }
    void setRecordingDevice(const QAudioDevice &device) { m_recordingDevice = device; }

    // The stickers the panel offers: [{name, url}].
    Q_INVOKABLE QVariantList stickers() const;

    // One delivery tick (the 1 s timer's; tests call it).
    void judgeTick();

Q_SIGNALS:
    void loadedChanged();
    void contactChanged();
    void conversationChanged();
    void unreadBadgeTextChanged();
    void loadingOlderChanged();
    void noMoreOlderChanged();
    void failedMessageIdsChanged();
    void replyTargetChanged();
    void textChanged();
    void cursorPositionChanged();
    void hasTextChanged();
    void mentionTriggerChanged();
    void groupRosterChanged();
    void sendingChanged();
    void peerTypingChanged();
    void recordingChanged();
    void recordSecondsChanged();
    void recordLevelChanged();
    // A message of the user's was put at the top (the list scrolls to it).
    void messageSent(const QString &messageId);

private:
    QCoro::Task<bool> storeAndShow(ChatRecordCompanion row);
    ChatRecordCompanion outgoingRow(const QString &type, const QString &message) const;
    ChatRecordCompanion outgoingMediaRow(const QString &type, const QString &message) const;
    void runSendHook(const QString &messageId);
    void judge(const QList<ChatMessageItem> &items);
    void subscribe();
    void uploadMedia(const QString &messageId, const QString &file, UploadFileType kind);
    QCoro::Task<> showUploadedVoice(QString messageId, QString url);
    void uploadVideo(const QString &messageId, const QString &video, const QString &cover);
    void markUploadFailed(const QString &messageId);
    void takeUploadedAddress(const QString &messageId, const QString &url, const QString &coverUrl = {});
    ChatRoomContext roomContext() const;
    void updateContext();
    void setLoadingOlder(bool on);
    void dropAbsentMentions();
    void followUnreadCounts();

    const QString m_channelId;
    QString m_me;
    QPointer<ChatDatabase> m_db;
    QPointer<UnreadCountService> m_unread;
    ChatSnapInfoData m_conversation;
    FriendInfoData m_contact;
    ChatMessagesModel m_messages;
    QList<GroupMemberRow> m_roster;
    QStringList m_failedIds;
    std::optional<ChatMessageItem> m_replyTarget;
    QHash<QString, QString> m_mentions; // user id -> nickName
    QString m_text;
    int m_cursor = 0;
    SubscriptionList m_subscriptions;
    AppTimer m_tick;
    bool m_started = false;
    bool m_loaded = false;
    bool m_found = false;
    bool m_loadingOlder = false;
    bool m_noMoreOlder = false;
    bool m_hasText = false;
    bool m_mentionTrigger = false;
    bool m_sending = false;
    bool m_peerTyping = false;
    bool m_picking = false;
    // Videos whose cover uploads now: its progress is not shown as theirs.
    QSet<QString> m_coverUploads;
    VoiceRecorder *m_recorder = nullptr;
    QList<double> m_levels;
    int m_recordSeconds = 0;
    double m_recordLevel = 0;
    bool m_microphoneGranted = false;
    bool m_useDeviceForRecording = true;
    std::optional<QAudioDevice> m_recordingDevice;
};

// The send hooks of the socket service: they transmit nothing. A private
// send announces ChatMessageSentEvent (the conversation list reloads) when
// the user's avatar and nickname are stored; a group send reads the same
// and does nothing more.
void sendPrivateChatMessage(const QString &messageId);
void sendGroupChatMessage(const QString &messageId);
// Whether the session holds the user's avatar and nickname (a group send
// stops before its hook without them).
bool hasOwnProfileForSend();

} // namespace quorvi
