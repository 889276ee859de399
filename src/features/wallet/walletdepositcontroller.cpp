/*
 * Drives the two ways of putting money into the wallet: it fetches, checks and exports a crypto
 * address, and it collects the amount and proof of a wire transfer and sends them. The methods QML
 * calls start coroutines in the background, and these report back by storing fields and emitting
 * one signal per group of fields. Because a coroutine may resume after the user has moved on,
 * counters raised at the start of a load or deposit tell it whether its result still counts. A
 * wire submission additionally passes through m_guard, which must be begun before the request and
 * finished after it.
 */
#include "walletdepositcontroller.h"

#include "applogger.h"
#include "apiprovider.h"
#include "endpoints.h"
#include "liveawait.h"
#include "mediapermissions.h"
#include "permissions.h"
#include "photolibrary.h"
#include "sessionservices.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "proofupload.h"
#include "walletamounts.h"
#include "walletapi.h"
#include "walletroutes.h"

#include <QBuffer>
#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QScreen>

#include <QCoroSignal>

namespace quorvi {

namespace {

// The texts of the refused-permission dialog of the photo library.
const QString kPermissionTitle = QStringLiteral("无法访问相册");
const QString kPermissionText = QStringLiteral("您已关闭照片访问权限，建议允许访问「所有照片」");

// Failure messages pass an explicit 3000 here, while the success messages call showWalletToast
// directly with its default.
void toast(const QString &text)
{
    showWalletToast(text, 3000);
}

} // namespace

// The blank check runs first, so an empty field gets its own message and validateDepositAmount
// sees only text that passed it. An empty result means no objection, which is what
// submitWireDeposit tests for.
QString wireDepositAmountError(const QString &text)
{
    if (const QString blank = requiredFieldError(text); !blank.isEmpty())
        return blank;
    return validateDepositAmount(text, QStringLiteral("USD"));
}

// The guard gets the same walletmove::WireDeposit key that submitWireDeposit hands to
// sendFundTransfer, so the two have to be changed together.
WalletDepositController::WalletDepositController(QObject *parent)
    : QObject(parent), m_legacyApi(legacyApiProvider()),
      m_guard(QString::fromLatin1(walletmove::WireDeposit), refreshWalletAfterMove)
{
    // submitting() reads the guard, so its changes must be relayed for QML to read the property
    // again.
    connect(&m_guard, &SubmissionGuard::changed, this, &WalletDepositController::submittingChanged);
    connect(&m_guard, &SubmissionGuard::startedAnew, this, &WalletDepositController::beginWireDeposit);
}

QString WalletDepositController::shortContract() const
{
    // A1B2C3D4E5 gives ****C3D4E5. Before the first load the contract is empty and only the
    // asterisks remain.
    return QStringLiteral("****") + (m_contractAddress.size() < 6 ? m_contractAddress : m_contractAddress.right(6));
}

bool WalletDepositController::addressReady() const
{
    // The form is tested against the current m_chain as well as the state, so an address of one
    // chain does not count as ready under another.
    return m_state == WalletPageState::success && isDepositAddressOf(m_chain, m_depositAddress);
}

void WalletDepositController::setAddress(WalletPageState state, const QString &address, const QString &error)
{
    // The contract is derived from m_chain, so a caller that switches chains must assign m_chain
    // first. It also takes part in the comparison: switching while a load is pending leaves state,
    // address and error as they were, and the contract is then what lets addressChanged go out.
    const QString contract = QLatin1String(depositChainInfo(m_chain).contract);
    if (state == m_state && address == m_depositAddress && error == m_addressError && contract == m_contractAddress)
        return;
    m_state = state;
    m_depositAddress = address;
    m_addressError = error;
    m_contractAddress = contract;
    Q_EMIT addressChanged();
}

QCoro::Task<> WalletDepositController::loadDepositAddress(DepositChain chain)
{
    // With load 1 pending for tron, a switch to eth raises the counter to 2; when load 1 resumes
    // it still holds 1 and leaves without touching the page.
    const quint64 gen = ++m_addressGen;
    m_chain = chain;
    // Nothing of another chain stays on screen while this one loads.
    setAddress(WalletPageState::loading, {}, {});
    QUORVI_AWAIT_ALIVE(const auto reply, refreshDepositAddress(m_legacyApi, chain));
    if (gen != m_addressGen)
        co_return; // a later load or another chain took over
    // Failures are told apart in order: no reply at all, a reply in which the platform refuses,
    // and a successful reply whose address does not fit the chain. Each sets the error state with
    // its own text.
    if (!reply) {
        setAddress(WalletPageState::error, {}, walletFailureText(reply));
        co_return;
    }
    if (!isLegacySuccess(*reply)) {
        setAddress(WalletPageState::error, {}, legacyRefusalText(reply->message));
        co_return;
    }
    // Missing data becomes an empty string and has to pass the same form check as a real address.
    const QString address = reply->data.value_or(QString());
    if (!isDepositAddressOf(chain, address)) {
        // The log gets the network and the length, not the address itself.
        qCWarning(lcUi) << "deposit address dropped: not of the form of" << depositChainInfo(chain).network
                        << "(length" << address.size() << ")";
        setAddress(WalletPageState::error, {}, translate(QStringLiteral("common_operationFailed")));
        co_return;
    }
    setAddress(WalletPageState::success, address, {});
}

void WalletDepositController::selectDepositChain(int index)
{
    // Index 1 is eth; any other value falls back to tron.
    const DepositChain chain = index == 1 ? DepositChain::eth : DepositChain::tron;
    // m_chain already starts as tron, so the counter test lets the first tap on tron load. After
    // that a tap on the chosen chain does nothing even when its load failed; reloadDepositAddress
    // is the way to retry.
    if (chain == m_chain && m_addressGen > 0)
        return;
    startInBackground(loadDepositAddress(chain), QStringLiteral("deposit address"));
}

void WalletDepositController::startCryptoDeposit()
{
    startInBackground(loadDepositAddress(DepositChain::tron), QStringLiteral("deposit address"));
}

void WalletDepositController::reloadDepositAddress()
{
    startInBackground(loadDepositAddress(m_chain), QStringLiteral("deposit address"));
}

bool WalletDepositController::copyDepositAddress()
{
    if (!addressReady())
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_depositAddress);
    showWalletToast(translate(QStringLiteral("CopySuccess")));
    return true;
}

