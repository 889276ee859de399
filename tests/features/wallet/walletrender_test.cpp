// The wallet desk, the deposit pages and the bank binding steps rendered at both window sizes in
// both themes (PNGs under <build>/test-output/wallet), what they show, and
// the deposit QR code read back from the rendered and the saved picture.
#include "banksearchcontroller.h"
#include "incomingfundsbanner.h"
#include "mediaassetpicker.h"
#include "pagerender.h"
#include "testutil.h"
#include "socketevents.h"
#include "permissions.h"
#include "photolibrary.h"
#include "qrcodeview.h"
#include "sandboxfixture.h"
#include "sessionservices.h"
#include "tradedepositcontroller.h"
#include "userstatus.h"
#include "userstatuscontroller.h"
#include "walletdata.h"
#include "walletdepositcontroller.h"
#include "walletdesk.h"

#include <QDir>
#include <QTemporaryDir>
#include <QPainter>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVector3D>

#include <zbar.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("wallet");

// The name must match the QML file's in the resource path exactly, and QLatin1String limits it to
// Latin-1 characters.
QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Wallet/") + QLatin1String(file));
}

// Walks the item tree depth first, a parent's text before its children's. An invisible item ends
// its branch, so text in a hidden panel is not collected, while text that is merely scrolled out
// or transparent still is. Only Text items and types derived from them count; what stands in an
// input field has to be read from that field's own text property.
void collectTexts(QQuickItem *item, QStringList &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        out << item->property("text").toString();
    for (QQuickItem *child : item->childItems())
        collectTexts(child, out);
}

// The entries are whole texts, so contains("$10") on the result matches an item that reads exactly
// "$10" and not one that reads "$100". A null or hidden root gives an empty list.
QStringList textsOf(QQuickItem *root)
{
    QStringList out;
    collectTexts(root, out);
    return out;
}

// The texts of every QR code zbar finds in the picture (set on a white
// field with a wide quiet zone first).
QStringList decodeQr(const QImage &picture)
{
    // The extra 80 pixels are a 40 pixel margin on each side, so a 200 by 200 picture gets a 280
    // by 280 field. Grayscale8 stores one byte per pixel, the layout the scanner is given below.
    QImage field(picture.width() + 80, picture.height() + 80, QImage::Format_Grayscale8);
    field.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // rows are read.
        QPainter p(&field);
        p.drawImage(40, 40, picture);
    }
    QByteArray bytes;
    bytes.reserve(field.width() * field.height());
    // QImage pads each row to a multiple of four bytes, while zbar expects the rows packed without
    // gaps. A field 281 wide has 284 bytes per row, so copying it in one piece would shift every
    // following row by three more bytes.
    for (int y = 0; y < field.height(); ++y)
        bytes.append(reinterpret_cast<const char *>(field.constScanLine(y)), field.width());
    zbar::ImageScanner scanner;
    // Everything is switched off first and only QR switched on after it. In the other order the
    // general setting would disable QR again; without it, a stray bar code match could add an
    // entry to the result.
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    // The zbar image only points at the bytes and does not copy them, so the array must stay alive
    // and unchanged until the symbols have been read.
    zbar::Image image(unsigned(field.width()), unsigned(field.height()), "Y800", bytes.constData(),
                      unsigned(bytes.size()));
    // The return value is not needed: a picture without a readable code yields no symbols, the
    // list stays empty, and the callers' comparison with the expected address fails.
    scanner.scan(image);
    QStringList out;
    for (auto s = image.symbol_begin(); s != image.symbol_end(); ++s)
        out << QString::fromStdString(s->get_data());
    return out;
}

