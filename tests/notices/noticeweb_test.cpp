// The pages of others that notices open, in the real in-app web page: an
// event's page and a block explorer's transaction page on the sandbox's
// second loopback address get no session, an event address of another
// scheme never loads, and the desk shows an event's page in its pane.
#include "appnavigator.h"
#include "noticecentercontroller.h"
#include "noticedata.h"
#include "noticepages.h"
#include "noticetemplates.h"
#include "pagerender.h"
#include "routetable.h"
#include "sandboxfixture.h"
#include "toastcenter.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include "qtprinters.h"

using namespace quorvi;
using namespace quorvi::test;

namespace {

const QString kDemo = QStringLiteral("100001");

class NoticeWeb : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        ASSERT_TRUE(sandbox().listenOnForeignHost());
        signInAs(QStringLiteral("demo@quorvi.test"));
    }
    void TearDown() override
    {
        AppNavigator::instance()->clear();
        ToastCenter::instance()->reset();
        setExplorerBasesForTesting(std::nullopt);
        SandboxTest::TearDown();
    }

    // The app's page stack on a blank first page.
    void openStack()
    {
        ASSERT_TRUE(dir.isValid());
        QFile base(dir.filePath(QStringLiteral("BasePage.qml")));
        ASSERT_TRUE(base.open(QIODevice::WriteOnly));
        base.write("import QtQuick\nItem {}\n");
        base.close();
        RouteTable::instance().add({QStringLiteral("/t/notices-base"), QUrl::fromLocalFile(base.fileName()), {}});
        RenderOptions o;
        o.size = {1280, 800};
        ASSERT_FALSE(window.renderInline("import Quorvi.Ui\nRouteHost { initialRoute: \"/t/notices-base\" }\n", o).isNull())
            << window.errorText().toStdString();
    }
    QQuickItem *topPage() const
    {
        auto *top = window.rootItem()->property("currentItem").value<QQuickItem *>();
        return top ? top->property("page").value<QQuickItem *>() : nullptr;
    }
    QObject *webState() const
    {
        QQuickItem *page = topPage();
        return page ? page->property("webState").value<QObject *>() : nullptr;
    }
    static QVariantMap event(const QString &url)
    {
        NoticeItem n;
        n.id = QStringLiteral("e1");
        n.styleType = 16;
        n.type = 4;
        n.content = QJsonObject{{"eventName", "Cup"}, {"url", url}};
        n.time = QDateTime::currentDateTime();
        return NoticeListModel::toVariantMap(n);
    }

    QTemporaryDir dir;
    PageRenderer window;
};

} // namespace

TEST_F(NoticeWeb, PagesOfOthersGetNoSession)
{
    openStack();
    const QString eventUrl = sandbox().foreignOrigin().toString() + QStringLiteral("/events/cup");
    ASSERT_TRUE(NoticePages::instance()->openDetailPage(event(eventUrl)));
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(QStringLiteral("/events/cup")) == 1; }, 15000));
    const auto request = sandbox().lastRequestTo(QStringLiteral("/events/cup"));
    EXPECT_EQ(request->header("Host"), QByteArray("127.0.0.2:") + QByteArray::number(sandbox().port()));
    EXPECT_FALSE(request->header("Cookie").contains(accessToken.toUtf8()));
    EXPECT_FALSE(request->header("Cookie").contains("token="));
    AppNavigator::instance()->clear();

    // The explorer link of a credited deposit: the same, with the hash as
    // one segment of the path.
    setExplorerBasesForTesting(ExplorerBases{sandbox().foreignOrigin().toString() + QStringLiteral("/explorer/eth"),
                                             sandbox().foreignOrigin().toString() + QStringLiteral("/explorer/tron")});
    const QString page = explorerTransactionUrl(QStringLiteral("eth"), QStringLiteral("0xab/cd"), explorerBases());
    NoticePages::instance()->runAction(QStringLiteral("explorer"), page);
    ASSERT_TRUE(waitUntil([&] {
        return !sandbox().requests().isEmpty() && sandbox().requests().last().path.startsWith(QStringLiteral("/explorer/"));
    }, 15000));
    EXPECT_EQ(sandbox().requests().last().encodedPath, QStringLiteral("/explorer/eth/tx/0xab%2Fcd"));
    EXPECT_FALSE(sandbox().requests().last().header("Cookie").contains("token="));
}

TEST_F(NoticeWeb, AnEventAddressOfAnotherSchemeNeverLoads)
{
    openStack();
    for (const QString &url : {QStringLiteral("file:///etc/hosts"), QStringLiteral("javascript:alert(document.cookie)")}) {
        SCOPED_TRACE(url.toStdString());
        sandbox().clearRequests();
        ASSERT_TRUE(NoticePages::instance()->openDetailPage(event(url)));
        ASSERT_TRUE(waitUntil([&] { return webState() && webState()->property("failed").toBool(); }));
        EXPECT_TRUE(webState()->property("loadUrl").toUrl().isEmpty());
        EXPECT_TRUE(sandbox().requests().isEmpty());
        AppNavigator::instance()->clear();
    }
}

TEST_F(NoticeWeb, TheDeskShowsAnEventInItsPane)
{
    // The newest notice is the event, so the desk selects it.
    QList<QJsonObject> &list = sandbox().state<sandbox::NoticeSandbox>().messagesFor(sandbox(), kDemo);
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).value(QStringLiteral("tplType")) == 16) {
            list.prepend(list.takeAt(i));
            break;
        }
    RenderOptions o;
    o.frame = QStringLiteral("AppRouteFrame");
    o.size = {1280, 800};
    o.ready = [](QQuickItem *) {
        return locator().isRegistered<NoticeCenterController>()
            && locator().find<NoticeCenterController>()->notices()->count() > 0;
    };
    ASSERT_FALSE(window.render(QUrl(QStringLiteral("qrc:/Quorvi/Notices/NoticeCenterPage.qml")), o).isNull())
        << window.errorText().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sandbox().countTo(QStringLiteral("/events/spring-cup")) == 1; }, 15000));
    QQuickItem *pane = findItem(window.rootItem(), QStringLiteral("paneEventPage"));
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_FALSE(findItem(window.rootItem(), QStringLiteral("paneScroll"))->isVisible());
    EXPECT_FALSE(sandbox().lastRequestTo(QStringLiteral("/events/spring-cup"))->header("Cookie").contains("token="));
    spin(300);
    window.window()->grabWindow().save(QDir(outputDir(QStringLiteral("notices"))).filePath(QStringLiteral("desk-event.png")));
}