QCoro::Task<bool> WalletDepositController::saveDepositQrImage(QQuickItem *captureArea)
{
    if (m_saving || !addressReady() || !captureArea)
        co_return false;
    QPointer<QQuickItem> area(captureArea);
    // From here on the returns go through done, which clears the flag. A plain co_return would
    // leave it set, and later saves would be turned down by the check above.
    m_saving = true;
    Q_EMIT savingChanged();
    // Reached only while this controller lives (after each check).
    const auto done = [this](bool ok) {
        m_saving = false;
        Q_EMIT savingChanged();
        return ok;
    };

    const QList<QScreen *> screens = QGuiApplication::screens();
    // The grab size is in pixels: a 300 by 400 item at ratio 2 is rendered at 600 by 800.
    const qreal ratio = screens.isEmpty() ? 1.0 : screens.first()->devicePixelRatio();
    const QSize target = (QSizeF(area->width(), area->height()) * ratio).toSize();
    // The result arrives later through its ready signal, so the shared pointer has to be held
    // across the await.
    QSharedPointer<QQuickItemGrabResult> grab = area->grabToImage(target);
    if (!grab) {
        qCWarning(lcUi) << "deposit picture: the area could not be rendered";
        co_return done(false);
    }
    QUORVI_AWAIT_ALIVE_OR(false, const auto readyNow,
                          qCoro(grab.data(), &QQuickItemGrabResult::ready, std::chrono::milliseconds(5000)));
    // The outer test covers a failed await, the inner one the timeout after 5000 ms.
    if (!readyNow || !*readyNow || grab->image().isNull()) {
        qCWarning(lcUi) << "deposit picture: rendering did not finish";
        co_return done(false);
    }
    // Encoded before the permission requests, so what is saved is the area as it was rendered,
    // whatever changes on screen while a dialog is open.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    grab->image().save(&buffer, "PNG");

    // The storage permission is asked once more when refused; refused
    // again, the save ends and the dialog says why.
    PermissionService &permissions = permissionService();
    QUORVI_AWAIT_ALIVE_OR(false, const auto askedStorage, permissions.request(PermissionKind::storage));
    PermissionStatus storage = askedStorage.value();
    if (!permissionAllows(storage)) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto askedAgain, permissions.request(PermissionKind::storage));
        storage = askedAgain.value();
    }
    // Stays denied when storage was refused, in which case the photos permission is not asked for
    // at all.
    PermissionStatus photos = PermissionStatus::denied;
    if (permissionAllows(storage)) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto askedPhotos, permissions.request(PermissionKind::photos));
        photos = askedPhotos.value();
    }
    if (!permissionAllows(storage) || !permissionAllows(photos)) {
        showPermissionDeniedDialog(kPermissionTitle, kPermissionText);
        co_return done(false);
    }
    const QString name = QStringLiteral("deposit-%1-%2.png")
                             .arg(QLatin1String(depositChainInfo(m_chain).network),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    QUORVI_AWAIT_ALIVE_OR(false, const auto saved, photoLibrary().savePicture(png, name));
    // The await can succeed while the library still saved nothing; an empty optional says so.
    const std::optional<QString> &where = saved.value();
    if (!where) {
        qCWarning(lcUi) << "error";
        toast(translate(QStringLiteral("common_operationFailed")));
        co_return done(false);
    }
    showWalletToast(QStringLiteral("保存成功"));
    co_return done(true);
}