// Fixture for all the tests here. A test signs in with start(), puts the controllers it wants to
// drive into the locator, and only then renders, so that it can load data and submit forms from
// C++ while the page is up. The renderer keeps the last page alive, which lets a test inspect its
// items, press its buttons and photograph it again.
class WalletRender : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        // The fixture keeps a share of each fake, so a test can change its answers and look at
        // what it recorded after the app code has used it.
        permissions = std::make_shared<FakePermissionService>();
        setPermissionService(permissions);
        gallery = std::make_shared<FakePhotoLibrary>();
        setPhotoLibrary(gallery);
    }
    void TearDown() override
    {
        // The fakes are taken out again before the sandbox is torn down, so that one test's
        // answers and saved pictures do not reach the next.
        setPermissionService({});
        setPhotoLibrary({});
        SandboxTest::TearDown();
    }
    // May be called several times in one test: the old session is cleared first and status then
    // points at the new session's controller. The ASSERT returns from this helper only, so a test
    // carries on after a failed wait.
    void start(const QString &email)
    {
        locator().clearSession();
        signInAs(email, false);
        status = locator().put(new UserStatusController, sessionPermanent());
        runTask(status->refreshUserStatus(true));
        // An account that is not opened may have no wallet to wait for, so its status alone ends
        // the wait. An opened account is ready only once its wallet has arrived.
        ASSERT_TRUE(waitUntil([&] { return status->spotWallet() || status->openStatus() != OpenStatusEnum::opened; }));
    }
    // Needs a signed-in session. Any state other than loading ends the wait, an error included,
    // which the failed wallet reply below relies on. On a timeout the controller is still
    // returned, with the failure recorded.
    WalletDeskController *desk()
    {
        auto *d = locator().put(new WalletDeskController);
        EXPECT_TRUE(waitUntil([&] { return d->pageState() != WalletPageState::loading; }));
        return d;
    }
    // Four pictures, and no QML error or warning (an undefined name, a broken binding) in the last of them.
    void expectFour(const QStringList &files)
    {
        EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
        EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
    }
    // Returns a fresh copy each time, so a test can set a size, properties or a ready check
    // without touching other renders. Pieces that are not pages of their own, such as the proof
    // box and the incoming funds overlay, are rendered without the frame.
    RenderOptions framed()
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        return o;
    }

    // The window as it is now, saved beside the renders.
    void saveShot(const QString &name)
    {
        // Lets the event loop run briefly, so that changes the test has just made are painted
        // before the window is grabbed.
        spin(100);
        EXPECT_TRUE(renderer.window()->grabWindow().save(QDir(outputDir(kSubdir)).filePath(name + QStringLiteral(".png"))));
    }

    // Null until start() has run, and replaced by each further call.
    UserStatusController *status = nullptr;
    std::shared_ptr<FakePermissionService> permissions;
    std::shared_ptr<FakePhotoLibrary> gallery;
    PageRenderer renderer;
};

} // namespace

TEST_F(WalletRender, TheDeskInEachState)
{
    start(QStringLiteral("demo@quorvi.test"));
    WalletDeskController *d = desk();
    expectFour(renderer.renderAll(page("WalletDeskPage.qml"), kSubdir, QStringLiteral("desk-usd"), framed()));
    // The tab is set on the controller, not by pressing it in the page, so the next renders show
    // the second tab from the start.
    d->setCurrentTab(1);
    expectFour(renderer.renderAll(page("WalletDeskPage.qml"), kSubdir, QStringLiteral("desk-usdt"), framed()));
    // The controller belongs to the account it was loaded for. It is removed before the next
    // sign-in so that desk() puts a new one that loads the next account's data.
    locator().remove<WalletDeskController>();

    start(QStringLiteral("nobank@quorvi.test"));
    desk();
    expectFour(renderer.renderAll(page("WalletDeskPage.qml"), kSubdir, QStringLiteral("desk-review"), framed()));
    locator().remove<WalletDeskController>();

    start(QStringLiteral("unopen@quorvi.test"));
    desk();
    expectFour(renderer.renderAll(page("WalletDeskPage.qml"), kSubdir, QStringLiteral("desk-poster"), framed()));
    locator().remove<WalletDeskController>();

    start(QStringLiteral("demo@quorvi.test"));
    // The order matters: start() waits for an opened account's wallet and so runs before the
    // failing reply is set, while the desk's controller is created after it and meets the 500.
    sandbox().setReply(sandbox::appPath(QStringLiteral("/app-api/v1/fund/get-spot-wallet")), sandbox::Reply::html(500));
    desk();
    expectFour(renderer.renderAll(page("WalletDeskPage.qml"), kSubdir, QStringLiteral("desk-error"), framed()));
}

