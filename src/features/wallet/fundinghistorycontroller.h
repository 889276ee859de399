#pragma once

#include "enums.h"
#include "walletledger.h"
#include "walletrowsmodel.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

namespace quorvi {

// The funding history of one wallet account (way "wire": the USD account,
// "crypto": the USDT account): its deposit and withdrawal orders in pages
// of 20, filtered by kind (all, deposits, withdrawals, in process). The
// rows come from the fund order list, whose filters match the kinds. Made
// by its page; it loads the first page when the page has set it up.
//
// The page status moves from loading to ready, empty or error. A refresh
// or a filter change starts a new generation; pages of an older one are
// dropped and the newest filter's first page always loads.
class FundingHistoryController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString way READ wayText WRITE setWayText NOTIFY wayChanged) // "wire" | "crypto"
    Q_PROPERTY(int filter READ filterCode NOTIFY filterChanged)             // TransFerTypeEnum code
    Q_PROPERTY(QString filterLabel READ filterLabel NOTIFY filterChanged)
    Q_PROPERTY(QVariantList filterOptions READ filterOptions CONSTANT)      // [{code, label}]
    Q_PROPERTY(quorvi::WalletRowsModel *rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY stateChanged)
    Q_PROPERTY(QString pageStatus READ pageStatus NOTIFY stateChanged)      // "loading", "ready", "empty", "error"

public:
    static constexpr int kPageSize = 20;
    enum class Status { loading, ready, empty, error };

    explicit FundingHistoryController(QObject *parent = nullptr);

    TransFerWay way() const { return m_way; }
    QString wayText() const;
    void setWayText(const QString &way);
    TransFerTypeEnum filter() const { return m_filter; }
    int filterCode() const { return int(m_filter); }
    QString filterLabel() const;
    QVariantList filterOptions() const;
    WalletRowsModel *rows() { return &m_rows; }
    bool loading() const { return m_loading; }
    bool noMore() const { return m_noMore; }
    Status status() const { return m_status; }
    QString pageStatus() const;

    // The order filter of a page for the account and the kind.
    FundOrderQuery queryFor(TransFerTypeEnum filter) const;

    void start();
    QCoro::Task<> refreshFundingHistory();
    QCoro::Task<> loadFundingHistory();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // A kind chip or sheet option; the current one again does nothing.
    Q_INVOKABLE void selectFundingFilter(int code);

    void classBegin() override {}
    // Starts once the page has handed over its arguments (queued).
    void componentComplete() override { QMetaObject::invokeMethod(this, &FundingHistoryController::start, Qt::QueuedConnection); }

Q_SIGNALS:
    void wayChanged();
    void filterChanged();
    void stateChanged();

private:
    void setState(Status status, bool loading);

    TransFerWay m_way = TransFerWay::wire;
    TransFerTypeEnum m_filter = TransFerTypeEnum::all;
    WalletRowsModel m_rows;
    int m_nextPage = 1;
    bool m_loading = false;
    bool m_noMore = false;
    Status m_status = Status::loading;
    quint64 m_gen = 0;
    bool m_started = false;
};

// The label of a funding filter: "all", "Deposit", "Withdraw" translated,
// "Processing" as it stands.
QString transferTypeLabel(TransFerTypeEnum type);

} // namespace quorvi
