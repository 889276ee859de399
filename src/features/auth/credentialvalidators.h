#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// What the phone field reports: the selected country, its dial prefix ("+"
// and dial code) and the digits as typed.
struct PhoneEntry {
    QString isoCode;
    QString dialPrefix;
    QString number;

    // The number as the forms store and send it: "+", dial code and digits.
    QString fullNumber() const { return dialPrefix + number; }
};
// Reads the phone field's value (a gadget or a map with isoCode, dialPrefix
// and number); an absent or unknown value reads as empty.
PhoneEntry phoneEntryOf(const QVariant &value);

// The field validators of the sign-in, registration, recovery and reset
// forms, shared with the settings and wallet forms. Stateless: one instance,
// made on first use. Each validator takes the field's current value (an
// absent value is an undefined or null QVariant) and answers "" when it is
// acceptable, else the translated error text, looked up at the moment of
// validation so that a language change shows at the next one.
//
// C++:  CredentialValidators::instance()->validateEmail(text)
// QML:  validator: (v) => CredentialValidators.validateEmail(v)
class CredentialValidators : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static CredentialValidators *instance();
    static CredentialValidators *create(QQmlEngine *, QJSEngine *);

    // 8 to 16 characters ("errorTip_passwordLength"), then only ASCII letters
    // and digits with at least one lower-case letter, one upper-case letter
    // and one digit ("errorTip_passwordFormat"). Both checks see the value
    // without the blanks around it (the forms send it as typed).
    Q_INVOKABLE QString validatePassword(const QVariant &value) const;
    // Empty: "errorTip_required"; not an e-mail address as a whole (the
    // value as typed, not trimmed): "errorTip_emailFormat".
    Q_INVOKABLE QString validateEmail(const QVariant &value) const;
    // The phone field's value ({isoCode, dialPrefix, number}, as a gadget or
    // a map): "errorTip_required" when absent or its number part is empty.
    // Whether the number fits its country is the phone field's own check.
    Q_INVOKABLE QString validatePhoneRequired(const QVariant &value) const;
    // Absent or empty text: "errorTip_required" (blanks only pass).
    Q_INVOKABLE QString validateRequired(const QVariant &value) const;
    // Anything but true: "errorTip_acceptCheck".
    Q_INVOKABLE QString validateAccepted(const QVariant &value) const;
    // "errorTip_passwordEqual" unless the value has more than blanks and
    // equals the other password exactly.
    Q_INVOKABLE QString validatePasswordsEqual(const QVariant &value, const QString &otherPassword) const;

private:
    // A required argument: Qt 6.4 builds a second instance of a
    // default-constructible singleton for QML.
    explicit CredentialValidators(QObject *parent);
};

} // namespace quorvi
