#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// A local picture (resource or file) painted in one colour: its shape in
// `color`, as icons are tinted. A fully transparent colour shows the
// picture as it is. Drawn with QPainter, so it works on every backend.
class TintedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
public:
    explicit TintedImage(QQuickItem *parent = nullptr);

    QUrl source() const { return m_source; }
    void setSource(const QUrl &source);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    void rebuild();

    QUrl m_source;
    QColor m_color = Qt::transparent;
    QImage m_image;
    QImage m_tinted;
};

} // namespace quorvi
