#include "pagerender.h"
#include "testutil.h"
#include "timing.h"
#include "toastcenter.h"
#include "toastsink.h"

#include <QMutex>
#include <QTcpServer>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace quorvi;
using namespace std::chrono_literals;

namespace {

// Collects the app's log lines of one category for one scope.
class LogCapture {
public:
    explicit LogCapture(const char *category) : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    int count(QtMsgType type) const
    {
        QMutexLocker lock(&m_mutex);
        int n = 0;
        for (const auto &[t, text] : m_lines)
            n += t == type;
        return n;
    }
    QStringList texts() const
    {
        QMutexLocker lock(&m_mutex);
        QStringList out;
        for (const auto &[t, text] : m_lines)
            out << text;
        return out;
    }

private:
    static void handler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
    {
        LogCapture *self = s_current;
        if (self && ctx.category && qstrcmp(ctx.category, self->m_category) == 0) {
            QMutexLocker lock(&self->m_mutex);
            self->m_lines.append({type, msg});
        }
    }
    static inline LogCapture *s_current = nullptr;
    const char *m_category;
    QtMessageHandler m_previous;
    mutable QMutex m_mutex;
    QList<std::pair<QtMsgType, QString>> m_lines;
};

class Toasts : public ::testing::Test {
protected:
    void SetUp() override { center()->reset(); }
    void TearDown() override { center()->reset(); }
    static ToastCenter *center() { return ToastCenter::instance(); }

    // Whether a toast shows when an app timer of `after`, started now,
    // fires (none when it never fires).
    static std::optional<bool> showingAfter(timing::Ms after)
    {
        AppTimer probe;
        probe.setSingleShot(true);
        std::optional<bool> showing;
        QObject::connect(&probe, &AppTimer::timeout, [&] { showing = center()->showing(); });
        probe.start(after);
        test::waitUntil([&] { return showing.has_value(); });
        return showing;
    }

    // A window with a toast host, as the route frame installs it.
    QImage showHost(test::PageRenderer &r, QSize size = {800, 600}, const QString &theme = "dark")
    {
        test::RenderOptions o;
        o.size = size;
        o.themeMode = theme;
        return r.renderInline("import QtQuick\nimport Quorvi.Ui\nItem { ToastHost { anchors.fill: parent } }\n", o);
    }
};

} // namespace

TEST_F(Toasts, QueuedBeforeTheHostShowAfterItsFirstFrameInOrder)
{
    showToast(QStringLiteral("first"));
    showToast(QStringLiteral("second"), 3s);
    EXPECT_EQ(center()->pendingCount(), 2);
    EXPECT_FALSE(center()->showing());

    test::PageRenderer r;
    ASSERT_FALSE(showHost(r).isNull()) << r.errorText().toStdString();
    ASSERT_TRUE(test::waitUntil([] { return ToastCenter::instance()->showing(); }));
    // Retried in the order requested: the newest one is the one visible.
    EXPECT_EQ(center()->message(), "second");
    EXPECT_EQ(center()->serial(), 2);
    EXPECT_EQ(center()->pendingCount(), 0);
}

TEST_F(Toasts, WithoutQueueingAndNoHostNothingShowsAndOneWarning)
{
    LogCapture log("quorvi.ui");
    showToastSafely(QStringLiteral("secret text"), false);
    EXPECT_FALSE(center()->showing());
    EXPECT_EQ(center()->pendingCount(), 0);
    EXPECT_EQ(log.count(QtWarningMsg), 1);
    // The message itself is not written to the log.
    EXPECT_FALSE(log.texts().join("\n").contains("secret text"));
}

TEST_F(Toasts, ARetryThatFailsToo_IsDroppedOnce)
{
    // A window draws frames, but no toast host is in it.
    QQuickWindow bare;
    bare.resize(200, 200);
    bare.show();
    ASSERT_TRUE(test::waitUntil([&] { return bare.isExposed(); }));

    LogCapture log("quorvi.ui");
    showToast(QStringLiteral("lost"));
    EXPECT_EQ(center()->pendingCount(), 1);
    bare.update();
    ASSERT_TRUE(test::waitUntil([&] { return log.count(QtWarningMsg) == 1; }));
    EXPECT_EQ(center()->pendingCount(), 0);
    // Later frames retry nothing.
    bare.update();
    test::spin(50);
    EXPECT_EQ(log.count(QtWarningMsg), 1);
    EXPECT_FALSE(center()->showing());
}

