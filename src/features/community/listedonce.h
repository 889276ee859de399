#pragma once

#include <QList>
#include <QSet>
#include <QString>

namespace quorvi {

// The rows of `incoming` whose id is neither among `listed` nor earlier in
// `incoming`, in their order: a later page of a list that moved (rows
// published or written meanwhile) repeats rows already shown. Rows
// without an id are all kept. T has a QString `id`.
template <typename T>
QList<T> rowsNotListed(const QList<T> &listed, const QList<T> &incoming)
{
    QSet<QString> seen;
    seen.reserve(listed.size() + incoming.size());
    for (const T &row : listed)
        seen.insert(row.id);
    QList<T> fresh;
    fresh.reserve(incoming.size());
    for (const T &row : incoming) {
        if (row.id.isEmpty() || !seen.contains(row.id)) {
            seen.insert(row.id);
            fresh << row;
        }
    }
    return fresh;
}

} // namespace quorvi
