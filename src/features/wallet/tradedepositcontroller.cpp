/*
 * Runs the trade deposit form: amount, proof picture, payment channel details and the sending of
 * the request. Channel and bank details are read from the configuration controller at each call,
 * and its signals are passed on as channelChanged. pickUploadImageWithPermission() must have
 * produced a proof address before submitTradeDeposit() will send. m_formGen numbers the forms, so
 * a pick begun on one form can't write into the next, while m_guard keeps a second submission from
 * starting beside the first.
 */
#include "tradedepositcontroller.h"

#include "apiprovider.h"
#include "applogger.h"
#include "liveawait.h"
#include "mediapermissions.h"
#include "proofupload.h"
#include "publicconfigcontroller.h"
#include "sessionservices.h"
#include "walletamounts.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "walletapi.h"
#include "walletroutes.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvi {

namespace {

QString textOf(const QVariantMap &m, const char *key)
{
    // A missing key gives an empty text, which the callers treat as no value.
    return m.value(QLatin1String(key)).toString();
}

} // namespace

TradeDepositController::TradeDepositController(QObject *parent)
    : QObject(parent), m_legacyApi(legacyApiProvider()),
      m_guard(QString::fromLatin1(walletmove::TradeDeposit), refreshWalletAfterMove)
{
    connect(&m_guard, &SubmissionGuard::changed, this, &TradeDepositController::submittingChanged);
    connect(&m_guard, &SubmissionGuard::startedAnew, this, &TradeDepositController::clearForm);
    m_status = locator().find<UserStatusController>();
    m_config = locator().find<PublicConfigController>();
    if (m_status)
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &TradeDepositController::currencyChanged);
    if (m_config) {
        // The signals can stand in one list because they share one signature. Any of them may
        // change what selectedChannel() returns, which is kept nowhere and so needs no update
        // here.
        for (auto signal : {&PublicConfigController::transferPageTypeChanged, &PublicConfigController::transferSelectedIndexChanged,
                            &PublicConfigController::transferUsdItemsChanged,
                            &PublicConfigController::transferUsdtDepositItemsChanged,
                            &PublicConfigController::transferUsdSelectionChanged})
            connect(m_config, signal, this, &TradeDepositController::channelChanged);
    }
}

bool TradeDepositController::isUsd() const
{
    // Without a status controller the form works as a USDT one.
    return m_status && m_status->selectedCoin() == CoinType::usd;
}

std::optional<QVariantMap> TradeDepositController::selectedChannel() const
{
    if (!m_config)
        return std::nullopt;
    const QVariantList list = m_config->transferPageType() == TransferPageType::usdtDeposit
                                  ? m_config->transferUsdtDepositItems()
                                  : m_config->transferUsdItems();
    const int i = m_config->transferSelectedIndex();
    // The index is kept apart from the lists and may not fit the one in use, for example 2 in a
    // list of two. There is then no channel, and the name, address, lines and QR text all come out
    // empty.
    if (i < 0 || i >= list.size())
        return std::nullopt;
    return list.at(i).toMap();
}

QString TradeDepositController::channelName() const
{
    const auto c = selectedChannel();
    return c ? textOf(*c, "name") : QString();
}

QString TradeDepositController::channelAddress() const
{
    const auto c = selectedChannel();
    return c ? textOf(*c, "address") : QString();
}

QStringList TradeDepositController::channelLines() const
{
    const auto c = selectedChannel();
    return c ? c->value(QStringLiteral("lines")).toStringList() : QStringList();
}

QString TradeDepositController::qrPayload() const
{
    const auto c = selectedChannel();
    return c ? textOf(*c, "qrPayload") : QString();
}

QStringList TradeDepositController::usdtChannelNames() const
{
    QStringList out;
    if (m_config)
        for (const QVariant &v : m_config->transferUsdtDepositItems())
            out << textOf(v.toMap(), "name");
    return out;
}

QVariantMap TradeDepositController::bankInfo() const
{
    return m_config ? m_config->transferUsdSelection().toMap() : QVariantMap();
}

void TradeDepositController::setProof(const QString &url, std::optional<QString> file, bool uploading)
{
    // Address, file and upload flag change together under one signal, so the page doesn't see a
    // mix of old and new. Equal values send nothing.
    if (url == m_proofUrl && file == m_proofFile && uploading == m_isUploading)
        return;
    m_proofUrl = url;
    m_proofFile = std::move(file);
    m_isUploading = uploading;
    Q_EMIT depositStateChanged();
}

void TradeDepositController::resetTradeDeposit()
{
    // Compared before the reset below overwrites both values. clearForm() announces only a changed
    // proof state, so a changed chain needs its own signal.
    const bool chainChanged = m_chain != MainNetType::tron || m_chainIndex != 0;
    m_chain = MainNetType::tron;
    m_chainIndex = 0;
    clearForm();
    if (chainChanged)
        Q_EMIT depositStateChanged();
    if (m_config)
        m_config->setTransferSelectedIndex(0);
    // Opened last, so the form page starts with empty fields and the first channel.
    openWalletPage(QString::fromLatin1(walletroute::TradeDepositForm));
}

bool TradeDepositController::copyNoticeAddress()
{
    // An empty address leaves the clipboard as it was, shows no toast and returns false.
    const QString address = channelAddress();
    if (address.isEmpty())
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(address);
    showWalletToast(translate(QStringLiteral("CopySuccess")));
    return true;
}