TEST_F(Toasts, DurationsOnTheAppClock)
{
    test::PageRenderer r;
    ASSERT_FALSE(showHost(r).isNull()) << r.errorText().toStdString();
    // A slow clock speed keeps the margin in real time wide enough for a
    // loaded machine, and the bound still tells 2 s from 3 s.
    test::ClockSpeed fast(5);
    struct Case {
        std::optional<timing::Ms> duration;
        qint64 expectedMs;
    };
    qint64 hiddenAt = 0;
    QObject scope; // the centre outlives this body; so must not the connection
    QObject::connect(center(), &ToastCenter::toastChanged, &scope, [&] {
        if (!center()->showing() && hiddenAt == 0)
            hiddenAt = timing::monotonicMs();
    });
    for (Case c : {Case{std::nullopt, 2000}, Case{3000ms, 3000}}) {
        hiddenAt = 0;
        const qint64 start = timing::monotonicMs();
        showToast(QStringLiteral("toast"), c.duration);
        ASSERT_TRUE(center()->showing());
        // Gone before a timer of half a second more that starts after it:
        // two timers of one clock fire in the order of their due times
        // however late a busy machine runs them, so this bound holds where a
        // measured upper bound would not.
        const std::optional<bool> shownAtProbe = showingAfter(timing::Ms(c.expectedMs + 500));
        ASSERT_TRUE(shownAtProbe.has_value());
        EXPECT_FALSE(*shownAtProbe) << c.expectedMs;
        ASSERT_TRUE(test::waitUntil([] { return !ToastCenter::instance()->showing(); }));
        // Never before its time (measured from before it showed); Qt's
        // coarse timers may fire up to 5 % early.
        EXPECT_GE(hiddenAt - start, c.expectedMs * 0.94) << c.expectedMs;
    }
}

TEST_F(Toasts, NewestReplacesTheOneShowing)
{
    test::PageRenderer r;
    ASSERT_FALSE(showHost(r).isNull()) << r.errorText().toStdString();
    showToast(QStringLiteral("one"));
    showToast(QStringLiteral("two"));
    EXPECT_EQ(center()->message(), "two");
    auto *text = r.rootItem()->findChild<QQuickItem *>("toastText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->property("text").toString(), "two");
}

TEST_F(Toasts, CoreErrorToastsShowInTheHostForThreeSeconds)
{
    ASSERT_TRUE(hasToastSink());
    test::PageRenderer r;
    ASSERT_FALSE(showHost(r).isNull()) << r.errorText().toStdString();
    test::ClockSpeed fast(50);
    const qint64 start = timing::monotonicMs();
    showErrorToast(QStringLiteral("Network unavailable"));
    ASSERT_TRUE(center()->showing());
    EXPECT_EQ(center()->message(), "Network unavailable");
    ASSERT_TRUE(test::waitUntil([] { return !ToastCenter::instance()->showing(); }));
    EXPECT_GE(timing::monotonicMs() - start, kErrorToastMs * 0.94);
}

TEST_F(Toasts, LogCaughtErrorWritesOneErrorAndShowsNothing)
{
    LogCapture log("quorvi.ui");
    try {
        throw std::runtime_error("share failed");
    } catch (...) {
        logCaughtError();
    }
    logCaughtError(QStringLiteral("plain text"));
    EXPECT_EQ(log.count(QtCriticalMsg), 2);
    EXPECT_TRUE(log.texts().first().contains("share failed"));
    EXPECT_FALSE(center()->showing());
    EXPECT_EQ(center()->pendingCount(), 0);
}

TEST_F(Toasts, RendersInBothThemesAndSizes)
{
    // As the app shows it: the route frame's own host over a page.
    test::PageRenderer r;
    for (const test::RenderSize &size : test::renderSizes()) {
        for (const QString &theme : test::renderThemes()) {
            test::RenderOptions o;
            o.size = size.size;
            o.themeMode = theme;
            o.frame = QStringLiteral("AppRouteFrame");
            ASSERT_FALSE(r.render(QUrl(QStringLiteral("qrc:/Quorvi/Ui/start/StartPage.qml")), o).isNull())
                << r.errorText().toStdString();
            showToast(QStringLiteral("Saved successfully"));
            auto *box = r.window()->findChild<QQuickItem *>("toastBox");
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(test::waitUntil([&] { return box->opacity() >= 1.0; }));
            const QImage shot = r.window()->grabWindow();
            ASSERT_TRUE(shot.save(test::outputDir("toast") + QStringLiteral("/toast-%1-%2.png").arg(size.name, theme)));
            // The box is centred and dark in both themes.
            const QPointF topLeft = box->mapToScene(QPointF(0, 0));
            EXPECT_NEAR(topLeft.x() + box->width() / 2, size.size.width() / 2.0, 1);
            EXPECT_NEAR(topLeft.y() + box->height() / 2, size.size.height() / 2.0, 1);
            const QColor inside(shot.pixel(int(topLeft.x()) + 8, int(topLeft.y()) + 6));
            EXPECT_LT(inside.lightness(), 60);
            center()->reset();
        }
    }
}

// The toast host sits in the route frame, under the window's popups; the
// toast must still be drawn over every dialog, sheet and full-window page.
TEST_F(Toasts, ShowOverEveryDialogSheetAndFullWindowPage)
{
    struct Case {
        const char *name;
        QByteArray popup;
    } cases[] = {
        {"dialog", "Dialog { modal: true; anchors.centerIn: parent; width: 600; height: 400; visible: true\n"
                   "  background: Rectangle { color: \"#FFFFFF\" } }"},
        {"sheet", "DraggableSheet { fraction: 0.9; visible: true }"},
        {"full-window page", "T.Popup { modal: true; x: 0; y: 0; width: parent.width; height: parent.height; visible: true\n"
                             "  background: Rectangle { color: \"#FFFFFF\" } }"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::PageRenderer r;
        test::RenderOptions o;
        o.themeMode = QStringLiteral("light");
        o.settleMs = 300; // the popup's enter transition
        const QByteArray qml = "import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Templates as T\nimport Quorvi.Ui\n"
                               "AppRouteFrame {\n" + c.popup + "\n}\n";
        ASSERT_FALSE(r.renderInline(qml, o).isNull()) << r.errorText().toStdString();
        showToast(QStringLiteral("Shown on top of everything"));
        auto *box = r.window()->findChild<QQuickItem *>("toastBox");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return box->opacity() >= 1.0; }));
        test::spin(50);
        const QImage shot = r.window()->grabWindow();
        shot.save(test::outputDir("toast") + QStringLiteral("/toast-over-%1.png").arg(QString::fromLatin1(c.name).replace(' ', '-')));
        const QPointF topLeft = box->mapToScene(QPointF(0, 0));
        // The popup's light surface is right beside the toast, and the
        // toast's dark box is drawn over it.
        EXPECT_GT(QColor(shot.pixel(int(topLeft.x()) - 12, int(topLeft.y() + box->height() / 2))).lightness(), 150);
        EXPECT_LT(QColor(shot.pixel(int(topLeft.x()) + 8, int(topLeft.y()) + 6)).lightness(), 60);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
        center()->reset();
    }
}