TEST_F(WalletRender, TheHomesShowTheFiguresAndTheOffers)
{
    start(QStringLiteral("demo@quorvi.test"));
    desk();
    RenderOptions o = framed();
    // Which layout is shown depends on the window width, so the checks fix one size instead of
    // using whichever picture renderAll made last.
    o.size = {1280, 800};
    ASSERT_FALSE(renderer.render(page("WalletDeskPage.qml"), o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *usd = findItem(renderer.rootItem(), QStringLiteral("usdWalletHome"));
    ASSERT_TRUE(usd) << textsOf(renderer.rootItem()).join("|").toStdString();
    QStringList shown = textsOf(usd);
    EXPECT_TRUE(shown.contains("$3000"));
    EXPECT_TRUE(shown.contains("$10")); // floating P/L
    // The first four and last four characters stay and the middle is starred: QV80 0123 4567
    // becomes QV80****4567. The full number must not appear anywhere until the reveal button is
    // pressed.
    EXPECT_TRUE(shown.contains("QV80****4567"));
    EXPECT_FALSE(shown.contains("QV8001234567"));
    EXPECT_TRUE(findItem(usd, QStringLiteral("moreEntry"))->isVisible());
    EXPECT_FALSE(findItem(usd, QStringLiteral("bankSetupPanel"))->isVisible());
    // Emits the button's signal directly, with no mouse event. The handler runs before the call
    // returns, so the next line can already look for the full number.
    QMetaObject::invokeMethod(findItem(usd, QStringLiteral("revealAccountButton")), "clicked");
    EXPECT_TRUE(textsOf(usd).contains("QV8001234567"));

    // A USD account without a card (the wallet home alone: the desk shows
    // the review view then): compact offers only the card prompt, desktop
    // Transfer, History and the bank setup panel.
    SpotWallet sparse;
    // Only the two amounts are set. Everything else keeps its default, so the account has no
    // number to show, and the checks below expect stars without any digits.
    sparse.usdAmount = Decimal::parse("1234.5");
    sparse.usdFloatingPnl = Decimal::parse("-12.5");
    RenderOptions alone = framed();
    // The page gets its figures as plain properties here, so no wallet controller or sandbox reply
    // decides what it shows.
    alone.properties = {{"home", walletHomeInputs(TransFerWay::wire, sparse, false).toVariantMap()}};
    expectFour(renderer.renderAll(page("WalletHomePage.qml"), kSubdir, QStringLiteral("home-usd-nocard"), alone));
    alone.size = {393, 851};
    ASSERT_FALSE(renderer.render(page("WalletHomePage.qml"), alone).isNull()) << renderer.errorText().toStdString();
    // Each render brings a new page, so the root is fetched again; items found before belong to
    // the earlier one.
    usd = renderer.rootItem();
    shown = textsOf(usd);
    EXPECT_TRUE(shown.contains("************"));
    EXPECT_TRUE(shown.contains("$1234.5"));
    EXPECT_TRUE(findItem(usd, QStringLiteral("addBankCardCard"))->isVisible());
    EXPECT_FALSE(findItem(usd, QStringLiteral("actionsCard"))->isVisible());
    alone.size = {1280, 800};
    ASSERT_FALSE(renderer.render(page("WalletHomePage.qml"), alone).isNull()) << renderer.errorText().toStdString();
    usd = renderer.rootItem();
    EXPECT_TRUE(textsOf(usd).contains("******")); // "-" masked
    EXPECT_TRUE(findItem(usd, QStringLiteral("bankSetupPanel"))->isVisible());
    EXPECT_FALSE(findItem(usd, QStringLiteral("moreEntry"))->isVisible());
    EXPECT_TRUE(findItem(usd, QStringLiteral("transferEntry"))->isVisible());
}

TEST_F(WalletRender, TheDepositPages)
{
    start(QStringLiteral("demo@quorvi.test"));
    // Put in before the first render so that the test holds the same controller it waits on and
    // submits through.
    auto *deposit = locator().put(new WalletDepositController);
    locator().put(new TradeDepositController);

    RenderOptions crypto = framed();
    // The address arrives asynchronously. Without this check the picture could be taken before
    // there is a code to draw.
    crypto.ready = [deposit](QQuickItem *) { return deposit->addressReady(); };
    expectFour(renderer.renderAll(page("CryptoDepositPage.qml"), kSubdir, QStringLiteral("crypto-deposit"), crypto));
    expectFour(renderer.renderAll(page("DepositMethodPage.qml"), kSubdir, QStringLiteral("deposit-methods"), framed()));
    // Loaded to the end before the bank pages are drawn, since their renders have no ready check
    // that would wait for the card.
    runTask(deposit->loadDepositBankCard());
    expectFour(renderer.renderAll(page("WireTransferInfoPage.qml"), kSubdir, QStringLiteral("wire-info"), framed()));
    expectFour(renderer.renderAll(page("TransferMenuPage.qml"), kSubdir, QStringLiteral("transfer-menu"), framed()));
    expectFour(renderer.renderAll(page("FundingEntryPage.qml"), kSubdir, QStringLiteral("funding-entry"), framed()));
    expectFour(renderer.renderAll(page("DepositBankInfoPage.qml"), kSubdir, QStringLiteral("deposit-bank"), framed()));
    expectFour(renderer.renderAll(page("DepositNoticePage.qml"), kSubdir, QStringLiteral("deposit-notice"), framed()));

    // The wire form after an empty submit shows both messages.
    RenderOptions form = framed();
    // The check also drives the form: its first call submits the empty form, which sets the error,
    // and later calls see the error and do not submit again. That makes it fit for repeated
    // polling and for all four renders, which share one controller.
    form.ready = [deposit](QQuickItem *) {
        if (deposit->amountError().isEmpty())
            deposit->submit();
        return !deposit->amountError().isEmpty();
    };
    expectFour(renderer.renderAll(page("WireDepositPage.qml"), kSubdir, QStringLiteral("wire-deposit"), form));
    const QStringList shown = textsOf(renderer.rootItem());
    EXPECT_EQ(shown.count("This field is required"), 2);
    // The bank row is the bound card's, never a made-up number.
    EXPECT_TRUE(shown.contains("******0123")) << shown.join('|').toStdString();
    EXPECT_FALSE(shown.contains("*********6789"));
    // On a wide window too the bank row spans its card, its arrow at the end.
    RenderOptions wide = form;
    wide.size = {1280, 800};
    ASSERT_FALSE(renderer.render(page("WireDepositPage.qml"), wide).isNull()) << renderer.errorText().toStdString();
    QQuickItem *bankCard = findItem(renderer.rootItem(), QStringLiteral("wireBankCard"));
    QQuickItem *bankRow = findItem(renderer.rootItem(), QStringLiteral("wireBankRow"));
    ASSERT_TRUE(bankCard && bankRow);
    // Guards the next check, which would also hold for a card that had stayed narrow: the row has
    // to fill a card that is itself wide.
    EXPECT_GT(bankCard->width(), 600);
    // The row is the card's width less the padding on both sides. A 700 wide card with a padding
    // of 16 would need a row of 668, with half a unit allowed for fractional layout.
    EXPECT_NEAR(bankRow->width(), bankCard->width() - 2 * bankCard->property("padding").toReal(), 0.5);

    // The crypto deposit names the token it takes.
    ASSERT_FALSE(renderer.render(page("CryptoDepositPage.qml"), crypto).isNull()) << renderer.errorText().toStdString();
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("This address only accepts USDT"));
}

TEST_F(WalletRender, TheWireDepositShowsTheProofItSends)
{
    start(QStringLiteral("demo@quorvi.test"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString receipt = dir.filePath(QStringLiteral("receipt.png"));
    // A real, decodable picture is needed, because the render below waits until the page's image
    // element has actually loaded it.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(QColor(0x2e, 0x7d, 0x32));
    ASSERT_TRUE(image.save(receipt));
    auto picker = std::make_shared<FakeMediaAssetPicker>();
    // The fake answers with this choice as soon as it is asked, so it is set before the ready
    // check calls pickProof().
    picker->choice = QList<QUrl>{QUrl::fromLocalFile(receipt)};
    setMediaAssetPicker(picker);
    auto *deposit = locator().put(new WalletDepositController);
    // The upload answers an address the app does not load pictures from
    // (plain http off the platform's host); it is still what is sent.
    const QString sent = QStringLiteral("http://cdn.quorvi.example/proof/7.png");
    sandbox().setReply(sandbox::appPath(QStringLiteral("/api/mob/common/oss/upload")), sandbox::Reply::legacy(QJsonObject{{"url", sent}}));

    RenderOptions form = framed();
    // Picks the proof once: while the upload runs, isUploading() holds back a second pick, and
    // afterwards the stored address does. Ready means both that the upload has answered and that
    // the picture has loaded, as either may come first.
    form.ready = [deposit](QQuickItem *root) {
        if (deposit->proofUrl().isEmpty() && !deposit->isUploading())
            deposit->pickProof();
        QQuickItem *picture = findItem(root, QStringLiteral("proofPicture"));
        return !deposit->proofUrl().isEmpty() && picture && picture->property("status").toInt() == 1; // Image.Ready
    };
    expectFour(renderer.renderAll(page("WireDepositPage.qml"), kSubdir, QStringLiteral("wire-deposit-proof"), form));
    EXPECT_EQ(deposit->proofUrl(), sent);
    QQuickItem *root = renderer.rootItem();
    EXPECT_FALSE(textsOf(root).contains("Tap to upload the proof of payment"));
    EXPECT_TRUE(findItem(root, QStringLiteral("proofPicture"))->isVisible());
    // The picture comes from the local file while proofUrl() holds the address to send. The two
    // differ on purpose, since the page could not load the address given here.
    EXPECT_EQ(findItem(root, QStringLiteral("proofPicture"))->property("source").toUrl(), QUrl::fromLocalFile(deposit->proofFile()));
    // The fixture's TearDown resets only the permission service and the photo library, so the
    // picker is cleared here.
    setMediaAssetPicker({});

    // A proof whose picture cannot be shown says it is there and what is sent.
    RenderOptions box;
    // gone.png is never created in the temporary folder, so loading it ends in the error state
    // that the ready check waits for.
    box.properties = {{QStringLiteral("attached"), true},
                      {QStringLiteral("picture"), QUrl::fromLocalFile(dir.filePath(QStringLiteral("gone.png")))},
                      {QStringLiteral("sentAddress"), sent}};
    box.ready = [](QQuickItem *root) {
        QQuickItem *picture = findItem(root, QStringLiteral("proofPicture"));
        return picture && picture->property("status").toInt() == 3; // Image.Error
    };
    // (The one message is the missing file's.)
    EXPECT_EQ(renderer.renderAll(page("ProofPictureBox.qml"), kSubdir, QStringLiteral("proof-box-unshown"), box).size(), 4)
        << renderer.errorText().toStdString();
    const QStringList texts = textsOf(renderer.rootItem());
    EXPECT_FALSE(texts.contains("Tap to upload the proof of payment"));
    EXPECT_TRUE(texts.contains("Upload successful"));
    EXPECT_TRUE(texts.contains(sent));
}

TEST_F(WalletRender, TheBankBindingSteps)
{
    start(QStringLiteral("nobank@quorvi.test"));
    auto *search = locator().put(new BankSearchController);
    expectFour(renderer.renderAll(page("BankBindingNoticePage.qml"), kSubdir, QStringLiteral("bank-notice"), framed()));

    // A search by name lists the banks, the one without a code dimmed.
    search->setBankSearchType(2);
    search->setKeyword(QStringLiteral("bank"));
    runTask(search->searchBankList(QStringLiteral("bank")));
    ASSERT_GE(search->results().size(), 4);
    expectFour(renderer.renderAll(page("BankSearchPage.qml"), kSubdir, QStringLiteral("bank-search-results"), framed()));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("Mizuho Bank, Ltd."));

    // Picked and confirmed: the bank's details and the box instead of the list.
    int mizuho = 0;
    // Finds the row by its code, so the test does not depend on the order in which the banks are
    // listed.
    while (search->results().at(mizuho).code != QString("MHCBJPJT"))
        ++mizuho;
    ASSERT_TRUE(search->pickBank(mizuho));
    // Confirming comes after picking because it applies to the bank that has been picked.
    search->setMyBankConfirmed(true);
    expectFour(renderer.renderAll(page("BankSearchPage.qml"), kSubdir, QStringLiteral("bank-search-picked"), framed()));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("1-5-5 Otemachi, Chiyoda-ku, Tokyo"));

    // The holder form after an empty Next shows its three messages.
    RenderOptions form = framed();
    // Works like the wire form's check: the first call submits the empty form, later calls only
    // see the error that this left behind.
    form.ready = [search](QQuickItem *) {
        if (search->holderNameError().isEmpty())
            search->submit();
        return !search->holderNameError().isEmpty();
    };
    expectFour(renderer.renderAll(page("BankBindingFormPage.qml"), kSubdir, QStringLiteral("bank-form"), form));
    EXPECT_EQ(textsOf(renderer.rootItem()).count("This field is required"), 3);
}

TEST_F(WalletRender, TheQrCodeReadsBackFromThePageAndThePicture)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    // The expected address is asked of the sandbox itself, not of the controller, so a controller
    // holding the wrong chain's address would be noticed.
    const QString tron = sandbox().state<sandbox::WalletSandbox>().addressFor(QStringLiteral("100001"), QStringLiteral("tron"));
    RenderOptions o = framed();
    o.size = {393, 851};
    o.themeMode = QStringLiteral("light");
    o.ready = [deposit](QQuickItem *) { return deposit->addressReady(); };
    const QImage shot = renderer.render(page("CryptoDepositPage.qml"), o);
    ASSERT_FALSE(shot.isNull()) << renderer.errorText().toStdString();
    QQuickItem *qr = findItem(renderer.rootItem(), QStringLiteral("depositQrCode"));
    ASSERT_TRUE(qr);
    // Item positions are in logical units and the shot is in device pixels, so the box is scaled
    // by the ratio. At a ratio of 2, a box at (96, 200) with sides of 200 is cut out at (192, 400)
    // with sides of 400.
    const QRectF box = qr->mapRectToScene(QRectF(0, 0, qr->width(), qr->height()));
    const qreal ratio = shot.devicePixelRatio();
    const QImage code = shot.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toRect());
    // Comparing the whole list also requires that exactly one code is found.
    EXPECT_EQ(decodeQr(code), QStringList{tron});
    // The item must draw as many modules per side as the encoder gives for this address, which
    // ties the drawn pattern to the same encoding.
    EXPECT_EQ(encodeQrMatrix(tron).width, qr->property("moduleCount").toInt());

    // Saved: the content between the bars, whose QR code reads the same.
    QQuickItem *capture = findItem(renderer.rootItem(), QStringLiteral("depositCaptureArea"));
    ASSERT_TRUE(capture);
    EXPECT_TRUE(runTask(deposit->saveDepositQrImage(capture)));
    ASSERT_EQ(gallery->saved.size(), 1);
    QImage saved;
    ASSERT_TRUE(saved.loadFromData(gallery->saved.at(0), "PNG"));
    // The picture is saved in device pixels, not logical ones: an area of 393 by 600 at a ratio of
    // 2 gives 786 by 1200.
    EXPECT_EQ(saved.size(), (QSizeF(capture->width(), capture->height()) * ratio).toSize());
    EXPECT_EQ(decodeQr(saved), QStringList{tron});
    // The list holds every toast of the test so far, so this also shows that nothing else was
    // announced.
    EXPECT_EQ(toasts.texts(), QStringList{"保存成功"});

    // ERC20 draws its own address.
    runTask(deposit->loadDepositAddress(DepositChain::eth));
    // Tron addresses begin with T, so the 0x prefix tells that the page has taken over the new
    // address and is not still showing the old one.
    ASSERT_TRUE(waitUntil([&] { return qr->property("text").toString().startsWith("0x"); }));
    spin(100);
    const QImage ethShot = renderer.window()->grabWindow();
    // Reuses the box measured for the first code, which relies on the code keeping its place and
    // size when the chain changes.
    EXPECT_EQ(decodeQr(ethShot.copy(QRectF(box.topLeft() * ratio, box.size() * ratio).toRect())),
              QStringList{deposit->depositAddress()});
}

