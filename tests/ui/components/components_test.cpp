/*
 * Checks QML components from C++: a test makes objects from a short inline snippet, reads and sets
 * their properties by name, and compares what comes back. create() builds a snippet on a bare
 * QQmlEngine and hands the object to the caller, while renderSnippet() draws it through a
 * PageRenderer that keeps the root item. Snippets expose their inner items by alias properties or
 * object names, because QML ids cannot be looked up from C++. Engines and renderers are local to a
 * test, so no component state passes from one test to the next. Changes that settle on the event
 * loop are awaited with waitUntil() before they are checked.
 */
#include "backdropfills.h"
#include "pagerender.h"
#include "testutil.h"

#include <QFontMetricsF>
#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRawFont>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

QObject *create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent c(&engine);
    // setData() does not read this URL; it is the base for relative URLs in the snippet and the
    // name shown in error texts.
    c.setData("import QtQuick\nimport Quorvi.Ui\n" + qml, QUrl(QStringLiteral("qrc:/test/Inline.qml")));
    QObject *o = c.create();
    EXPECT_TRUE(o) << c.errorString().toStdString();
    return o;
}

// Renders a snippet at a window size; the root item is r.rootItem().
bool renderSnippet(test::PageRenderer &r, const QByteArray &qml, QSize size)
{
    test::RenderOptions o;
    o.size = size;
    // The image itself is dropped; a null one is the sign that the snippet did not load or render.
    // The items stay reachable through r afterwards.
    const bool ok = !r.renderInline("import QtQuick\nimport Quorvi.Ui\n" + qml, o).isNull();
    EXPECT_TRUE(ok) << r.errorText().toStdString();
    return ok;
}

} // namespace

TEST(Glyphs, EveryNameHasAGlyphInTheIconFont)
{
    QQmlEngine engine;
    // Lets the engine find the Quorvi.Ui module among the compiled-in resources; without it the
    // import in create() could fail.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Declared after the engine, so it is destroyed before it: QML objects must not outlive their
    // engine.
    std::unique_ptr<QObject> holder(create(engine, "QtObject { property QtObject glyphs: Glyphs }"));
    ASSERT_TRUE(holder);
    auto *glyphs = holder->property("glyphs").value<QObject *>();
    ASSERT_TRUE(glyphs);

    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Material Icons")));
    ASSERT_TRUE(font.isValid());
    // Font matching puts another family in place of a missing one, and that font would still be
    // valid. Without this check the loop could test the wrong font's characters.
    ASSERT_EQ(font.familyName(), "Material Icons");
    const QMetaObject *mo = glyphs->metaObject();
    int checked = 0;
    // Starting at propertyOffset() skips inherited properties such as objectName, which hold no
    // glyph.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QString glyph = mo->property(i).read(glyphs).toString();
        SCOPED_TRACE(mo->property(i).name());
        // One UTF-16 unit is required, so a glyph outside the basic plane (two units) would fail
        // here. The assert also guards at(0) below against an empty string.
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(font.supportsCharacter(glyph.at(0)));
        ++checked;
    }
    // A loop over no properties would pass unnoticed; this lower bound makes sure that glyphs were
    // really checked.
    EXPECT_GE(checked, 20);
}

TEST(PhoneNumberField, LengthCheckFollowsTheCountryAtOnce)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QObject> field(create(engine, R"(
PhoneNumberField {
    initialIsoCode: "JP"
    invalidNumberText: "bad length"
    property var reported: []
    onPhoneChanged: (value) => reported.push(value.fullNumber)
})"));
    ASSERT_TRUE(field);
    QObject *state = field->property("countryState").value<QObject *>();
    ASSERT_TRUE(state);

    // Nine characters are one short of Japan's ten, yet fit Germany's 9 to 13, so the same text
    // goes from wrong to right when the country changes below.
    field->setProperty("text", QStringLiteral("090123456")); // 9 digits: Japan wants 10
    QMetaObject::invokeMethod(field.get(), "validate");
    EXPECT_EQ(field->property("errorText").toString(), "bad length");

    // validate() is not called again after this: picking a country must clear the error by itself
    // and move the length limit with it.
    QMetaObject::invokeMethod(state, "pick", Q_ARG(QString, QStringLiteral("DE"))); // Germany: 9 to 13
    EXPECT_EQ(field->property("errorText").toString(), "");
    EXPECT_EQ(field->property("maximumLength").toInt(), 13);

    // Length is not what fails here: text that is not all digits gets the "required" message
    // instead of "bad length". Again the error must follow the text without a call.
    field->setProperty("text", QStringLiteral("1e5"));
    EXPECT_EQ(field->property("errorText").toString(), "errorTip_required");
}

