#pragma once

#include "sharedsingleton.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace quorvi {

// What plays one voice source. The player drives it and hears its reports.
class VoiceBackend : public QObject {
    Q_OBJECT
public:
    enum class State { stopped, playing, paused };
    using QObject::QObject;
    virtual void start(const QUrl &source) = 0; // from the beginning
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 ms) = 0;
    virtual State state() const = 0;

Q_SIGNALS:
    void positionChanged(qint64 ms);
    void durationChanged(qint64 ms); // the audio's length once known
    void finished();                 // the audio played to its end
    void failed(const QString &why); // the source cannot be played
};

// The back end of the app: Qt Multimedia's player (AAC in ADTS framing is
// decoded by the platform's media framework).
std::unique_ptr<VoiceBackend> makeMediaVoiceBackend();

// Published when a voice player starts: every other player that plays stops.
struct VoicePlaybackStartedEvent {
    QString source;
};

// One voice message's playback, shared by every bubble of its source.
//
// States: init (never played, or played to the end), playing, pause, stop
// (another voice started). The length is the message's whole seconds
// (width) until the audio tells its own; a width of 0 or less is unknown
// and shows no progress until the audio's length is known. Playback runs to
// the end of the audio (not to the whole-second width), then the player is
// back at 0 in state init. A source that cannot play returns to init with a
// log line.
class VoiceMessagePlayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("from ChatVoice.player")
    Q_PROPERTY(QString source READ source CONSTANT)
    Q_PROPERTY(QString state READ stateName NOTIFY changed)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY changed)
    Q_PROPERTY(qint64 positionMs READ positionMs NOTIFY changed)
    Q_PROPERTY(qint64 lengthMs READ lengthMs NOTIFY changed)
    // Played part, 0 to 1 (0 while the length is unknown).
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString timeText READ timeText NOTIFY changed)
    Q_PROPERTY(bool seeking READ seeking NOTIFY changed)

public:
    enum class State { init, playing, pause, stop };

    VoiceMessagePlayer(QString source, qint64 seconds, std::unique_ptr<VoiceBackend> backend,
                       QObject *parent = nullptr);
    ~VoiceMessagePlayer() override;

    const QString &source() const { return m_source; }
    State state() const { return m_state; }
    QString stateName() const;
    bool isPlaying() const { return m_state == State::playing; }
    qint64 positionMs() const { return m_position; }
    qint64 lengthMs() const { return m_length; }
    double progress() const;
    QString timeText() const;
    bool seeking() const { return m_seeking; }
    VoiceBackend *backend() const { return m_backend.get(); }

    Q_INVOKABLE void play();
    Q_INVOKABLE void pause();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void seekStart();
    Q_INVOKABLE void seekUpdate(qint64 ms);
    Q_INVOKABLE void seekEnd(qint64 ms);

Q_SIGNALS:
    void changed();

private:
    void onPosition(qint64 ms);
    void onFinished();
    void onFailed(const QString &why);
    void setState(State state);

    const QString m_source;
    std::unique_ptr<VoiceBackend> m_backend;
    qint64 m_length = 0;
    qint64 m_position = 0;
    State m_state = State::init;
    bool m_seeking = false;
};

// "mm:ss" of a duration: whole minutes (not capped at 59) and seconds, each
// at least two digits.
QString voiceTimeText(qint64 ms);

// The voice players of the signed-in session, one per source, made at the
// first request and ended at sign-out (a session service).
class VoicePlayerRegistry : public QObject {
    Q_OBJECT
public:
    using BackendFactory = std::function<std::unique_ptr<VoiceBackend>()>;
    explicit VoicePlayerRegistry(BackendFactory factory = makeMediaVoiceBackend, QObject *parent = nullptr);
    ~VoicePlayerRegistry() override;

    // The player of a source (a playable address), made with this length
    // when there is none yet; null for an empty source.
    VoiceMessagePlayer *player(const QString &source, qint64 seconds);
    int count() const { return int(m_players.size()); }

private:
    BackendFactory m_factory;
    QHash<QString, VoiceMessagePlayer *> m_players;
};

// The voice players for QML: ChatVoice.player(source, seconds).
class ChatVoice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ChatVoice)
public:
    Q_INVOKABLE quorvi::VoiceMessagePlayer *player(const QString &source, int seconds) const;

private:
    explicit ChatVoice(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
