#pragma once

#include <QString>

#include <map>

namespace quorvi::sandbox {

// The community side of one sandbox.
//
// The news stream: newsStoryCount stories (45 by default), newest first,
// their ids sent as JSON numbers (one of them above 2^53) or as texts,
// their times in seconds or in milliseconds, some without a cover, an
// author picture or a source; each has a detail of its own, in one of the
// four forms (blocks [heading, video, text], blocks with a video first, a
// plain story with cover, a block story without blocks).
//
// Scripting (tests):
// - newsListFault makes every news-list answer fail ("business" a refusal,
//   "http" an HTTP 500, "json" an unreadable body, "envelope" a success
//   whose data is no page, "nodata" a success without data);
//   newsListDelayMs holds every page back; newsListBadRow sends the row of
//   that position in the stream with an id no reader takes (a bool).
// - newsDetailFault, the same for every news-detail answer ("business",
//   "http", "json", "nodata"); newsDetailDelayMs holds every answer back,
//   newsDetailDelayById the answers of one story.
struct CommunitySandbox {
    int newsStoryCount = 45;
    QString newsListFault;
    int newsListDelayMs = 0;
    int newsListBadRow = -1;

    QString newsDetailFault;
    int newsDetailDelayMs = 0;
    std::map<QString, int> newsDetailDelayById;

    int detailDelayFor(const QString &id) const
    {
        const auto it = newsDetailDelayById.find(id);
        return it == newsDetailDelayById.end() ? newsDetailDelayMs : it->second;
    }
};

// The id of the stream's story at a position, as its detail is asked for.
QString newsStreamStoryId(int index);

} // namespace quorvi::sandbox
