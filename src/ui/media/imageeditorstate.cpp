/*
 * Holds the edit of one picture as a number of quarter turns and a crop frame, and applies them to
 * the pixels only on confirm. setFile reads the size without decoding the picture for display, and
 * turns, pans and zooms then change numbers alone. renderEdit reads the file again, turns it,
 * crops it and encodes it, and runConfirm hands the bytes to the uploader and reports the outcome.
 * The crop is in pixels of the turned picture, so a turn has to reset it.
 */
#include "imageeditorstate.h"

#include "liveawait.h"
#include "uploadapi.h"
#include "applogger.h"
#include "mediafiles.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "translationtable.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace quorvi {

namespace {

QString localPathOf(const QString &file)
{
    const QUrl url(file);
    // Text that is not a file: address, such as a plain path, is passed through unchanged.
    return url.isLocalFile() ? url.toLocalFile() : file;
}

// The edit goes to the legacy object storage as "aa.jpeg" in module "image".
QCoro::Task<std::optional<QString>> uploadToObjectStorage(QByteArray jpeg)
{
    auto *legacy = locator().find<LegacyApiProvider>(QString::fromLatin1(kLegacyApiProviderTag));
    if (!legacy) {
        qCWarning(lcUi) << "image editor: no legacy API provider";
        co_return std::nullopt;
    }
    // Called first, awaited after: GCC 12 destroys temporaries of a co_await
    // expression twice.
    QCoro::Task<LegacyApiResponse<QString>> sending =
        uploadPartLegacy(*legacy, QStringLiteral("image"), UploadPart::fromBytes(std::move(jpeg), QStringLiteral("aa.jpeg")));
    const LegacyApiResponse<QString> answer = co_await std::move(sending);
    if (!answer.success || !answer.data) {
        qCWarning(lcUi) << "image editor: the storage refused the picture:" << answer.code;
        co_return std::nullopt;
    }
    co_return answer.data;
}

} // namespace

ImageEditorState::ImageEditorState(QObject *parent) : QObject(parent), m_uploader(&uploadToObjectStorage) {}

void ImageEditorState::setFile(const QString &file)
{
    if (file == m_file)
        return;
    m_file = file;
    QImageReader reader(localPathOf(file));
    reader.setAutoTransform(true);
    QSize size = reader.size();
    // The stored orientation turns the picture: its upright size is swapped.
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (!size.isValid() || size.isEmpty()) {
        qCWarning(lcUi).noquote() << "image editor: not a readable picture:" << reader.errorString();
        // An empty size makes ready() false, which turns off rotating, panning, zooming and
        // confirming for this file.
        size = {};
    }
    m_sourceSize = size;
    m_quarterTurns = 0;
    Q_EMIT fileChanged();
    resetCrop();
}

QUrl ImageEditorState::source() const
{
    return m_file.isEmpty() ? QUrl() : QUrl::fromLocalFile(localPathOf(m_file));
}

QSize ImageEditorState::turnedSize() const
{
    // One or three quarter turns swap width and height; two leave them as they are.
    return m_quarterTurns % 2 ? m_sourceSize.transposed() : m_sourceSize;
}

QRectF ImageEditorState::fullCrop() const
{
    const QSizeF s = turnedSize();
    if (s.isEmpty())
        return {};
    // Tries the full width first, then the full height if that is too tall. For 1600 x 900 the
    // first frame is 1600 x 1200, so the result is 1200 x 900 with 200 pixels free on each side.
    QSizeF frame(s.width(), s.width() / kAspectRatio);
    if (frame.height() > s.height())
        frame = QSizeF(s.height() * kAspectRatio, s.height());
    return QRectF(QPointF((s.width() - frame.width()) / 2, (s.height() - frame.height()) / 2), frame);
}

double ImageEditorState::zoom() const
{
    const QRectF full = fullCrop();
    // The zoom is not stored but derived from the frame: a full width of 1200 and a crop width of
    // 300 give 4. Without a crop it reads 1.
    return m_crop.width() > 0 ? full.width() / m_crop.width() : 1.0;
}

void ImageEditorState::resetCrop()
{
    m_crop = fullCrop();
    Q_EMIT editChanged();
}

void ImageEditorState::rotateLeft()
{
    if (!ready())
        return;
    // Three turns right equal one turn left, and adding keeps the number within 0 to 3: from 0 it
    // goes to 3, a rotation of 270.
    m_quarterTurns = (m_quarterTurns + 3) % 4;
    resetCrop();
}

void ImageEditorState::rotateRight()
{
    if (!ready())
        return;
    m_quarterTurns = (m_quarterTurns + 1) % 4;
    resetCrop();
}

