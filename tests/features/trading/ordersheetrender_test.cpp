// The order sheet on screen: its three layouts rendered at both window sizes
// in both themes (PNGs under <build>/test-output/trading), an order composed
// through its controls in an offscreen window, and the order's result dialog.
#include "fakeorderfields.h"
#include "orderresultcontroller.h"
#include "ordersheetcontroller.h"
#include "pagerender.h"
#include "permissions.h"
#include "photolibrary.h"
#include "testutil.h"
#include "toastsink.h"
#include "translationtable.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kSubdir = QStringLiteral("trading");

QUrl page(const char *file)
{
    return QUrl(QStringLiteral("qrc:/Quorvi/Trading/") + QLatin1String(file));
}

class OrderSheetRender : public ::testing::Test {
protected:
    void SetUp() override
    {
        setTranslationLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        fields.in.availableFunds = Decimal::parse("2500.75");
    }
    void TearDown() override { clearTranslationLocale(); }

    RenderOptions withSheet(QSize size = {1280, 800})
    {
        RenderOptions o;
        o.size = size;
        o.properties = {{QStringLiteral("sheet"), QVariant::fromValue(&sheet)}};
        return o;
    }
    QQuickItem *item(const QString &name, QQuickItem *under = nullptr) const
    {
        return findItem(under ? under : renderer.window()->contentItem(), name);
    }
    void click(QQuickItem *target)
    {
        ASSERT_TRUE(target);
        const QPointF center = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(renderer.window(), Qt::LeftButton, {}, center.toPoint());
        spin(30);
    }
    void click(const QString &name, QQuickItem *under = nullptr) { click(item(name, under)); }

    FakeOrderFields fields;
    OrderSheetController sheet{&fields};
    PageRenderer renderer;
};

} // namespace

TEST_F(OrderSheetRender, PageAtBothSizes)
{
    sheet.setQuantityFromField(40);
    sheet.setStopsEnabled(true);
    const QStringList files = renderer.renderAll(page("OrderSheetPage.qml"), kSubdir, QStringLiteral("order-sheet-page"),
                                                 withSheet());
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
}

TEST_F(OrderSheetRender, DialogAndLimitOrder)
{
    sheet.selectOrderType(1);
    sheet.selectDirection(false);
    sheet.setQuantityFromField(5);
    const QByteArray qml = R"(
import QtQuick
import Quorvi.Trading
Item {
    property var sheet
    OrderSheetDialog { sheet: parent.sheet; visible: true }
}
)";
    const QStringList files = renderer.renderAllInline(qml, kSubdir, QStringLiteral("order-sheet-dialog-limit"), withSheet());
    EXPECT_EQ(files.size(), 4) << renderer.errorText().toStdString();
}

TEST_F(OrderSheetRender, OrderComposedThroughTheControls)
{
    // A tall window, so every section is on screen without scrolling.
    ASSERT_FALSE(renderer.render(page("OrderSheetPage.qml"), withSheet({1280, 1700})).isNull())
        << renderer.errorText().toStdString();
    QQuickItem *summary = item(QStringLiteral("orderSummary"));
    ASSERT_TRUE(summary);

    click(QStringLiteral("directionSell"));
    EXPECT_FALSE(sheet.isBuy());
    EXPECT_FALSE(fields.in.isBuyOrder);
    QStringList texts = visibleTexts(summary);
    EXPECT_TRUE(texts.contains(QStringLiteral("1.2343"))) << texts.join('|').toStdString(); // the bid

    QQuickItem *quantity = item(QStringLiteral("quantityStepper"));
    for (int i = 0; i < 3; ++i)
        click(QStringLiteral("stepperPlus"), quantity);
    EXPECT_EQ(fields.in.orderQuantity, 3);

    click(QStringLiteral("stopsSwitch"));
    EXPECT_TRUE(sheet.stopsEnabled());
    EXPECT_EQ(sheet.stopLossPrice(), Decimal::parse("1.2353"));
    click(QStringLiteral("stepperPlus"), item(QStringLiteral("stopLossStepper")));
    EXPECT_EQ(sheet.stopLossPrice(), Decimal::parse("1.2354"));

    click(QStringLiteral("orderOk"));
    ASSERT_TRUE(sheet.result());
    const TradeEntity &e = *sheet.result();
    EXPECT_FALSE(e.isBuy);
    EXPECT_EQ(e.quantity, 3);
    EXPECT_EQ(e.price, Decimal::parse("1.2343"));
    EXPECT_EQ(e.stopLose, Decimal::parse("1.2354"));
    EXPECT_EQ(e.takeProfit, Decimal());
    EXPECT_EQ(e.orderType, TradeOrderType::marketPrice);

    // The limit tab: the stops go, the price is the bid and can be typed.
    click(QStringLiteral("typeLimit"));
    EXPECT_EQ(sheet.orderTypeIndex(), 1);
    EXPECT_FALSE(sheet.stopsEnabled());
    click(QStringLiteral("stepperPlus"), item(QStringLiteral("limitStepper")));
    EXPECT_EQ(sheet.workingPrice(), Decimal::parse("1.2344"));
    EXPECT_EQ(fields.in.limitPrice, Decimal::parse("1.2344"));
    texts = visibleTexts(summary);
    EXPECT_TRUE(texts.contains(QStringLiteral("1.2344"))) << texts.join('|').toStdString();
    EXPECT_TRUE(renderer.errorText().isEmpty()) << renderer.errorText().toStdString();
}