TEST_F(WalletRender, SavingWithTheStoragePermissionRefused)
{
    start(QStringLiteral("demo@quorvi.test"));
    auto *deposit = locator().put(new WalletDepositController);
    RenderOptions o = framed();
    o.ready = [deposit](QQuickItem *) { return deposit->addressReady(); };
    ASSERT_FALSE(renderer.render(page("CryptoDepositPage.qml"), o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *capture = findItem(renderer.rootItem(), QStringLiteral("depositCaptureArea"));
    permissions->answers.insert(PermissionKind::storage, PermissionStatus::denied);
    EXPECT_FALSE(runTask(deposit->saveDepositQrImage(capture)));
    // Asked once more, then the save ends: nothing in the gallery.
    EXPECT_EQ(permissions->requests.count(PermissionKind::storage), 2);
    EXPECT_TRUE(gallery->saved.isEmpty());
    // The flag must be cleared on the refused path too, not only after a successful save.
    EXPECT_FALSE(deposit->saving());

    // Granted: saved.
    permissions->requests.clear();
    permissions->answers.insert(PermissionKind::storage, PermissionStatus::granted);
    EXPECT_TRUE(runTask(deposit->saveDepositQrImage(capture)));
    // One picture in total, which also confirms that the refused attempt left none behind.
    EXPECT_EQ(gallery->saved.size(), 1);
    // The gallery refuses: no success shown.
    gallery->refuse = true;
    // The successful save has just shown its own toast, and the check below compares the whole
    // list.
    toasts.clear();
    EXPECT_FALSE(runTask(deposit->saveDepositQrImage(capture)));
    EXPECT_EQ(toasts.texts(), QStringList{"Operation failed"});
}

TEST_F(WalletRender, TheLedgers)
{
    start(QStringLiteral("demo@quorvi.test"));
    // Ready once the page's own controller has its first rows.
    const auto loaded = [](const char *pageName, const char *busy, const char *model) {
        return [=](QQuickItem *root) {
            QQuickItem *page = findItem(root, QString::fromLatin1(pageName));
            // Any link may still be missing while the page is being built: no page, no controller,
            // no model. Each gives null, and the check then answers not ready.
            QObject *c = page ? page->property("controller").value<QObject *>() : nullptr;
            QObject *rows = c ? c->property(model).value<QObject *>() : nullptr;
            // Not being busy is not enough, since a controller that has not begun loading is idle
            // as well. At least one row is required.
            return rows && !c->property(busy).toBool() && rows->property("count").toInt() > 0;
        };
    };
    RenderOptions history = framed();
    history.ready = loaded("accountHistoryPage", "isLoading", "records");
    expectFour(renderer.renderAll(page("AccountHistoryPage.qml"), kSubdir, QStringLiteral("account-history"), history));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("Account History"));

    RenderOptions funds = framed();
    funds.ready = loaded("fundsInProcessPage", "isLoading", "depositOrders");
    expectFour(renderer.renderAll(page("FundsInProcessPage.qml"), kSubdir, QStringLiteral("funds-in-process"), funds));

    RenderOptions ledger = framed();
    // Stands in for the arguments a route would pass when it opens the page; here they ask for the
    // crypto ledger.
    ledger.properties = {{QStringLiteral("routeArguments"), QVariantMap{{QStringLiteral("way"), QStringLiteral("crypto")}}}};
    ledger.ready = loaded("fundingHistoryPage", "loading", "rows");
    expectFour(renderer.renderAll(page("FundingHistoryPage.qml"), kSubdir, QStringLiteral("funding-history"), ledger));
}

TEST_F(WalletRender, TheIncomingFundsCard)
{
    start(QStringLiteral("demo@quorvi.test"));
    // The speed is held by a named object, so it stays in force until the test ends.
    ClockSpeed slow(0.02); // the card stands its 3.2 s for 160 s: through all four renders
    IncomingFundsBanner banner;
    CommissionEvent e;
    e.push.name = QStringLiteral("Aiko Tanaka");
    e.push.amount = Decimal::parse("1280.5");
    e.push.type = 8;
    e.msgId = QStringLiteral("R-1");
    // Received before the first render, so the overlay already has a card to bring in when it is
    // created.
    banner.receive(e);
    RenderOptions o;
    o.properties = {{QStringLiteral("banner"), QVariant::fromValue(static_cast<QObject *>(&banner))}};
    // The pictures wait until t has reached 1, so they are not taken partway through the card's
    // entrance.
    o.ready = [](QQuickItem *root) { return root->property("t").toDouble() >= 1; };
    expectFour(renderer.renderAll(page("IncomingFundsOverlay.qml"), kSubdir, QStringLiteral("incoming-funds"), o));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("+$1,280.50"));

    // Each card tilts and shrinks about its own middle, at its bottom edge
    // (the leaving card) or its top edge (the coming one), not about the
    // overlay's (the overlay is as wide as the window, the card at most 396).
    const std::pair<const char *, double> cards[] = {{"leavingCard", 1.0}, {"currentCard", 0.0}};
    for (const auto &[name, edge] : cards) {
        QQuickItem *card = findItem(renderer.rootItem(), QString::fromLatin1(name));
        ASSERT_TRUE(card) << name;
        // If the card were as wide as the overlay, both middles would coincide and the check could
        // not tell them apart. With a 396 wide card in a 1280 wide window they are 198 and 640.
        ASSERT_LT(card->width(), renderer.rootItem()->width());
        // An item's transform is a QML list property, whose entries are reached through
        // QQmlListReference.
        QQmlListReference transforms(card, "transform");
        ASSERT_EQ(transforms.count(), 3) << name;
        // The third transform is only counted above; it is not asked for an origin.
        for (int i = 0; i < 2; ++i) { // the rotation, then the scale
            const auto origin = transforms.at(i)->property("origin").value<QVector3D>();
            EXPECT_FLOAT_EQ(origin.x(), card->width() / 2) << name << " transform " << i;
            EXPECT_FLOAT_EQ(origin.y(), card->height() * edge) << name << " transform " << i;
        }
    }
}