void ImageEditorState::clampCrop()
{
    const QSizeF s = turnedSize();
    // std::clamp needs an upper bound not below the lower one. The max keeps that true if rounding
    // makes the frame a hair wider than the picture.
    m_crop.moveLeft(std::clamp(m_crop.left(), 0.0, std::max(0.0, s.width() - m_crop.width())));
    m_crop.moveTop(std::clamp(m_crop.top(), 0.0, std::max(0.0, s.height() - m_crop.height())));
}

void ImageEditorState::panBy(double dx, double dy)
{
    // A NaN or infinite step would stay in the frame's position and spoil every later move.
    if (!ready() || !std::isfinite(dx) || !std::isfinite(dy))
        return;
    m_crop.translate(dx, dy);
    clampCrop();
    Q_EMIT editChanged();
}

void ImageEditorState::zoomBy(double factor, double x, double y)
{
    // Written as a negation so that NaN, which fails every comparison, is rejected along with zero
    // and negative factors.
    if (!ready() || !(factor > 0) || !std::isfinite(factor) || m_crop.isEmpty())
        return;
    const QRectF full = fullCrop();
    // Zooming in narrows the frame. From a full width of 1200, factor 2 gives 600, and no factor
    // goes below 150.
    const double width = std::clamp(m_crop.width() / factor, full.width() / kMaxZoom, full.width());
    // The point's relative place in the frame is kept. With left 0, width 1200 and x 300 it is
    // 0.25; at the new width 600 the left edge becomes 150, and 300 is again a quarter of the way
    // in.
    const double relX = std::clamp((x - m_crop.left()) / m_crop.width(), 0.0, 1.0);
    const double relY = std::clamp((y - m_crop.top()) / m_crop.height(), 0.0, 1.0);
    const QSizeF size(width, width / kAspectRatio);
    m_crop = QRectF(QPointF(m_crop.left() + relX * (m_crop.width() - size.width()),
                            m_crop.top() + relY * (m_crop.height() - size.height())),
                    size);
    clampCrop();
    Q_EMIT editChanged();
}

std::optional<QRect> ImageEditorState::cropStep() const
{
    const QRect whole(QPoint(0, 0), turnedSize());
    // Position and size are rounded separately and may overshoot together: left 0.5 and width 99.5
    // become 1 and 100, one pixel past a picture 100 wide. The intersection trims that.
    const QRect rounded = QRect(int(std::lround(m_crop.left())), int(std::lround(m_crop.top())),
                                int(std::lround(m_crop.width())), int(std::lround(m_crop.height())))
                              .intersected(whole);
    if (rounded == whole || rounded.isEmpty())
        return std::nullopt;
    return rounded;
}

std::optional<QByteArray> ImageEditorState::renderEdit() const
{
    if (!ready())
        return std::nullopt;
    QImageReader reader(localPathOf(m_file));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull()) {
        qCWarning(lcUi).noquote() << "image editor: the picture could not be read:" << reader.errorString();
        return std::nullopt;
    }
    // Turned before cropping, because the crop is measured in the turned picture.
    if (m_quarterTurns)
        image = image.transformed(QTransform().rotate(90.0 * m_quarterTurns));
    if (const auto crop = cropStep())
        image = image.copy(*crop);
    return encodeJpegWithoutMetadata(image, kJpegQuality);
}

void ImageEditorState::confirm()
{
    if (m_busy || !ready())
        return;
    runConfirm();
}

QCoro::Task<> ImageEditorState::runConfirm()
{
    const std::optional<QByteArray> jpeg = renderEdit();
    if (!jpeg)
        co_return;
    if (!m_uploader) {
        qCWarning(lcUi) << "image editor: no uploader";
        co_return;
    }
    // Raised only when an upload really starts, so the returns above have nothing to undo. It is
    // lowered again before the outcome is signalled, so a handler can call confirm() once more.
    m_busy = true;
    Q_EMIT busyChanged();
    QUORVI_AWAIT_ALIVE(const auto sent, m_uploader(*jpeg));
    if (!sent)
        logCaughtError(sent.error());
    // An error and an answer without an address both become nothing here and take the same failure
    // path.
    const std::optional<QString> url = sent.valueOr(std::nullopt);
    m_busy = false;
    Q_EMIT busyChanged();
    if (!url || url->isEmpty()) {
        showToast(translate(QStringLiteral("common_operationFailed")));
        Q_EMIT failed();
        co_return;
    }
    Q_EMIT finished(*url);
}

} // namespace quorvi