void WalletDepositController::saveDepositPicture(QQuickItem *captureArea)
{
    startWalletTask(saveDepositQrImage(captureArea), QStringLiteral("deposit picture"));
}

QVariantMap WalletDepositController::bankCardMap() const
{
    if (!m_bankCard)
        return {};
    return m_bankCard->toJson().toVariantMap();
}

QCoro::Task<> WalletDepositController::loadDepositBankCard()
{
    const quint64 gen = ++m_bankCardGen;
    m_bankCardState = WalletPageState::loading;
    m_bankCardError.clear();
    Q_EMIT bankCardChanged();
    QUORVI_AWAIT_ALIVE(const auto reply, fetchBankCard(m_legacyApi));
    if (gen != m_bankCardGen)
        co_return;
    // A card without a SWIFT code counts as a failed load, even when the platform answered with
    // success.
    if (!reply || !isLegacySuccess(*reply) || !reply->data || reply->data->swiftCode.isEmpty()) {
        m_bankCardState = WalletPageState::error;
        // No reply gives the failure's text, a refusal gives the platform's message, and a
        // successful reply with unusable data gives the general text.
        m_bankCardError = reply ? (isLegacySuccess(*reply) ? translate(QStringLiteral("common_operationFailed"))
                                                           : legacyRefusalText(reply->message))
                                : walletFailureText(reply);
    } else {
        m_bankCard = reply->data;
        m_bankCardState = WalletPageState::success;
    }
    Q_EMIT bankCardChanged();
}

void WalletDepositController::startLoadingBankCard()
{
    startInBackground(loadDepositBankCard(), QStringLiteral("deposit bank card"));
}

QString WalletDepositController::maskedCardNumber() const
{
    return m_bankCard ? maskedCardTail(m_bankCard->bankAccount) : QStringLiteral("--");
}

// The three values are stored before the single signal, so a binding does not see a new address
// beside the old picture.
void WalletDepositController::setProof(const QString &url, const QString &file, bool uploading)
{
    if (url == m_proofUrl && file == m_proofFile && uploading == m_isUploading)
        return;
    m_proofUrl = url;
    m_proofFile = file;
    m_isUploading = uploading;
    Q_EMIT proofChanged();
}

