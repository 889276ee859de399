#pragma once

// The app's page stack on screen as the app root shows it (RouteHost in a
// window), for tests that open pages by route or push them by address and
// close them again:
//
//   test::RouteStage stage;
//   ASSERT_TRUE(stage.start());   // an empty page of its own at the bottom
//   AppNavigator::instance()->push(QStringLiteral("/pilot/ranking"), arguments);
//   ASSERT_TRUE(stage.settled());
//   QQuickItem *page = stage.topPage();

#include "appnavigator.h"
#include "pagerender.h"
#include "routetable.h"
#include "testutil.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>

#include <optional>

namespace quorvi::test {

class RouteStage {
public:
    // An empty page under this route name, registered while a stage lives.
    static constexpr char kBlankRoute[] = "/test/blank";

    ~RouteStage()
    {
        // The pages go with the window, then the stack forgets them.
        m_renderer.reset();
        AppNavigator::instance()->clear();
        if (m_ownsBlank)
            RouteTable::instance().removeRoute(QString::fromLatin1(kBlankRoute));
    }

    // Shows the stack with `initialRoute` at the bottom (by default the
    // stage's own empty page).
    bool start(const QString &initialRoute = QString::fromLatin1(kBlankRoute), QSize size = QSize(1280, 800))
    {
        if (initialRoute == QLatin1String(kBlankRoute) && !RouteTable::instance().contains(initialRoute)) {
            const QString file = QDir(outputDir(QStringLiteral("routestage"))).filePath(QStringLiteral("BlankPage.qml"));
            QFile f(file);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return false;
            f.write("import QtQuick\nItem { objectName: \"blankPage\" }\n");
            f.close();
            m_ownsBlank = RouteTable::instance().add({initialRoute, QUrl::fromLocalFile(file), {}});
        }
        RenderOptions o;
        o.size = size;
        const QByteArray qml = "import Quorvi.Ui\nRouteHost { initialRoute: \"" + initialRoute.toUtf8() + "\" }\n";
        if (m_renderer->renderInline(qml, o).isNull())
            return false;
        m_stack = m_renderer->rootItem();
        return m_stack != nullptr && settled();
    }
    // Waits until no page moves in or out.
    bool settled(int ms = 5000) const
    {
        return waitUntil([&] { return !m_stack->property("busy").toBool(); }, ms);
    }
    // The page on top (the page's own root item), null while there is none.
    QQuickItem *topPage() const
    {
        auto *top = m_stack->property("currentItem").value<QQuickItem *>();
        return top ? top->property("page").value<QQuickItem *>() : nullptr;
    }
    int depth() const { return m_stack->property("depth").toInt(); }
    QQuickWindow *window() const { return m_renderer->window(); }
    const PageRenderer &renderer() const { return *m_renderer; }

private:
    std::optional<PageRenderer> m_renderer{std::in_place};
    QQuickItem *m_stack = nullptr;
    bool m_ownsBlank = false;
};

} // namespace quorvi::test
