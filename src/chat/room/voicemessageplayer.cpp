/*
 * Plays voice messages with one player for each source. A registry makes the players on request;
 * each owns a back end and keeps its own state, position and length for the UI. Commands go down
 * to the back end, and its signals come back to update the position or return the player to init.
 * Starting a player publishes an event on the app's bus, and a playing player of another source
 * answers it by stopping. State and position are set before changed() goes out, so a listener
 * reads them together.
 */
#include "voicemessageplayer.h"

#include "applogger.h"
#include "eventbus.h"
#include "servicelocator.h"

#include <QAudioOutput>
#include <QMediaPlayer>

namespace quorvi {

namespace {

// Qt Multimedia's player as a voice back end.
class MediaVoiceBackend : public VoiceBackend {
public:
    MediaVoiceBackend()
    {
        m_player.setAudioOutput(&m_output);
        connect(&m_player, &QMediaPlayer::positionChanged, this, &VoiceBackend::positionChanged);
        connect(&m_player, &QMediaPlayer::durationChanged, this, &VoiceBackend::durationChanged);
        // Both this handler and errorOccurred below can report the same bad source, so whoever
        // listens to failed() must cope with hearing it twice.
        connect(&m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (status == QMediaPlayer::EndOfMedia)
                Q_EMIT finished();
            else if (status == QMediaPlayer::InvalidMedia)
                Q_EMIT failed(QStringLiteral("invalid media"));
        });
        connect(&m_player, &QMediaPlayer::errorOccurred, this,
                [this](QMediaPlayer::Error, const QString &why) { Q_EMIT failed(why); });
    }
    void start(const QUrl &source) override
    {
        m_player.setSource(source);
        m_player.play();
    }
    void pause() override { m_player.pause(); }
    void resume() override { m_player.play(); }
    void stop() override { m_player.stop(); }
    void seek(qint64 ms) override { m_player.setPosition(ms); }
    State state() const override
    {
        switch (m_player.playbackState()) {
        case QMediaPlayer::PlayingState: return State::playing;
        case QMediaPlayer::PausedState: return State::paused;
        default: return State::stopped;
        }
    }

private:
    // Declared before the player so that it is destroyed after it: the player holds a pointer to
    // this output.
    QAudioOutput m_output;
    QMediaPlayer m_player;
};

} // namespace

std::unique_ptr<VoiceBackend> makeMediaVoiceBackend()
{
    return std::make_unique<MediaVoiceBackend>();
}

