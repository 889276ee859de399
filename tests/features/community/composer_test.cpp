// The post composer and publishing: the visibility codes, the picker's
// choices (pictures, one video of at most 16 s), the delete zone, and the
// three ways a post goes out (a text alone with nulls, pictures in one
// batch, a video after its cover), one publication at a time.
#include "communitydata.h"
#include "communitypages.h"
#include "composercontroller.h"
#include "mediaassetpicker.h"
#include "pagerender.h"
#include "momentscontroller.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "uploads.h"
#include "uploadtaskmanager.h"

#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// Drives a ComposerController tied to the session's feed against the sandbox, then reads back the
// requests the sandbox recorded, the feed's state and the toasts. The picker, the video cover
// maker and the duration probe are replaced by versions that answer from the fixture's own
// members, so a test sets a member and then calls into the composer. Those replacements are
// installed outside the fixture, which is why they go in before the composer is used and come out
// before the fixture dies. Publishing is asynchronous: publish() says whether it began, and the
// tests wait on the feed before reading the result. The last two tests render the home page and
// work the composer through its named items.
class Composer_ : public SandboxTest {
protected:
    // The sign-in comes before the feed is attached, so the feed loads for the demo user and the
    // posts published here carry userId as their author.
    void SetUp() override
    {
        SandboxTest::SetUp();
        userId = signInAs(QStringLiteral("demo@quorvi.test"), false);
        locator().put(new UploadTaskManager, sessionPermanent());
        setMediaAssetPicker(picker);
        // The path is added to covers before the file name is built, so the first cover is
        // cover-1.jpg and a second would be cover-2.jpg. The picture is a real JPEG, while the
        // video it stands beside is plain text that no decoder could take a frame from.
        MomentsController::setVideoCoverMaker([this](QString path) -> QCoro::Task<std::optional<QString>> {
            covers << path;
            const QString cover = dir.filePath(QStringLiteral("cover-%1.jpg").arg(covers.size()));
            QImage(8, 8, QImage::Format_RGB32).save(cover);
            co_return cover;
        });
        // The probe ignores the path and reads seconds at the moment it is asked. A test changes a
        // video's length by assigning seconds before it picks.
        ComposerController::setDurationProbe([this](QString) -> QCoro::Task<std::optional<int>> { co_return seconds; });
        feed = attachMomentsController();
        // The first load must be over before a test starts, or its answer could be mistaken for
        // the reload that follows a publish.
        EXPECT_TRUE(waitUntil([&] { return !feed->loading(); }));
        composer.setMoments(feed);
    }
    // The cover maker and the probe capture this fixture, and both setters are static, so what
    // they store outlives it. They are cleared before the base is torn down and the members go.
    void TearDown() override
    {
        MomentsController::setVideoCoverMaker({});
        ComposerController::setDurationProbe({});
        setMediaAssetPicker(nullptr);
        SandboxTest::TearDown();
    }
    static QString path(const char *p) { return sandbox::appPath(QStringLiteral("/app-api/v1/") + QLatin1String(p)); }
    // Writes a real 40 x 30 image, its format taken from the name's suffix. The same name gives
    // the same path in one test, which the checks on choosing a file twice rely on.
    QString picture(const QString &name)
    {
        const QString file = dir.filePath(name);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(file));
        return file;
    }
    // The content is plain text, which is enough because the probe and the cover maker are
    // replaced. The file is flushed and closed when f goes out of scope at the return.
    QString video(const QString &name)
    {
        const QString file = dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not really a video, the probe says how long");
        return file;
    }
    // Sets the picker's answer first and runs the task to its end, so items() can be read right
    // after the call.
    void pick(const QStringList &files)
    {
        QList<QUrl> urls;
        for (const QString &f : files)
            urls << QUrl::fromLocalFile(f);
        picker->choice = urls;
        runTask(composer.pick());
    }
    // The count is stored as text. A missing value and text that is no number both read as 0.
    int articleNumber() { return users->readUserValue<QString>(UserStoreKey::articleNumber).value_or("").toInt(); }
    // The route's community home on the Moments tab, the composer opened over it.
    static bool openComposerOverHome(PageRenderer &renderer, QSize size, const QString &theme)
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.themeMode = theme;
        o.properties = {{"routeArguments", QVariantMap{}}};
        o.settleMs = 400;
        // A null image means the page did not render. The caller then gets false and prints the
        // renderer's error text.
        if (renderer.render(QUrl(QStringLiteral("qrc:/Quorvi/Community/CommunityHomePage.qml")), o).isNull())
            return false;
        attachCommunityHomeController()->openPostComposer();
        return true;
    }

    QString userId;
    QTemporaryDir dir;
    // Shared with the installed picker, so a test can change choice between two picks and read the
    // requests the composer made.
    std::shared_ptr<FakeMediaAssetPicker> picker = std::make_shared<FakeMediaAssetPicker>();
    QStringList covers;
    // Ten seconds lies under the limit of 16, so a video is accepted unless a test sets another
    // length.
    std::optional<int> seconds = 10;
    // Obtained from attachMomentsController() in SetUp; the fixture does not delete it.
    MomentsController *feed = nullptr;
    // Constructed with the fixture, before there is a feed; SetUp hands it the feed through
    // setMoments().
    ComposerController composer;
};

} // namespace

