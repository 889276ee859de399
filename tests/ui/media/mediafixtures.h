#pragma once

// Small media files made on the spot for the media tests.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QString>
#include <QtEndian>

namespace quorvi::test {

// A picture of four coloured quarters: red top left, green top right, blue
// bottom left, yellow bottom right.
inline QImage quarters(int width, int height)
{
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, width / 2, height / 2, Qt::red);
    p.fillRect(width / 2, 0, width - width / 2, height / 2, Qt::green);
    p.fillRect(0, height / 2, width / 2, height - height / 2, Qt::blue);
    p.fillRect(width / 2, height / 2, width - width / 2, height - height / 2, Qt::yellow);
    return img;
}

// Writes a picture; a JPEG may carry an EXIF orientation and every format
// the picture's texts (a JPEG as comments, a PNG as text chunks).
inline bool writePicture(const QImage &img, const QString &path, const char *format,
                         QImageIOHandler::Transformations orientation = QImageIOHandler::TransformationNone)
{
    QImageWriter w(path, format);
    w.setQuality(95);
    if (orientation != QImageIOHandler::TransformationNone)
        w.setTransformation(orientation);
    return w.write(img);
}

// True when the colour is within `tolerance` of the expected one in each channel.
inline bool near(QColor actual, QColor expected, int tolerance = 40)
{
    return std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance;
}

// A Motion-JPEG AVI of `frames` frames of one colour each, 10 frames a second.
inline bool writeMjpegAvi(const QString &path, const QList<QColor> &frames, int width = 64, int height = 48)
{
    const auto u32 = [](QByteArray &b, quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        b.append(c, 4);
    };
    const auto u16 = [](QByteArray &b, quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        b.append(c, 2);
    };
    const auto chunk = [&](const char *id, const QByteArray &data) {
        QByteArray b(id, 4);
        u32(b, quint32(data.size()));
        b += data;
        if (data.size() % 2)
            b += '\0';
        return b;
    };
    const auto list = [&](const char *type, const QByteArray &data) {
        QByteArray inner(type, 4);
        inner += data;
        return chunk("LIST", inner);
    };

    QList<QByteArray> jpegs;
    for (const QColor &c : frames) {
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(c);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        if (!img.save(&buf, "JPEG", 90))
            return false;
        jpegs << bytes;
    }
    const quint32 n = quint32(jpegs.size());

    QByteArray avih;
    u32(avih, 100000);          // microseconds a frame
    u32(avih, 0);               // max bytes a second
    u32(avih, 0);               // padding
    u32(avih, 0x10);            // has an index
    u32(avih, n);               // frames
    u32(avih, 0);               // initial frames
    u32(avih, 1);               // streams
    u32(avih, 0x10000);         // suggested buffer
    u32(avih, quint32(width));
    u32(avih, quint32(height));
    for (int i = 0; i < 4; ++i)
        u32(avih, 0);

    QByteArray strh("vidsMJPG", 8);
    u32(strh, 0);               // flags
    u16(strh, 0);               // priority
    u16(strh, 0);               // language
    u32(strh, 0);               // initial frames
    u32(strh, 1);               // scale
    u32(strh, 10);              // rate: 10 / 1 frames a second
    u32(strh, 0);               // start
    u32(strh, n);               // length
    u32(strh, 0x10000);         // suggested buffer
    u32(strh, 0xffffffff);      // quality
    u32(strh, 0);               // sample size
    u16(strh, 0);
    u16(strh, 0);
    u16(strh, quint16(width));
    u16(strh, quint16(height));

    QByteArray strf;
    u32(strf, 40);
    u32(strf, quint32(width));
    u32(strf, quint32(height));
    u16(strf, 1);
    u16(strf, 24);
    strf += QByteArray("MJPG", 4);
    u32(strf, quint32(width * height * 3));
    for (int i = 0; i < 4; ++i)
        u32(strf, 0);

    QByteArray movi;
    QByteArray idx;
    quint32 offset = 4; // from the "movi" type field
    for (const QByteArray &j : jpegs) {
        const QByteArray c = chunk("00dc", j);
        idx += QByteArray("00dc", 4);
        u32(idx, 0x10);
        u32(idx, offset);
        u32(idx, quint32(j.size()));
        offset += quint32(c.size());
        movi += c;
    }

    const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
    QByteArray body("AVI ", 4);
    body += hdrl + list("movi", movi) + chunk("idx1", idx);
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(chunk("RIFF", body)) > 0;
}

} // namespace quorvi::test