TEST(PillButton, BusyShowsOnlyTheSpinnerAtTheSameSize)
{
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
Item {
    property alias idle: idle
    property alias busy: busy
    Column {
        width: 300
        PillButton { id: idle; width: parent.width; label: "Open" }
        PillButton { id: busy; width: parent.width; label: "Open"; busy: true }
    }
})", QSize(393, 200)));
    auto *idle = r.rootItem()->property("idle").value<QQuickItem *>();
    auto *busy = r.rootItem()->property("busy").value<QQuickItem *>();
    ASSERT_TRUE(idle && busy);
    // Equal heights keep a layout from jumping when a button turns busy.
    EXPECT_EQ(idle->height(), busy->height());
    EXPECT_GE(busy->height(), 42);

    // Counts the visible direct children of the button's content item whose class name contains
    // type. It cannot compare for equality, since the engine adds a suffix to the class names of
    // types written in QML.
    auto shown = [](QQuickItem *button, const char *type) {
        int count = 0;
        const auto content = button->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *child : content->childItems())
            count += child->isVisible() && QByteArray(child->metaObject()->className()).contains(type);
        return count;
    };
    EXPECT_EQ(shown(idle, "AppText"), 1);
    EXPECT_EQ(shown(idle, "ProgressRing"), 0);
    EXPECT_EQ(shown(busy, "AppText"), 0);
    EXPECT_EQ(shown(busy, "ProgressRing"), 1);
}

TEST(KeepAlivePage, BuildsOnFirstShowAndKeepsItsChildWhileKeptAlive)
{
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
Item {
    property alias page: page
    KeepAlivePage {
        id: page
        anchors.fill: parent
        visible: false
        child: Component { Item { objectName: "kid" } }
    }
})", QSize(393, 200)));
    auto *page = r.rootItem()->property("page").value<QQuickItem *>();
    ASSERT_TRUE(page);
    // Searches afresh on each call, so it sees the child appear and go.
    auto kid = [&] { return page->findChild<QQuickItem *>(QStringLiteral("kid")); };

    EXPECT_FALSE(kid()); // not built before it is shown
    page->setVisible(true);
    ASSERT_TRUE(kid());
    // A QPointer turns null when its object is deleted, which tells a kept child from one rebuilt
    // under the same name.
    QPointer<QQuickItem> first = kid();
    page->setVisible(false);
    EXPECT_EQ(kid(), first.data()); // kept while hidden
    page->setProperty("keepAlive", false);
    // The deletion may be left to the event loop, so events are processed for up to a second
    // (stretched in a slow build). The result is not needed: the next line fails if the child is
    // still there.
    test::waitUntil([&] { return first.isNull(); }, 1000);
    EXPECT_FALSE(kid());
}

TEST(DateRangeField, CancellingThePickerEmptiesTheFieldsAndTellsTheOwner)
{
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
Item {
    property alias field: field
    property var reports: []
    DateRangeField {
        id: field
        width: 300
        initialRange: ({ start: new Date(2024, 2, 5), end: new Date(2024, 2, 9) })
        onChanged: (range) => reports.push(range === null ? "none" : "range")
    }
})", QSize(393, 851)));
    QQuickItem *root = r.rootItem();
    auto *field = root->property("field").value<QQuickItem *>();
    ASSERT_TRUE(field);
    EXPECT_TRUE(field->property("range").isValid());

    QObject *picker = nullptr;
    // The picker has no object name to search for, so it is found by the start of its class name,
    // leaving out the suffix the engine adds.
    for (QObject *o : field->findChildren<QObject *>()) {
        if (QByteArray(o->metaObject()->className()).startsWith("DateRangePicker"))
            picker = o;
    }
    ASSERT_TRUE(picker);
    QMetaObject::invokeMethod(field, "openPicker");
    // Opening and closing may take several turns of the event loop. Waiting for opened first means
    // close() acts on a picker that is really open, and waiting for visible lets the closing
    // finish before the reports are read.
    ASSERT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
    QMetaObject::invokeMethod(picker, "close");
    ASSERT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); }));

    // The exact list shows two things: closing reported null once, and neither the initial range
    // nor the opening reported anything.
    EXPECT_EQ(root->property("reports").toStringList(), QStringList{"none"});
    EXPECT_FALSE(field->property("range").toMap().contains("start"));
}

