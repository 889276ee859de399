// The live desk: the app's host program with a driver that does what a
// trader does, for bench/live/measure_live.py. The app code, its window and
// its libraries are the host's own (the same MainWindow, the same graphics
// set-up); the driver only signs in through the login form's controller and
// moves between pages through the app's own navigation, every few hundred
// milliseconds at most, so it adds nothing measurable to the app's work.
//
//   live_desk --port P --live        signs in against the sandbox on port P,
//                                    opens the Market section on the crypto
//                                    board, loads its rows and prints
//                                    "live: ready <rows>" (then keeps running)
//   live_desk --port P --soak MIN    the same, then cycles for MIN minutes
//                                    (one cycle a minute): every home section,
//                                    instrument pages, order sheets and the
//                                    wallet desk, printing
//                                    "soak: cycle <n> rss_kb <kB> ..." after each
//   --shot PNG                       saves the window once the board is ready
//   --shot-theme light|dark          ... in that theme
//   --shot-size WxH                  ... at that window size
//   --visit pages|sheets[:N]         opens every row's instrument page (or its
//                                    order sheet) once, from row N on, printing
//                                    "visit: row <n> <ticker> rss_kb <kB>"
//
// Lines on stderr; a failure prints "live: failed: <why>" and exits 1.
#include "hostwindow.h"

#include "appnavigator.h"
#include "appstatecontroller.h"
#include "credentialstore.h"
#include "endpoints.h"
#include "homecontroller.h"
#include "instrumentdetailcontroller.h"
#include "instrumentopener.h"
#include "logincontroller.h"
#include "marketlistcontroller.h"
#include "servicelocator.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QWindow>

#include <QCoroTask>
#include <QCoroTimer>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace std::chrono_literals;
using namespace quorvi;

namespace {

constexpr MarketType kBoardKind = MarketType::crypto;
// The whole soak opens this many of each, spread over its cycles.
constexpr int kInstrumentPages = 50;
constexpr int kOrderSheets = 20;
constexpr int kWalletDesks = 20;

void say(const QByteArray &line)
{
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

[[noreturn]] void fail(const QByteArray &why)
{
    say("live: failed: " + why);
    std::fflush(stderr);
    std::_Exit(1);
}

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &row : status.readAll().split('\n'))
        if (row.startsWith("VmRSS:"))
            return row.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// QObjects below the application object and the engine's windows: a page
// or a controller left behind adds to it on every cycle.
qsizetype liveObjects()
{
    qsizetype n = qApp->findChildren<QObject *>().size();
    for (QWindow *w : QGuiApplication::topLevelWindows())
        n += w->findChildren<QObject *>().size();
    return n;
}

// Polls until the condition holds; false after the time-out.
QCoro::Task<bool> until(std::function<bool()> condition, std::chrono::milliseconds timeout = 20s)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeout.count())
            co_return false;
        co_await QCoro::sleepFor(50ms);
    }
    co_return true;
}

QString currentRoute() { return AppNavigator::instance()->currentRoute(); }

class Driver {
public:
    Driver(host::MainWindow &window, int port, int soakMinutes, QString shot, const QString &visit,
           QString shotTheme = {}, QSize shotSize = {})
        : m_window(window), m_port(port), m_soakMinutes(soakMinutes), m_shot(std::move(shot)),
          m_shotTheme(std::move(shotTheme)), m_shotSize(shotSize),
          m_visit(!visit.isEmpty()), m_visitSheets(visit.startsWith(u"sheets")),
          m_visitFrom(visit.section(QLatin1Char(':'), 1).toInt())
    {
    }

