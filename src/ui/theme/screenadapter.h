#pragma once

#include <QObject>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// Scales design sizes from the 393 x 851 design canvas to the window, and
// decides between the desktop and the compact layout.
//
// The app root binds the window size (windowWidth, windowHeight, or
// setWindowSize); it starts at the canvas size. One instance serves C++ and
// every QML engine. A design size marked (w), (h), (sp) or (r) is scaled by
//   w(x):  window width / 393
//   h(x):  window height / 851
//   sp(x): the text factor (equal to the width factor)
//   r(x):  the smaller of the width and height factors
// QML:  width: ScreenAdapter.w(24); font.pixelSize: ScreenAdapter.sp(14)
//       ScreenAdapter.desktop   (window at least 960 wide)
//       ScreenAdapter.pickByScreenWidth(compact, wide)
class ScreenAdapter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(ScreenAdapter)
    Q_PROPERTY(qreal designWidth READ designWidth CONSTANT)
    Q_PROPERTY(qreal designHeight READ designHeight CONSTANT)
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY factorsChanged)
    Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY factorsChanged)
    Q_PROPERTY(qreal widthFactor READ widthFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal heightFactor READ heightFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal textFactor READ textFactor NOTIFY factorsChanged)
    Q_PROPERTY(qreal minFactor READ minFactor NOTIFY factorsChanged)
    Q_PROPERTY(bool desktop READ desktop NOTIFY factorsChanged)
    Q_PROPERTY(bool wide READ wide NOTIFY factorsChanged)
public:
    static constexpr qreal kCanvasWidth = 393;
    static constexpr qreal kCanvasHeight = 851;
    static constexpr qreal kDesignWidth = kCanvasWidth;
    static constexpr qreal kDesignHeight = kCanvasHeight;
    // Desktop layout from this window width on.
    static constexpr qreal kDesktopMinWidth = 960;
    // pickByScreenWidth answers its wide value above this width.
    static constexpr qreal kWideAbove = 600;


    qreal designWidth() const { return kCanvasWidth; }
    qreal designHeight() const { return kCanvasHeight; }
    qreal windowWidth() const { return m_size.width(); }
    qreal windowHeight() const { return m_size.height(); }
    qreal widthFactor() const { return m_size.width() / kCanvasWidth; }
    qreal heightFactor() const { return m_size.height() / kCanvasHeight; }
    qreal textFactor() const { return widthFactor(); }
    qreal minFactor() const { return std::min(widthFactor(), heightFactor()); }
    bool desktop() const { return isDesktopWidth(m_size.width()); }
    bool wide() const { return m_size.width() > kWideAbove; }

    // Sizes of zero or less, or not a number, are ignored.
    Q_INVOKABLE void setWindowSize(qreal width, qreal height);
    void setWindowSize(QSizeF size) { setWindowSize(size.width(), size.height()); }
    void setWindowWidth(qreal width) { setWindowSize(width, m_size.height()); }
    void setWindowHeight(qreal height) { setWindowSize(m_size.width(), height); }

    Q_INVOKABLE qreal w(qreal designSize) const { return designSize * widthFactor(); }
    Q_INVOKABLE qreal h(qreal designSize) const { return designSize * heightFactor(); }
    Q_INVOKABLE qreal sp(qreal designSize) const { return designSize * textFactor(); }
    Q_INVOKABLE qreal r(qreal designSize) const { return designSize * minFactor(); }

    // True when a window of this width uses the desktop layout.
    Q_INVOKABLE static bool isDesktopWidth(qreal width) { return width >= kDesktopMinWidth; }

    // The wide value when the app window is wider than 600, else the compact one.
    Q_INVOKABLE QVariant pickByScreenWidth(const QVariant &compact, const QVariant &wideValue) const
    {
        return wide() ? wideValue : compact;
    }
    template <typename T>
    T pick(T compact, T wideValue) const
    {
        return wide() ? wideValue : compact;
    }

    // Pages pass both design values; this desktop app always uses the desktop one.
    Q_INVOKABLE static QVariant desktopSizeValue(const QVariant &compact, const QVariant &desktopValue)
    {
        Q_UNUSED(compact);
        return desktopValue;
    }

Q_SIGNALS:
    void factorsChanged();

private:
    explicit ScreenAdapter(QObject *parent = nullptr);
    QSizeF m_size{kCanvasWidth, kCanvasHeight};
};

// C++ forms of the layout tests, on the app window.
template <typename T>
T pickByScreenWidth(T compact, T wide)
{
    return ScreenAdapter::instance()->pick(std::move(compact), std::move(wide));
}
template <typename T>
T desktopSizeValue(T compact, T desktop)
{
    (void)compact;
    return desktop;
}
inline bool isDesktopWidth(qreal width)
{
    return ScreenAdapter::isDesktopWidth(width);
}

} // namespace quorvi
