/*
 * Forwards the text from QML unchanged; playableVideoUrl() makes every decision.
 */
#include "videosources.h"

#include "mediafiles.h"

namespace quorvi {

QUrl VideoSources::playableUrl(const QString &text) const
{
    return playableVideoUrl(text);
}

} // namespace quorvi
