/*
 * Makes the sandbox's demo pictures in memory: sketches painted with QPainter and encoded as JPEG,
 * and badges written as SVG text with the colour filled in. Both functions work from their
 * arguments alone and share no state. Places in a sketch are fractions of its width and height.
 */
#include "demopictures.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

namespace quorvi::sandbox {

QByteArray demoSketchJpeg(int number, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Steps of 47 degrees set neighbouring numbers apart: 1 gives hue 47, 10 gives 110. The number
    // must not be negative, or the hue would be too.
    const int hue = (number * 47) % 360;
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor::fromHsv(hue, 120, 60));
    sky.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 160, 170));
    p.fillRect(image.rect(), sky);
    const double w = size.width(), h = size.height();
    QPainterPath line(QPointF(0, h * 0.7));
    for (int i = 1; i <= 12; ++i) {
        // Between -0.20 and 0.19 of the height. For number 1 and i 1 it is (48 % 40 - 20) / 100 =
        // -0.12, which puts the point at half the height.
        const double swing = ((number * 31 + i * 17) % 40 - 20) / 100.0;
        line.lineTo(QPointF(w * i / 12.0, h * (0.65 - i * 0.03 + swing)));
    }
    p.setPen(QPen(QColor(255, 255, 255, 200), qMax(2.0, w / 180)));
    p.drawPath(line);
    // The number as a row of dots (no text: the sandbox has no fonts, it
    // runs without a GUI application).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    for (int i = 0, n = number % 10 + 1; i < n; ++i)
        p.drawEllipse(QPointF(w / 20 + i * w / 30, h / 12), w / 90, w / 90);
    // The painter has to let go of the image before it is saved.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

QByteArray demoBadgeSvg(const char *colour)
{
    // A five-pointed star, its points on a circle of 22 about (32, 32).
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">"
                          "<circle cx=\"32\" cy=\"32\" r=\"32\" fill=\"%1\"/>"
                          "<polygon fill=\"#FFFFFF\" points=\"32,10 37.2,24.9 52.9,25.2 40.4,34.7 44.9,49.8 32,40.8 "
                          "19.1,49.8 23.6,34.7 11.1,25.2 26.8,24.9\"/></svg>")
        .arg(QLatin1String(colour))
        .toUtf8();
}

} // namespace quorvi::sandbox
