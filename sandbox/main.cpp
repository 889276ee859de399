// quorvi_sandbox: the platform's stand-in for the demo, on loopback only.
#include "ledgerdata.h"
#include "sandbox.h"
#include "socketserver.h"
#include "tradingdata.h"
#include "walletdata.h"

#include <QJsonObject>
#include <QTimer>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("quorvi_sandbox"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the platform's servers (127.0.0.1, and 127.0.0.2 for the pages of others)."));
    parser.addHelpOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (default 9999)."),
                                        QStringLiteral("N"), QStringLiteral("9999"));
    parser.addOption(portOption);
    const QCommandLineOption quoteIntervalOption(
        QStringLiteral("quote-interval"), QStringLiteral("Milliseconds between two pushes of a ticker (default 1000; 50 at the least)."),
        QStringLiteral("MS"), QStringLiteral("1000"));
    parser.addOption(quoteIntervalOption);
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    QTextStream err(stderr);
    if (!ok || port == 0 || port > 65535) {
        err << "quorvi_sandbox: --port needs a number from 1 to 65535\n";
        return 2;
    }

    quorvi::sandbox::Sandbox sandbox;
    if (!sandbox.start(quint16(port), QHostAddress::LocalHost)) {
        err << "quorvi_sandbox: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // The pages of others (block explorers, event pages) on a host that is
    // not the platform's.
    if (!sandbox.listenOnForeignHost())
        err << "quorvi_sandbox: cannot listen on 127.0.0.2:" << port << " (explorer and event pages are off)\n";
    // Live ticker and depth pushes for whatever the clients subscribe to, one
    // a second for each ticker as a platform's quote feed sends them (the
    // live benchmark asks for twenty); every price moves with the time,
    // watched or not.
    sandbox.sockets().setLiveQuotes(true, std::max(50, parser.value(quoteIntervalOption).toInt()));
    sandbox.sockets().setDriftWithTime(true);
    // The open positions' live margin and floating profit: after every quote
    // the feed pushes for the positions it values, and every 3 s for all.
    quorvi::sandbox::followQuotesWithMargins(sandbox);
    QTimer margins;
    QObject::connect(&margins, &QTimer::timeout, &app, [&] { quorvi::sandbox::pushPositionMargins(sandbox); });
    margins.start(3000);
    // Commissions and transfers from other users reach the demo user now and
    // then, as they would a busy account: the first a minute and a half in,
    // then one every twelve minutes (every other one without a msgId), each
    // booked in the user's wallet (its record and the balance) before the
    // notice goes out.
    QTimer notices;
    int noticeCount = 0;
    QObject::connect(&notices, &QTimer::timeout, &app, [&] {
        const QJsonObject content = quorvi::sandbox::bookIncomingFunds(sandbox, QStringLiteral("100001"), noticeCount);
        QJsonObject frame = quorvi::sandbox::SocketServer::frame(4, 13, content);
        if (noticeCount++ % 2)
            frame.remove(QStringLiteral("msgId"));
        sandbox.sockets().push(frame);
        notices.setInterval(12 * 60 * 1000);
    });
    notices.start(90 * 1000);
    QObject::connect(&sandbox, &quorvi::sandbox::Sandbox::requestReceived, &app,
                     [](const quorvi::sandbox::RecordedRequest &r) {
                         QTextStream(stdout) << r.method << ' ' << r.path << Qt::endl;
                     });
    QTextStream(stdout) << "quorvi_sandbox listening on " << sandbox.origin().toString() << Qt::endl;
    return app.exec();
}
