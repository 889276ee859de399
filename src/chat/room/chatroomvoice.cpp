// The chat room's voice messages: the microphone asked for when voice input
// is switched on, hold-to-talk recording into the chat cache (AAC ADTS),
// the row stored when the recording is kept, and the message shown once its
// upload succeeded.
#include "chatroomcontroller.h"

#include "applogger.h"
#include "chatdatabase.h"
#include "liveawait.h"
#include "mediafiles.h"
#include "mediapermissions.h"
#include "permissions.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"
#include "voicerecorder.h"

#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QUuid>

namespace quorvi {

namespace {

const char *const kMicrophoneTitle = "麦克风权限未开启";
const char *const kMicrophoneText = "无法录制声音，前往 [设置] 中打开麦克风权限";

void showMicrophoneDialog()
{
    showPermissionDeniedDialog(QString::fromUtf8(kMicrophoneTitle), QString::fromUtf8(kMicrophoneText));
}

} // namespace

// Made on first use, with the room as its parent and so deleted with it. recording() and
// finishRecording read m_recorder directly, so asking about a recording does not create one.
VoiceRecorder *ChatRoomController::recorder()
{
    if (!m_recorder) {
        m_recorder = new VoiceRecorder(this);
        connect(m_recorder, &VoiceRecorder::progress, this, [this](qint64 durationUs, double level) {
            // Whole seconds, rounded down: 2,750,000 microseconds give 2. The seconds signal goes
            // out only when this number changes, the level signal with each report.
            const int seconds = int(durationUs / 1'000'000);
            m_levels.append(level);
            m_recordLevel = level;
            if (seconds != m_recordSeconds) {
                m_recordSeconds = seconds;
                Q_EMIT recordSecondsChanged();
            }
            Q_EMIT recordLevelChanged();
        });
    }
    return m_recorder;
}

bool ChatRoomController::recording() const
{
    return m_recorder && m_recorder->isRecording();
}

QCoro::Task<bool> ChatRoomController::switchVoiceInput(bool on)
{
    // Switching off discards a recording in progress: it is stopped and its file deleted. The
    // result says whether voice input is on, hence false.
    if (!on) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto cancelled, finishRecording(true));
        Q_UNUSED(cancelled);
        co_return false;
    }
    auto ask = permissionService().request(PermissionKind::microphone);
    QUORVI_AWAIT_ALIVE_OR(false, const auto status, std::move(ask));
    // Kept in the room because startRecording is no coroutine and cannot wait for an answer. A
    // request that failed counts as not granted.
    m_microphoneGranted = status && permissionAllows(*status);
    if (!m_microphoneGranted)
        showMicrophoneDialog();
    co_return m_microphoneGranted;
}

void ChatRoomController::startSwitchVoiceInput(bool on)
{
    startInBackground([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(switchVoiceInput(on)),
                      QStringLiteral("chat room voice input"));
}

bool ChatRoomController::startRecording()
{
    if (!m_microphoneGranted) {
        showMicrophoneDialog();
        return false;
    }
    // Tested before the reset below, which would otherwise wipe the levels and seconds of the
    // running recording.
    if (recorder()->isRecording())
        return false;
    m_levels.clear();
    m_recordSeconds = 0;
    m_recordLevel = 0;
    // A fresh UUID names each file, so a new recording does not overwrite one that is still being
    // uploaded.
    const QString path = QDir(getChatCacheDir()).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces)
                                                          + QStringLiteral(".aac"));
    if (!m_useDeviceForRecording) {
        if (!recorder()->startWithoutDevice(path))
            return false;
    } else {
        // Without a chosen device the default input is looked up at each start, so a change of the
        // system's default takes effect.
        const QAudioDevice device = m_recordingDevice.value_or(QMediaDevices::defaultAudioInput());
        const VoiceRecorder::StartResult started = recorder()->start(path, device);
        // Only a missing microphone gets a message here; other failures just return false.
        if (started == VoiceRecorder::StartResult::noMicrophone)
            showErrorToast(translate(QStringLiteral("chat_noMicrophoneTip")));
        if (started != VoiceRecorder::StartResult::started)
            return false;
    }
    Q_EMIT recordingChanged();
    Q_EMIT recordSecondsChanged();
    Q_EMIT recordLevelChanged();
    return true;
}

QCoro::Task<bool> ChatRoomController::finishRecording(bool cancel)
{
    if (!m_recorder || !m_recorder->isRecording())
        co_return false;
    // The length is read while the recorder is still running, before stop() ends the recording.
    const qint64 recordedMs = m_recorder->recordedMs();
    const std::optional<QString> file = m_recorder->stop();
    // Sent ahead of all the exits below, so the page learns of the stop even if the recording is
    // dropped.
    Q_EMIT recordingChanged();
    if (!file)
        co_return false;
    if (cancel) {
        QFile::remove(*file);
        co_return false;
    }
    // Rounded down: 999 ms gives 0 and is refused as too short, 1000 ms gives 1, and 2900 ms is
    // stored as 2.
    const qint64 seconds = recordedMs / 1000;
    if (seconds < 1) {
        // The file stays in the chat cache, as a short one always did.
        showErrorToast(translate(QStringLiteral("chat_recordingTimeShortErrorTip")));
        co_return false;
    }
    if (!m_db || !m_found)
        co_return false;
    ChatRecordCompanion row = outgoingMediaRow(QStringLiteral("voice"), *file);
    row.mediaUrl = *file;
    // A voice message has no picture, so its row reuses the picture's fields: the cover holds the
    // levels as text and the width the length in seconds.
    row.mediaCoverUrl = voiceLevelsText(m_levels, seconds);
    row.width = seconds;
    row.height = 0;
    const QString id = *row.id;
    // Inserted directly and not through storeAndShow, which would put it into the list before its
    // upload.
    QUORVI_AWAIT_ALIVE_OR(false, const auto inserted, m_db->insertTableRow(std::move(row)));
    if (!inserted) {
        qCWarning(lcChat) << "chat room" << m_channelId << ": storing a voice message failed:" << inserted.errorText();
        co_return false;
    }
    // Shown once uploaded (its row is stored now; a failed upload shows it
    // failed at the next opening).
    uploadMedia(id, *file, UploadFileType::voice);
    co_return true;
}

void ChatRoomController::startFinishRecording(bool cancel)
{
    startInBackground([](QCoro::Task<bool> t) -> QCoro::Task<> { co_await std::move(t); }(finishRecording(cancel)),
                      QStringLiteral("chat room voice"));
}

// Reads the row back by its id, since the upload's callback brings only the id and the address.
// Both are taken by value to outlive that callback.
QCoro::Task<> ChatRoomController::showUploadedVoice(QString messageId, QString url)
{
    if (!m_db)
        co_return;
    QUORVI_AWAIT_ALIVE(auto row, m_db->getChatRecordById(messageId));
    if (!row) {
        qCWarning(lcChat) << "chat room: the uploaded voice message is gone:" << row.errorText();
        co_return;
    }
    ChatMessageItem item;
    item.message = std::move(*row);
    // The callback started its writes of these two values without waiting for them, so the row
    // just read may still hold the old ones.
    item.message.message = url;
    item.message.uploadProgress = 100;
    if (m_replyTarget)
        item.reply = m_replyTarget->message;
    // The list is newest first, so the message goes to the front. It is in place before the signal
    // and the send hook run, which may then look it up.
    m_messages.prepend(std::move(item));
    Q_EMIT messageSent(messageId);
    runSendHook(messageId);
}

} // namespace quorvi