TEST_F(OrderSheetRender, CompactLayoutBelow960)
{
    ASSERT_FALSE(renderer.render(page("OrderSheetPage.qml"), withSheet({393, 851})).isNull())
        << renderer.errorText().toStdString();
    EXPECT_EQ(item(QStringLiteral("orderSummary")), nullptr); // the compact page has no summary column
    click(QStringLiteral("typeLimit"));
    EXPECT_EQ(sheet.orderTypeIndex(), 1);
}


// The result dialog, made over the app window as an order's success opens
// it, takes its height from its content: the badge, the texts, the detail
// card with every row and the actions lie inside its card, at both sizes
// in both themes.
TEST_F(OrderSheetRender, ResultDialogHoldsItsWholeContent)
{
    const QList<OrderResultRow> rows{
        {QStringLiteral("Price"), QStringLiteral("1.2343")},
        {QStringLiteral("Profit"), QStringLiteral("+12.50"), TradeResultDialogDetailTone::positive},
        {QStringLiteral("Fee"), QStringLiteral("-0.40"), TradeResultDialogDetailTone::negative}};
    for (const RenderSize &size : renderSizes()) {
        for (const QString &theme : renderThemes()) {
            SCOPED_TRACE((size.name + " " + theme).toStdString());
            RenderOptions o;
            o.size = size.size;
            o.themeMode = theme;
            ASSERT_FALSE(renderer.renderInline("import QtQuick\nItem {}\n", o).isNull()) << renderer.errorText().toStdString();
            OrderResultController result;
            result.showOrderSuccess(rows, QStringLiteral("EURUSD"), false, [] {});
            QQuickItem *done = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (done = item(QStringLiteral("resultAction1"))) && done->isVisible(); }, 2000));
            spin(300); // the popup's opening
            renderer.window()->grabWindow().save(outputDir(kSubdir) + QStringLiteral("/order-result-") + size.name
                                                 + QLatin1Char('-') + theme + QStringLiteral(".png"));

            QPointer<QObject> dialog = renderer.window()->contentItem()->findChild<QObject *>(QStringLiteral("orderResultDialog"));
            ASSERT_TRUE(dialog);
            auto *card = dialog->property("background").value<QQuickItem *>();
            ASSERT_TRUE(card);
            const QRectF cardRect = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
            if (size.size.width() >= 960)
                EXPECT_EQ(card->width(), 520);
            const qreal topPadding = dialog->property("topPadding").toReal();
            const qreal bottomPadding = dialog->property("bottomPadding").toReal();
            for (const char *name : {"resultTitle", "resultDetail", "resultAction0", "resultAction1"}) {
                QQuickItem *part = item(QString::fromLatin1(name));
                ASSERT_TRUE(part && part->isVisible()) << name;
                const QRectF r = part->mapRectToScene(QRectF(0, 0, part->width(), part->height()));
                EXPECT_GT(r.height(), 0) << name;
                EXPECT_GE(r.top(), cardRect.top() + topPadding - 0.5) << name;
                EXPECT_LE(r.bottom(), cardRect.bottom() - bottomPadding + 0.5) << name;
            }
            const QStringList texts = visibleTexts(renderer.window()->contentItem());
            for (const char *text : {"EURUSD", "1.2343", "+12.50", "-0.40", "View Order", "Done"})
                EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text << ": " << texts.join('|').toStdString();

            // Closed, it deletes itself (before its result goes).
            result.closeOrderResultDialog();
            ASSERT_TRUE(waitUntil([&] { return !result.showing() && !dialog; }, 2000));
            EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
        }
    }
}

