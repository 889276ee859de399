#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The number pad of the exchange page: an amount text built from key
// presses, with at most one decimal point and never a leading one. The
// keys, in display order: "1" to "9", "0", ".", "<-" (backspace). Each
// change of the text is announced (textChanged); a press that changes
// nothing announces nothing.
class ExchangeKeypad : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList keys READ keys CONSTANT)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)

public:
    explicit ExchangeKeypad(QObject *parent = nullptr) : QObject(parent) {}

    static QStringList keys();
    QString text() const { return m_text; }

    Q_INVOKABLE void press(const QString &key);

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
};

} // namespace quorvi
