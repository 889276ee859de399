#pragma once

#include "instrumentdetailcontroller.h"
#include "pushmodels.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace quorvi {

class InstrumentDetailController;

// The rows of one side of an instrument's order book, as a book view draws
// them: the levels of the last depth push in the order it sent them (best
// first), cut to `limit` (0: all of them), and never more than
// kMaxShownLevels, however many the push carried (each is a delegate).
//
// Each row carries its price as the page shows prices (formatDetailPrice),
// its volume (abbreviateStatOrRaw: an unreadable volume shows as sent), and
// two bar lengths against the largest volume of the shown rows: `ratio`,
// clamp(volume / largest, 0, 1), and `bar`, the same but at least 0.08 for a
// level with any volume, so that every non-empty level shows a sliver. A
// volume that is empty or no number counts as 0.
//
// A push keeps the levels and measures the bars; the two texts are made
// when a view reads them (data()), so that rows no view shows cost no
// formatting on every push.
class DepthBookModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(quorvi::InstrumentDetailController *controller READ controller WRITE setController NOTIFY controllerChanged)
    Q_PROPERTY(bool bid READ isBid WRITE setBid NOTIFY sideChanged)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int levelCount READ levelCount NOTIFY countChanged)

public:
    enum Role { PriceTextRole = Qt::UserRole + 1, VolumeTextRole, RatioRole, BarRole };
    static constexpr int kMaxShownLevels = 50;

    explicit DepthBookModel(QObject *parent = nullptr);

    InstrumentDetailController *controller() const { return m_controller; }
    void setController(InstrumentDetailController *controller);
    bool isBid() const { return m_bid; }
    void setBid(bool bid);
    int limit() const { return m_limit; }
    void setLimit(int limit);
    int count() const { return int(m_rows.size()); }
    // The levels of the side before the cut.
    int levelCount() const { return m_levelCount; }

    struct Row {
        Decimal price;
        QString volumeSent; // the level's volume as pushed
        double volume = 0;
        double ratio = 0;
        double bar = 0;
    };
    // Builds the rows from the controller's side now.
    void rebuild();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void controllerChanged();
    void sideChanged();
    void limitChanged();
    void countChanged();

private:
    QPointer<InstrumentDetailController> m_controller;
    QMetaObject::Connection m_depthWatch, m_quoteWatch;
    bool m_bid = false;
    int m_limit = 0;
    int m_levelCount = 0;
    std::vector<Row> m_rows;
};

// A level's volume as a number: 0 when it is empty or no number.
double depthVolumeOf(const QString &volume);

} // namespace quorvi
