#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QNetworkReply;

namespace quorvi {

// A picture cut to the circle of the item's bounds (centre-cropped to fill
// it), or to a rounded rectangle when cornerRadius is 0 or more. Network pictures load through the engine's network access (and so
// its disk cache); files and resources are read directly. Drawn with
// QPainter, so it looks the same with every scene graph backend.
class CircleImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(qreal cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
public:
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit CircleImage(QQuickItem *parent = nullptr);
    ~CircleImage() override;

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    Status status() const { return m_status; }
    qreal cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(qreal radius);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();
    void cornerRadiusChanged();

protected:
    void componentComplete() override;

private:
    void load();
    void finish(QImage image);
    void setStatus(Status status);
    void abortReply();

    QUrl m_source;
    Status m_status = Null;
    qreal m_cornerRadius = -1; // negative: the circle
    QImage m_image;
    QPointer<QNetworkReply> m_reply;
};

} // namespace quorvi
