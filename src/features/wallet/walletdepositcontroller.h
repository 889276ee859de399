#pragma once

#include "submissionguard.h"
#include "walletdesk.h"
#include "walletrecords.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

#include <QQuickItem>

namespace quorvi {

class LegacyApiProvider;

// The amount of a wire deposit as typed: the error text of the amount
// field, or "" when it may be sent. Blank: "errorTip_required"; otherwise
// the deposit rules of walletamounts.h in USD.
QString wireDepositAmountError(const QString &text);

// The controller of the deposit flow and of the crypto deposit page, kept
// untagged in the locator: the flow's route and the crypto page's route
// register it lazily, and a page opened while one is registered shares it.
//
// Crypto deposit: the address of the chosen chain. Each load is numbered;
// an answer to a load that a later one (or a switch of the chain) has
// superseded is dropped, so an address never lands under the other chain.
// A failed load, a refusal or an address without the chain's form clears
// the address and shows the error state; copy and save work only while an
// address of the chosen chain is shown (`addressReady`).
//
// Wire deposit: the amount and the proof picture of one deposit, sent to the
// bound card's bank. Each deposit starts without a proof (beginWireDeposit);
// the proof shown is the prepared picture of the address that is sent (a
// failed upload keeps the earlier proof and its picture); the submit validates
// the amount and the proof, sends one request per press (the guard), and
// shows the platform's refusal or the failure's text; only an accepted
// deposit shows "Success" and leaves the flow (the balances and records are
// refreshed after it). A deposit whose outcome is unknown locks the form
// until the balances and records have been refreshed and the user starts a
// new deposit (which clears the amount and the proof).
class WalletDepositController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the deposit routes")
    // Crypto deposit.
    Q_PROPERTY(int chain READ chainIndex NOTIFY addressChanged)        // 0 TRC20, 1 ERC20
    Q_PROPERTY(QString network READ network NOTIFY addressChanged)     // "TRC20", "ERC20"
    Q_PROPERTY(QString depositAddress READ depositAddress NOTIFY addressChanged)
    Q_PROPERTY(QString contractAddress READ contractAddress NOTIFY addressChanged)
    Q_PROPERTY(QString shortContract READ shortContract NOTIFY addressChanged)
    Q_PROPERTY(QString pageState READ pageStateName NOTIFY addressChanged)
    Q_PROPERTY(QString addressError READ addressError NOTIFY addressChanged)
    Q_PROPERTY(bool addressReady READ addressReady NOTIFY addressChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    // Wire transfer information.
    Q_PROPERTY(QVariantMap bankCard READ bankCardMap NOTIFY bankCardChanged)
    Q_PROPERTY(QString bankCardState READ bankCardStateName NOTIFY bankCardChanged)
    Q_PROPERTY(QString bankCardError READ bankCardError NOTIFY bankCardChanged)
    // The bound card's number as the wire deposit shows it ("******" and its
    // last four digits), "--" until the card has loaded.
    Q_PROPERTY(QString maskedCardNumber READ maskedCardNumber NOTIFY bankCardChanged)
    // Wire deposit form.
    Q_PROPERTY(QString proofUrl READ proofUrl NOTIFY proofChanged)
    // The prepared picture of the proof that is sent ("" when there is none).
    Q_PROPERTY(QString proofFile READ proofFile NOTIFY proofChanged)
    Q_PROPERTY(bool isUploading READ isUploading NOTIFY proofChanged)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY amountTextChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY formErrorsChanged)
    Q_PROPERTY(QString proofError READ proofError NOTIFY formErrorsChanged)
    Q_PROPERTY(bool submitting READ submitting NOTIFY submittingChanged)
    Q_PROPERTY(quorvi::SubmissionGuard *guard READ guard CONSTANT)

public:
    explicit WalletDepositController(QObject *parent = nullptr);