    QCoro::Task<> run()
    {
        co_await signIn();
        co_await openBoard();
        if (!m_shot.isEmpty())
            co_await saveShot();
        say("live: ready " + QByteArray::number(board()->rowsModel().count()));
        if (m_visit) {
            // Every row's instrument page once, the memory after each.
            for (int row = m_visitFrom; row < board()->rowsModel().count(); ++row) {
                const QString ticker = board()->rowsModel().rowAt(row)->ticker;
                if (m_visitSheets) {
                    co_await orderSheet(row);
                } else {
                    co_await openInstrument(row);
                    co_await backHome();
                }
                say("visit: row " + QByteArray::number(row) + " " + ticker.toLatin1() + " rss_kb "
                    + QByteArray::number(residentKb()));
            }
            say("visit: done");
        }
        if (m_soakMinutes <= 0)
            co_return;
        const int cycles = m_soakMinutes;
        for (int cycle = 1; cycle <= cycles; ++cycle) {
            co_await soakCycle(cycle, cycles);
            // The locator's entries beside the memory: a page's controller
            // left behind after its page closed shows here first.
            say("soak: cycle " + QByteArray::number(cycle) + " rss_kb " + QByteArray::number(residentKb())
                + " locator_entries " + QByteArray::number(qsizetype(locator().registrations().size()))
                + " qobjects " + QByteArray::number(liveObjects()));
        }
        say("soak: done");
        QCoreApplication::quit();
    }

private:
    QCoro::Task<> signIn()
    {
        if (!co_await until([this] { return m_window.started().has_value(); }))
            fail("the app did not start");
        if (!*m_window.started())
            fail("the app root did not attach");
        setEndpoints(ApiEnvironment::development, developmentEndpoints(QStringLiteral("127.0.0.1"), m_port));
        if (!co_await until([] { return locator().isCreated<LoginController>(); }))
            fail("no login page");
        auto *login = locator().find<LoginController>();
        login->account()->select(0);
        login->account()->setEmail(QStringLiteral("demo@quorvi.test"));
        login->setPassword(QStringLiteral("Demo1234"));
        login->submitLogin();
        if (!co_await until([] { return locator().isCreated<HomeController>() && currentRoute() == u"/home"; }))
            fail("sign-in did not reach the home frame");
    }

    QCoro::Task<> saveShot()
    {
        if (!m_shotTheme.isEmpty())
            locator().find<AppStateController>()->setThemeMode(m_shotTheme == u"light"
                                                                   ? AppStateController::ThemeMode::light
                                                                   : AppStateController::ThemeMode::dark);
        if (m_shotSize.isValid())
            m_window.window()->resize(m_shotSize);
        if (!m_shotTheme.isEmpty() || m_shotSize.isValid())
            co_await QCoro::sleepFor(2s); // the new layout or theme drawn, and the backdrop kept again
        if (!m_window.window()->grabWindow().save(m_shot))
            say("live: the window could not be saved to " + m_shot.toLocal8Bit());
    }

    HomeController *home() { return locator().isCreated<HomeController>() ? locator().find<HomeController>() : nullptr; }

    MarketListController *board()
    {
        const QString tag = MarketListController::listTag(kBoardKind, false);
        return locator().isCreated<MarketListController>(tag) ? locator().find<MarketListController>(tag) : nullptr;
    }

    QCoro::Task<> openBoard()
    {
        HomeController *h = home();
        h->switchHomeTab(int(HomeSection::market));
        if (!co_await until([this] { return home() && home()->marketKinds().contains(marketTypeKey(kBoardKind)); }))
            fail("the public configuration names no crypto board");
        h = home();
        h->setMarketIndex(int(h->marketKinds().indexOf(marketTypeKey(kBoardKind))));
        if (!co_await until([this] { return board() && !board()->loading() && board()->rowsModel().count() > 0; }))
            fail("the crypto board did not load");
        // Every page of the board (the view loads more only as it scrolls).
        int count = 0;
        while (board()->rowsModel().count() > count) {
            count = board()->rowsModel().count();
            board()->loadMore();
            co_await until([this] { return board() && !board()->loading(); });
            co_await QCoro::sleepFor(300ms);
        }
        co_await QCoro::sleepFor(2s); // the new rows' subscription and first pushes
    }

    // Opens the instrument page of one of the board's rows.
    QCoro::Task<QString> openInstrument(int index)
    {
        MarketListController *list = board();
        if (!list || list->rowsModel().count() == 0)
            fail("the board has no rows");
        const QuoteListRow row = *list->rowsModel().rowAt(index % list->rowsModel().count());
        if (!openInstrumentPage(kBoardKind, row))
            fail("the instrument page did not open");
        const QString tag = InstrumentDetailController::tagFor(kBoardKind, row.ticker);
        if (!co_await until([&] {
                return currentRoute() == QLatin1String(instrumentroute::Detail)
                       && locator().isCreated<InstrumentDetailController>(tag);
            }))
            fail("the instrument page did not show");
        co_await QCoro::sleepFor(700ms); // its detail, chart and depth loads
        co_return tag;
    }

    QCoro::Task<> backHome()
    {
        AppNavigator::instance()->pop();
        if (!co_await until([] { return currentRoute() == u"/home"; }))
            fail("back did not reach the home frame");
        co_await QCoro::sleepFor(300ms);
    }

