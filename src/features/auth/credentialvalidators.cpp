/*
 * Checks form values that arrive from QML as variants and answers with a translated error text or
 * an empty string. The helpers first reduce a variant to plain text or a PhoneEntry, with
 * undefined and null read as empty, so the validators need no separate path for them. Where a
 * field has several checks, the first that fails decides the message.
 */
#include "credentialvalidators.h"

#include "translationtable.h"

#include <QJSEngine>
#include <QMetaProperty>
#include <QRegularExpression>

namespace quorvi {

namespace {

// Both patterns must match the whole value: anchoredPattern also keeps "$"
// from accepting a trailing line break.
const QRegularExpression &passwordPattern()
{
    // The three lookaheads each scan from the start without consuming anything, then the class
    // limits every character: "Abcdefg1" passes, "abcdefg1" lacks an upper-case letter and
    // "Abcdefg1!" has a character outside the class.
    static const QRegularExpression re(
        QRegularExpression::anchoredPattern(QStringLiteral("(?=.*[a-z])(?=.*[A-Z])(?=.*\\d)[a-zA-Z\\d]{8,16}")));
    return re;
}

const QRegularExpression &emailPattern()
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(
        QStringLiteral("[a-zA-Z0-9_.-]+@[a-zA-Z0-9-]+(\\.[a-zA-Z0-9-]+)*\\.[a-zA-Z0-9]{2,6}")));
    return re;
}

bool isAbsent(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

QString textOf(const QVariant &v)
{
    return isAbsent(v) ? QString() : v.toString();
}

} // namespace

PhoneEntry phoneEntryOf(const QVariant &v)
{
    if (isAbsent(v))
        return {};
    if (v.metaType().id() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        return {m.value(QStringLiteral("isoCode")).toString(), m.value(QStringLiteral("dialPrefix")).toString(),
                m.value(QStringLiteral("number")).toString()};
    }
    const QMetaObject *mo = v.metaType().metaObject();
    // A QObject pointer type has a meta-object as well, but its data is the pointer, not a gadget
    // that readOnGadget could read.
    if (!mo || (v.metaType().flags() & QMetaType::PointerToQObject))
        return {};
    const auto read = [&](const char *name) {
        const int index = mo->indexOfProperty(name);
        return index < 0 ? QString() : mo->property(index).readOnGadget(v.constData()).toString();
    };
    return {read("isoCode"), read("dialPrefix"), read("number")};
}

CredentialValidators::CredentialValidators(QObject *parent) : QObject(parent) {}

CredentialValidators *CredentialValidators::instance()
{
    static CredentialValidators *object = new CredentialValidators(nullptr);
    return object;
}

CredentialValidators *CredentialValidators::create(QQmlEngine *, QJSEngine *)
{
    CredentialValidators *object = instance();
    // Keeps the QML engine from deleting the instance, which C++ callers share.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

QString CredentialValidators::validatePassword(const QVariant &value) const
{
    // Checked without blanks around it; the form still sends it as typed.
    const QString text = textOf(value).trimmed();
    if (text.size() < 8 || text.size() > 16)
        return translate(QStringLiteral("errorTip_passwordLength"));
    if (!passwordPattern().match(text).hasMatch())
        return translate(QStringLiteral("errorTip_passwordFormat"));
    return {};
}

QString CredentialValidators::validateEmail(const QVariant &value) const
{
    const QString text = textOf(value);
    if (text.isEmpty())
        return translate(QStringLiteral("errorTip_required"));
    if (!emailPattern().match(text).hasMatch())
        return translate(QStringLiteral("errorTip_emailFormat"));
    return {};
}

QString CredentialValidators::validatePhoneRequired(const QVariant &value) const
{
    return phoneEntryOf(value).number.isEmpty() ? translate(QStringLiteral("errorTip_required")) : QString();
}

QString CredentialValidators::validateRequired(const QVariant &value) const
{
    return textOf(value).isEmpty() ? translate(QStringLiteral("errorTip_required")) : QString();
}

QString CredentialValidators::validateAccepted(const QVariant &value) const
{
    // The type is tested because toBool would also turn a number such as 1 into true.
    const bool accepted = !isAbsent(value) && value.metaType().id() == QMetaType::Bool && value.toBool();
    return accepted ? QString() : translate(QStringLiteral("errorTip_acceptCheck"));
}

QString CredentialValidators::validatePasswordsEqual(const QVariant &value, const QString &otherPassword) const
{
    const QString text = textOf(value);
    // Trimmed only for the blank test. The comparison is exact, so "Abcdefg1 " does not equal
    // "Abcdefg1", though validatePassword accepts both.
    if (text.trimmed().isEmpty() || text != otherPassword)
        return translate(QStringLiteral("errorTip_passwordEqual"));
    return {};
}

} // namespace quorvi
