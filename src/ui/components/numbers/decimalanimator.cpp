/*
 * Turns a linear progress from 0 to 1 into an amount between two decimals, worked out afresh from
 * both ends at each tick. startFrom() sets the ends and starts the run, seek() maps progress to an
 * amount, and show() stores and signals it. A value set before componentComplete() is only stored.
 */
#include "decimalanimator.h"

#include "applogger.h"
#include "timing.h"
#include "uiformatters.h"

namespace quorvi {

DecimalAnimator::DecimalAnimator(QObject *parent) : QObject(parent)
{
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    m_animation.setEasingCurve(QEasingCurve::Linear);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &t) { seek(t.toDouble()); });
    connect(&m_animation, &QAbstractAnimation::stateChanged, this, [this] { emit runningChanged(); });
}

void DecimalAnimator::setValue(const QVariant &value)
{
    if (value == m_value)
        return;
    m_value = value;
    emit valueChanged();
    // Interrupted at 40 on the way to 100, a new value of 10 counts down from 40. When "--" is on
    // screen there is no amount to go on from, so the count begins at 0.
    if (m_complete)
        startFrom(m_shown.value_or(Decimal()));
}

void DecimalAnimator::setDuration(int ms)
{
    ms = std::max(0, ms);
    if (ms == m_duration)
        return;
    m_duration = ms;
    emit durationChanged();
}

QString DecimalAnimator::current() const
{
    return m_shown ? m_shown->toString() : QString();
}

QString DecimalAnimator::text() const
{
    return m_shown ? formatMoney(*m_shown) : QStringLiteral("--");
}

QString DecimalAnimator::finalText() const
{
    const std::optional<Decimal> to = decimalFromVariant(m_value);
    return to ? formatMoney(*to) : QStringLiteral("--");
}

void DecimalAnimator::componentComplete()
{
    m_complete = true;
    startFrom(Decimal());
}

void DecimalAnimator::startFrom(const Decimal &from)
{
    m_animation.stop();
    const std::optional<Decimal> to = decimalFromVariant(m_value);
    if (!to) {
        qCWarning(lcUi) << "animated amount: not a decimal:" << m_value;
        show(std::nullopt);
        return;
    }
    m_from = from;
    m_to = *to;
    show(m_from);
    // The duration is read only here, so changing it during a run takes effect with the next one.
    const int real = timing::realMs(m_duration);
    if (real <= 0 || m_from == m_to) {
        show(m_to);
        return;
    }
    m_animation.setDuration(real);
    m_animation.start();
}

void DecimalAnimator::seek(double t)
{
    show(DecimalTween{m_from, m_to}.at(std::clamp(t, 0.0, 1.0)));
}

void DecimalAnimator::show(std::optional<Decimal> amount)
{
    if (amount == m_shown)
        return;
    m_shown = std::move(amount);
    emit currentChanged();
}

} // namespace quorvi
