/*
 * Splits a chat text into spans by running one pattern after another: links over the whole text,
 * then mentions over what lies between the links. The recursion appends spans in text order and
 * carries the offset along, so each start refers to the whole text.
 */
#include "mentionlinkspans.h"

namespace quorvi {

const QRegularExpression &MentionLinkSpanBuilder::linkPattern()
{
    static const QRegularExpression re(
        QStringLiteral("https?://[-A-Za-z0-9+&@#/%?=~_|!:,.;]+[-A-Za-z0-9+&@#/%=~_|]"));
    return re;
}

const QRegularExpression &MentionLinkSpanBuilder::mentionPattern()
{
    // A name may hold hyphens itself: the digits must run up to the bracket, so "@[a-b-42]" gives
    // the name "a-b" and the id "42".
    static const QRegularExpression re(QStringLiteral("@\\[(.*?)-(\\d+)\\]"));
    return re;
}

QList<TextSpan> MentionLinkSpanBuilder::buildSpans(const QString &text) const
{
    QList<TextSpan> spans;
    split(text, 0, 0, spans);
    return spans;
}

// Splits text (which starts at `offset` of the whole text) by the pattern at
// patternIndex; the stretches between matches go on to the next pattern.
void MentionLinkSpanBuilder::split(const QString &text, qsizetype offset, int patternIndex,
                                   QList<TextSpan> &out) const
{
    if (text.isEmpty())
        return;
    const int patternCount = m_mentionsEnabled ? 2 : 1;
    // No pattern is left, so the piece is plain. With mentions off this comes right after the link
    // pass, and "@[Ann-42]" stays ordinary text.
    if (patternIndex >= patternCount) {
        out.append({TextSpan::Kind::Plain, text, offset, {}, {}});
        return;
    }
    const bool links = patternIndex == 0;
    const QRegularExpression &re = links ? linkPattern() : mentionPattern();
    qsizetype pos = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > pos)
            split(text.mid(pos, m.capturedStart() - pos), offset + pos, patternIndex + 1, out);
        TextSpan span;
        span.text = m.captured();
        // Match positions count from the start of this piece: a mention at 3 in a piece that
        // begins at 20 starts at 23.
        span.start = offset + m.capturedStart();
        if (links) {
            span.kind = TextSpan::Kind::Link;
        } else {
            span.kind = TextSpan::Kind::Mention;
            span.nickName = m.captured(1);
            span.userId = m.captured(2);
        }
        out.append(std::move(span));
        pos = m.capturedEnd();
    }
    if (pos < text.size())
        split(text.mid(pos), offset + pos, patternIndex + 1, out);
}

} // namespace quorvi
