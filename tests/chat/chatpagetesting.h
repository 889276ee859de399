#pragma once

// A chat page rendered in the route frame over a ChatTest's database, and
// small helpers to find its items and press them.
//
//   class MyPage : public quorvi::test::ChatPageTest {};
//   TEST_F(MyPage, X) {
//       signIn();
//       ASSERT_TRUE(show(kUrl, kPhone));
//       emitSignal(item("addFriendRow"), "clicked");
//   }

#include "chattesting.h"
#include "pagerender.h"
#include "toastcenter.h"

#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>

#include <functional>

namespace quorvi::test {

inline const QSize kDesktop{1280, 800};
inline const QSize kPhone{393, 851};

class ChatPageTest : public ChatTest {
protected:
    // The route frame at this size and theme; ready: an extra condition
    // before the grab (the page's first load).
    RenderOptions pageOptions(QSize size, const QString &theme = QStringLiteral("dark"),
                              std::function<bool(QQuickItem *)> ready = {}) const
    {
        RenderOptions o;
        o.frame = QStringLiteral("AppRouteFrame");
        o.size = size;
        o.themeMode = theme;
        o.properties = properties;
        o.settleMs = 120;
        o.ready = std::move(ready);
        return o;
    }
    bool showPage(const QUrl &url, const RenderOptions &options)
    {
        return !renderer.render(url, options).isNull() && renderer.errors().isEmpty();
    }
    // The item of this name that shows (the two layouts of a page may hold
    // one each), else the first of that name.
    QQuickItem *item(const QString &name) const
    {
        QQuickItem *root = renderer.rootItem();
        QQuickItem *shownOne = firstShown(root, name);
        return shownOne ? shownOne : findItem(root, name);
    }
    // An item anywhere in the window (a popup's, in the overlay).
    QQuickItem *anywhere(const QString &name) const { return findItem(renderer.window()->contentItem(), name); }
    QQuickItem *in(const QString &outer, const char *name) const
    {
        QQuickItem *o = item(outer);
        return o ? findItem(o, QString::fromLatin1(name)) : nullptr;
    }
    static QString textOf(QQuickItem *i) { return i ? i->property("text").toString() : QStringLiteral("(missing)"); }
    static bool shown(QQuickItem *i) { return i && i->isVisible(); }
    void emitSignal(QQuickItem *target, const char *signal)
    {
        ASSERT_TRUE(target) << signal;
        ASSERT_TRUE(QMetaObject::invokeMethod(target, signal)) << signal;
    }
    QVariant evaluate(QQuickItem *target, const QString &js)
    {
        QQmlExpression e(qmlContext(target), target, js);
        const QVariant v = e.evaluate();
        EXPECT_FALSE(e.hasError()) << e.error().toString().toStdString();
        return v;
    }
    // The panel of the popup an item is in holds the popup's content (a
    // template popup sized by hand can leave its background 0 high).
    static ::testing::AssertionResult popupPanelHolds(QQuickItem *inside)
    {
        QQuickItem *content = inside;
        while (content && content->parentItem()
               && !QByteArray(content->parentItem()->metaObject()->className()).contains("PopupItem"))
            content = content->parentItem();
        if (!content || !content->parentItem())
            return ::testing::AssertionFailure() << "not inside a popup";
        const QQuickItem *panel = content->parentItem();
        if (content->height() <= 0 || panel->height() < content->height() || panel->width() < content->width())
            return ::testing::AssertionFailure() << "panel " << panel->width() << "x" << panel->height() << ", content "
                                                 << content->width() << "x" << content->height();
        return ::testing::AssertionSuccess();
    }
    // The window as it shows now, as <test-output>/chat/<name>.png.
    void saveWindow(const QString &name) const
    {
        renderer.window()->grabWindow().save(outputDir(QStringLiteral("chat")) + QLatin1Char('/') + name
                                             + QStringLiteral(".png"));
    }
    // The last toast the app showed ("" when none shows).
    static QString toastShown()
    {
        return ToastCenter::instance()->showing() ? ToastCenter::instance()->message() : QString();
    }

    static QQuickItem *firstShown(QQuickItem *root, const QString &name)
    {
        if (!root || !root->isVisible())
            return nullptr;
        if (root->objectName() == name)
            return root;
        const QList<QQuickItem *> children = root->childItems();
        for (QQuickItem *child : children) {
            if (QQuickItem *found = firstShown(child, name))
                return found;
        }
        return nullptr;
    }

    // Initial properties of the page (a route page's controller, for one).
    QVariantMap properties;
    PageRenderer renderer;
};

} // namespace quorvi::test
