#pragma once

#include "decimal.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariant>
#include <QVariantAnimation>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// Counts a money amount up to its value: when first shown it runs from 0
// to `value` over `duration` (app time, linear); a new value runs from the
// amount on screen to the new one. `text` is formatMoney of the amount on
// screen. Values are Decimal texts (or numbers); one that is no decimal
// shows "--" and stops the count.
class DecimalAnimator : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int duration READ duration WRITE setDuration NOTIFY durationChanged)
    Q_PROPERTY(QString current READ current NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    // formatMoney of the value counted to ("--" when it is no decimal): the
    // width a layout keeps for the count, so the count never elides.
    Q_PROPERTY(QString finalText READ finalText NOTIFY valueChanged)
public:
    explicit DecimalAnimator(QObject *parent = nullptr);

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);
    int duration() const { return m_duration; }
    void setDuration(int ms);
    // The amount on screen, as canonical decimal text ("" when unknown).
    QString current() const;
    QString text() const;
    QString finalText() const;
    bool running() const { return m_animation.state() == QAbstractAnimation::Running; }

    // Moves the count to progress t (0..1) of the running step; for tests
    // and for callers that drive it themselves.
    Q_INVOKABLE void seek(double t);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void valueChanged();
    void durationChanged();
    void currentChanged();
    void runningChanged();

private:
    void startFrom(const Decimal &from);
    void show(std::optional<Decimal> amount);

    QVariant m_value;
    int m_duration = 1000;
    bool m_complete = false;
    std::optional<Decimal> m_shown;
    Decimal m_from;
    Decimal m_to;
    QVariantAnimation m_animation;
};

} // namespace quorvi
