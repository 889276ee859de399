#pragma once

#include "credentialvalidators.h"

#include <QString>

#include <optional>

namespace quorvi {

// A mobile number as the settings show it in a summary line: nothing for
// an empty text; "****" for up to six characters; otherwise the five
// characters from (length / 2) - 1 on replaced by "****".
std::optional<QString> maskPhone(const QString &phone);
// maskPhone of the mobile number, or the e-mail address when that gives nothing.
QString maskedPhoneOrEmail(const QString &mobile, const QString &email);

// A stored full number ("+819012345678") as the phone field's value: the
// first country of the phone field's list whose dial code begins the
// digits, its dial prefix ("+81") and the rest ("9012345678"). An empty
// text, or digits that no country's code begins, give the empty value; a
// text with anything but digits and one leading "+" is refused (nothing).
std::optional<PhoneEntry> phoneEntryFromNumber(const QString &fullNumber);

// The stored birth (seconds since 1970, or milliseconds for more than ten
// digits) as a date, "yyyy-MM-dd" in UTC; "" when nothing is stored.
QString birthText(const std::optional<qint64> &stored);

} // namespace quorvi