TEST_F(Composer_, ATextAloneGoesWithNullsAndItsVisibility)
{
    // The composer counts its choices from 0 and the server's codes start at 1, so choice 2, "Only
    // Me", travels as 3.
    struct Case {
        int visibility;
        int code;
        const char *label;
    } cases[] = {{0, 1, "Everyone"}, {1, 2, "Friends Only"}, {2, 3, "Only Me"}};
    users->writeUserValue(UserStoreKey::articleNumber, QStringLiteral("3"));
    int published = 0;
    QObject::connect(feed, &MomentsController::published, [&] { ++published; });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        composer.setVisibility(c.visibility);
        EXPECT_EQ(composer.visibilityCode(), c.code);
        composer.setText(QStringLiteral("  ")); // blanks are a text
        ASSERT_TRUE(composer.publish());
        // The reload after a publish is waited for as well. Each round then starts from an idle
        // feed, and the posts read after the loop are the reloaded ones.
        ASSERT_TRUE(waitUntil([&] { return !feed->publishing() && !feed->refreshing(); }));
        // The whole object is compared, so an extra or a left out key fails too. The blanks arrive
        // untrimmed, and both resource keys are present as null.
        EXPECT_EQ(sandbox().lastRequestTo(path("article/publish-article"))->json(),
                  (QJsonObject{{"context", "  "}, {"resourceType", QJsonValue::Null}, {"resource", QJsonValue::Null},
                               {"reviewPermission", c.code}}));
    }
    EXPECT_EQ(composer.visibilityLabels().at(1), cases[1].label);
    EXPECT_EQ(published, 3);
    // The count started at 3 and three posts went out: 3 + 3 = 6.
    EXPECT_EQ(articleNumber(), 6);
    // The feed reloaded: the new post leads it.
    EXPECT_EQ(feed->posts()->posts().front().authorId, userId);

    // Nothing without text and media; a refused publish keeps the composer's state and frees Post.
    composer.setText(QString());
    EXPECT_FALSE(composer.publish());
    sandbox().state<sandbox::MomentsSandbox>().publishFault = QStringLiteral("business");
    composer.setText(QStringLiteral("Refused"));
    int failed = 0;
    QObject::connect(feed, &MomentsController::publishFailed, [&] { ++failed; });
    // publish() is still true here, since the request does go out. The refusal comes later,
    // through publishFailed.
    ASSERT_TRUE(composer.publish());
    ASSERT_TRUE(waitUntil([&] { return failed == 1; }));
    // Checked right after the failure signal, with no further wait: a feed left busy would refuse
    // the next post.
    EXPECT_FALSE(feed->publishing());
    EXPECT_EQ(composer.text(), "Refused");
    // Still the 6 from the loop, because a refused post does not raise the user's count.
    EXPECT_EQ(articleNumber(), 6);
    EXPECT_EQ(toasts.texts().last(), "Posting is paused, try again later");
}

