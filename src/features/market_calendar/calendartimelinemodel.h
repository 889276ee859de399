#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvi {

// The rows of the calendar timeline, in ascending day order: for each day
// either one "empty" row, or its first cards ("event", at most five when the
// day has more than five events) followed by a "more" row. The view groups
// rows by day: `firstOfDay` marks the row that carries the day's header,
// `section` is the day's local midnight in milliseconds since the epoch.
//
// Days added at either end are inserted, a day whose events changed has
// only its own rows replaced, so the view keeps its place while the window
// grows; a window that is not an extension of the shown one resets.
class CalendarTimelineModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by CalendarController")

public:
    enum Role { RowKindRole = Qt::UserRole + 1, DayMsRole, SectionRole, EventRole, DayCountRole, EarlierRole, FirstOfDayRole };

    struct Row {
        QDate day;
        QString kind; // "event", "more", "empty"
        QVariantMap event;
        int dayCount = 0;
        bool earlier = false;
        bool operator==(const Row &other) const = default;
    };
    // The rows of one day; `earlier` tells a day above the anchor.
    using DayRows = std::function<QList<Row>(const QDate &day, bool earlier)>;

    // More than this many events: the first ones and a "more" row.
    static constexpr int kShownCards = 5;

    explicit CalendarTimelineModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Brings the rows to the days given (ascending; the first `anchor` of
    // them lie above the anchor).
    void sync(const QList<QDate> &days, int anchor, const DayRows &rowsOf);

    // The first row of the day, or -1.
    int firstRowOf(const QDate &day) const;
    const QList<Row> &rows() const { return m_rows; }
    // How many resets the model made (tests: an extension must not reset).
    int resets() const { return m_resets; }

    // The rows of a day from its card values.
    static QList<Row> rowsFor(const QDate &day, bool earlier, const QList<QVariantMap> &cards);

private:
    QList<Row> m_rows;
    QList<QDate> m_days;
    int m_resets = 0;
};

} // namespace quorvi
