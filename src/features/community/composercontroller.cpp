/*
 * Collects what one new post consists of and hands it to a feed for publishing. Media come in
 * through pickMedia(), which runs pick() in the background: it awaits the system picker, measures
 * and illustrates a video where needed, and only then replaces m_items through setItems(). The
 * drag methods reorder or drop items in that same list, and publish() passes list, visibility code
 * and text to the MomentsController. The composer keeps its contents when it publishes; uploading
 * and sending happen entirely in the feed. The probe that measures videos is shared by the whole
 * process.
 */
#include "composercontroller.h"

#include "applogger.h"
#include "liveawait.h"
#include "mediaassetpicker.h"
#include "momentscontroller.h"
#include "sessionservices.h"
#include "timing.h"
#include "translationtable.h"

#include <QMediaPlayer>
#include <QUrl>

#include <algorithm>
#include <memory>

namespace quorvi {

namespace {

// The player reads the file's header; a file it cannot read has no length.
QCoro::Task<std::optional<int>> playerDuration(QString path)
{
    auto player = std::make_unique<QMediaPlayer>();
    bool failed = false;
    QObject::connect(player.get(), &QMediaPlayer::errorOccurred, player.get(),
                     [&failed](QMediaPlayer::Error, const QString &) { failed = true; });
    player->setSource(QUrl::fromLocalFile(path));
    // Loading is asynchronous, so the length is polled every 20 ms until it is positive, an error
    // arrives or five seconds have passed. Without the deadline a file that reports neither would
    // keep pick() waiting for good.
    const qint64 deadline = timing::monotonicMs() + 5000;
    while (!failed && player->duration() <= 0 && timing::monotonicMs() < deadline)
        co_await timing::sleepFor(timing::Ms(20));
    if (failed || player->duration() <= 0)
        co_return std::nullopt;
    // Rounded up, so that a video a little over the limit is not taken for one within it: 16000 ms
    // gives 16, 16001 ms gives 17, which pick() refuses.
    co_return int((player->duration() + 999) / 1000);
}

ComposerController::DurationProbe &durationProbe()
{
    // One probe serves every composer; a replacement stays in force until setDurationProbe() is
    // called again.
    static ComposerController::DurationProbe probe = playerDuration;
    return probe;
}

} // namespace

ComposerController::ComposerController(QObject *parent) : QObject(parent) {}

void ComposerController::setDurationProbe(DurationProbe probe)
{
    // An empty function brings the player-based probe back, so the stored probe can be called
    // without a check.
    durationProbe() = probe ? std::move(probe) : DurationProbe(playerDuration);
}

void ComposerController::setMoments(MomentsController *moments)
{
    if (moments == m_moments)
        return;
    m_moments = moments;
    Q_EMIT momentsChanged();
}

QVariantList ComposerController::mediaItems() const
{
    // A picture is its own preview, while a video shows the cover made for it in pick().
    QVariantList list;
    for (const ComposerMediaItem &item : m_items)
        list << QVariantMap{{QStringLiteral("video"), item.video},
                            {QStringLiteral("path"), item.path},
                            {QStringLiteral("preview"), QUrl::fromLocalFile(item.previewPath)}};
    return list;
}

void ComposerController::setItems(QList<ComposerMediaItem> items)
{
    m_items = std::move(items);
    Q_EMIT mediaChanged();
}

void ComposerController::setVisibility(int index)
{
    // Keeping the index within 0 to 2 is what makes visibilityCode() yield 1 to 3 and
    // visibilityLabel() find an entry.
    if (index < 0 || index > 2 || index == m_visibility)
        return;
    m_visibility = index;
    Q_EMIT visibilityChanged();
}

QStringList ComposerController::visibilityLabels() const
{
    // The order must match the index that setVisibility() takes.
    return {translate(QStringLiteral("community_allView")), translate(QStringLiteral("community_friendView")),
            translate(QStringLiteral("community_privateView"))};
}

QString ComposerController::visibilityLabel() const
{
    return visibilityLabels().value(m_visibility);
}

void ComposerController::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void ComposerController::pickMedia()
{
    if (m_picking)
        return;
    // Set before the coroutine starts, so a second tap is ignored; pick() clears it as soon as the
    // picker has answered.
    m_picking = true;
    Q_EMIT pickingChanged();
    startInBackground(pick(), QStringLiteral("composer pick"));
}

QCoro::Task<> ComposerController::pick()
{
    // The picker cannot preselect what was chosen before, so a choice of
    // pictures adds to the pictures there: it offers the room left.
    MediaPickOptions options;
    // With four pictures there the picker offers five. With nine it still offers one, which can be
    // a video that takes their place; a picture chosen then is cut off again below. A video there
    // counts for nothing, since pictures replace it.
    options.maxAssets = hasVideo() ? kMaxPictures : std::max<int>(1, kMaxPictures - int(m_items.size()));
    options.kinds = MediaPickOptions::Kinds::imagesAndVideos;
    QUORVI_AWAIT_ALIVE(const auto picked, mediaAssetPicker().pick(options));
    m_picking = false;
    Q_EMIT pickingChanged();
    if (!picked || !*picked || (*picked)->isEmpty())
        co_return; // left, or nothing chosen: the media stay
    const QList<PickedMediaAsset> assets = **picked;
    if (assets.size() == 1 && assets.front().isVideo) {
        const QString path = assets.front().path;
        QUORVI_AWAIT_ALIVE(const auto seconds, durationProbe()(path));
        // Exactly 16 seconds passes. A refused video leaves the earlier media as they were.
        if (!seconds || !*seconds || **seconds > kMaxVideoSeconds) {
            qCInfo(lcCommunity) << "composer: the video is longer than" << kMaxVideoSeconds << "s or unreadable";
            co_return;
        }
        QUORVI_AWAIT_ALIVE(const auto cover, MomentsController::makeVideoCover(path));
        if (!cover || !*cover) {
            qCInfo(lcCommunity) << "composer: no cover for the video, nothing added";
            co_return;
        }
        // A lone video replaces whatever was there, pictures included, which keeps the rule that a
        // video stands alone.
        setItems({ComposerMediaItem{true, path, **cover}});
        co_return;
    }
    // Pictures or one video: a choice of several keeps its pictures, after
    // the pictures already there (each file once, nine at most); pictures
    // after a video take its place.
    QList<ComposerMediaItem> pictures = hasVideo() ? QList<ComposerMediaItem>{} : m_items;
    // The size to compare with below: if the choice held only videos or pictures already listed,
    // nothing grew, so the media stay and no signal is raised. A previous video also stays in that
    // case, because only the local list was emptied.
    const qsizetype before = pictures.size();
    for (const PickedMediaAsset &asset : assets) {
        if (asset.isVideo) {
            qCInfo(lcCommunity) << "composer: a video among pictures is left out";
            continue;
        }
        const bool listed = std::any_of(pictures.cbegin(), pictures.cend(),
                                        [&](const ComposerMediaItem &item) { return item.path == asset.path; });
        if (!listed)
            pictures << ComposerMediaItem{false, asset.path, asset.path};
    }
    if (pictures.size() > kMaxPictures)
        qCInfo(lcCommunity) << "composer:" << pictures.size() - kMaxPictures << "pictures beyond nine are left out";
    // The earlier pictures come first, so the cut drops the newest: seven there and four new ones
    // make eleven, and the last two go.
    if (pictures.size() > before)
        setItems(pictures.mid(0, kMaxPictures));
}

void ComposerController::moveItem(int from, int to)
{
    if (from < 0 || to < 0 || from >= m_items.size() || to >= m_items.size() || from == to)
        return;
    // The item is taken out and put in at `to`, not swapped: moving 0 to 2 turns a, b, c into b,
    // c, a.
    m_items.move(from, to);
    Q_EMIT mediaChanged();
}

void ComposerController::dragStarted()
{
    m_dragging = true;
    Q_EMIT dragChanged();
}

void ComposerController::dragMoved(qreal x, qreal y, qreal extent, qreal windowWidth, qreal windowHeight)
{
    // Both edges must pass, strictly. In a window 400 wide and 800 high, an item of extent 80 is
    // inside at (230, 630), as 310 > 300 and 710 > 700, but outside at x = 220, where 300 is not
    // above 300.
    const bool inside = x + extent > windowWidth - 100 && y + extent > windowHeight - 100;
    if (inside == m_overDeleteZone)
        return;
    m_overDeleteZone = inside;
    Q_EMIT dragChanged();
}

void ComposerController::dragEnded(int index)
{
    // Read before the flags are reset, as the reset would lose the decision to delete.
    const bool remove = m_overDeleteZone;
    m_dragging = false;
    m_overDeleteZone = false;
    Q_EMIT dragChanged();
    if (remove && index >= 0 && index < m_items.size()) {
        m_items.removeAt(index);
        Q_EMIT mediaChanged();
    }
}

bool ComposerController::publish()
{
    // The feed is held by a QPointer, so one destroyed meanwhile reads as null here. A true result
    // means that publishing has begun, not that the post is out.
    if (!m_moments || m_moments->publishing())
        return false;
    return m_moments->publishPost(m_items, visibilityCode(), m_text);
}

} // namespace quorvi