TEST_F(Composer_, PicturesGoInOneBatch)
{
    pick({picture("a.png"), picture("b.png"), picture("c.png")});
    ASSERT_EQ(composer.items().size(), 3);
    // Three of nine places are taken, and pictures leave the rest open.
    EXPECT_TRUE(composer.canAdd());
    EXPECT_FALSE(composer.hasVideo());
    // Leaving the picker keeps them.
    picker->choice.reset();
    runTask(composer.pick());
    EXPECT_EQ(composer.items().size(), 3);
    EXPECT_EQ(picker->requests.last().maxAssets, 6); // the room left beside the three

    composer.setText(QStringLiteral("Three charts"));
    ASSERT_TRUE(composer.publish());
    ASSERT_TRUE(waitUntil([&] { return !feed->publishing(); }));
    // Three files, one upload request. Sending them one by one would show here as another count.
    EXPECT_EQ(sandbox().countTo(path("public/upload-batch")), 1);
    const QJsonObject body = sandbox().lastRequestTo(path("article/publish-article"))->json();
    // Type 0 stands for pictures; the video test expects 1 at the same key.
    EXPECT_EQ(body.value("resourceType"), 0);
    EXPECT_EQ(body.value("resource").toArray().size(), 3);
    EXPECT_EQ(body.value("context"), "Three charts");
    // The post carries addresses given by the server, not the local paths that were picked.
    EXPECT_TRUE(body.value("resource").toArray().at(0).toString().contains("/files/"));
}

// The picker cannot preselect the pictures chosen before: a later choice
// adds to them (each file once, nine at most); a video takes the place of
// the pictures, and pictures the place of a video.
TEST_F(Composer_, ALaterChoiceAddsPicturesUpToNine)
{
    // Compares bare file names, since the temporary directory differs from run to run. The order
    // of the items is kept.
    const auto paths = [&] {
        QStringList p;
        for (const ComposerMediaItem &item : composer.items())
            p << QFileInfo(item.path).fileName();
        return p;
    };
    const QString a = picture("a.png");
    pick({a, picture("b.png")});
    pick({a, picture("c.png")});
    EXPECT_EQ(paths(), (QStringList{"a.png", "b.png", "c.png"}));
    QStringList more;
    for (int i = 0; i < 8; ++i)
        more << picture(QStringLiteral("m%1.png").arg(i));
    // Three are chosen and eight more offered. Six places are left, so m0 to m5 go in and m6 and
    // m7 are dropped.
    pick(more);
    ASSERT_EQ(composer.items().size(), 9);
    EXPECT_EQ(paths().mid(0, 4), (QStringList{"a.png", "b.png", "c.png", "m0.png"}));
    EXPECT_FALSE(composer.canAdd());

    // A full set of nine does not block the video; it gives way as a whole, and the single picture
    // below replaces the video in turn.
    pick({video("clip.mp4")});
    EXPECT_EQ(paths(), (QStringList{"clip.mp4"}));
    EXPECT_TRUE(composer.hasVideo());
    pick({picture("d.png")});
    EXPECT_EQ(paths(), (QStringList{"d.png"}));
    EXPECT_FALSE(composer.hasVideo());
}

