#pragma once

#include "enums.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The account field of the sign-in forms as its controller keeps it: the
// e-mail / mobile toggle, the phone field's country, and the last text of
// each mode (the other mode's text stays as it was).
struct AccountInput {
    LoginType loginType = LoginType::email;
    QString countryCode = QStringLiteral("JP");
    QString email;
    QString mobile;       // "+", dial code and digits
    QString mobileNumber; // the digits alone

    // True at the selected position: [e-mail, mobile].
    QVariantList flags() const;
    // The toggle (0 e-mail, 1 mobile); true when the kind changed.
    bool select(int index);
    // The phone field's value; true when its country changed.
    bool setPhone(const QVariant &phone);
    // The error text of the field in a mode ("" when fine). A mobile number
    // needs digits; its length for the country is the phone field's check.
    QString error(LoginType type) const;
    QString error() const { return error(loginType); }
    // The identifier of a mode.
    QString account(LoginType type) const { return type == LoginType::mobile ? mobile : email; }
};

// The account input of the sign-in forms (login, registration, recovery)
// as one object that their controllers expose as `account`, bound by the
// page's toggle and account field:
//   LoginTypeToggle { flags: c.account.loginTypeFlags; onPressed: (i) => c.account.loginType = i }
//   CountryPhoneField { onEmailChanged: (t) => c.account.email = t; onPhoneChanged: (v) => c.account.phone = v }
// `error` is the current mode's error text, `emailError` and `mobileError`
// each mode's ("" when fine).
class AccountField : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the account of a sign-in controller")
    Q_PROPERTY(int loginType READ loginTypeIndex WRITE select NOTIFY loginTypeChanged)
    Q_PROPERTY(QVariantList loginTypeFlags READ loginTypeFlags NOTIFY loginTypeChanged)
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryCodeChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    // The phone field's value ({isoCode, number}); mobile is "+", dial code and digits.
    Q_PROPERTY(QVariant phone READ phone WRITE setPhone NOTIFY mobileChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY mobileChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY errorChanged)
    Q_PROPERTY(QString mobileError READ mobileError NOTIFY errorChanged)

public:
    explicit AccountField(QObject *parent = nullptr);

    const AccountInput &value() const { return m_value; }
    LoginType loginType() const { return m_value.loginType; }
    int loginTypeIndex() const { return int(m_value.loginType); }
    QVariantList loginTypeFlags() const { return m_value.flags(); }
    QString countryCode() const { return m_value.countryCode; }
    QString email() const { return m_value.email; }
    QString mobile() const { return m_value.mobile; }
    QVariant phone() const;
    QString error() const { return m_value.error(); }
    QString error(LoginType type) const { return m_value.error(type); }
    QString emailError() const { return m_value.error(LoginType::email); }
    QString mobileError() const { return m_value.error(LoginType::mobile); }
    // The identifier of the current mode.
    QString account() const { return m_value.account(m_value.loginType); }

    // The toggle: 0 e-mail, 1 mobile; other values change nothing.
    void select(int index);
    void setCountryCode(const QString &isoCode);
    void setEmail(const QString &email);
    void setPhone(const QVariant &phone);

Q_SIGNALS:
    void loginTypeChanged();
    void countryCodeChanged();
    void emailChanged();
    void mobileChanged();
    void errorChanged();

private:
    AccountInput m_value;
};

// The kind of account of a toggle or page index: 1 mobile, else e-mail.
inline LoginType loginTypeOfIndex(int index)
{
    return index == 1 ? LoginType::mobile : LoginType::email;
}

} // namespace quorvi
