#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Scales design sizes from the 393 x 851 design canvas to the window.
// widthFactor = window width / 393, heightFactor = window height / 851,
// textFactor = widthFactor, minFactor = the smaller of the two. AppRoot
// binds the window size; the factors follow every size change.
//
// QML: the singleton ScreenAdapter, e.g. width: ScreenAdapter.w(120),
// font.pixelSize: ScreenAdapter.sp(14).
class ScreenAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal designWidth READ designWidth CONSTANT)
    Q_PROPERTY(qreal designHeight READ designHeight CONSTANT)
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY factorsChanged)
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY factorsChanged)
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal textFactor READ textFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal minFactor READ minFactor NOTIFY factorsChanged)

public:
    static constexpr qreal kDesignWidth = 393;
    static constexpr qreal kDesignHeight = 851;

    explicit ScreenAdapter(QObject *parent = nullptr);

    qreal designWidth() const { return kDesignWidth; }
    qreal designHeight() const { return kDesignHeight; }
    qreal windowWidth() const { return m_width; }
    qreal windowHeight() const { return m_height; }
    // A size of zero or less (a window not yet laid out) keeps the factor at 1.
    void setWindowWidth(qreal width);
    void setWindowHeight(qreal height);

    qreal widthFactor() const;
    qreal heightFactor() const;
    qreal textFactor() const { return widthFactor(); }
    qreal minFactor() const;

    // A design size marked (w), (h), (sp) or (r), scaled.
    Q_INVOKABLE qreal w(qreal designSize) const { return designSize * widthFactor(); }
    Q_INVOKABLE qreal h(qreal designSize) const { return designSize * heightFactor(); }
    Q_INVOKABLE qreal sp(qreal designSize) const { return designSize * textFactor(); }
    Q_INVOKABLE qreal r(qreal designSize) const { return designSize * minFactor(); }

Q_SIGNALS:
    void factorsChanged();

private:
    qreal m_width = kDesignWidth;
    qreal m_height = kDesignHeight;
};

} // namespace quorvi
