#include "tradedepositcontroller.h"

#include "publicconfigcontroller.h"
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
    return m.value(QLatin1String(key)).toString();
}

} // namespace

TradeDepositController::TradeDepositController(QObject *parent) : QObject(parent)
{
    m_status = locator().find<UserStatusController>();
    m_config = locator().find<PublicConfigController>();
    if (m_status)
        connect(m_status, &UserStatusController::selectedCoinChanged, this, &TradeDepositController::currencyChanged);
    if (m_config) {
        for (auto signal : {&PublicConfigController::transferPageTypeChanged, &PublicConfigController::transferSelectedIndexChanged,
                            &PublicConfigController::transferUsdItemsChanged,
                            &PublicConfigController::transferUsdtDepositItemsChanged,
                            &PublicConfigController::transferUsdSelectionChanged})
            connect(m_config, signal, this, &TradeDepositController::channelChanged);
    }
}

bool TradeDepositController::isUsd() const
{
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
    if (url == m_proofUrl && file == m_proofFile && uploading == m_isUploading)
        return;
    m_proofUrl = url;
    m_proofFile = std::move(file);
    m_isUploading = uploading;
    Q_EMIT depositStateChanged();
}

void TradeDepositController::resetTradeDeposit()
{
    const bool chainChanged = m_chain != MainNetType::tron || m_chainIndex != 0;
    m_chain = MainNetType::tron;
    m_chainIndex = 0;
    setProof(QString(), std::nullopt, false);
    if (chainChanged)
        Q_EMIT depositStateChanged();
    if (m_config)
        m_config->setTransferSelectedIndex(0);
    openWalletPage(QString::fromLatin1(walletroute::TradeDepositForm));
}

bool TradeDepositController::copyNoticeAddress()
{
    const QString address = channelAddress();
    if (address.isEmpty())
        return false;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(address);
    showWalletToast(translate(QStringLiteral("CopySuccess")));
    return true;
}

} // namespace quorvi