    QCoro::Task<> orderSheet(int index)
    {
        const QString tag = co_await openInstrument(index);
        auto *detail = locator().find<InstrumentDetailController>(tag);
        detail->placeOrder(nullptr);
        if (!co_await until([&] { return locator().isCreated<InstrumentDetailController>(tag) && detail->sheetOpen(); }))
            fail("the order sheet did not open");
        co_await QCoro::sleepFor(700ms);
        QObject *dialog = m_window.window()->contentItem()->findChild<QObject *>(QStringLiteral("orderSheetDialog"));
        if (!dialog)
            fail("no order sheet dialog");
        QMetaObject::invokeMethod(dialog, "close");
        if (!co_await until([&] { return !detail->sheetOpen(); }))
            fail("the order sheet did not close");
        co_await QCoro::sleepFor(300ms);
        co_await backHome();
    }

    QCoro::Task<> walletDesk()
    {
        if (!AppNavigator::instance()->push(QStringLiteral("/my")))
            fail("no wallet desk route");
        if (!co_await until([] { return currentRoute() == u"/my"; }))
            fail("the wallet desk did not show");
        co_await QCoro::sleepFor(1s);
        co_await backHome();
    }

    // The counts of the whole soak, spread over its cycles as evenly as they go.
    static int shareOf(int total, int cycle, int cycles) { return total * cycle / cycles - total * (cycle - 1) / cycles; }

    QCoro::Task<> soakCycle(int cycle, int cycles)
    {
        QElapsedTimer clock;
        clock.start();
        for (int section = 0; section < HomeController::kSectionCount; ++section) {
            home()->switchHomeTab(section);
            co_await QCoro::sleepFor(2s);
        }
        home()->switchHomeTab(int(HomeSection::market));
        co_await QCoro::sleepFor(1s);
        for (int i = 0; i < shareOf(kInstrumentPages, cycle, cycles); ++i) {
            const int row = m_opened++;
            co_await openInstrument(row);
            co_await backHome();
        }
        for (int i = 0; i < shareOf(kOrderSheets, cycle, cycles); ++i) {
            const int row = m_opened++;
            co_await orderSheet(row);
        }
        for (int i = 0; i < shareOf(kWalletDesks, cycle, cycles); ++i)
            co_await walletDesk();
        // The rest of the minute on the live board.
        while (clock.elapsed() < 60000)
            co_await QCoro::sleepFor(250ms);
    }

    host::MainWindow &m_window;
    int m_port;
    int m_soakMinutes;
    QString m_shot;
    QString m_shotTheme;
    QSize m_shotSize;
    bool m_visit;
    bool m_visitSheets;
    int m_visitFrom;
    int m_opened = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    // As the host's main.
    host::AppDelegate::prepareGraphics();
    QGuiApplication app(argc, argv);
    host::SharedGraphicsContext sharedContext;
    host::AppDelegate::configure(app);

    QCommandLineParser parser;
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("The sandbox's port."), QStringLiteral("N"));
    const QCommandLineOption live(QStringLiteral("live"), QStringLiteral("Open the live board and keep running."));
    const QCommandLineOption soak(QStringLiteral("soak"), QStringLiteral("Cycle for this many minutes."),
                                  QStringLiteral("MINUTES"));
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("Save the window once the board is ready."),
                                  QStringLiteral("PNG"));
    const QCommandLineOption visit(QStringLiteral("visit"),
                                   QStringLiteral("Open every row's instrument page (pages) or order sheet (sheets) "
                                                  "once, from row N on, printing the memory after each."),
                                   QStringLiteral("pages|sheets[:N]"));
    const QCommandLineOption shotTheme(QStringLiteral("shot-theme"), QStringLiteral("The shot's theme."),
                                       QStringLiteral("light|dark"));
    const QCommandLineOption shotSize(QStringLiteral("shot-size"), QStringLiteral("The shot's window size."),
                                      QStringLiteral("WxH"));
    parser.addOptions({port, live, soak, shot, shotTheme, shotSize, visit});
    parser.process(app);
    bool ok = false;
    const int sandboxPort = parser.value(port).toInt(&ok);
    if (!ok || sandboxPort <= 0)
        fail("--port N is needed");
    const int soakMinutes = parser.isSet(soak) ? parser.value(soak).toInt() : 0;

    // A profile of its own: the settings in a fresh folder, the tokens in
    // memory (no system credential store in a benchmark).
    QTemporaryDir profile;
    host::MainWindow window(
        StartupOptions{std::make_shared<MemoryCredentialStore>(), profile.filePath(QStringLiteral("settings.ini")), {}});
    sharedContext.installWhenRootCreated(window.engine());
    window.awakeFromNib();
    const QStringList size = parser.value(shotSize).split(QLatin1Char('x'));
    const QSize windowSize = size.size() == 2 ? QSize(size[0].toInt(), size[1].toInt()) : QSize();
    Driver driver(window, sandboxPort, soakMinutes, parser.value(shot), parser.value(visit), parser.value(shotTheme),
                  windowSize);
    driver.run();
    return app.exec();
}
