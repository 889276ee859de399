#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// The look the home frame's panels and controls share, as the singleton
// HomeStyle: the translucent panels of the rail and the workspaces, the
// neutral fill of unselected items, thin lines, dimmed texts, and the
// selection animation (220 ms on an ease-out cubic curve). The colours
// follow the theme.
class HomeStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(HomeStyle)
    Q_PROPERTY(QColor panelColor READ panelColor NOTIFY changed)
    Q_PROPERTY(QColor panelBorder READ panelBorder NOTIFY changed)
    Q_PROPERTY(qreal panelRadius READ panelRadius CONSTANT)
    Q_PROPERTY(QColor neutralFill READ neutralFill NOTIFY changed)
    Q_PROPERTY(QColor hairline READ hairline NOTIFY changed)
    Q_PROPERTY(QColor dimText READ dimText NOTIFY changed)
    Q_PROPERTY(QColor faintText READ faintText NOTIFY changed)
    Q_PROPERTY(int selectDuration READ selectDuration CONSTANT)
    // Easing.bezierCurve of the selection animations.
    Q_PROPERTY(QVariantList easeOutCurve READ easeOutCurve CONSTANT)
public:
    QColor panelColor() const;
    QColor panelBorder() const;
    qreal panelRadius() const { return 20; }
    QColor neutralFill() const;
    QColor hairline() const;
    QColor dimText() const;
    QColor faintText() const;
    int selectDuration() const { return 220; }
    QVariantList easeOutCurve() const { return {0.215, 0.61, 0.355, 1.0, 1.0, 1.0}; }

Q_SIGNALS:
    void changed();

private:
    explicit HomeStyle(QObject *parent = nullptr);
    bool dark() const;
};

} // namespace quorvi
