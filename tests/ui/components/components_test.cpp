#include "pagerender.h"
#include "testutil.h"

#include <QMetaProperty>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRawFont>

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

QObject *create(QQmlEngine &engine, const QByteArray &qml)
{
    QQmlComponent c(&engine);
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
    const bool ok = !r.renderInline("import QtQuick\nimport Quorvi.Ui\n" + qml, o).isNull();
    EXPECT_TRUE(ok) << r.errorText().toStdString();
    return ok;
}

} // namespace

TEST(Glyphs, EveryNameHasAGlyphInTheIconFont)
{
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    std::unique_ptr<QObject> holder(create(engine, "QtObject { property QtObject glyphs: Glyphs }"));
    ASSERT_TRUE(holder);
    auto *glyphs = holder->property("glyphs").value<QObject *>();
    ASSERT_TRUE(glyphs);

    const QRawFont font = QRawFont::fromFont(QFont(QStringLiteral("Material Icons")));
    ASSERT_TRUE(font.isValid());
    ASSERT_EQ(font.familyName(), "Material Icons");
    const QMetaObject *mo = glyphs->metaObject();
    int checked = 0;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i) {
        const QString glyph = mo->property(i).read(glyphs).toString();
        SCOPED_TRACE(mo->property(i).name());
        ASSERT_EQ(glyph.size(), 1);
        EXPECT_TRUE(font.supportsCharacter(glyph.at(0)));
        ++checked;
    }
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

    field->setProperty("text", QStringLiteral("090123456")); // 9 digits: Japan wants 10
    QMetaObject::invokeMethod(field.get(), "validate");
    EXPECT_EQ(field->property("errorText").toString(), "bad length");

    QMetaObject::invokeMethod(state, "pick", Q_ARG(QString, QStringLiteral("DE"))); // Germany: 9 to 13
    EXPECT_EQ(field->property("errorText").toString(), "");
    EXPECT_EQ(field->property("maximumLength").toInt(), 13);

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
    EXPECT_EQ(idle->height(), busy->height());
    EXPECT_GE(busy->height(), 42);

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
    auto kid = [&] { return page->findChild<QQuickItem *>(QStringLiteral("kid")); };

    EXPECT_FALSE(kid()); // not built before it is shown
    page->setVisible(true);
    ASSERT_TRUE(kid());
    QPointer<QQuickItem> first = kid();
    page->setVisible(false);
    EXPECT_EQ(kid(), first.data()); // kept while hidden
    page->setProperty("keepAlive", false);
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
    for (QObject *o : field->findChildren<QObject *>()) {
        if (QByteArray(o->metaObject()->className()).startsWith("DateRangePicker"))
            picker = o;
    }
    ASSERT_TRUE(picker);
    QMetaObject::invokeMethod(field, "openPicker");
    ASSERT_TRUE(test::waitUntil([&] { return picker->property("opened").toBool(); }));
    QMetaObject::invokeMethod(picker, "close");
    ASSERT_TRUE(test::waitUntil([&] { return !picker->property("visible").toBool(); }));

    EXPECT_EQ(root->property("reports").toStringList(), QStringList{"none"});
    EXPECT_FALSE(field->property("range").toMap().contains("start"));
}