QString TradeDepositController::currencyLabel() const
{
    const CoinTypeEnum coin = isUsd() ? CoinTypeEnum::usd : CoinTypeEnum::usdt;
    return m_config ? m_config->coinTypeLabel(coin) : currencyCode();
}

void TradeDepositController::setAmountText(const QString &text)
{
    // Stopping at equal text also keeps a field bound both ways from answering its own change for
    // ever.
    if (text == m_amountText)
        return;
    m_amountText = text;
    Q_EMIT amountTextChanged();
}

void TradeDepositController::setFormErrors(const QString &amount, const QString &proof)
{
    if (amount == m_amountError && proof == m_proofError)
        return;
    m_amountError = amount;
    m_proofError = proof;
    Q_EMIT formErrorsChanged();
}

void TradeDepositController::clearForm()
{
    // Raised first, so a pick still under way no longer counts as belonging to this form. If it
    // began at 4, it finds 5 after its wait and leaves the proof alone. The upload flag is cleared
    // as well, so the new form can pick at once.
    ++m_formGen;
    setProof(QString(), std::nullopt, false);
    setAmountText(QString());
    setFormErrors({}, {});
}

QCoro::Task<> TradeDepositController::pickUploadImageWithPermission()
{
    if (m_isUploading || m_guard.locked())
        co_return; // taps during an upload or on a locked form are ignored
    // The upload keeps calling stillOurs during its own waits, when the controller may already be
    // gone; the QPointer then reads as null and the answer is false.
    QPointer<TradeDepositController> self(this);
    const quint64 form = m_formGen;
    const auto stillOurs = [self, form] { return self && form == self->m_formGen; };
    // Copies of the earlier proof, needed to put it back if the user cancels or the new picture
    // can't be prepared.
    const QString earlierUrl = m_proofUrl;
    const std::optional<QString> earlierFile = m_proofFile;
    // The flag goes up before the first wait, so a second tap during the permission dialog is
    // turned away at the top and submitting is held back too.
    setProof(earlierUrl, earlierFile, true);

    QUORVI_AWAIT_ALIVE(const auto allowed, requestPhotoPermission()); // a refusal shows its dialog
    ProofUploadResult result;
    // A refused permission leaves result empty, which below restores the earlier proof and lifts
    // the flag without an upload toast.
    if (allowed.value() && stillOurs()) {
        // The new picture replaces the earlier proof as soon as it is shown.
        const auto shown = [self](const QString &file) {
            if (self)
                self->setProof(QString(), file, true);
        };
        QUORVI_AWAIT_ALIVE(auto uploaded, pickAndUploadProof(m_legacyApi, stillOurs, shown));
        result = std::move(uploaded).value();
    }
    // Checked again because the upload doesn't ask after its last wait. The flag is not touched
    // either: clearForm() has already lowered it, and a pick on the new form may have raised it
    // again.
    if (!stillOurs())
        co_return; // the deposit it belonged to is over
    if (result.url)
        setProof(*result.url, result.file, false);
    else if (result.file) // shown, then not uploaded: no proof at all
        setProof(QString(), std::nullopt, false);
    else // nothing new was shown: the earlier proof stays
        setProof(earlierUrl, earlierFile, false);
    // Only the proof error is lifted; an error on the amount stays until the next check.
    if (result.url)
        setFormErrors(m_amountError, {});
    // Also reached when preparing the picture failed: the earlier proof is back in place by then,
    // and the toast tells that the new one was not taken.
    if (result.failed)
        showWalletToast(translate(QStringLiteral("uploadFailed")), 3000);
}

void TradeDepositController::pickProof()
{
    startInBackground(pickUploadImageWithPermission(), QStringLiteral("trade deposit proof upload"));
}

QCoro::Task<bool> TradeDepositController::submitTradeDeposit()
{
    // Waiting for the upload matters because m_proofUrl is empty or still that of the earlier
    // picture until it ends.
    if (m_guard.locked() || m_isUploading)
        co_return false;
    const QString amountError = validateDepositAmount(m_amountText, currencyLabel());
    const QString proofError = m_proofUrl.isEmpty() ? translate(QStringLiteral("walletPage_remittanceProofTip")) : QString();
    // Both checks run before either is shown, so a form with a bad amount and no proof marks both
    // fields at once.
    setFormErrors(amountError, proofError);
    // begin() stands last so that it is called only for a valid form; an input error must not
    // leave the guard begun without a finish().
    if (!amountError.isEmpty() || !proofError.isEmpty() || !m_guard.begin())
        co_return false;

    FundTransferRequest request;
    // Parsed from the text that has just been validated, with no wait in between in which it could
    // change.
    request.amount = acceptedAmount(m_amountText);
    request.proveImage = m_proofUrl;
    request.type = TransFerTypeEnum::deposit;
    // An accepted deposit is announced (FundOrderSubmittedEvent) and the
    // balances refreshed by the send itself, also when the page has gone.
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent,
                          sendFundTransfer(m_legacyApi, std::move(request), QString::fromLatin1(walletmove::TradeDeposit)));
    const RequestOutcome outcome = sent ? *sent : RequestOutcome::refused; // it never throws
    // The guard hears every outcome that gets here, before depositSubmitted goes out, so listeners
    // find the submission already closed.
    m_guard.finish(outcome);
    if (outcome != RequestOutcome::accepted)
        co_return false; // a refusal is shown, the form keeps its values; an unknown outcome locks it
    Q_EMIT depositSubmitted();
    co_return true;
}

void TradeDepositController::submit()
{
    startWalletTask(submitTradeDeposit(), QStringLiteral("trade deposit"));
}

} // namespace quorvi
