#pragma once

#include "enums.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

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

// The kind of account of a toggle or page index: 1 mobile, else e-mail.
inline LoginType loginTypeOfIndex(int index)
{
    return index == 1 ? LoginType::mobile : LoginType::email;
}

} // namespace quorvi
