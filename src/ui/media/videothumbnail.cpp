/*
 * Takes a still from a video by playing it into a sink that nothing displays. Two signal handlers
 * fill the locals frame and failed, and the coroutine polls them until one is set or the time is
 * up. The frame is then encoded as JPEG and saved in the chat cache.
 */
#include "videothumbnail.h"

#include "applogger.h"
#include "mediafiles.h"
#include "timing.h"

#include <QFileInfo>
#include <QMediaPlayer>
#include <QSaveFile>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace quorvi {

QCoro::Task<std::optional<QString>> makeVideoThumbnail(QString videoPath, int quality, std::chrono::milliseconds timeout)
{
    if (!QFileInfo(videoPath).isFile()) {
        qCWarning(lcUi) << "video cover: no such file";
        co_return std::nullopt;
    }
    auto player = std::make_unique<QMediaPlayer>();
    auto sink = std::make_unique<QVideoSink>();
    QImage frame;
    bool failed = false;
    // Frames may come from the decoder's thread; the sink's context brings
    // them to this one.
    QObject::connect(sink.get(), &QVideoSink::videoFrameChanged, sink.get(), [&frame](const QVideoFrame &f) {
        // Playback goes on delivering frames; only the first that converts is kept. If toImage()
        // gives a null image, the next frame gets its turn.
        if (frame.isNull() && f.isValid())
            frame = f.toImage();
    });
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, player.get(),
                     [&failed](QMediaPlayer::Error, const QString &text) {
                         qCWarning(lcUi).noquote() << "video cover: the video cannot be decoded:" << text;
                         failed = true;
                     });
    player->setVideoSink(sink.get());
    player->setSource(QUrl::fromLocalFile(videoPath));
    player->play();

    const qint64 deadline = timing::monotonicMs() + timeout.count();
    // Each sleep suspends the coroutine, so the event loop can deliver the frames and errors this
    // loop waits for.
    while (frame.isNull() && !failed && timing::monotonicMs() < deadline)
        co_await timing::sleepFor(timing::Ms(20));
    player->stop();
    // The handler writes to frame through a reference, and frame is destroyed before the sink, so
    // no late delivery may reach it.
    sink->disconnect();
    if (frame.isNull()) {
        if (!failed)
            qCWarning(lcUi) << "video cover: no frame in time";
        co_return std::nullopt;
    }

    const auto jpeg = encodeJpegWithoutMetadata(frame, quality);
    const QString target = chatCacheTargetFor(videoPath) + QStringLiteral(".jpg");
    QSaveFile file(target);
    // QSaveFile puts the file under its final name only in commit(), so a failure before that
    // leaves no partial picture there.
    if (!jpeg || !file.open(QIODevice::WriteOnly) || file.write(*jpeg) != jpeg->size() || !file.commit()) {
        qCWarning(lcUi) << "video cover: the picture could not be written";
        co_return std::nullopt;
    }
    co_return target;
}

} // namespace quorvi