TEST(VisibilityTracker, FullyVisibleOnlyWhenNothingIsCutOffOrHidden)
{
    // A 100 x 100 target in a clipping pane 100 high, scrolled by `offset`.
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
Item {
    property alias tracker: tracker
    property alias pane: pane
    property alias box: box
    property int full: 0
    Item {
        id: pane
        width: 200; height: 100; clip: true
        property real offset: 0
        Rectangle { id: box; y: -pane.offset; width: 100; height: 100 }
    }
    VisibilityTracker { id: tracker; target: box; onFullyVisible: full++ }
})", QSize(393, 300)));
    QQuickItem *root = r.rootItem();
    auto *tracker = root->property("tracker").value<QObject *>();
    auto *pane = root->property("pane").value<QQuickItem *>();
    auto *box = root->property("box").value<QQuickItem *>();
    ASSERT_TRUE(tracker && pane && box);
    // Calls update() directly, so a step's result does not depend on when the window draws its
    // next frame.
    auto look = [&] {
        QMetaObject::invokeMethod(tracker, "update");
        return tracker->property("visibleFraction").toReal();
    };
    EXPECT_EQ(look(), 1.0);
    EXPECT_EQ(root->property("full").toInt(), 1);

    // One move of the pane and what must follow. The fraction is the visible share of the box's
    // area: at offset 50, 50 of its 100 rows remain, so 0.5. The steps build on one another, as
    // full counts the signals since the start, the one from the first look() included.
    struct Step {
        qreal offset;
        bool paneVisible;
        qreal fraction;
        int full; // fullyVisible so far
    };
    const Step steps[] = {
        {1, true, 0.99, 1},   // one pixel cut off: not full
        {50, true, 0.5, 1},
        {0, true, 1.0, 2},    // back in full view: once more
        {0, true, 1.0, 2},    // nothing changed: no second signal
        {0, false, 0.0, 2},   // hidden around it (a page over it)
        {0, true, 1.0, 3},
        {100, true, 0.0, 3},  // scrolled right out
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.offset);
        pane->setProperty("offset", s.offset);
        pane->setVisible(s.paneVisible);
        EXPECT_NEAR(look(), s.fraction, 1e-9);
        EXPECT_EQ(root->property("full").toInt(), s.full);
    }
    // The frames of the window update it without a call.
    pane->setProperty("offset", 0);
    // The last step left the box out of view with the count at 3. look() is not called this time,
    // so the fourth signal has to come by way of the window's frames.
    r.window()->update();
    ASSERT_TRUE(test::waitUntil([&] { return root->property("full").toInt() == 4; }));
}

// The room of a counting amount holds any text of its shape: a proportional
// font's digits differ in width, so a step of the count (10,866.43 on the
// way to 10,410.25) can be wider than the text it ends on.
TEST(AnimatedMoneyText, TheRoomHoldsEveryStepOfTheCount)
{
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
AnimatedMoneyText { value: "11111.11"; duration: 0; style: Theme.headlineSmallStyle.withSize(26).withWeight(800) })",
                              QSize(393, 200)));
    QQuickItem *amount = r.rootItem();
    ASSERT_TRUE(test::waitUntil([&] { return amount->property("text").toString() == "11,111.11"; }));
    // Measures the shape 11,111.11 with one digit throughout, from 00,000.00 to 99,999.99. arg()
    // replaces all the %1 marks at once, and the widest of the ten texts bounds any mix of digits,
    // kerning aside.
    const auto widestStep = [](const QFont &font) {
        const QFontMetricsF metrics(font);
        qreal widest = 0;
        for (char d = '0'; d <= '9'; ++d)
            widest = std::max(widest, metrics.horizontalAdvance(QStringLiteral("%1%1,%1%1%1.%1%1").arg(QLatin1Char(d))));
        return widest;
    };
    QFont font = amount->property("font").value<QFont>();
    // The premise: this font's digits are not all as wide as the 1.
    ASSERT_LT(QFontMetricsF(font).horizontalAdvance(QStringLiteral("11,111.11")), widestStep(font));
    // Half a pixel is allowed for rounding in the measured widths.
    EXPECT_LE(widestStep(font), amount->property("roomWidth").toReal() + 0.5);
    // A new font is measured again.
    font.setPixelSize(2 * font.pixelSize());
    amount->setProperty("font", font);
    EXPECT_LE(widestStep(font), amount->property("roomWidth").toReal() + 0.5);
    // Counting down across a digit: the start is shown, and held, too.
    amount->setProperty("duration", 100000);
    // The shown text still starts from 11,111.11 while the target is a single digit, so a room
    // measured for the target alone would cut off the start.
    amount->setProperty("value", QStringLiteral("9"));
    // No events run between setting the value and this read, so the room must already be right
    // when the value changes.
    EXPECT_GE(amount->property("roomWidth").toReal(), QFontMetricsF(font).horizontalAdvance(QStringLiteral("11,111.11")));
}