    DepositChain chain() const { return m_chain; }
    int chainIndex() const { return int(m_chain); }
    QString network() const { return QLatin1String(depositChainInfo(m_chain).network); }
    QString depositAddress() const { return m_depositAddress; }
    QString contractAddress() const { return m_contractAddress; }
    // "****" and the last six characters of the contract (all of it when shorter).
    QString shortContract() const;
    WalletPageState pageState() const { return m_state; }
    QString addressError() const { return m_addressError; }
    bool addressReady() const;
    bool saving() const { return m_saving; }

    const std::optional<BankCard> &bankCard() const { return m_bankCard; }
    WalletPageState bankCardState() const { return m_bankCardState; }
    QString bankCardError() const { return m_bankCardError; }
    QString maskedCardNumber() const;

    QString proofUrl() const { return m_proofUrl; }
    QString proofFile() const { return m_proofFile; }
    bool isUploading() const { return m_isUploading; }
    QString amountText() const { return m_amountText; }
    void setAmountText(const QString &text);
    QString amountError() const { return m_amountError; }
    QString proofError() const { return m_proofError; }
    bool submitting() const { return m_guard.sending(); }
    SubmissionGuard *guard() { return &m_guard; }

    // Loads the deposit address of the chain (and makes it the chosen one).
    QCoro::Task<> loadDepositAddress(DepositChain chain);
    // A tap on a chain card: a new chain loads its address; the chosen one does nothing.
    Q_INVOKABLE void selectDepositChain(int index);
    // The crypto deposit page opens on TRC20 and loads its address.
    Q_INVOKABLE void startCryptoDeposit();
    // Loads the chosen chain's address again (the error view's retry, the page's start).
    Q_INVOKABLE void reloadDepositAddress();
    // Puts the shown address on the clipboard and shows "CopySuccess";
    // answers false (and does nothing) while no address is shown.
    Q_INVOKABLE bool copyDepositAddress();
    // Renders the capture area to PNG at the screen's pixel ratio and saves
    // it in the photo gallery (the storage permission asked once more when
    // refused; refused again, nothing is saved and a dialog says why).
    QCoro::Task<bool> saveDepositQrImage(QQuickItem *captureArea);
    Q_INVOKABLE void saveDepositPicture(QQuickItem *captureArea);

    // Loads the bound bank card for the wire transfer information.
    QCoro::Task<> loadDepositBankCard();
    Q_INVOKABLE void startLoadingBankCard();

    // A new wire deposit: no proof, no amount, no messages.
    Q_INVOKABLE void beginWireDeposit();
    // Picks one picture, prepares it and uploads it as the proof.
    QCoro::Task<> pickUploadImage();
    Q_INVOKABLE void pickProof();
    // Validates, then sends the deposit; answers whether it was accepted.
    QCoro::Task<bool> submitWireDeposit();
    Q_INVOKABLE void submit();

Q_SIGNALS:
    void addressChanged();
    void savingChanged();
    void bankCardChanged();
    void proofChanged();
    void amountTextChanged();
    void formErrorsChanged();
    void submittingChanged();

private:
    QString pageStateName() const { return walletPageStateName(m_state); }
    QString bankCardStateName() const { return walletPageStateName(m_bankCardState); }
    QVariantMap bankCardMap() const;
    void setAddress(WalletPageState state, const QString &address, const QString &error);
    void setProof(const QString &url, const QString &file, bool uploading);
    void setFormErrors(const QString &amount, const QString &proof);

    const LegacyApiProvider &m_legacyApi; // found when the controller is made
    DepositChain m_chain = DepositChain::tron;
    QString m_depositAddress;
    QString m_contractAddress;
    WalletPageState m_state = WalletPageState::loading;
    QString m_addressError;
    quint64 m_addressGen = 0;
    bool m_saving = false;

    std::optional<BankCard> m_bankCard;
    WalletPageState m_bankCardState = WalletPageState::loading;
    QString m_bankCardError;
    quint64 m_bankCardGen = 0;

    QString m_proofUrl;
    QString m_proofFile;
    bool m_isUploading = false;
    quint64 m_depositGen = 0; // a proof upload belongs to the deposit it was started in
    QString m_amountText;
    QString m_amountError;
    QString m_proofError;
    SubmissionGuard m_guard;
};

} // namespace quorvi