// Server text in the app's own chrome is shown as it is: markup in a toast's
// message or a web page's title never renders, and never loads a picture.
TEST_F(Toasts, ServerTextInTheChromeIsPlainAndLoadsNothing)
{
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    int requests = 0;
    QObject::connect(&probe, &QTcpServer::newConnection, &probe, [&] { ++requests; });
    const QString markup = QStringLiteral("<img src=\"http://127.0.0.1:%1/probe.png\"><b>Saved</b>").arg(probe.serverPort());

    struct Case {
        const char *what;
        QByteArray qml;
        const char *textItem;
    };
    const Case cases[] = {
        {"toast", "import QtQuick\nimport Quorvi.Ui\nItem { ToastHost { anchors.fill: parent } }\n", "toastText"},
        {"web page header",
         "import QtQuick\nimport Quorvi.Ui\nItem { ClosablePageHeader { objectName: \"header\"; width: 600; title: \""
             + markup.toUtf8().replace('"', "\\\"") + "\" } }\n",
         "header"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        center()->reset();
        showToast(markup);
        test::PageRenderer r;
        test::RenderOptions o;
        o.size = {800, 600};
        ASSERT_FALSE(r.renderInline(c.qml, o).isNull()) << r.errorText().toStdString();
        test::spin(300);
        EXPECT_EQ(requests, 0);
        EXPECT_TRUE(r.errors().isEmpty()) << r.errorText().toStdString();
        // The toast is drawn on a layer of the window, not under the root.
        QQuickItem *item = test::findItem(r.window()->contentItem(), QString::fromLatin1(c.textItem));
        ASSERT_TRUE(item);
        QList<QQuickItem *> texts{item};
        for (int i = 0; i < texts.size(); ++i)
            texts << texts[i]->childItems();
        bool shown = false;
        for (QQuickItem *t : texts)
            shown = shown || (t->inherits("QQuickText") && t->property("text").toString() == markup);
        EXPECT_TRUE(shown) << "the markup shows as its own text";
    }
}
