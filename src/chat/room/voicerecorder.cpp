/*
 * Records 16 kHz mono sound into an AAC file and measures its loudness. Samples arrive from the
 * microphone through readDevice, or straight from a caller, and meet in feed(), which hands them
 * to the writer and gathers them into windows for the progress reports. The writer collects
 * samples into encoder frames and puts an ADTS header before each packet it writes. stop() must
 * run to flush the last samples; it returns the path or removes a file without usable sound. The
 * encoder is reached only through a table of functions loaded at run time.
 */
#include "voicerecorder.h"

#include "applogger.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QRandomGenerator>

#include <algorithm>
#include <cmath>
#include <random>
#include <type_traits>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/macros.h>
#include <libavutil/opt.h>
}

#include <dlfcn.h>

namespace quorvi {

namespace {

// The encoder's libraries load with the first recording, not with the app:
// linked, libavcodec brings some sixty libraries (its codecs' own) into
// every start, about 10 MB resident before the login page shows. The
// functions keep the headers' types; the names are those of the major
// versions the headers describe.
struct AvCodecLibrary {
    // decltype does not evaluate its operand, so naming the functions here takes their types
    // without making the linker need the libraries.
    decltype(&avcodec_find_encoder) findEncoder = nullptr;
    decltype(&avcodec_alloc_context3) allocContext = nullptr;
    decltype(&avcodec_open2) open = nullptr;
    decltype(&avcodec_free_context) freeContext = nullptr;
    decltype(&avcodec_send_frame) sendFrame = nullptr;
    decltype(&avcodec_receive_packet) receivePacket = nullptr;
    decltype(&av_packet_alloc) packetAlloc = nullptr;
    decltype(&av_packet_free) packetFree = nullptr;
    decltype(&av_packet_unref) packetUnref = nullptr;
    decltype(&av_frame_alloc) frameAlloc = nullptr;
    decltype(&av_frame_free) frameFree = nullptr;
    decltype(&av_frame_get_buffer) frameGetBuffer = nullptr;
    decltype(&av_frame_make_writable) frameMakeWritable = nullptr;
    decltype(&av_channel_layout_default) channelLayoutDefault = nullptr;
    decltype(&av_channel_layout_copy) channelLayoutCopy = nullptr;
    bool loaded = false;