TEST_F(WalletRender, TheMoneyMoves)
{
    start(QStringLiteral("demo@quorvi.test"));
    // Ready once the page's own controller has loaded.
    const auto loaded = [](const char *pageName) {
        return [=](QQuickItem *root) {
            QQuickItem *p = findItem(root, QString::fromLatin1(pageName));
            QObject *c = p ? p->property("controller").value<QObject *>() : nullptr;
            return c && c->property("pageState").toString() == QLatin1String("success");
        };
    };
    RenderOptions withdrawal = framed();
    withdrawal.ready = loaded("withdrawalPage");
    expectFour(renderer.renderAll(page("WithdrawalPage.qml"), kSubdir, QStringLiteral("withdrawal"), withdrawal));
    QStringList shown = textsOf(renderer.rootItem());
    EXPECT_TRUE(shown.contains("******0123"));
    // The total, as the wallet desk shows it, and what a withdrawal may take.
    EXPECT_TRUE(shown.contains("$3,000.00")) << shown.join('|').toStdString();
    EXPECT_TRUE(shown.contains("$2,812.18"));
    // Matches only a text that is exactly "$0", as an amount that was never filled in would read.
    EXPECT_FALSE(shown.contains("$0"));

    // The card's details, in full.
    QQuickItem *card = findItem(renderer.rootItem(), QStringLiteral("withdrawalCard"));
    ASSERT_TRUE(card);
    QMetaObject::invokeMethod(card, "clicked");
    // A dialog is not an item in the page's visual tree, so it is looked up as a child object, and
    // its texts are read from its content item.
    QObject *dialog = findItem(renderer.rootItem(), QStringLiteral("withdrawalPage"))->findChild<QObject *>(QStringLiteral("cardDialog"));
    ASSERT_TRUE(dialog);
    // A popup reports opened only when its opening transition is over, so the picture shows it
    // fully open.
    ASSERT_TRUE(waitUntil([&] { return dialog->property("opened").toBool(); }));
    saveShot(QStringLiteral("withdrawal-card-dialog"));
    const QStringList details = textsOf(dialog->property("contentItem").value<QQuickItem *>());
    // The same number that the page shows as ******0123: six stars and the last four digits there,
    // all thirteen digits here.
    EXPECT_TRUE(details.contains("1234567890123"));
    EXPECT_TRUE(details.contains("MHCBJPJT"));

    RenderOptions amount = framed();
    amount.ready = loaded("transferAmountPage");
    amount.properties = {{QStringLiteral("routeArguments"), QVariantMap{{"title", "Add money"}}}};
    expectFour(renderer.renderAll(page("TransferAmountPage.qml"), kSubdir, QStringLiteral("transfer-amount"), amount));
    EXPECT_TRUE(textsOf(renderer.rootItem()).contains("Add money"));

    // The confirmation shows what was entered, nothing else.
    amount.size = {393, 851};
    // The account is passed along this time, because the confirmation has to name the recipient.
    amount.properties = {{QStringLiteral("routeArguments"), QVariantMap{{"title", "Transfer"}, {"account", "QV8007654321"}}}};
    ASSERT_FALSE(renderer.render(page("TransferAmountPage.qml"), amount).isNull()) << renderer.errorText().toStdString();
    QQuickItem *amountPage = findItem(renderer.rootItem(), QStringLiteral("transferAmountPage"));
    // Sets the field's text directly instead of sending key events; the confirmation has to repeat
    // 20.5 unchanged.
    findItem(amountPage, QStringLiteral("amountField"))->setProperty("text", QStringLiteral("20.5"));
    QMetaObject::invokeMethod(findItem(amountPage, QStringLiteral("sendTransfer")), "clicked");
    QObject *confirm = amountPage->findChild<QObject *>(QStringLiteral("confirmDialog"));
    ASSERT_TRUE(confirm);
    ASSERT_TRUE(waitUntil([&] { return confirm->property("opened").toBool(); }));
    saveShot(QStringLiteral("transfer-confirm"));
    const QStringList confirmTexts = textsOf(confirm->property("contentItem").value<QQuickItem *>());
    EXPECT_TRUE(confirmTexts.contains("20.5"));
    EXPECT_TRUE(confirmTexts.contains("Please confirm the transfer to QV8007654321"));

    expectFour(renderer.renderAll(page("TransferToUserPage.qml"), kSubdir, QStringLiteral("transfer-to-user"), framed()));
    expectFour(renderer.renderAll(page("ExchangePage.qml"), kSubdir, QStringLiteral("exchange"), framed()));

    auto *trade = locator().put(new TradeDepositController);
    RenderOptions form = framed();
    // Submits the empty form once, on the first call, and then waits on the error, as for the wire
    // deposit.
    form.ready = [trade](QQuickItem *) {
        if (trade->amountError().isEmpty())
            trade->submit();
        return !trade->amountError().isEmpty();
    };
    expectFour(renderer.renderAll(page("TradeDepositFormPage.qml"), kSubdir, QStringLiteral("trade-deposit-form"), form));
    shown = textsOf(renderer.rootItem());
    EXPECT_TRUE(shown.contains("Please enter an amount"));
    EXPECT_EQ(shown.count("Tap to upload the proof of payment"), 2); // the box's tip and the proof's message
}

