#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QVector>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The modules of a QR code, row by row (true = dark), error correction
// level L, as libqrencode writes it for the text's UTF-8 bytes. An empty
// matrix (width 0) for an empty text or one too long to encode.
struct QrMatrix {
    int width = 0;
    QVector<bool> modules;
    bool dark(int x, int y) const { return modules.at(y * width + x); }
};
QrMatrix encodeQrMatrix(const QString &text);

// A QR code drawn as square modules on a plain background, filling the
// item's smaller side with a quiet zone of `margin` modules on each side.
// Nothing is drawn but the background while the text is empty.
class QrCodeView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QColor foreground READ foreground WRITE setForeground NOTIFY appearanceChanged)
    Q_PROPERTY(QColor background READ background WRITE setBackground NOTIFY appearanceChanged)
    Q_PROPERTY(int margin READ margin WRITE setMargin NOTIFY appearanceChanged)
    Q_PROPERTY(int moduleCount READ moduleCount NOTIFY textChanged)
public:
    explicit QrCodeView(QQuickItem *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    QColor foreground() const { return m_foreground; }
    void setForeground(const QColor &c);
    QColor background() const { return m_background; }
    void setBackground(const QColor &c);
    int margin() const { return m_margin; }
    void setMargin(int modules);
    int moduleCount() const { return m_matrix.width; }

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void textChanged();
    void appearanceChanged();

private:
    QString m_text;
    QrMatrix m_matrix;
    QColor m_foreground = Qt::black;
    QColor m_background = Qt::white;
    int m_margin = 2;
};

} // namespace quorvi
