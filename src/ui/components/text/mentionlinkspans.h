#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>

namespace quorvi {

// One span of a chat text: a plain run, a web link or a group-member
// mention. Every span knows its source text and where it starts, so the
// spans of a text add up to the text and a caret after a mention lands
// after the whole mention run.
struct TextSpan {
    enum class Kind { Plain, Link, Mention };
    Kind kind = Kind::Plain;
    QString text;        // the source text of the span (for a mention, the whole match)
    qsizetype start = 0; // offset of text in the whole text
    QString nickName;    // mentions only
    QString userId;      // mentions only: digits
    friend bool operator==(const TextSpan &, const TextSpan &) = default;
};

// A member added to or removed from a message that is being written: a
// mention chip entered or left the view.
struct MentionAddedEvent {
    QString userId;
    QString nickName;
};
struct MentionRemovedEvent {
    QString userId;
    QString nickName;
};

// Turns a chat text into spans. Links are looked for first; mentions (when
// enabled) only in the text outside links, so a mention run inside an
// address stays part of the link.
//
// A stored mention reads "@[" nickname "-" user id "]". A link is an
// http or https address; its last character may not be a full stop, comma
// or similar, so an address at the end of a sentence leaves the stop out.
// Other schemes (ftp:, file:, javascript:) stay plain text: a link in a
// message must never open a local file or run anything.
class MentionLinkSpanBuilder {
public:
    explicit MentionLinkSpanBuilder(bool mentionsEnabled) : m_mentionsEnabled(mentionsEnabled) {}

    bool mentionsEnabled() const { return m_mentionsEnabled; }

    QList<TextSpan> buildSpans(const QString &text) const;

    static const QRegularExpression &linkPattern();
    static const QRegularExpression &mentionPattern();

private:
    void split(const QString &text, qsizetype offset, int patternIndex, QList<TextSpan> &out) const;

    bool m_mentionsEnabled;
};

} // namespace quorvi
