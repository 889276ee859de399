#pragma once

#include <QList>
#include <QString>

namespace quorvi {

// One run of a text, plain or highlighted.
struct TextRun {
    QString text;
    bool highlighted = false;
    friend bool operator==(const TextRun &, const TextRun &) = default;
};

// Splits `text` into runs so that every occurrence of `keyword` is a
// highlighted run of the text's own characters. Matching ignores letter
// case (code point by code point, by Unicode case folding) but always cuts
// the original text, so a letter whose lower case is longer or shorter
// ("İ", "ẞ") moves no cut. The keyword is plain text, never a pattern.
// Occurrences do not overlap. An empty keyword gives the whole text as one
// plain run; an empty text gives no runs.
QList<TextRun> highlightRuns(const QString &text, const QString &keyword);

} // namespace quorvi
