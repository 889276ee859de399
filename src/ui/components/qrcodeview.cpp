/*
 * Encodes a text into a matrix of dark and light modules and paints it centred in the item. Only a
 * new text rebuilds the matrix; colour and margin changes repaint the stored one.
 */
#include "qrcodeview.h"

#include <QPainter>

#include <cmath>

#include <qrencode.h>

#include <memory>

namespace quorvi {

QrMatrix encodeQrMatrix(const QString &text)
{
    QrMatrix m;
    if (text.isEmpty())
        return m;
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets libqrencode pick the smallest symbol that holds the bytes. The result must be
    // released with QRcode_free, which the deleter does on every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0, QR_ECLEVEL_L),
        &QRcode_free);
    if (!code)
        return m;
    m.width = code->width;
    m.modules.resize(m.width * m.width);
    // Only the lowest bit says whether a module is dark; the others describe its role in the
    // symbol.
    for (int i = 0; i < m.width * m.width; ++i)
        m.modules[i] = (code->data[i] & 1) != 0;
    return m;
}

QrCodeView::QrCodeView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(false);
}

void QrCodeView::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Rebuilt before the signal, because moduleCount is also announced by textChanged.
    m_matrix = encodeQrMatrix(text);
    Q_EMIT textChanged();
    update();
}

void QrCodeView::setForeground(const QColor &c)
{
    if (c == m_foreground)
        return;
    m_foreground = c;
    Q_EMIT appearanceChanged();
    update();
}

void QrCodeView::setBackground(const QColor &c)
{
    if (c == m_background)
        return;
    m_background = c;
    Q_EMIT appearanceChanged();
    update();
}

void QrCodeView::setMargin(int modules)
{
    modules = qMax(0, modules);
    if (modules == m_margin)
        return;
    m_margin = modules;
    Q_EMIT appearanceChanged();
    update();
}

void QrCodeView::paint(QPainter *painter)
{
    const QRectF box = boundingRect();
    painter->fillRect(box, m_background);
    if (m_matrix.width == 0)
        return;
    const int cells = m_matrix.width + 2 * m_margin;
    const qreal side = qMin(box.width(), box.height());
    // Whole pixels per module, so every module has the same size and edges stay sharp.
    const qreal unit = qMax<qreal>(1.0, std::floor(side / cells));
    // For example, 21 modules with margin 2 make 25 cells; a side of 210 gives unit 8, a code 200
    // wide and origin 5, so the first module starts at 5 + 16 = 21.
    const qreal origin = std::floor((side - unit * cells) / 2);
    const qreal left = box.left() + (box.width() - side) / 2 + origin + unit * m_margin;
    const qreal top = box.top() + (box.height() - side) / 2 + origin + unit * m_margin;
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_foreground);
    // Flooring left and top keeps the modules on whole coordinates when centring leaves half a
    // unit.
    for (int y = 0; y < m_matrix.width; ++y)
        for (int x = 0; x < m_matrix.width; ++x)
            if (m_matrix.dark(x, y))
                painter->drawRect(QRectF(std::floor(left) + x * unit, std::floor(top) + y * unit, unit, unit));
}

} // namespace quorvi
