#pragma once

#include "enums.h"
#include "submissionguard.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

class LegacyApiProvider;
class PublicConfigController;
class UserStatusController;

// The controller that the funding entry, the deposit bank page, the
// deposit notice and the trade-account deposit form share (kept untagged in
// the locator; each page's route registers it lazily, a registered one
// stays and is shared). It holds the deposit state, the views of the
// funding pages and the trade-account deposit form.
//
// The form: the amount and the remittance proof of one deposit (each
// deposit starts anew with resetTradeDeposit). The preview always belongs
// to the address that would be sent: a newly picked picture replaces the
// earlier proof at once (its address is dropped with it), a failed upload
// leaves no proof (and says so), an abandoned pick keeps the earlier one,
// and submit is refused while an upload runs. Submit sends one request per
// press (the guard) and examines the answer: a refusal shows its message and
// the form keeps its values; an accepted deposit is announced
// (FundOrderSubmittedEvent), the balances are refreshed and the page shows
// its success dialog (depositSubmitted). A deposit whose outcome is unknown
// locks the form until the balances and records have been refreshed and the
// user starts a new deposit (which clears the amount and the proof).
//
// The funding pages read the deposit members of the public configuration:
// the page mode (transferPageType), the selected channel index
// (transferSelectedIndex), the channel lists of the two modes
// (transferUsdItems, transferUsdtDepositItems) and the receiving bank
// (transferUsdSelection). A channel is a map {name, address, lines (list of
// texts), qrPayload}; the bank a map {swiftCode, holderName, bankName,
// bankAddress}. Nothing fills them today, so every value is empty.
class TradeDepositController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the funding routes")
    Q_PROPERTY(bool isUsd READ isUsd NOTIFY currencyChanged)
    Q_PROPERTY(QString currencyCode READ currencyCode NOTIFY currencyChanged) // "USD", "USDT"
    Q_PROPERTY(int chain READ chainCode NOTIFY depositStateChanged)          // MainNetType code
    Q_PROPERTY(int chainIndex READ chainIndex NOTIFY depositStateChanged)
    Q_PROPERTY(QString proofUrl READ proofUrl NOTIFY depositStateChanged)
    Q_PROPERTY(QString proofFile READ proofFile NOTIFY depositStateChanged)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY depositStateChanged)
    Q_PROPERTY(QString channelName READ channelName NOTIFY channelChanged)
    Q_PROPERTY(QString channelAddress READ channelAddress NOTIFY channelChanged)
    Q_PROPERTY(QStringList channelLines READ channelLines NOTIFY channelChanged)
    Q_PROPERTY(QString qrPayload READ qrPayload NOTIFY channelChanged)
    Q_PROPERTY(QStringList usdtChannelNames READ usdtChannelNames NOTIFY channelChanged)
    Q_PROPERTY(QVariantMap bankInfo READ bankInfo NOTIFY channelChanged)
    Q_PROPERTY(QString currencyLabel READ currencyLabel NOTIFY currencyChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY formErrorsChanged)
    Q_PROPERTY(QString proofError READ proofError NOTIFY formErrorsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)

public:
    explicit TradeDepositController(QObject *parent = nullptr);

    bool isUsd() const;
    QString currencyCode() const { return isUsd() ? QStringLiteral("USD") : QStringLiteral("USDT"); }
    MainNetType chain() const { return m_chain; }
    int chainCode() const { return int(m_chain); }
    int chainIndex() const { return m_chainIndex; }
    QString proofUrl() const { return m_proofUrl; }
    QString proofFile() const { return m_proofFile.value_or(QString()); }
    bool isUploading() const { return m_isUploading; }

    // The selected channel (none without one) and its parts.
    std::optional<QVariantMap> selectedChannel() const;
    QString channelName() const;
    QString channelAddress() const;
    QStringList channelLines() const;
    QString qrPayload() const;
    QStringList usdtChannelNames() const;
    QVariantMap bankInfo() const;

    // Next of the deposit bank page: the deposit starts anew (no proof, no
    // upload, the first chain), the first channel is selected and the
    // deposit form opens.
    Q_INVOKABLE void resetTradeDeposit();
    // Copies the selected channel's address and shows "CopySuccess";
    // without an address it copies nothing and answers false.
    Q_INVOKABLE bool copyNoticeAddress();

    void setProof(const QString &url, std::optional<QString> file, bool uploading);

    // The deposit form.
    // The selected funding currency's label (the coin's configured nickname).
    QString currencyLabel() const;
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString &text);
    QString amountError() const { return m_amountError; }
    QString proofError() const { return m_proofError; }
    bool submitting() const { return m_guard.sending(); }
    SubmissionGuard *guard() { return &m_guard; }
    // Asks for the photo library, picks one picture, shows it and uploads it
    // as the proof. Ignored while an upload runs.
    QCoro::Task<> pickUploadImageWithPermission();
    Q_INVOKABLE void pickProof();
    // Validates the form, then sends the deposit; answers whether it was accepted.
    QCoro::Task<bool> submitTradeDeposit();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void currencyChanged();
    void depositStateChanged();
    void channelChanged();
    void amountTextChanged();
    void formErrorsChanged();
    void submittingChanged();
    void depositSubmitted();

private:
    void setFormErrors(const QString &amount, const QString &proof);
    void clearForm();

    const LegacyApiProvider &m_legacyApi; // found when the controller is made
    QPointer<UserStatusController> m_status;
    QPointer<PublicConfigController> m_config;
    MainNetType m_chain = MainNetType::tron;
    int m_chainIndex = 0;
    QString m_proofUrl;
    std::optional<QString> m_proofFile;
    bool m_isUploading = false;
    quint64 m_formGen = 0; // an upload belongs to the deposit it was started in
    QString m_amountText;
    QString m_amountError;
    QString m_proofError;
    SubmissionGuard m_guard;
};

} // namespace quorvi
