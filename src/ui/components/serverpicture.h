#pragma once

#include <QByteArray>
#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QSize>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

namespace quorvi {

// The one element for a picture whose address comes from the server (an
// avatar, a logo, a cover, an article picture). Whatever page shows it:
// - the address must be a server picture's (serverPictureUrl: https with a
//   host, or http on the development host while the development
//   environment is on) or one of the app's own resources (qrc:); anything
//   else (file:, ftp:, a bare path, http elsewhere) is not loaded, the
//   status is Error, and one log line says so;
// - at most kMaxPictureBytes are downloaded and a picture of more than
//   kMaxPicturePixels is not decoded;
// - it is decoded at most at its drawn size times the window's device
//   ratio (pictureDecodeSize), off the UI thread, and decoded again only
//   when it is drawn larger than that.
// Drawn centre-cropped to fill the item (Crop) or whole inside it (Fit),
// cut to a circle (cornerRadius < 0), a rounded rectangle or the plain
// bounds; with QPainter, so it looks the same with every scene graph.
// Network pictures load through the engine's network access.
class ServerPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY addressChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(FillMode fillMode READ fillMode WRITE setFillMode NOTIFY fillModeChanged)
    // The picture's own size (known once its header is read) and the size
    // it was decoded at.
    Q_PROPERTY(QSize pictureSize READ pictureSize NOTIFY statusChanged)
    Q_PROPERTY(QSize decodedSize READ decodedSize NOTIFY statusChanged)
public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    enum FillMode { Crop, Fit };
    Q_ENUM(FillMode)

    static constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;
    static constexpr qint64 kMaxPicturePixels = 32'000'000;

    explicit ServerPicture(QQuickItem *parent = nullptr);
    ~ServerPicture() override;

    QString address() const { return m_address; }
    void setAddress(const QString &address);
    // What is loaded: the allowed form of the address, empty when none.
    QUrl url() const { return m_url; }
    Status status() const { return m_status; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);
    FillMode fillMode() const { return m_fillMode; }
    void setFillMode(FillMode mode);
    QSize pictureSize() const { return m_pictureSize; }
    QSize decodedSize() const { return m_image.size(); }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void addressChanged();
    void statusChanged();
    void cornerRadiusChanged();
    void fillModeChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    struct Decoded {
        QImage image;
        QSize pictureSize;
        QString problem; // why nothing was decoded
    };
    void load();
    void fetch();
    void decode();
    void finishDecode(quint64 generation, const Decoded &decoded);
    QSize targetPixels() const;
    void setStatus(Status status);
    void abortReply();

    QString m_address;
    QUrl m_url;
    Status m_status = Null;
    qreal m_cornerRadius = 0;
    FillMode m_fillMode = Crop;
    QImage m_image;
    QSize m_pictureSize;
    QByteArray m_bytes;   // the encoded picture, kept while a larger draw may need it
    QSize m_decodedFor;   // the target the current image was decoded for
    bool m_decoding = false;
    quint64 m_generation = 0;
    QPointer<QNetworkReply> m_reply;
    QFutureWatcher<Decoded> *m_watcher = nullptr;
};

// The form in which a picture's address may be loaded: a server picture's
// (serverPictureUrl) or an app resource (qrc:); empty for anything else.
QUrl allowedPictureUrl(const QString &address);

// The size to decode a picture of `natural` pixels at, drawn in `drawn`
// logical pixels at device ratio `ratio`: the natural size scaled down to
// cover the drawn pixels (Crop) or to fit inside them (Fit), never up;
// each edge at least 1. Invalid when either size is empty.
QSize pictureDecodeSize(QSize natural, QSizeF drawn, qreal ratio, ServerPicture::FillMode mode);

} // namespace quorvi
