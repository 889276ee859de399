#pragma once

#include <QByteArray>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <functional>
#include <optional>

namespace quorvi {

// The edit of ImageEditorPage: the picture turned in quarter turns and the
// crop frame over it, in pixels of the turned picture.
//
// The crop frame keeps the aspect ratio 4 : 3. It starts as the largest
// such frame centred in the picture (the whole picture when it is 4 : 3
// itself). Zooming shrinks or grows the frame around a point, from the
// starting size down to an eighth of it (zoom 8); panning moves it; it
// always stays inside the picture. A turn starts the frame again.
//
// confirm() renders the edit (turned, cropped when the frame is not the
// whole picture, JPEG quality 95) and uploads it as "aa.jpeg" to the
// legacy object storage (module "image"); on success finished(url) asks
// the page to close with the address.
class ImageEditorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString file READ file WRITE setFile NOTIFY fileChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY fileChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY fileChanged)
    Q_PROPERTY(QSize sourceSize READ sourceSize NOTIFY fileChanged)
    Q_PROPERTY(int rotation READ rotation NOTIFY editChanged)
    Q_PROPERTY(QSize turnedSize READ turnedSize NOTIFY editChanged)
    Q_PROPERTY(QRectF cropRect READ cropRect NOTIFY editChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY editChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    static constexpr double kAspectRatio = 4.0 / 3.0;
    static constexpr double kMaxZoom = 8.0;
    static constexpr int kJpegQuality = 95;

    explicit ImageEditorState(QObject *parent = nullptr);

    // The picture: a local path or a file: address.
    QString file() const { return m_file; }
    void setFile(const QString &file);
    QUrl source() const;
    bool ready() const { return !m_sourceSize.isEmpty(); }
    // The picture upright as stored (its orientation applied), before any turn.
    QSize sourceSize() const { return m_sourceSize; }
    int rotation() const { return m_quarterTurns * 90; }
    QSize turnedSize() const;
    QRectF cropRect() const { return m_crop; }
    double zoom() const;
    bool busy() const { return m_busy; }

    Q_INVOKABLE void rotateLeft();
    Q_INVOKABLE void rotateRight();
    // Moves the frame by (dx, dy) picture pixels.
    Q_INVOKABLE void panBy(double dx, double dy);
    // Multiplies the zoom by factor, keeping the picture point (x, y) where
    // it is within the frame.
    Q_INVOKABLE void zoomBy(double factor, double x, double y);
    Q_INVOKABLE void resetCrop();

    // The crop in whole pixels, or nothing when the frame is the whole
    // turned picture.
    std::optional<QRect> cropStep() const;
    // The edited picture as JPEG; nothing when there is no picture or it
    // cannot be read.
    std::optional<QByteArray> renderEdit() const;

    // Renders and uploads; does nothing while busy or without a picture.
    Q_INVOKABLE void confirm();

    // How the bytes are uploaded (the legacy object storage by default:
    // uploadPartLegacy on LegacyApiProvider);
    // answers the stored file's address, nothing on failure. Tests replace it.
    using Uploader = std::function<QCoro::Task<std::optional<QString>>(QByteArray jpeg)>;
    void setUploader(Uploader uploader) { m_uploader = std::move(uploader); }

Q_SIGNALS:
    void fileChanged();
    void editChanged();
    void busyChanged();
    // The upload succeeded: close the page with the address.
    void finished(const QString &url);
    // The upload failed; the page stays open.
    void failed();

private:
    QRectF fullCrop() const;
    void clampCrop();
    QCoro::Task<> runConfirm();

    QString m_file;
    QSize m_sourceSize;
    int m_quarterTurns = 0;
    QRectF m_crop;
    bool m_busy = false;
    Uploader m_uploader;
};

} // namespace quorvi
