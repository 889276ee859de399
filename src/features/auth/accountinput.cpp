#include "accountinput.h"

#include "credentialvalidators.h"

#include <QVariantMap>

namespace quorvi {

QVariantList AccountInput::flags() const
{
    return {loginType == LoginType::email, loginType == LoginType::mobile};
}

bool AccountInput::select(int index)
{
    if ((index != 0 && index != 1) || loginType == loginTypeOfIndex(index))
        return false;
    loginType = loginTypeOfIndex(index);
    return true;
}

bool AccountInput::setPhone(const QVariant &phone)
{
    const PhoneEntry entry = phoneEntryOf(phone);
    mobile = entry.fullNumber();
    mobileNumber = entry.number;
    if (entry.isoCode.isEmpty() || entry.isoCode == countryCode)
        return false;
    countryCode = entry.isoCode;
    return true;
}

QString AccountInput::error(LoginType type) const
{
    const CredentialValidators *v = CredentialValidators::instance();
    if (type == LoginType::mobile)
        return v->validatePhoneRequired(QVariantMap{{QStringLiteral("number"), mobileNumber}});
    return v->validateEmail(email);
}

} // namespace quorvi
