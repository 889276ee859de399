/*
 * Turns a theme mode into a brightness and moves the shown theme towards it. applyMode keeps the
 * shown theme as the start, builds the target, then shows it at once or runs an animation from 0
 * to 1 whose steps call showBlend. A palette change of the application enters by the same path
 * while the mode is "system". All of it works on three themes held by the controller, which the
 * constructor makes equal.
 */
#include "themecontroller.h"

#include "timing.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QVariantAnimation>

#include <utility>

namespace quorvi {

namespace {
constexpr int kThemeAnimationMs = 200;
}

ThemeController::ThemeController(QObject *parent) : QObject(parent)
{
    m_target = buildAppThemeData(brightnessFor(m_mode));
    m_from = m_current = m_target;
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { showBlend(v.toDouble()); });
    connect(m_animation, &QVariantAnimation::stateChanged, this, &ThemeController::animatingChanged);
    // A controller made before the application object gets no filter, so it does not follow later
    // palette changes.
    if (qApp)
        qApp->installEventFilter(this);
}

Brightness ThemeController::brightnessFor(const QString &mode) const
{
    if (mode == QLatin1String("light"))
        return Brightness::Light;
    if (mode == QLatin1String("system")) {
        // Qt 6.4 has no colour-scheme query: judge the platform's window colour.
        const QColor window = QGuiApplication::palette().color(QPalette::Window);
        // lightness() runs from 0 to 255: 127 still counts as dark, 128 as light.
        return window.lightness() < 128 ? Brightness::Dark : Brightness::Light;
    }
    return Brightness::Dark;
}

void ThemeController::setThemeMode(const QString &mode)
{
    // The first mode the app sets (its stored one, at start) shows at once.
    const bool animate = std::exchange(m_modeSet, true);
    if (mode == m_mode)
        return;
    m_mode = mode;
    Q_EMIT themeModeChanged();
    applyMode(animate);
}

void ThemeController::setThemeModeNow(const QString &mode)
{
    setThemeMode(mode);
    finishAnimation();
}

void ThemeController::finishAnimation()
{
    if (m_animation->state() == QAbstractAnimation::Running) {
        // stop() leaves the animation's value where it was, so the end has to be shown separately.
        m_animation->stop();
        showBlend(1.0);
    }
}

bool ThemeController::animating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void ThemeController::applyMode(bool animate)
{
    const Brightness b = brightnessFor(m_mode);
    if (b == m_target.brightness)
        return;
    m_from = m_current;
    m_target = buildAppThemeData(b);
    Q_EMIT brightnessChanged();
    // start() does nothing on a running animation; without this stop a reversal would go on from
    // the old progress instead of from 0.
    m_animation->stop();
    if (!animate) {
        showBlend(1.0);
        return;
    }
    m_animation->setDuration(timing::realMs(kThemeAnimationMs));
    m_animation->start();
}

void ThemeController::showBlend(double t)
{
    if (t >= 1.0) {
        m_current = m_target;
    } else {
        AppThemeData blend = m_target;
        blend.colorScheme = m_from.colorScheme.lerp(m_target.colorScheme, t);
        blend.appColors = m_from.appColors.lerp(&m_target.appColors, t);
        // Needs the scheme mixed above, because the text takes its blended onSurface.
        blend.textTheme = recolored(m_target.textTheme, blend.colorScheme.onSurface);
        blend.cardColor = lerpColor(m_from.cardColor, m_target.cardColor, t);
        m_current = blend;
    }
    Q_EMIT themeChanged();
}

QVariantMap ThemeController::desktopPanelDecoration(bool emphasised) const
{
    return quorvi::desktopPanelDecoration(m_current, emphasised);
}

bool ThemeController::eventFilter(QObject *watched, QEvent *event)
{
    // An application-wide filter also sees the events of other objects, hence the test for qApp.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange && m_mode == QLatin1String("system"))
        applyMode(true);
    return QObject::eventFilter(watched, event);
}

bool isDarkTheme()
{
    return ThemeController::instance()->isDarkTheme();
}

} // namespace quorvi