TEST_F(Composer_, OneVideoOfAtMostSixteenSeconds)
{
    seconds = 20;
    pick({video("long.mp4")});
    EXPECT_TRUE(composer.items().isEmpty()); // too long: not chosen
    seconds = 10;
    const QString clip = video("clip.mp4");
    pick({clip});
    ASSERT_EQ(composer.items().size(), 1);
    EXPECT_TRUE(composer.hasVideo());
    // One video closes the choice, although a single picture would leave eight places.
    EXPECT_FALSE(composer.canAdd());
    // A video among pictures: the pictures are kept.
    ComposerController mixed;
    // This second composer gets no feed because it only picks. The first one keeps its clip for
    // the publish below.
    QList<QUrl> both{QUrl::fromLocalFile(picture("p.png")), QUrl::fromLocalFile(clip)};
    picker->choice = both;
    runTask(mixed.pick());
    ASSERT_EQ(mixed.items().size(), 1);
    EXPECT_FALSE(mixed.hasVideo());

    // Its cover goes up first, then the video, then the post with its address.
    ASSERT_TRUE(composer.publish());
    ASSERT_TRUE(waitUntil([&] { return !feed->publishing(); }));
    // The cover travels through the image address and the clip through the video address, so each
    // count is 1.
    EXPECT_EQ(sandbox().countTo(path("public/upload-image")), 1);
    EXPECT_EQ(sandbox().countTo(path("public/upload-video")), 1);
    const QJsonObject body = sandbox().lastRequestTo(path("article/publish-article"))->json();
    EXPECT_EQ(body.value("resourceType"), 1);
    // The post names the video alone; the cover's address is not in the list.
    ASSERT_EQ(body.value("resource").toArray().size(), 1);
    EXPECT_TRUE(body.value("resource").toArray().at(0).toString().endsWith("clip.mp4"));
    EXPECT_TRUE(QFile::exists(clip)); // the user's own file stays

    // A failed upload says so and publishes nothing.
    sandbox().state<sandbox::SandboxUploads>().mode = sandbox::SandboxUploads::Mode::serverError;
    // Taken before the failing attempt, so the check below compares with what was already sent and
    // not with a fixed number.
    const int posts = sandbox().countTo(path("article/publish-article"));
    // The composer still holds the clip after the first publish, which is why the same post can be
    // sent again.
    ASSERT_TRUE(composer.publish());
    ASSERT_TRUE(waitUntil([&] { return !feed->publishing(); }));
    EXPECT_EQ(sandbox().countTo(path("article/publish-article")), posts);
    EXPECT_TRUE(toasts.texts().contains("Failed to post. Please try again."));
}

TEST_F(Composer_, TheDeleteZoneAndOnePublicationAtATime)
{
    pick({video("clip.mp4")});
    ASSERT_TRUE(composer.hasVideo());
    const qreal w = 1280, h = 800, e = 100;
    composer.dragStarted();
    EXPECT_TRUE(composer.dragging());
    // With these numbers the far edges are 1130 + 100 = 1230, past 1180, and 650 + 100 = 750, past
    // 700.
    composer.dragMoved(w - 150, h - 150, e, w, h); // x + e > w - 100, y + e > h - 100
    EXPECT_TRUE(composer.overDeleteZone());
    // The lower edge is now 550 + 100 = 650, short of 700. The right edge still passes, so one
    // side alone is not enough.
    composer.dragMoved(w - 150, h - 250, e, w, h); // left it upwards
    EXPECT_FALSE(composer.overDeleteZone());
    composer.dragEnded(0); // dropped outside: kept
    EXPECT_EQ(composer.items().size(), 1);
    composer.dragStarted();
    composer.dragMoved(w - 150, h - 150, e, w, h);
    // The drop acts on the last reported position. Removing the video also opens the choice again,
    // as the checks below show.
    composer.dragEnded(0); // dropped on the zone: gone
    EXPECT_FALSE(composer.dragging());
    EXPECT_TRUE(composer.items().isEmpty());
    EXPECT_FALSE(composer.hasVideo());
    EXPECT_TRUE(composer.canAdd());

    // Reordering.
    const QString a = picture("a.png"), b = picture("b.png");
    pick({a, b});
    // Moving the first of two items to place 1 turns a, b into b, a.
    composer.moveItem(0, 1);
    EXPECT_EQ(composer.items().at(0).path, b);

    // Post again while the first is under way: nothing; a second composer sees it busy.
    sandbox().state<sandbox::MomentsSandbox>().holdPublish = true;
    ComposerController first;
    first.setMoments(feed);
    first.setText(QStringLiteral("Once"));
    ASSERT_TRUE(first.publish());
    // Waits until the sandbox really holds the request, so the calls below meet a publication
    // under way.
    ASSERT_TRUE(waitUntil([&] { return sandbox().heldCount(path("article/publish-article")) == 1; }));
    EXPECT_FALSE(first.publish());
    // A new composer has no history of its own. It is refused because the busy state lives in the
    // feed both share.
    ComposerController reopened;
    reopened.setMoments(feed);
    reopened.setText(QStringLiteral("Twice"));
    EXPECT_TRUE(feed->publishing());
    EXPECT_FALSE(reopened.publish());
    ASSERT_TRUE(sandbox().releaseHeld(path("article/publish-article")));
    ASSERT_TRUE(waitUntil([&] { return !feed->publishing(); }));
    // One request in total, so the two refused calls sent nothing.
    EXPECT_EQ(sandbox().countTo(path("article/publish-article")), 1);
}