TEST_F(WalletRender, TheTransferAndExchangeShowOnlyWhatWasTyped)
{
    start(QStringLiteral("demo@quorvi.test"));
    RenderOptions o = framed();
    o.size = {393, 851};
    ASSERT_FALSE(renderer.render(page("TransferToUserPage.qml"), o).isNull()) << renderer.errorText().toStdString();
    QQuickItem *root = renderer.rootItem();
    QQuickItem *field = findItem(root, QStringLiteral("accountField"));
    QQuickItem *search = findItem(root, QStringLiteral("searchRecipient"));
    ASSERT_TRUE(field && search);
    // An empty account finds nothing; a typed one shows as the recipient,
    // and the next press brings the field back with its text.
    QMetaObject::invokeMethod(search, "clicked");
    EXPECT_FALSE(findItem(root, QStringLiteral("recipientCard"))->isVisible());
    field->setProperty("text", QStringLiteral("QV8007654321"));
    QMetaObject::invokeMethod(search, "clicked");
    EXPECT_TRUE(findItem(root, QStringLiteral("recipientCard"))->isVisible());
    EXPECT_EQ(findItem(root, QStringLiteral("recipientAccount"))->property("text").toString(), "QV8007654321");
    saveShot(QStringLiteral("transfer-to-user-found"));
    QMetaObject::invokeMethod(search, "clicked");
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->property("text").toString(), "QV8007654321");

    ASSERT_FALSE(renderer.render(page("ExchangePage.qml"), o).isNull()) << renderer.errorText().toStdString();
    root = renderer.rootItem();
    QQuickItem *usd = findItem(root, QStringLiteral("usdCard"));
    QQuickItem *usdt = findItem(root, QStringLiteral("usdtCard"));
    ASSERT_TRUE(usd && usdt);
    // The card at the top, at 0, is the one being typed into; the other sits 170 below it. A swap
    // exchanges these two positions.
    EXPECT_EQ(usd->y(), 0);
    EXPECT_EQ(usdt->y(), 170);
    // The keys pressed in turn spell 1.5.
    for (const char *key : {"key_1", "key_.", "key_5"})
        QMetaObject::invokeMethod(findItem(root, QString::fromLatin1(key)), "clicked");
    EXPECT_TRUE(textsOf(usd).contains("$1.5"));
    EXPECT_TRUE(textsOf(usdt).contains("--")); // no rate: no made-up amount
    QMetaObject::invokeMethod(findItem(root, QStringLiteral("swapTap")), "clicked");
    // The cards may take time to move, so the test waits until both have arrived exactly at each
    // other's place.
    ASSERT_TRUE(waitUntil([&] { return usdt->y() == 0 && usd->y() == 170; }));
    // The typed amount stays with the upper place: it now stands on the USDT card, without the
    // dollar sign.
    EXPECT_TRUE(textsOf(usdt).contains("1.5"));
    saveShot(QStringLiteral("exchange-swapped"));
    QMetaObject::invokeMethod(findItem(root, QStringLiteral("exchangeOk")), "clicked");
    // The only toast of the whole test, so the empty search, the found recipient and the swap have
    // shown none.
    EXPECT_EQ(toasts.texts(), QStringList{"Coming soon, stay tuned"});
}
