/*
 * Builds the amount text by appending or chopping one character per press, matching the same
 * strings that keys() lists.
 */
#include "exchangekeypad.h"

namespace quorvi {

QStringList ExchangeKeypad::keys()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
            QStringLiteral("9"), QStringLiteral("0"), QStringLiteral("."), QStringLiteral("<-")};
}

void ExchangeKeypad::press(const QString &key)
{
    if (key == QLatin1String("<-")) {
        if (m_text.isEmpty())
            return;
        m_text.chop(1);
    } else if (key == QLatin1String(".")) {
        // "1", ".", "5", "." gives "1.5": the second point is dropped.
        if (m_text.isEmpty() || m_text.contains(QLatin1Char('.')))
            return;
        m_text += key;
    } else if (key.size() == 1 && key.at(0).isDigit() && key.at(0).unicode() < 128) {
        // isDigit() also takes digits of other scripts; the bound of 128 keeps the text to ASCII.
        m_text += key;
    } else {
        return;
    }
    Q_EMIT textChanged();
}

} // namespace quorvi