QString voiceTimeText(qint64 ms)
{
    // Negative durations count as 0 and part seconds are cut off, not rounded: 61999 ms gives 61
    // seconds and "01:01", 3600000 ms gives "60:00".
    const qint64 seconds = std::max<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

VoiceMessagePlayer::VoiceMessagePlayer(QString source, qint64 seconds, std::unique_ptr<VoiceBackend> backend,
                                       QObject *parent)
    : QObject(parent), m_source(std::move(source)), m_backend(std::move(backend)),
      m_length(seconds > 0 ? seconds * 1000 : 0)
{
    connect(m_backend.get(), &VoiceBackend::positionChanged, this, &VoiceMessagePlayer::onPosition);
    connect(m_backend.get(), &VoiceBackend::durationChanged, this, [this](qint64 ms) {
        // The audio's own length wins over the whole-second width.
        if (ms > 0 && ms != m_length) {
            m_length = ms;
            Q_EMIT changed();
        }
    });
    connect(m_backend.get(), &VoiceBackend::finished, this, &VoiceMessagePlayer::onFinished);
    connect(m_backend.get(), &VoiceBackend::failed, this, &VoiceMessagePlayer::onFailed);
    // The player hears its own event too, and the source comparison keeps it from stopping itself.
    // A paused player is left alone and keeps its position.
    appEventBus().subscribe<VoicePlaybackStartedEvent>(this, [this](const VoicePlaybackStartedEvent &e) {
        if (e.source != m_source && m_state == State::playing)
            stop();
    });
}

VoiceMessagePlayer::~VoiceMessagePlayer() = default;

QString VoiceMessagePlayer::stateName() const
{
    switch (m_state) {
    case State::init: return QStringLiteral("init");
    case State::playing: return QStringLiteral("playing");
    case State::pause: return QStringLiteral("pause");
    case State::stop: return QStringLiteral("stop");
    }
    return {};
}

double VoiceMessagePlayer::progress() const
{
    if (m_length <= 0)
        return 0;
    // The position can pass the length while that is still the whole-second one: 3100 of 3000 ms
    // is held at 1.
    return double(std::clamp<qint64>(m_position, 0, m_length)) / double(m_length);
}

QString VoiceMessagePlayer::timeText() const
{
    // At rest the text shows the whole length, otherwise the position, capped at the length when
    // that is known. With a length of 65000 ms, position 0 gives "01:05" and position 5000 during
    // playback gives "00:05".
    const bool atRest = m_position == 0 || (!m_seeking && m_state == State::init);
    return voiceTimeText(atRest ? m_length : std::min(m_position, m_length > 0 ? m_length : m_position));
}

// Signals even when the state stays the same, because callers change the position first and rely
// on this one signal for both.
void VoiceMessagePlayer::setState(State state)
{
    m_state = state;
    Q_EMIT changed();
}

void VoiceMessagePlayer::play()
{
    fireEvent(VoicePlaybackStartedEvent{m_source});
    const VoiceBackend::State audio = m_backend->state();
    // Set before the back end is called: if start() reports a failure at once, onFailed puts the
    // state back to init and nothing here overwrites it.
    m_state = State::playing;
    if (audio == VoiceBackend::State::paused)
        m_backend->resume();
    else if (audio == VoiceBackend::State::stopped)
        m_backend->start(QUrl(m_source));
    Q_EMIT changed();
}

void VoiceMessagePlayer::pause()
{
    m_backend->pause();
    setState(State::pause);
}

void VoiceMessagePlayer::stop()
{
    m_backend->stop();
    // Reset after the back end has stopped, so that a position reported during the stop does not
    // remain.
    m_position = 0;
    setState(State::stop);
}

void VoiceMessagePlayer::seekStart()
{
    // Set before pausing, so that position reports are ignored from here until seekEnd.
    m_seeking = true;
    pause();
}

void VoiceMessagePlayer::seekUpdate(qint64 ms)
{
    // Moves only the shown position; the back end is not told until seekEnd, so dragging causes no
    // seeks in the audio.
    m_position = std::max<qint64>(0, ms);
    Q_EMIT changed();
}

void VoiceMessagePlayer::seekEnd(qint64 ms)
{
    m_seeking = false;
    m_position = std::max<qint64>(0, ms);
    m_backend->seek(m_position);
    play();
}

void VoiceMessagePlayer::onPosition(qint64 ms)
{
    // A late report from the back end would pull the handle away from where the user is dragging
    // it.
    if (m_seeking)
        return;
    m_position = ms;
    Q_EMIT changed();
}

void VoiceMessagePlayer::onFinished()
{
    // Played to the end of the audio: back at the start, ready to play again.
    m_backend->stop();
    m_position = 0;
    setState(State::init);
}

// Ends in the same state as a finished playback, so a second report for the same source changes
// nothing more and play() can try the source again.
void VoiceMessagePlayer::onFailed(const QString &why)
{
    qCWarning(lcChat) << "voice: a source cannot be played:" << why;
    m_backend->stop();
    m_position = 0;
    setState(State::init);
}

VoicePlayerRegistry::VoicePlayerRegistry(BackendFactory factory, QObject *parent)
    : QObject(parent), m_factory(std::move(factory))
{
}

VoicePlayerRegistry::~VoicePlayerRegistry() = default;

// The length counts only when the player is made; later calls for the same source get the existing
// player whatever seconds they pass.
VoiceMessagePlayer *VoicePlayerRegistry::player(const QString &source, qint64 seconds)
{
    if (source.isEmpty())
        return nullptr;
    if (VoiceMessagePlayer *found = m_players.value(source))
        return found;
    // The registry is the QObject parent and deletes the player with itself, so the hash holds
    // plain pointers. That parent also keeps the QML engine from taking ownership of a player
    // returned to it.
    auto *made = new VoiceMessagePlayer(source, seconds, m_factory(), this);
    m_players.insert(source, made);
    return made;
}

VoiceMessagePlayer *ChatVoice::player(const QString &source, int seconds) const
{
    if (!locator().isRegistered<VoicePlayerRegistry>())
        return nullptr;
    VoicePlayerRegistry *registry = locator().find<VoicePlayerRegistry>();
    return registry ? registry->player(source, seconds) : nullptr;
}

} // namespace quorvi