// A closed position's result saved as a picture: the picture is the card
// without its buttons (save, share and the dialog's actions), which show
// again on the screen once it is taken, and the toast says where it went.
TEST_F(OrderSheetRender, TheSavedPictureOfAClosedPositionHoldsNoButtons)
{
    auto gallery = std::make_shared<FakePhotoLibrary>();
    auto permissions = std::make_shared<FakePermissionService>();
    permissions->answers[PermissionKind::storage] = PermissionStatus::granted;
    setPhotoLibrary(gallery);
    setPermissionService(permissions);
    QStringList toasts;
    setToastSink([&](const QString &text, int) { toasts << text; });
    RenderOptions o;
    o.size = {1280, 800};
    ASSERT_FALSE(renderer.renderInline("import QtQuick\nItem {}\n", o).isNull()) << renderer.errorText().toStdString();
    OrderResultController result;
    result.showOrderSuccess({{QStringLiteral("Closing Price"), QStringLiteral("1.2343")},
                             {QStringLiteral("Profit/Loss"), QStringLiteral("+$12.50"), TradeResultDialogDetailTone::positive}},
                            QStringLiteral("EURUSD"), true, [] {});
    QQuickItem *save = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (save = item(QStringLiteral("result_save"))) && save->isVisible(); }, 2000));
    QPointer<QObject> dialog = renderer.window()->contentItem()->findChild<QObject *>(QStringLiteral("orderResultDialog"));
    ASSERT_TRUE(dialog);
    // Measured once the result's state has come in: its content slides up
    // from 4 % below while it fades in, so until the fade ends the rows stand
    // lower than they will (a loaded machine draws those frames late).
    ASSERT_TRUE(waitUntil([&] {
        QQuickItem *content = item(QStringLiteral("resultContent"));
        return dialog && dialog->property("opened").toBool() && content && content->opacity() == 1.0;
    }));
    auto *card = dialog->property("background").value<QQuickItem *>();
    QQuickItem *detail = item(QStringLiteral("resultDetail"));
    QQuickItem *shareRow = item(QStringLiteral("resultShareRow"));
    QQuickItem *actions = item(QStringLiteral("resultActions"));
    ASSERT_TRUE(card && detail && shareRow && actions);
    const qreal shownHeight = card->height();
    const qreal detailBottom = detail->mapRectToItem(card, QRectF(0, 0, detail->width(), detail->height())).bottom();
    const qreal bottomPadding = dialog->property("bottomPadding").toReal();

    click(save);
    ASSERT_TRUE(waitUntil([&] { return !gallery->saved.isEmpty(); }, 3000));
    const QImage picture = QImage::fromData(gallery->saved.first(), "PNG");
    ASSERT_FALSE(picture.isNull());
    // The card down to its detail and padding, not the rows of buttons below.
    EXPECT_EQ(picture.width(), qRound(card->width()));
    EXPECT_NEAR(picture.height(), detailBottom + bottomPadding, 1.0);
    EXPECT_LT(picture.height(), shownHeight - shareRow->height() - actions->height());
    // On the screen the buttons are back.
    // (The card takes its height back at the next layout pass, a frame later
    // on a loaded machine.)
    EXPECT_TRUE(waitUntil([&] { return shareRow->isVisible() && actions->isVisible() && card->height() == shownHeight; }))
        << "card " << card->height() << " of " << shownHeight;
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts.first().startsWith(QStringLiteral("Saved successfully: /fake-gallery/close_order_"))) << toasts.first().toStdString();

    result.closeOrderResultDialog();
    ASSERT_TRUE(waitUntil([&] { return !dialog; }, 2000));
    setToastSink({});
    setPhotoLibrary(nullptr);
    setPermissionService(nullptr);
    EXPECT_TRUE(renderer.errors().isEmpty()) << renderer.errorText().toStdString();
}
