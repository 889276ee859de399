#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// SVG path texts for Shape items (PathSvg), for QML:
//   PathSvg { path: ShapePaths.roundedRect(w, h, radius, inset) }
class ShapePaths : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ShapePaths(QObject *parent = nullptr) : QObject(parent) {}

    // The outline of a width x height box with rounded corners, drawn
    // `inset` inside the box (half a stroke, so that the stroke stays
    // inside). The radius is cut to what fits.
    Q_INVOKABLE static QString roundedRect(qreal width, qreal height, qreal radius, qreal inset = 0);
};

} // namespace quorvi
