/*
 * Supplies the account header with the user's name, avatar, counts, verified state and invite
 * link, and carries out its taps. The constructor reads the stored user values and connects to the
 * services it finds; signals from these are passed on as the model's own, and the getters then
 * work out the current value on each read. Values of the profile source win over the stored ones.
 * A service that is not there leaves its part at a default instead of failing.
 */
#include "accountheadermodel.h"

#include "appnavigator.h"
#include "homecontroller.h"
#include "homepages.h"
#include "homesources.h"
#include "keyvaluestore.h"
#include "publicconfigcontroller.h"
#include "servicelocator.h"
#include "toastcenter.h"
#include "translationtable.h"
#include "userstatuscontroller.h"
#include "userstore.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quorvi {

AccountHeaderModel::AccountHeaderModel(QObject *parent) : QObject(parent)
{
    if (const auto *users = locator().find<UserStore>()) {
        // "--" stands in only for a missing name; an empty string that comes back as a value is
        // kept.
        m_storedName = users->readUserValue<QString>(UserStoreKey::nickName).value_or(QStringLiteral("--"));
        m_userId = users->readUserValue<QString>(UserStoreKey::id).value_or(QString());
        m_storedAvatar = users->readUserValue<QString>(UserStoreKey::avatar).value_or(QString());
        m_shortId = users->readUserValue<QString>(UserStoreKey::shortId).value_or(QString());
        m_follow = countText(users->readUserValue<QString>(UserStoreKey::focusNumber));
        m_fans = countText(users->readUserValue<QString>(UserStoreKey::fansNumber));
        m_articles = countText(users->readUserValue<QString>(UserStoreKey::articleNumber));
    } else {
        m_storedName = QStringLiteral("--");
        m_follow = m_fans = m_articles = QStringLiteral("0");
    }

    if (auto *store = locator().find<KeyValueStore>()) {
        const QString articleKey = userStoreKeyText(UserStoreKey::articleNumber);
        connect(store, &KeyValueStore::valueChanged, this, [this, articleKey](const QString &key) {
            // The signal reports changes of other keys too, so the user store is looked up only
            // when the article count's key changed.
            const auto *users = key == articleKey ? locator().find<UserStore>() : nullptr;
            if (!users)
                return;
            const QString count = countText(users->readUserValue<QString>(UserStoreKey::articleNumber));
            // Writing the same count again stops here, so bindings are not woken for nothing.
            if (count == m_articles)
                return;
            m_articles = count;
            Q_EMIT articleCountChanged();
        });
    }

    // The header works before the my page was ever opened: the profile
    // source creates what is missing.
    if ((m_profile = homesources::findOrCreateProfile()))
        homesources::watchProperties(m_profile, this, "profileChanged()");

    if (locator().isRegistered<UserStatusController>() && (m_status = locator().find<UserStatusController>())) {
        // The verified state is not cached: each of these signals only makes the bindings call
        // verified() again, and it may well return the same answer as before.
        for (auto signal : {&UserStatusController::kycStatusChanged, &UserStatusController::openStatusChanged,
                            &UserStatusController::stagesChanged, &UserStatusController::userStatusChanged})
            connect(m_status, signal, this, &AccountHeaderModel::verifiedChanged);
    }
    // The page address in the link comes from the web config, so a config that arrives after
    // construction must announce the link anew.
    if ((m_config = locator().find<PublicConfigController>()))
        connect(m_config, &PublicConfigController::webConfigChanged, this, &AccountHeaderModel::inviteLinkChanged);
}

QString AccountHeaderModel::profileText(const char *property) const
{
    // The property is read by name through the meta-object, so the profile's type need not be
    // known here. An unknown name gives an invalid value and thus an empty string, just as a
    // missing profile does.
    return m_profile ? m_profile->property(property).toString() : QString();
}

QString AccountHeaderModel::avatar() const
{
    const QString edited = profileText("avatar");
    // An empty value in the profile means nothing to show from there, so the avatar read at
    // construction is used. name() follows the same rule.
    return edited.isEmpty() ? m_storedAvatar : edited;
}

QString AccountHeaderModel::name() const
{
    const QString edited = profileText("nickName");
    return edited.isEmpty() ? m_storedName : edited;
}

QString AccountHeaderModel::title() const
{
    return profileText("title");
}

QString AccountHeaderModel::titleIcon() const
{
    return profileText("titleIcon");
}

bool AccountHeaderModel::verified() const
{
    // Both steps must be passed; without a status service the user counts as not verified.
    return m_status && m_status->isKycStepPassed() && m_status->isAccountOpenedOrPassed();
}

QString AccountHeaderModel::inviteLink() const
{
    QString base;
    // webConfig() can be null while the controller exists, so both are checked, and the page
    // address inside is optional as well.
    if (m_config && m_config->webConfig())
        base = m_config->webConfig()->inviterPage.value_or(QString());
    return buildInviteLink(base, m_shortId);
}

QString AccountHeaderModel::buildInviteLink(const QString &baseLink, const QString &shortId)
{
    // Nothing is put between the parts, so the base must end exactly where the id belongs: "code="
    // and "ab12" give "code=ab12".
    return baseLink + shortId;
}

QString AccountHeaderModel::countText(const std::optional<QString> &stored)
{
    // Blank text counts as missing: two spaces give "0". Any other text is returned as stored,
    // without trimming or a check that it is a number.
    return stored && !stored->trimmed().isEmpty() ? *stored : QStringLiteral("0");
}

void AccountHeaderModel::copyInviteLink()
{
    copyWithSuccessToast(inviteLink());
}

void AccountHeaderModel::openShareInvite()
{
    const QUrl content = HomePages::instance().url(QString::fromLatin1(homepage::ShareInviteDialog));
    // An empty address means there is no dialog to show, so the user gets the notice and the
    // signal goes out only with a usable address.
    if (content.isEmpty()) {
        HomeController::showStayTuned();
        return;
    }
    Q_EMIT shareInviteRequested(content);
}

void AccountHeaderModel::openProfile()
{
    // When the settings are already the current route, another tap must not request them again.
    if (AppNavigator::instance()->currentRoute() == QLatin1String("/settings"))
        return;
    if (auto *home = locator().find<HomeController>())
        home->openRoute(QStringLiteral("/settings"));
}

void AccountHeaderModel::openConnections(bool fans)
{
    // The connections page is told whose lists to show by this id, so without one it is not
    // opened.
    if (m_userId.isEmpty())
        return;
    if (auto *home = locator().find<HomeController>())
        home->openPage(QString::fromLatin1(homepage::UserConnectionsPage),
                       {{QStringLiteral("fans"), fans}, {QStringLiteral("userId"), m_userId}});
}

// Gives the link without needing a model. The config and the short id are read afresh on each
// call, whereas the model uses the short id from its construction. A missing service leaves its
// part empty.
QString currentInviteLink()
{
    QString base;
    if (auto *config = locator().find<PublicConfigController>(); config && config->webConfig())
        base = config->webConfig()->inviterPage.value_or(QString());
    QString shortId;
    if (const auto *users = locator().find<UserStore>())
        shortId = users->readUserValue<QString>(UserStoreKey::shortId).value_or(QString());
    return AccountHeaderModel::buildInviteLink(base, shortId);
}

// A free function, so that text can be copied with the same toast without a model at hand. The
// toast text is looked up by its key at the moment of copying.
void copyWithSuccessToast(const QString &text)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
    showToastSafely(translate(QStringLiteral("CopySuccess")));
}

} // namespace quorvi
