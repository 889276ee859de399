/*
 * Cuts a text into plain and highlighted runs by comparing case-folded code points and slicing the
 * original string. Each string becomes a list of code points beside a list of UTF-16 offsets; a
 * match is found by code point index and turned back into string positions through the offsets.
 * Joined in order, the runs give the text back.
 */
#include "highlightruns.h"

#include <QChar>

#include <vector>

namespace quorvi {

namespace {

// The text's code points, case-folded, and where each starts in UTF-16.
struct Folded {
    std::vector<char32_t> points;
    std::vector<qsizetype> offsets; // one more than points: the end
};

Folded fold(const QString &s)
{
    Folded f;
    f.points.reserve(s.size());
    f.offsets.reserve(s.size() + 1);
    for (qsizetype i = 0; i < s.size();) {
        f.offsets.push_back(i);
        char32_t cp = s.at(i).unicode();
        qsizetype width = 1;
        // An unpaired surrogate stays a code point of its own, so malformed text passes through
        // and nothing is read past the end.
        if (QChar::isHighSurrogate(cp) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(s.at(i), s.at(i + 1));
            width = 2;
        }
        f.points.push_back(QChar::toCaseFolded(cp));
        i += width;
    }
    f.offsets.push_back(s.size());
    return f;
}

} // namespace

QList<TextRun> highlightRuns(const QString &text, const QString &keyword)
{
    QList<TextRun> runs;
    if (text.isEmpty())
        return runs;
    if (keyword.isEmpty()) {
        runs.append({text, false});
        return runs;
    }
    const Folded t = fold(text);
    const Folded k = fold(keyword);
    const std::size_t n = t.points.size();
    const std::size_t m = k.points.size();

    std::size_t plainFrom = 0; // code point index where the pending plain run starts
    std::size_t p = 0;
    // The keyword is not empty here, so m is at least 1 and each match moves p on. For "aXbx" and
    // "x" the runs are a, X, b, x; the last match reads offsets[n], the extra end entry.
    while (m <= n && p + m <= n) {
        if (!std::equal(k.points.begin(), k.points.end(), t.points.begin() + static_cast<std::ptrdiff_t>(p))) {
            ++p;
            continue;
        }
        if (p > plainFrom)
            runs.append({text.mid(t.offsets[plainFrom], t.offsets[p] - t.offsets[plainFrom]), false});
        runs.append({text.mid(t.offsets[p], t.offsets[p + m] - t.offsets[p]), true});
        p += m;
        plainFrom = p;
    }
    if (plainFrom < n)
        runs.append({text.mid(t.offsets[plainFrom]), false});
    return runs;
}

} // namespace quorvi
