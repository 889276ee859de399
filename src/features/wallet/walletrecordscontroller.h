#pragma once

#include "eventbus.h"
#include "walletledger.h"
#include "walletrowsmodel.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class UserStatusController;

// The account history ledger's controller: the wallet records of the
// selected funding currency in pages of 30, filtered by record type and
// date range, with the total of the filtered records. Made by its page (one
// per open ledger, so two ledgers keep their own filters); it starts when
// the page has set it up, reloads on a change of the funding currency and
// ends its subscription with the page.
//
// Every reload starts a new generation: answers of an older generation
// (an older filter or currency) are dropped, whatever is still on its way,
// and the first page of the newest filter always loads.
class WalletRecordsController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The record type to start with (a WalletRecordTypeEnum code; -1 all).
    Q_PROPERTY(int initialType READ initialType WRITE setInitialType NOTIFY initialTypeChanged)
    Q_PROPERTY(int selectedType READ selectedTypeCode NOTIFY selectedTypeChanged) // -1: all
    Q_PROPERTY(quorvi::WalletRowsModel *records READ records CONSTANT)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool isStatLoading READ isStatLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool noMore READ noMore NOTIFY loadingChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY totalChanged)
    Q_PROPERTY(bool totalNegative READ totalNegative NOTIFY totalChanged)
    Q_PROPERTY(bool dateFilterActive READ dateFilterActive NOTIFY dateQueryChanged)
    // The chosen range as {start, end} dates for the range field, or null.
    Q_PROPERTY(QVariant dateRange READ dateRange NOTIFY dateQueryChanged)
    Q_PROPERTY(bool usdSelected READ usdSelected NOTIFY coinChanged)
    // The type chips in their bar order: [{code (-1 all), label}].
    Q_PROPERTY(QVariantList typeChips READ typeChips CONSTANT)

public:
    static constexpr int kPageSize = 30;

    explicit WalletRecordsController(QObject *parent = nullptr);

    int initialType() const { return m_initialType ? int(*m_initialType) : -1; }
    void setInitialType(int code);
    std::optional<WalletRecordTypeEnum> selectedType() const { return m_selectedType; }
    int selectedTypeCode() const { return m_selectedType ? int(*m_selectedType) : -1; }
    WalletRowsModel *records() { return &m_records; }
    const QList<WalletRecord> &recordList() const { return m_recordList; }
    int nextPage() const { return m_nextPage; }
    bool isLoading() const { return m_loading; }
    bool isStatLoading() const { return m_statLoading; }
    bool noMore() const { return m_noMore; }
    const Decimal &recordTotal() const { return m_total; }
    QString totalText() const;
    bool totalNegative() const { return m_total.isNegative(); }
    bool dateFilterActive() const { return m_start.has_value() || m_end.has_value(); }
    QVariant dateRange() const;
    bool usdSelected() const;
    QVariantList typeChips() const;

    // The query of a request made now: the selected type, the user status's
    // funding currency and wallet type, the date range.
    WalletRecordQuery buildWalletRecordQuery() const;

    // Starts: the initial type, the currency subscription, the first load.
    void start();
    // From page 1 with the list and the total side by side.
    QCoro::Task<> refreshWalletRecords();
    // The next page (nothing while one loads or when no more are left).
    QCoro::Task<> loadWalletRecordPage();
    QCoro::Task<> loadWalletRecordStat();

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void loadMore();
    // -1 for all; the selected one again does nothing.
    Q_INVOKABLE void selectWalletRecordType(int code);
    // The date range from the filter sheet (invalid dates: no range).
    void applyWalletRecordDateFilter(const QDate &start, const QDate &end);
    // The same from the sheet's range field: {start, end} (dates or date-times), or null for none.
    Q_INVOKABLE void applyDateRange(const QVariant &range);
    // The total card's currency toggle (a CoinType code).
    Q_INVOKABLE void selectCoinType(int coinType);

    void classBegin() override {}
    // Starts once the page has handed over its arguments (queued).
    void componentComplete() override { QMetaObject::invokeMethod(this, &WalletRecordsController::start, Qt::QueuedConnection); }

Q_SIGNALS:
    void initialTypeChanged();
    void selectedTypeChanged();
    void loadingChanged();
    void totalChanged();
    void dateQueryChanged();
    void coinChanged();

private:
    void setLoading(bool page, bool stat);
    void setTotal(const Decimal &total);

    QPointer<UserStatusController> m_status;
    std::optional<WalletRecordTypeEnum> m_initialType;
    std::optional<WalletRecordTypeEnum> m_selectedType;
    std::optional<QDateTime> m_start, m_end;
    WalletRowsModel m_records;
    QList<WalletRecord> m_recordList;
    int m_nextPage = 1;
    bool m_loading = false;
    bool m_statLoading = false;
    bool m_noMore = false;
    Decimal m_total;
    quint64 m_gen = 0;
    bool m_started = false;
    SubscriptionList m_subscriptions;
};

} // namespace quorvi