TEST(AccountCard, TheBadgeHoldsItsLabelAndNarrowsWithTheCard)
{
    test::PageRenderer r;
    ASSERT_TRUE(renderSnippet(r, R"(
Column {
    property alias wide: wide
    property alias narrow: narrow
    AccountCard { id: wide; width: 360; name: "Ann Lee"; title: "Analyst" }
    AccountCard { id: narrow; width: 110; name: "Ann Lee"; verified: true }
})", QSize(393, 300)));
    for (const char *card : {"wide", "narrow"}) {
        SCOPED_TRACE(card);
        auto *item = r.rootItem()->property(card).value<QQuickItem *>();
        ASSERT_TRUE(item);
        QQuickItem *badge = test::findItem(item, QStringLiteral("verifiedBadge"));
        QQuickItem *label = test::findItem(item, QStringLiteral("verifiedLabel"));
        QQuickItem *details = test::findItem(item, QStringLiteral("accountDetails"));
        // Both items are mapped to scene coordinates because they may have different parents, and
        // their own x and y could not be compared.
        ASSERT_TRUE(badge && label && details);
        // The label sits inside the pill, and the pill inside the card.
        const QRectF pill = badge->mapRectToScene(QRectF(0, 0, badge->width(), badge->height()));
        const QRectF text = label->mapRectToScene(QRectF(0, 0, label->width(), label->height()));
        EXPECT_TRUE(pill.contains(text)) << pill.width() << " " << text.width();
        EXPECT_LE(badge->width(), details->width());
        // At 110 wide the label has to be shortened to fit, while at 360 it must show in full; a
        // badge that shortened its label needlessly would fail on the wide card.
        EXPECT_EQ(label->property("truncated").toBool(), std::string(card) == "narrow");
    }
}

// A panel's box is drawn by the backdrop's kept texture while it shows
// steadily above it, at its place and cut by its clipping ancestors; a
// fading, hidden or moved panel follows at once, and one that goes takes
// its box along.
TEST(BackdropFill, TheBackdropDrawsThePanelsBoxWhileItShowsSteadily)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQuickWindow window;
    window.resize(400, 300);
    std::unique_ptr<QObject> root(create(engine, R"(
Item {
    width: 400
    height: 300
    readonly property BackdropFills backdropFills: BackdropFills { objectName: "fills"; host: host; active: true }
    Item { id: host; x: 2; y: 1; width: 400; height: 300 }
    Item {
        objectName: "page"
        x: 20; y: 10; width: 300; height: 200
        Item {
            x: 10; y: 10; width: 100; height: 50
            clip: true
            BackdropFill { objectName: "fill"; x: 5; y: -20; width: 200; height: 60; radius: 8; color: "#80ff0000" }
        }
    }
})"));
    ASSERT_TRUE(root);
    auto *item = qobject_cast<QQuickItem *>(root.get());
    // This sets the visual parent, which leaves ownership with root. Root is declared last, so it
    // is deleted before the window and the engine.
    item->setParentItem(window.contentItem());
    auto *fills = root->findChild<BackdropFills *>(QStringLiteral("fills"));
    // An object held by a property need not be a QObject child of its owner, so the property is
    // read when the search by name finds nothing.
    if (!fills)
        fills = root->property("backdropFills").value<BackdropFills *>();
    ASSERT_TRUE(fills);
    auto *page = root->findChild<QQuickItem *>(QStringLiteral("page"));
    auto *fill = root->findChild<QQuickItem *>(QStringLiteral("fill"));
    ASSERT_TRUE(page && fill);
    auto *own = fill->childItems().value(0); // the box the fill draws itself
    ASSERT_TRUE(own);
    const auto rect = [&](int role) { return fills->data(fills->index(0), role).toRectF(); };

    ASSERT_EQ(fills->rowCount(), 1);
    // Page, clipping item and fill add up to x 20 + 10 + 5 = 35 and y 10 + 10 - 20 = 0; taking off
    // the host's own position (2, 1) gives (33, -1).
    EXPECT_EQ(rect(BackdropFills::FillRectRole), QRectF(33, -1, 200, 60)) << "in the host's coordinates";
    // In the host's coordinates the clipping item spans x 28 to 128 and y 19 to 69, the fill x 33
    // to 233 and y -1 to 59. They share x 33 to 128 and y 19 to 59, which is 95 x 40.
    EXPECT_EQ(rect(BackdropFills::ClipRectRole), QRectF(33, 19, 95, 40)) << "cut by the clipping parent";
    EXPECT_TRUE(fills->data(fills->index(0), BackdropFills::ClippedRole).toBool());
    EXPECT_EQ(fills->data(fills->index(0), BackdropFills::RadiusRole).toReal(), 8);
    // QML writes alpha first (#AARRGGBB), while QColor's constructor takes it last.
    EXPECT_EQ(fills->data(fills->index(0), BackdropFills::ColorRole).value<QColor>(), QColor(0xff, 0, 0, 0x80));
    EXPECT_FALSE(own->isVisible()) << "drawn twice";

    page->setX(40);
    // 40 + 10 + 5 - 2 = 53. No events are processed before this or the checks below, so the model
    // has to follow item changes at once, not at the next frame.
    EXPECT_EQ(rect(BackdropFills::FillRectRole).x(), 53) << "a move follows";

    page->setOpacity(0.5); // a page fading out: the backdrop cannot draw the faded box
    EXPECT_EQ(fills->rowCount(), 0);
    // Exactly one side draws the box: whenever the row leaves the model, the panel's own box must
    // come back, or the panel would lose its background.
    EXPECT_TRUE(own->isVisible());
    page->setOpacity(1);
    EXPECT_EQ(fills->rowCount(), 1);
    EXPECT_FALSE(own->isVisible());

    page->setVisible(false);
    EXPECT_EQ(fills->rowCount(), 0);
    page->setVisible(true);
    EXPECT_EQ(fills->rowCount(), 1);

    fills->setActive(false); // the backdrop not kept as a texture
    EXPECT_EQ(fills->rowCount(), 0);
    EXPECT_TRUE(own->isVisible());
    fills->setActive(true);
    EXPECT_EQ(fills->rowCount(), 1);

    // Deleting the fill also takes it out of its parent's children, so root will not delete it
    // again. Neither fill nor own may be used after this.
    delete fill;
    EXPECT_EQ(fills->rowCount(), 0) << "a panel that went leaves no box behind";
}

TEST(MarketClosedBanner, ACompactWindowWiderThanAPhoneKeepsTheIconAndCloseBesideTheirText)
{
    // Between a phone's width and the desktop layout the banner's texts keep
    // their size; its icon and close control must too.
    const QByteArray qml = R"(
Item {
    MarketClosedBanner { objectName: "banner"; width: parent.width; message: "Closed: 12-18 16:00 ～ 12-19 09:30"; closable: true }
})";
    QSizeF icon;
    QSizeF close;
    for (const QSize size : {QSize(393, 851), QSize(940, 800)}) {
        SCOPED_TRACE(size.width());
        // A fresh renderer for each size, so the second layout is not a resize of the first.
        test::PageRenderer r;
        ASSERT_TRUE(renderSnippet(r, qml, size));
        QQuickItem *i = test::findItem(r.rootItem(), QStringLiteral("closedBannerIcon"));
        QQuickItem *c = test::findItem(r.rootItem(), QStringLiteral("closedBannerClose"));
        ASSERT_TRUE(i && c && i->isVisible());
        // A default QSizeF is empty, so the first pass, at 393 wide, stores the sizes as the
        // reference and the 940 pass is compared with them.
        if (icon.isEmpty()) {
            icon = i->size();
            close = c->size();
            continue;
        }
        EXPECT_EQ(i->size(), icon);
        EXPECT_EQ(c->size(), close);
    }
}
