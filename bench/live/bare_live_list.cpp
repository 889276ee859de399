// The render limit of the live desk: a bare Qt Quick program of the same Qt
// that shows a list of as many rows as the desk's board, each with a ticker,
// a price and a change whose texts and colour C++ changes at the desk's push
// rate (every row every 50 ms). What any Qt Quick program pays to draw such a
// board, with nothing of the app around it.
//
//   bare_live_list [rows] [interval ms]   (45 and 50 by default)
#include <QAbstractListModel>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickWindow>
#include <QTimer>

#include <cmath>
#include <vector>

namespace {

class LiveRows : public QAbstractListModel {
public:
    enum Role { Ticker = Qt::UserRole + 1, Price, Change, Rise };

    explicit LiveRows(int count)
    {
        m_rows.reserve(size_t(count));
        for (int i = 0; i < count; ++i)
            m_rows.push_back({QStringLiteral("TK%1").arg(i, 2, 10, QLatin1Char('0')), 100.0 + 7.5 * i, 100.0 + 7.5 * i,
                              {}, {}, true});
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    QVariant data(const QModelIndex &index, int role) const override
    {
        const Row &row = m_rows[size_t(index.row())];
        switch (role) {
        case Ticker: return row.ticker;
        case Price: return row.priceText;
        case Change: return row.changeText;
        case Rise: return row.rise;
        default: return {};
        }
    }

    QHash<int, QByteArray> roleNames() const override
    {
        return {{Ticker, "ticker"}, {Price, "price"}, {Change, "change"}, {Rise, "rise"}};
    }

    // One push for every row: a new price, its texts and its colour.
    void tick()
    {
        ++m_tick;
        for (size_t i = 0; i < m_rows.size(); ++i) {
            Row &row = m_rows[i];
            row.price = row.open * (1.0 + 0.02 * std::sin(0.37 * double(m_tick) + double(i)));
            const double change = (row.price - row.open) / row.open * 100.0;
            row.priceText = QString::number(row.price, 'f', 2);
            row.changeText = QString::number(change, 'f', 2) + QLatin1Char('%');
            row.rise = change >= 0;
        }
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {Price, Change, Rise});
    }

private:
    struct Row {
        QString ticker;
        double open;
        double price;
        QString priceText;
        QString changeText;
        bool rise;
    };
    std::vector<Row> m_rows;
    quint64 m_tick = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // The same graphics interface as the app's host.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int rows = args.size() > 1 ? args.at(1).toInt() : 45;
    const int intervalMs = args.size() > 2 ? args.at(2).toInt() : 50;

    LiveRows model(rows > 0 ? rows : 45);
    model.tick();
    QQmlApplicationEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("liveRows"), &model);
    engine.loadData(R"(
import QtQuick
Window {
    width: 1280
    height: 800
    visible: true
    color: "white"
    ListView {
        anchors.fill: parent
        anchors.margins: 16
        model: liveRows
        delegate: Rectangle {
            required property string ticker
            required property string price
            required property string change
            required property bool rise
            width: ListView.view.width
            height: 40
            color: "#f6f7f9"
            Text { x: 12; anchors.verticalCenter: parent.verticalCenter; text: ticker; font.pixelSize: 15 }
            Text {
                x: parent.width - 320; anchors.verticalCenter: parent.verticalCenter
                text: price; font.pixelSize: 15; color: rise ? "#16a34a" : "#dc2626"
            }
            Text {
                x: parent.width - 140; anchors.verticalCenter: parent.verticalCenter
                text: change; font.pixelSize: 15; color: rise ? "#16a34a" : "#dc2626"
            }
        }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    QTimer pushes;
    QObject::connect(&pushes, &QTimer::timeout, &model, &LiveRows::tick);
    pushes.start(intervalMs > 0 ? intervalMs : 50);
    return app.exec();
}
