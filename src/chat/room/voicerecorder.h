#pragma once

#include <QAudioDevice>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

class QAudioSource;
class QIODevice;

namespace quorvi {

// 16-bit mono samples to AAC (LC) in ADTS framing, one file, with
// libavcodec's encoder. Frames of 1024 samples; the last, short one is
// padded with silence.
class AacAdtsWriter {
public:
    AacAdtsWriter();
    ~AacAdtsWriter();
    AacAdtsWriter(const AacAdtsWriter &) = delete;
    AacAdtsWriter &operator=(const AacAdtsWriter &) = delete;

    // False (with a log line) when the encoder or the file cannot open.
    bool open(const QString &path, int sampleRate);
    bool write(const qint16 *samples, qsizetype count);
    // Flushes the encoder and closes the file.
    bool finish();

private:
    struct State;
    std::unique_ptr<State> d;
};

// The sound level of a stretch of samples on the scale the input bar's
// waveform reads: 0 at silence, 10 at a full-scale wave (its amplitude is
// level / 10). From the peak in dB below full scale: -60 dBFS and quieter
// is 0, each 6 dB above adds 1.
double voiceLevelOf(const qint16 *samples, qsizetype count);

// Records the microphone into an AAC ADTS file and reports, every 160 ms of
// sound, the length so far and the level of those 160 ms. Tests feed the
// samples themselves (startWithoutDevice, feed).
class VoiceRecorder : public QObject {
    Q_OBJECT
public:
    static constexpr int kSampleRate = 16000;
    static constexpr int kReportMs = 160;

    explicit VoiceRecorder(QObject *parent = nullptr);
    ~VoiceRecorder() override;

    enum class StartResult { started, noMicrophone, microphoneFailed, fileFailed };
    // Starts recording the microphone into path: noMicrophone when the
    // device is none or cannot record 16 kHz mono.
    StartResult start(const QString &path, const QAudioDevice &device);
    // The same without a device: samples come through feed().
    bool startWithoutDevice(const QString &path);
    void feed(const qint16 *samples, qsizetype count);
    // Ends the recording: the file's path, or none when nothing was recorded.
    std::optional<QString> stop();
    bool isRecording() const { return m_recording; }
    qint64 recordedMs() const { return m_samples * 1000 / kSampleRate; }

Q_SIGNALS:
    // Every 160 ms of sound: the length so far and the level of the stretch.
    void progress(qint64 durationUs, double level);

private:
    void readDevice();

    std::unique_ptr<AacAdtsWriter> m_writer;
    std::unique_ptr<QAudioSource> m_source;
    QPointer<QIODevice> m_input;
    QString m_path;
    QList<qint16> m_window;
    qint64 m_samples = 0;
    bool m_recording = false;
};

// The waveform levels a voice row keeps (mediaCoverUrl): the recording's
// levels without those at or below 0; when none is left, one random level
// in (0, 1) for each whole second; shuffled, at most 20, joined by ",".
QString voiceLevelsText(QList<double> levels, qint64 seconds);

} // namespace quorvi
