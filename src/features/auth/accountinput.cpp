/*
 * Keeps what the user types as account, with separate texts for e-mail and mobile, and tells QML
 * about changes. AccountInput holds and checks the values; AccountField wraps one and emits
 * signals only when a write changed something. Error texts are not stored but worked out on
 * reading, so changes of mode, e-mail or number also emit errorChanged.
 */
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
    // The range is checked first because loginTypeOfIndex would turn an index such as 5 into
    // e-mail.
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
    // The number is already stored here, so false means only that the country stayed the same.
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

AccountField::AccountField(QObject *parent) : QObject(parent) {}

QVariant AccountField::phone() const
{
    return QVariantMap{{QStringLiteral("isoCode"), m_value.countryCode}, {QStringLiteral("number"), m_value.mobileNumber}};
}

void AccountField::select(int index)
{
    if (!m_value.select(index))
        return;
    Q_EMIT loginTypeChanged();
    Q_EMIT errorChanged();
}

void AccountField::setCountryCode(const QString &isoCode)
{
    if (m_value.countryCode == isoCode)
        return;
    m_value.countryCode = isoCode;
    Q_EMIT countryCodeChanged();
}

void AccountField::setEmail(const QString &email)
{
    if (m_value.email == email)
        return;
    m_value.email = email;
    Q_EMIT emailChanged();
    Q_EMIT errorChanged();
}

void AccountField::setPhone(const QVariant &phone)
{
    // Copies taken before the write, since setPhone's result does not report a changed number.
    const QString before = m_value.mobile;
    const QString beforeNumber = m_value.mobileNumber;
    const bool countryChanged = m_value.setPhone(phone);
    if (countryChanged)
        Q_EMIT countryCodeChanged();
    if (countryChanged || before != m_value.mobile || beforeNumber != m_value.mobileNumber) {
        Q_EMIT mobileChanged();
        Q_EMIT errorChanged();
    }
}

} // namespace quorvi