TEST_F(Composer_, TheSheetRendered)
{
    users->writeUserValue(UserStoreKey::agree, true); // the security tips were accepted
    // The tab is chosen before the page is rendered, so the home opens on the feed.
    attachCommunityHomeController()->setCurrentTab(1);
    const QStringList files{picture("a.png"), picture("b.png"), picture("c.png"), picture("d.png")};
    for (const QString theme : {"dark", "light"}) {
        for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
            SCOPED_TRACE((theme + QString::number(size.width())).toStdString());
            // A fresh renderer for each theme and size, so items found by name belong to this
            // round's window.
            PageRenderer renderer;
            ASSERT_TRUE(openComposerOverHome(renderer, size, theme)) << renderer.errorText().toStdString();
            spin(600);
            QQuickItem *root = renderer.window()->contentItem();
            QQuickItem *text = findItem(root, "composerText");
            ASSERT_TRUE(text);
            text->setProperty("text", QStringLiteral("Gold held the week's low twice. Long from 2,318 with a stop under it."));
            QList<QUrl> urls;
            for (const QString &f : files)
                urls << QUrl::fromLocalFile(f);
            // The choice must be in place before the click, which starts the picking.
            picker->choice = urls;
            QMetaObject::invokeMethod(findItem(root, "composerAdd"), "clicked");
            // Items are numbered from 0, so composerItem-3 is the fourth and last picture.
            ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerItem-3") != nullptr; }));
            spin(400);
            const QStringList shown = visibleTexts(root);
            EXPECT_TRUE(shown.contains(QStringLiteral("Everyone"))) << shown.join('|').toStdString();
            // 1280 gives "desktop-dark" and 393 gives "compact-dark". Width and theme are both in
            // the name, so the four rounds do not overwrite each other's pictures.
            const QString tag = (size.width() >= 960 ? QStringLiteral("desktop-") : QStringLiteral("compact-")) + theme;
            renderer.window()->grabWindow().save(outputDir(QStringLiteral("moments")) + QStringLiteral("/composer-") +
                                                 tag + QStringLiteral(".png"));

            // Who sees it: three labels, each with its symbol, off the window's edge.
            QMetaObject::invokeMethod(findItem(root, "composerVisibility"), "clicked");
            ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerVisibility-2") && findItem(root, "composerVisibility-2")->isVisible(); }));
            spin(300);
            for (int n = 0; n < 3; ++n) {
                QQuickItem *icon = findItem(root, QStringLiteral("composerVisibilityIcon-%1").arg(n));
                ASSERT_TRUE(icon) << n;
                EXPECT_TRUE(icon->isVisible() && !icon->property("glyph").toString().isEmpty()) << n;
                QQuickItem *row = findItem(root, QStringLiteral("composerVisibility-%1").arg(n));
                // The row's right edge in window coordinates, at least 8 in from the window's: at
                // most 385 in the narrow window and 1272 in the wide one.
                EXPECT_LE(row->mapToScene({row->width(), 0}).x(), size.width() - 8) << n;
            }
            renderer.window()->grabWindow().save(outputDir(QStringLiteral("moments")) + QStringLiteral("/composer-menu-") +
                                                 tag + QStringLiteral(".png"));
            QMetaObject::invokeMethod(findItem(root, "composerVisibility-1"), "triggered");
            ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerVisibilityLabel")->property("text") == "Friends Only"; }));
        }
    }
}