    // Null when a library or a function is missing (logged once).
    static const AvCodecLibrary *get()
    {
        // Initialised once, even with several threads calling. A failed load is remembered as well
        // and is not tried again while the app runs.
        static const AvCodecLibrary library = load();
        return library.loaded ? &library : nullptr;
    }

private:
    static AvCodecLibrary load()
    {
        AvCodecLibrary l;
        // Never unloaded: the encoder's state lives in them while the app runs.
        void *codec = dlopen("libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        // The major version from the headers becomes part of the file name, so a library with
        // another binary interface is not picked up. RTLD_NOW makes unresolved symbols fail here
        // and not in the middle of a recording.
        void *util = dlopen("libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR), RTLD_NOW | RTLD_LOCAL);
        if (!codec || !util) {
            qCWarning(lcChat) << "voice: the AAC encoder's libraries do not load:" << dlerror();
            return l;
        }
        bool all = true;
        // Goes on after a missing function so that the log names each one. The cast is unchecked:
        // a name paired with the wrong member would compile and then call the wrong function.
        const auto bind = [&all](void *library, auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(library, name));
            if (!function) {
                qCWarning(lcChat) << "voice: the AAC encoder's library lacks" << name;
                all = false;
            }
        };
        bind(codec, l.findEncoder, "avcodec_find_encoder");
        bind(codec, l.allocContext, "avcodec_alloc_context3");
        bind(codec, l.open, "avcodec_open2");
        bind(codec, l.freeContext, "avcodec_free_context");
        bind(codec, l.sendFrame, "avcodec_send_frame");
        bind(codec, l.receivePacket, "avcodec_receive_packet");
        bind(codec, l.packetAlloc, "av_packet_alloc");
        bind(codec, l.packetFree, "av_packet_free");
        bind(codec, l.packetUnref, "av_packet_unref");
        bind(util, l.frameAlloc, "av_frame_alloc");
        bind(util, l.frameFree, "av_frame_free");
        bind(util, l.frameGetBuffer, "av_frame_get_buffer");
        bind(util, l.frameMakeWritable, "av_frame_make_writable");
        bind(util, l.channelLayoutDefault, "av_channel_layout_default");
        bind(util, l.channelLayoutCopy, "av_channel_layout_copy");
        l.loaded = all;
        return l;
    }
};

// The ADTS sampling frequency index of a rate (ISO 14496-3), -1 for none.
int adtsRateIndex(int rate)
{
    // The position in the table is the index itself, so the order must stay: 16000 gives 8.
    static const int rates[] = {96000, 88200, 64000, 48000, 44100, 32000, 24000, 22050, 16000, 12000, 11025, 8000, 7350};
    for (int i = 0; i < 13; ++i)
        if (rates[i] == rate)
            return i;
    return -1;
}

// The 7-byte ADTS header (no CRC) of one AAC LC frame of `payload` bytes.
QByteArray adtsHeader(int rateIndex, int channels, int payload)
{
    // The length field counts the header too and has 13 bits, spread over the next bytes: 2 in
    // h[3], 8 in h[4] and 3 in h[5]. A payload of 293 gives 300, so h[4] is 0x25 and h[5] is 0x9F.
    const int length = payload + 7;
    QByteArray h(7, '\0');
    h[0] = char(0xFF);
    h[1] = char(0xF1); // MPEG-4, layer 0, no CRC
    // The channel count is split: its top bit goes here and the lower two into h[3]. For 16 kHz
    // mono, index 8 and 1 channel, this byte is 0x60 and h[3] starts from 0x40.
    h[2] = char(((2 - 1) << 6) | (rateIndex << 2) | ((channels >> 2) & 1)); // profile LC
    h[3] = char(((channels & 3) << 6) | ((length >> 11) & 3));
    h[4] = char((length >> 3) & 0xFF);
    h[5] = char(((length & 7) << 5) | 0x1F);
    // The five low bits of h[5] and the six high bits here are all ones, the buffer fullness value
    // for a variable rate. The two low zero bits mean one AAC block in the frame.
    h[6] = char(0xFC);
    return h;
}

} // namespace

// Owns all that one open file needs, so dropping it at any point of open() frees whatever was made
// so far.
struct AacAdtsWriter::State {
    const AvCodecLibrary &av;
    AVCodecContext *codec = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    QFile file;
    int rateIndex = -1;
    QList<float> pending; // samples not yet in a frame
    explicit State(const AvCodecLibrary &library) : av(library) {}
    // The free functions accept a pointer to null, so a state that was only partly set up can be
    // destroyed too.
    ~State()
    {
        av.packetFree(&packet);
        av.frameFree(&frame);
        av.freeContext(&codec);
    }
    // Writes out the packets the encoder has ready. One frame in may give none or several out, so
    // it loops until the encoder wants more input (EAGAIN) or has been flushed to its end (EOF);
    // both count as success.
    bool drain()
    {
        for (;;) {
            const int rc = av.receivePacket(codec, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return true;
            if (rc < 0)
                return false;
            const QByteArray header = adtsHeader(rateIndex, 1, packet->size);
            const bool ok = file.write(header) == header.size()
                && file.write(reinterpret_cast<const char *>(packet->data), packet->size) == packet->size;
            // Released before the result is looked at, so that a failed write does not keep the
            // packet's data.
            av.packetUnref(packet);
            if (!ok)
                return false;
        }
    }
    // A null frame tells the encoder that no more input comes, and drain() then fetches what it
    // still holds.
    bool encode(AVFrame *f)
    {
        return av.sendFrame(codec, f) >= 0 && drain();
    }
};

// Defined here and not in the header because the unique_ptr needs the complete State to destroy
// it.
AacAdtsWriter::AacAdtsWriter() = default;
AacAdtsWriter::~AacAdtsWriter() = default;

bool AacAdtsWriter::open(const QString &path, int sampleRate)
{
    const AvCodecLibrary *av = AvCodecLibrary::get();
    if (!av)
        return false;
    // Built in a local and moved into the member only at the end, so a failed open leaves the
    // writer as it was.
    auto s = std::make_unique<State>(*av);
    s->rateIndex = adtsRateIndex(sampleRate);
    const AVCodec *aac = av->findEncoder(AV_CODEC_ID_AAC);
    if (!aac || s->rateIndex < 0) {
        qCWarning(lcChat) << "voice: no AAC encoder for" << sampleRate << "Hz";
        return false;
    }
    s->codec = av->allocContext(aac);
    s->codec->sample_rate = sampleRate;
    // Planar float: each channel has its own plane, and with one channel write() needs to fill
    // only data[0].
    s->codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    s->codec->bit_rate = 32000;
    s->codec->profile = FF_PROFILE_AAC_LOW;
    av->channelLayoutDefault(&s->codec->ch_layout, 1);
    if (av->open(s->codec, aac, nullptr) < 0) {
        qCWarning(lcChat) << "voice: the AAC encoder does not open";
        return false;
    }
    s->frame = av->frameAlloc();
    // The frame size is known only after the encoder has been opened, so the frame has to be set
    // up after it.
    s->frame->nb_samples = s->codec->frame_size;
    s->frame->format = s->codec->sample_fmt;
    s->frame->sample_rate = sampleRate;
    av->channelLayoutCopy(&s->frame->ch_layout, &s->codec->ch_layout);
    s->packet = av->packetAlloc();
    // Allocates from the sample count, format and layout set above, which must therefore be in
    // place first.
    if (av->frameGetBuffer(s->frame, 0) < 0)
        return false;
    s->file.setFileName(path);
    // Opened last, so that an encoder that fails does not create or empty a file.
    if (!s->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcChat) << "voice: the recording's file cannot be written";
        return false;
    }
    d = std::move(s);
    return true;
}

bool AacAdtsWriter::write(const qint16 *samples, qsizetype count)
{
    if (!d)
        return false;
    for (qsizetype i = 0; i < count; ++i)
        d->pending.append(float(samples[i]) / 32768.0f);
    const int size = d->codec->frame_size;
    // Counts the samples already encoded, so the list is shortened once at the end and not after
    // each frame. With frames of 1024, 2560 new samples fill two and leave 512 for the next call.
    qsizetype used = 0;
    while (d->pending.size() - used >= size) {
        // The encoder may still hold a reference to the buffer of the last frame; this gives the
        // frame a buffer of its own before it is overwritten.
        if (d->av.frameMakeWritable(d->frame) < 0)
            return false;
        std::copy_n(d->pending.cbegin() + used, size, reinterpret_cast<float *>(d->frame->data[0]));
        used += size;
        if (!d->encode(d->frame))
            return false;
    }
    d->pending.remove(0, used);
    return true;
}

bool AacAdtsWriter::finish()
{
    if (!d)
        return false;
    bool ok = true;
    if (!d->pending.isEmpty()) {
        const int size = d->codec->frame_size;
        ok = d->av.frameMakeWritable(d->frame) >= 0;
        if (ok) {
            auto *out = reinterpret_cast<float *>(d->frame->data[0]);
            // Clears the whole frame first, since it still holds older samples: 100 left over
            // samples are followed by 924 zeros.
            std::fill_n(out, size, 0.0f);
            std::copy(d->pending.cbegin(), d->pending.cend(), out);
            ok = d->encode(d->frame);
        }
        d->pending.clear();
    }
    // The flush stands first in the condition so that it runs even when the padded frame failed.
    ok = d->encode(nullptr) && ok; // flush
    d->file.close();
    // Without a state, later calls of write() and finish() return false until the next open().
    d.reset();
    return ok;
}

double voiceLevelOf(const qint16 *samples, qsizetype count)
{
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i)
        peak = std::max(peak, std::abs(int(samples[i])));
    // Silence is answered here because the logarithm of 0 is minus infinity.
    if (peak == 0)
        return 0;
    const double dbfs = 20.0 * std::log10(double(peak) / 32767.0);
    // A peak of 3277 is about -20 dBFS and gives 40 / 6, about 6.7. A peak of 32 falls just below
    // -60 dBFS and is held at 0; 32768 lies slightly above full scale and is held at 10.
    return std::clamp((dbfs + 60.0) / 6.0, 0.0, 10.0);
}

VoiceRecorder::VoiceRecorder(QObject *parent) : QObject(parent) {}

VoiceRecorder::~VoiceRecorder()
{
    if (m_recording)
        stop();
}

bool VoiceRecorder::startWithoutDevice(const QString &path)
{
    // A running recording is left untouched; through start() such a call comes back as fileFailed.
    if (m_recording)
        return false;
    m_writer = std::make_unique<AacAdtsWriter>();
    if (!m_writer->open(path, kSampleRate)) {
        m_writer.reset();
        return false;
    }
    m_path = path;
    m_samples = 0;
    m_window.clear();
    m_recording = true;
    return true;
}

VoiceRecorder::StartResult VoiceRecorder::start(const QString &path, const QAudioDevice &device)
{
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    // Checked before the file is opened, so a missing microphone leaves no file behind.
    if (device.isNull() || !device.isFormatSupported(format)) {
        qCWarning(lcChat) << "voice: no microphone that records 16 kHz mono";
        return StartResult::noMicrophone;
    }
    if (!startWithoutDevice(path))
        return StartResult::fileFailed;
    m_source = std::make_unique<QAudioSource>(device, format);
    m_input = m_source->start();
    if (!m_input) {
        qCWarning(lcChat) << "voice: the microphone does not start";
        // The recorder already counts as recording here, so stop() is needed to close the writer
        // and drop the source.
        stop();
        QFile::remove(path);
        return StartResult::microphoneFailed;
    }
    // The device belongs to the audio source and goes with it; the QPointer then reads as null,
    // which readDevice checks.
    connect(m_input, &QIODevice::readyRead, this, &VoiceRecorder::readDevice);
    return StartResult::started;
}

void VoiceRecorder::readDevice()
{
    if (!m_input)
        return;
    const QByteArray bytes = m_input->readAll();
    // The bytes can be read as 16-bit samples because start() asked for Int16 with one channel.
    feed(reinterpret_cast<const qint16 *>(bytes.constData()), bytes.size() / qsizetype(sizeof(qint16)));
}

void VoiceRecorder::feed(const qint16 *samples, qsizetype count)
{
    if (!m_recording || count <= 0)
        return;
    m_writer->write(samples, count);
    // 16000 * 160 / 1000 = 2560 samples for each report.
    const qsizetype perReport = kSampleRate * kReportMs / 1000;
    for (qsizetype i = 0; i < count; ++i) {
        // The window carries over between calls: after 2000 samples, a call with 1000 more reports
        // at its 560th and keeps 440. A remainder that never fills a window is recorded but not
        // reported.
        m_window.append(samples[i]);
        ++m_samples;
        if (m_window.size() == perReport) {
            // The count already includes this window, so the first report says 160000
            // microseconds.
            Q_EMIT progress(m_samples * 1'000'000 / kSampleRate, voiceLevelOf(m_window.constData(), m_window.size()));
            m_window.clear();
        }
    }
}

std::optional<QString> VoiceRecorder::stop()
{
    if (!m_recording)
        return std::nullopt;
    // Cleared first, so that samples delivered while the source stops are ignored and a nested
    // stop() returns at once.
    m_recording = false;
    if (m_source) {
        m_source->stop();
        m_source.reset();
    }
    const bool ok = m_writer->finish();
    m_writer.reset();
    // The sample count is not reset here, so recordedMs() still tells the length until the next
    // recording starts.
    if (!ok || m_samples == 0) {
        QFile::remove(m_path);
        return std::nullopt;
    }
    return m_path;
}

QString voiceLevelsText(QList<double> levels, qint64 seconds)
{
    const auto dropSilent = [&] {
        // Written as "not above 0" so that it drops NaN as well.
        levels.erase(std::remove_if(levels.begin(), levels.end(), [](double v) { return !(v > 0); }), levels.end());
    };
    dropSilent();
    if (levels.isEmpty())
        for (qint64 i = 0; i < seconds; ++i)
            levels.append(QRandomGenerator::global()->generateDouble());
    // The random generator can return exactly 0, which is dropped like a silent level. With no
    // levels and no seconds the result is an empty text.
    dropSilent();
    // Shuffled before the cut, so the 20 kept come from the whole recording and not just its
    // beginning.
    std::shuffle(levels.begin(), levels.end(), std::mt19937(QRandomGenerator::global()->generate()));
    if (levels.size() > 20)
        levels.resize(20);
    QStringList parts;
    for (double v : std::as_const(levels))
        parts.append(QString::number(v));
    return parts.join(QLatin1Char(','));
}

} // namespace quorvi
