// The result card as a picture: captured at the window's size, shared from a
// file in the app's own folder that is gone once the share has ended, saved
// into the gallery behind the storage permission, and each outcome's toast.
#include "ordersharecard.h"
#include "pagerender.h"
#include "permissions.h"
#include "photolibrary.h"
#include "sharesheet.h"
#include "testutil.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

// The card sits away from the origin, so an anchor that ignored its position would be noticed. Its
// plain colour and square corners make a pixel of the picture predictable.
const QByteArray kCard = R"(
import QtQuick
Item {
    width: 400; height: 300
    Rectangle { objectName: "card"; x: 20; y: 30; width: 120; height: 80; color: "#FF0000"; radius: 0 }
}
)";

// Runs the real card code against fakes for the share sheet, gallery and permissions. These, the
// toast sink and the share folder are set globally, so TearDown has to undo them all before the
// next test.
class OrderShare : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        OrderShareCard::setShareFolderForTests(dir.filePath("share"));
        sheet = std::make_shared<FakeShareSheet>();
        gallery = std::make_shared<FakePhotoLibrary>();
        permissions = std::make_shared<FakePermissionService>();
        setShareSheet(sheet);
        setPhotoLibrary(gallery);
        setPermissionService(permissions);
        // The sink holds a pointer to this fixture. It must be removed in TearDown, or a later
        // toast would write into a destroyed object.
        setToastSink([this](const QString &text, int) { toasts << text; });
        RenderOptions options;
        options.size = QSize(400, 300);
        // Has to succeed before the lookup below, as the card item exists only in the rendered
        // scene.
        ASSERT_FALSE(renderer.renderInline(kCard, options).isNull()) << renderer.errorText().toStdString();
        cardItem = findItem(renderer.rootItem(), "card");
        ASSERT_TRUE(cardItem);
        card.setCard(cardItem);
    }
    void TearDown() override
    {
        setToastSink({});
        OrderShareCard::setShareFolderForTests({});
        setShareSheet(nullptr);
        setPhotoLibrary(nullptr);
        setPermissionService(nullptr);
    }

    QTemporaryDir dir;
    std::shared_ptr<FakeShareSheet> sheet;
    std::shared_ptr<FakePhotoLibrary> gallery;
    std::shared_ptr<FakePermissionService> permissions;
    // Declared before the card, so it is destroyed after it and the scene outlives the object that
    // was given one of its items.
    PageRenderer renderer;
    QQuickItem *cardItem = nullptr;
    OrderShareCard card;
    QStringList toasts;
};

} // namespace

TEST_F(OrderShare, SharedFromAPrivateFileThatIsThenDeleted)
{
    runTask(card.shareOrderResultCard(cardItem));
    // Stops the test here when nothing was shared, since first() on an empty list is invalid.
    ASSERT_EQ(sheet->shares.size(), 1);
    const FakeShareSheet::Share &s = sheet->shares.first();
    EXPECT_EQ(s.mimeType, "image/png");
    // The anchor is the card's rectangle in the scene, position included.
    EXPECT_EQ(s.anchor, QRectF(20, 30, 120, 80));
    EXPECT_EQ(QFileInfo(s.path).absolutePath(), QDir(dir.filePath("share")).absolutePath());
    EXPECT_TRUE(QFileInfo(s.path).fileName().startsWith("close_order_"));
    EXPECT_FALSE(QFileInfo::exists(s.path)); // deleted once the share ended
    const QFileDevice::Permissions folder = QFileInfo(dir.filePath("share")).permissions();
    EXPECT_TRUE(folder.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Any single group or other bit makes this fail, while the owner check above needs all three
    // bits at once.
    EXPECT_FALSE(folder & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                           | QFileDevice::WriteOther | QFileDevice::ExeOther)); // the app's own
    // Read from the bytes the fake kept, because the file no longer exists at this point.
    const QImage picture = QImage::fromData(s.bytes, "PNG");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(120, 80)); // the card's size x the window's ratio (1 offscreen)
    // The middle of the 120 x 80 picture.
    EXPECT_EQ(picture.pixelColor(60, 40), QColor("#FF0000"));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(OrderShare, OutcomesAndFailures)
{
    struct Case {
        const char *name;
        ShareOutcome answer;
        QStringList expected;
    };
    // Dismissing the sheet is the user's choice, not a failure, so it stays as silent as success.
    // The file is deleted whatever the outcome.
    const Case cases[] = {
        {"completed", ShareOutcome::success, {}},
        {"dismissed", ShareOutcome::dismissed, {}},
        {"unavailable", ShareOutcome::unavailable, {"Share unavailable"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        sheet->answer = c.answer;
        runTask(card.shareOrderResultCard(nullptr)); // anchored at the card
        EXPECT_EQ(toasts, c.expected);
        EXPECT_EQ(sheet->shares.last().anchor, QRectF(20, 30, 120, 80));
        EXPECT_FALSE(QFileInfo::exists(sheet->shares.last().path));
    }

    // No card on the screen: nothing is offered or saved.
    const auto shared = sheet->shares.size();
    toasts.clear();
    // Never given a card, so both actions must end in their own failure toast before they reach
    // the sheet or the gallery.
    OrderShareCard none;
    runTask(none.shareOrderResultCard(nullptr));
    runTask(none.saveOrderResultCard());
    EXPECT_EQ(toasts, (QStringList{"Share failed", "Save failed"}));
    // Compared with the earlier count, because the cases above have already left shares in the
    // fake.
    EXPECT_EQ(sheet->shares.size(), shared);
    EXPECT_TRUE(gallery->saved.isEmpty());
}

TEST_F(OrderShare, SavedIntoTheGalleryWithPermission)
{
    setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // A refusal has to stop the save before the gallery is touched, hence one toast and no
    // picture.
    permissions->answers[PermissionKind::storage] = PermissionStatus::denied;
    runTask(card.saveOrderResultCard());
    EXPECT_EQ(toasts, QStringList{"Permission denied"});
    EXPECT_TRUE(gallery->saved.isEmpty());

    toasts.clear();
    permissions->answers[PermissionKind::storage] = PermissionStatus::granted;
    runTask(card.saveOrderResultCard());
    ASSERT_EQ(gallery->saved.size(), 1);
    EXPECT_EQ(QImage::fromData(gallery->saved.first(), "PNG").size(), QSize(120, 80));
    // The toast says where the picture went.
    ASSERT_EQ(toasts.size(), 1);
    // Only the start and the end of the name are checked; what lies between them is left open.
    EXPECT_TRUE(toasts.first().startsWith("Saved successfully: /fake-gallery/close_order_")) << toasts.first().toStdString();
    EXPECT_TRUE(toasts.first().endsWith(".png"));

    toasts.clear();
    gallery->refuse = true; // the gallery answers nothing: no message
    runTask(card.saveOrderResultCard());
    EXPECT_TRUE(toasts.isEmpty());
    clearTranslationLocale();
}