// The composer as a user works it: the text field takes typed keys, and an
// item pressed and dragged shows the delete zone in the window's bottom-right
// corner, over the sheet; dropped there, it goes.
TEST_F(Composer_, TypingAndDraggingToTheDeleteZone)
{
    users->writeUserValue(UserStoreKey::agree, true);
    attachCommunityHomeController()->setCurrentTab(1);
    for (QSize size : {QSize(1280, 800), QSize(393, 851)}) {
        SCOPED_TRACE(size.width());
        PageRenderer renderer;
        ASSERT_TRUE(openComposerOverHome(renderer, size, QStringLiteral("dark"))) << renderer.errorText().toStdString();
        QQuickWindow *window = renderer.window();
        QQuickItem *root = window->contentItem();
        ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerText") != nullptr; }));
        spin(400);
        QQuickItem *text = findItem(root, "composerText");
        // Items lie inside others, so the centre is mapped to the scene, the coordinates the mouse
        // events use.
        const auto centreOf = [](QQuickItem *item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); };
        // A press low in the empty field's box, below its first line.
        QQuickItem *textBox = findItem(root, "composerTextBox");
        ASSERT_TRUE(textBox);
        // The keys below reach the field only if this press gave it the focus, so the check on
        // "Gold" covers the whole box as a target.
        QTest::mouseClick(window, Qt::LeftButton, {}, textBox->mapToScene(QPointF(textBox->width() / 2, textBox->height() - 16)).toPoint());
        for (const char key : {'G', 'o', 'l', 'd'})
            QTest::keyClick(window, key);
        EXPECT_EQ(text->property("text").toString(), "Gold");

        QList<QUrl> urls;
        for (const char *name : {"a.png", "b.png", "c.png"})
            urls << QUrl::fromLocalFile(picture(name));
        picker->choice = urls;
        QMetaObject::invokeMethod(findItem(root, "composerAdd"), "clicked");
        ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerItem-2") != nullptr; }));
        spin(200);
        QQuickItem *zone = findItem(root, "composerDeleteZone");
        ASSERT_TRUE(zone);
        EXPECT_FALSE(zone->isVisible());
        QPoint at = centreOf(findItem(root, "composerItem-0"));
        QTest::mousePress(window, Qt::LeftButton, {}, at);
        const QPoint corner(size.width() - 30, size.height() - 30);
        // Twelve small moves give the drag a path instead of one jump. The last, 12/12, lands
        // exactly on the corner.
        for (int step = 1; step <= 12; ++step) {
            QTest::mouseMove(window, at + (corner - at) * step / 12);
            spin(10);
        }
        EXPECT_TRUE(zone->isVisible());
        // Rounded outwards to whole pixels, so the containment check covers the zone's full
        // extent.
        const QRect box = zone->mapRectToScene(zone->boundingRect()).toAlignedRect();
        EXPECT_TRUE(QRect(QPoint(0, 0), size).contains(box)) << box.x() << "," << box.y();
        EXPECT_GT(box.left(), size.width() - 120);
        EXPECT_GT(box.top(), size.height() - 120);
        QTest::mouseRelease(window, Qt::LeftButton, {}, corner);
        spin(100);
        EXPECT_FALSE(zone->isVisible());
        // Three items less one: the numbers close up, so composerItem-2 disappears and
        // composerItem-1 remains.
        ASSERT_TRUE(waitUntil([&] { return findItem(root, "composerItem-2") == nullptr; }));
        EXPECT_TRUE(findItem(root, "composerItem-1"));
    }
}