// Both errors are set at once; a caller that means to change one passes the current value of the
// other, as pickUploadImage does.
void WalletDepositController::setFormErrors(const QString &amount, const QString &proof)
{
    if (amount == m_amountError && proof == m_proofError)
        return;
    m_amountError = amount;
    m_proofError = proof;
    Q_EMIT formErrorsChanged();
}

void WalletDepositController::setAmountText(const QString &text)
{
    if (text == m_amountText)
        return;
    m_amountText = text;
    Q_EMIT amountTextChanged();
}

void WalletDepositController::beginWireDeposit()
{
    // Raising the number disowns an upload still running: its stillOurs turns false and its result
    // is dropped. That upload will no longer clear the uploading flag, so the reset below does.
    ++m_depositGen;
    setProof(QString(), QString(), false);
    setAmountText(QString());
    setFormErrors({}, {});
}

QCoro::Task<> WalletDepositController::pickUploadImage()
{
    if (m_isUploading || m_guard.locked())
        co_return;
    QPointer<WalletDepositController> self(this);
    const quint64 deposit = m_depositGen;
    // This check is handed to pickAndUploadProof and may be called once the controller is gone,
    // hence the QPointer instead of this.
    const auto stillOurs = [self, deposit] { return self && deposit == self->m_depositGen; };
    // The earlier proof stays in place during the upload, so a failure can simply switch the flag
    // back.
    setProof(m_proofUrl, m_proofFile, true);
    QUORVI_AWAIT_ALIVE(const auto uploaded, pickAndUploadProof(m_legacyApi, stillOurs));
    const ProofUploadResult &result = uploaded.value();
    if (!stillOurs())
        co_return; // the deposit it belonged to is over
    // The picture shown is always the one of the address that is sent.
    if (result.url)
        setProof(*result.url, result.file.value_or(QString()), false);
    else
        setProof(m_proofUrl, m_proofFile, false);
    // A new proof settles only the proof's error; the amount's message stays.
    if (result.url)
        setFormErrors(m_amountError, {});
    // A result with neither an address nor the failed mark ends silently.
    if (result.failed)
        toast(translate(QStringLiteral("uploadFailed")));
}

void WalletDepositController::pickProof()
{
    startInBackground(pickUploadImage(), QStringLiteral("deposit proof upload"));
}

QCoro::Task<bool> WalletDepositController::submitWireDeposit()
{
    if (m_guard.locked() || m_isUploading)
        co_return false;
    // Both fields are checked before returning, so the user sees both messages after one press.
    const QString amountError = wireDepositAmountError(m_amountText);
    const QString proofError = m_proofUrl.isEmpty() ? translate(QStringLiteral("errorTip_required")) : QString();
    setFormErrors(amountError, proofError);
    // begin() stands last in the chain, so an invalid form never takes the guard. Once it has been
    // taken, finish() must follow.
    if (!amountError.isEmpty() || !proofError.isEmpty() || !m_guard.begin())
        co_return false;

    FundTransferRequest request;
    request.amount = acceptedAmount(m_amountText);
    request.proveImage = m_proofUrl;
    request.type = TransFerTypeEnum::deposit;
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent,
                          sendFundTransfer(m_legacyApi, std::move(request), QString::fromLatin1(walletmove::WireDeposit)));
    const RequestOutcome outcome = sent ? *sent : RequestOutcome::refused; // it never throws
    // The guard is told the outcome before the early return, because refused and unknown outcomes
    // matter to it too.
    m_guard.finish(outcome);
    if (outcome != RequestOutcome::accepted)
        co_return false;
    showWalletToast(translate(QStringLiteral("Success")));
    // The form is cleared before leaving, so a controller still registered when the flow opens
    // again holds nothing of this deposit.
    beginWireDeposit();
    leaveDepositFlow();
    co_return true;
}

void WalletDepositController::submit()
{
    startWalletTask(submitWireDeposit(), QStringLiteral("wire deposit"));
}

} // namespace quorvi
