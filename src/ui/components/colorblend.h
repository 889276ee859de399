#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Colour arithmetic for the QML side:
//   ColorBlend.over(Theme.alpha(Theme.primaryColor, 8), Theme.alpha(Theme.appPanelColor, 96))
//   ColorBlend.mix(a, b, 0.5)
class ColorBlend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ColorBlend(QObject *parent = nullptr) : QObject(parent) {}

    // `top` painted over `bottom` (source-over alpha compositing).
    Q_INVOKABLE static QColor over(const QColor &top, const QColor &bottom);
    // The straight interpolation of the two colours at t (0 gives a).
    Q_INVOKABLE static QColor mix(const QColor &a, const QColor &b, qreal t);
};

} // namespace quorvi
