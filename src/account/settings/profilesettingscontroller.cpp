/*
 * Holds the signed-in user's profile in memory, fills it from the session store and changes it
 * through the settings API. Profile field saves and contact changes send first and touch the
 * members and the store only after a confirmed reply; notice and social switches go the other way,
 * flipping and storing first and undoing on failure. Busy flags turn away overlapping uploads,
 * contact changes and switch requests, while saves of one field wait their turn instead. The void
 * methods that pages call start coroutines in the background, and results come back as signals and
 * toasts. Members can be gone after an await, so each one goes through a QUORVI_AWAIT_ALIVE macro.
 */
#include "profilesettingscontroller.h"

#include "applogger.h"
#include "apiresponse.h"
#include "backgroundtask.h"
#include "liveawait.h"
#include "authflowhost.h"
#include "credentialvalidators.h"
#include "mediaassetpicker.h"
#include "mediafiles.h"
#include "otpsessioncontroller.h"
#include "profileapi.h"
#include "profiledefaults.h"
#include "profiletexts.h"
#include "serialturns.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "toastsink.h"
#include "translationtable.h"
#include "uploadapi.h"
#include "userstore.h"

#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>
#include <QJSEngine>

#include <array>
#include <functional>

namespace quorvi {

namespace {

// Ties a switch to the name that pages use and to its entry in the store. Loading and toggling
// both work from this table, so a switch without a row would be neither loaded nor found by name.
struct SwitchInfo {
    ProfileSwitch which;
    const char *name;
    UserStoreKey key;
};

// In the order the start hook loads them.
constexpr std::array<SwitchInfo, 16> kSwitches{{
    {ProfileSwitch::twoStep, "twoStep", UserStoreKey::twoStep},
    {ProfileSwitch::addFriend, "addFriend", UserStoreKey::addFriend},
    {ProfileSwitch::friendSearch, "friendSearch", UserStoreKey::friendSearch},
    {ProfileSwitch::isQuestionCompleted, "isQuestionCompleted", UserStoreKey::isQuestionCompleted},
    {ProfileSwitch::publicEmail, "publicEmail", UserStoreKey::publicEmail},
    {ProfileSwitch::publicInfo, "publicInfo", UserStoreKey::publicInfo},
    {ProfileSwitch::publicTrading, "publicTrading", UserStoreKey::publicTrading},
    {ProfileSwitch::publicTradingHistory, "publicTradingHistory", UserStoreKey::publicTradingHistory},
    {ProfileSwitch::verificationFriend, "verificationFriend", UserStoreKey::verificationFriend},
    {ProfileSwitch::acceptBillNotice, "acceptBillNotice", UserStoreKey::acceptBillNotice},
    {ProfileSwitch::acceptWaveWarning, "acceptWaveWarning", UserStoreKey::acceptWaveWarning},
    {ProfileSwitch::acceptAdvertising, "acceptAdvertising", UserStoreKey::acceptAdvertising},
    {ProfileSwitch::loginNotice, "loginNotice", UserStoreKey::loginNotice},
    {ProfileSwitch::tradingNotice, "tradingNotice", UserStoreKey::tradingNotice},
    {ProfileSwitch::focusPriceNotice, "focusPriceNotice", UserStoreKey::focusPriceNotice},
    {ProfileSwitch::exceptionLogin, "exceptionLogin", UserStoreKey::exceptionLogin},
}};

// The switch of a name that toggleProfileSwitch knows: every one but
// publicTrading, which no page changes.
const SwitchInfo *toggleableSwitch(const QString &name)
{
    // The comparison is exact and case-sensitive, so the names in noticeSwitchNames and
    // socialSwitchNames must be spelled as in kSwitches.
    for (const SwitchInfo &info : kSwitches) {
        if (info.which != ProfileSwitch::publicTrading && name == QLatin1String(info.name))
            return &info;
    }
    // Null stands for an unknown name as well as for publicTrading; toggleProfileSwitch turns it
    // into false.
    return nullptr;
}

// Takes a translation key, not finished text. Successes such as "SaveSuccess" go through the same
// toast call as failures.
void showMessage(const QString &key)
{
    // Through core's toast sink, which the UI kit's toast host serves.
    showErrorToast(translate(key), 2000);
}

} // namespace

// What one single-field save sends and, once confirmed, applies.
struct ProfileSettingsController::Save {
    // Only the field being saved is set; the rest stay unset and are sent as null.
    ProfileUpdateRequest request;
    // Gets the controller as an argument rather than capturing it, and runs only after the server
    // has confirmed, on a controller that is still alive.
    std::function<void(ProfileSettingsController &)> apply;
};

ProfileSettingsController::ProfileSettingsController(QObject *parent) : QObject(parent)
{
    // The store is looked up once, here. When none is registered yet the pointer stays null, and a
    // store registered later is not picked up.
    m_users = locator().find<UserStore>();
    for (const SwitchInfo &info : kSwitches)
        m_switches[info.which] = false;
}

ProfileSettingsController::~ProfileSettingsController() = default;

void ProfileSettingsController::onInit()
{
    loadProfileFields();
}

void ProfileSettingsController::loadProfileFields()
{
    // Without a store the members keep their initial values and neither signal is sent.
    if (!m_users) {
        qCWarning(lcUi) << "profile settings: no session store";
        return;
    }
    const UserStore &users = *m_users;
    // A switch with no stored value reads as off, also on a reload where it was on before.
    for (const SwitchInfo &info : kSwitches)
        m_switches[info.which] = users.readUserValue<bool>(info.key).value_or(false);

    // Without a stored value these keep what they were made with ("en", "", "").
    const auto text = [&](UserStoreKey key) { return users.readUserValue<QString>(key); };
    // The fallback is the member's present value, so a language set through setLanguage survives a
    // reload when none is stored.
    m_language = text(UserStoreKey::language).value_or(m_language);
    m_qrcode = text(UserStoreKey::qrcode).value_or(m_qrcode);
    m_id = text(UserStoreKey::id).value_or(m_id);

    // From here on the fallback is a fixed value, so a reload clears a text whose stored entry is
    // gone instead of keeping the old one.
    m_nickName = text(UserStoreKey::nickName).value_or(QString());
    m_title = text(UserStoreKey::title).value_or(QString());
    m_titleIcon = text(UserStoreKey::titleIcon).value_or(QString());
    m_description = text(UserStoreKey::description).value_or(QString());
    m_avatar = text(UserStoreKey::avatar).value_or(defaultAvatarUrl());
    // Gender is held and stored as the words "Male" and "Female"; the numbers 1 and 2 appear only
    // in the request.
    m_gender = text(UserStoreKey::gender).value_or(QStringLiteral("Male"));
    m_backgroundImg = text(UserStoreKey::backgroundImg).value_or(defaultBackgroundUrl());
    m_email = text(UserStoreKey::email).value_or(QString());
    m_mobile = text(UserStoreKey::mobile).value_or(QString());
    m_birth = birthText(users.readUserValue<qint64>(UserStoreKey::birth));
    m_country = text(UserStoreKey::country).value_or(QString());
    m_city = text(UserStoreKey::city).value_or(QString());
    m_countryText = text(UserStoreKey::countryText).value_or(QString());
    m_cityText = text(UserStoreKey::cityText).value_or(QString());
    // Both signals wait until every member is loaded, so a binding that reads several properties
    // does not see a mix of old and new values.
    Q_EMIT switchesChanged();
    Q_EMIT profileChanged();
}

bool ProfileSettingsController::switchValue(ProfileSwitch which) const
{
    // Uses find rather than operator[], which is not const and would insert an entry for a missing
    // switch.
    const auto it = m_switches.find(which);
    return it != m_switches.end() && it->second;
}

void ProfileSettingsController::setSwitch(ProfileSwitch which, bool value)
{
    // The comparison keeps switchesChanged from firing when nothing changed; all sixteen switch
    // properties share that one signal, so each emission makes their bindings read again.
    if (switchValue(which) == value)
        return;
    m_switches[which] = value;
    Q_EMIT switchesChanged();
}

QString ProfileSettingsController::contactLine() const
{
    return maskedPhoneOrEmail(m_mobile, m_email);
}

QString ProfileSettingsController::headerLine() const
{
    return m_description.isEmpty() ? contactLine() : m_description;
}

// Like the two setters below, it signals only on a real change. The flag is both the guard tested
// at the start of an operation and the property that pages bind to.
void ProfileSettingsController::setUploading(bool value)
{
    if (m_uploading == value)
        return;
    m_uploading = value;
    Q_EMIT uploadingChanged();
}

void ProfileSettingsController::setSocialBusy(bool value)
{
    if (m_socialBusy == value)
        return;
    m_socialBusy = value;
    Q_EMIT socialBusyChanged();
}

void ProfileSettingsController::setContactChangeBusy(bool value)
{
    if (m_contactChangeBusy == value)
        return;
    m_contactChangeBusy = value;
    Q_EMIT contactChangeBusyChanged();
}

SerialTurns &ProfileSettingsController::turnsOf(ProfileField field)
{
    // A reference into the map: operator[] inserts a null pointer for a field seen for the first
    // time, and the assignment below fills that same entry. Each field has its own queue, so a
    // slow avatar save does not hold up a nickname save.
    SerialTurns *&turns = m_turns[field];
    if (!turns)
        turns = new SerialTurns(this);
    return *turns;
}

// ---- single-field saves ----------------------------------------------------

QCoro::Task<bool> ProfileSettingsController::saveProfileField(ProfileField field, Save save)
{
    // Saves of one field go one at a time, so the last one asked for is the
    // one that stays; the turn ends with this call.
    QUORVI_AWAIT_ALIVE_OR(false, const auto turn, turnsOf(field).take());
    // Two failures are told apart by the types but handled alike: the await itself failed, or it
    // gave back a turn that is not held. Nothing has been sent in either case.
    if (!turn || !*turn)
        co_return false;
    // save is a by-value parameter and so lives in the coroutine frame; the request and the apply
    // function stay valid across this await.
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, updateProfile(apiProvider(), save.request));
    if (!reply) {
        // The HTTP layer has shown the refusal or the failure.
        qCInfo(lcUi) << "profile save failed:" << reply.errorText();
        co_return false;
    }
    // An accepted reply without data true ends the save quietly: no member, store entry or toast
    // changes.
    if (!isConfirmed(*reply))
        co_return false;
    // The member and the store are updated before profileChanged, so whoever reacts to the signal
    // reads the new value.
    save.apply(*this);
    Q_EMIT profileChanged();
    showMessage(QStringLiteral("SaveSuccess"));
    co_return true;
}

QCoro::Task<bool> ProfileSettingsController::saveTextField(ProfileField field, QString value)
{
    // Each text field: its key of the request, its value here and its stored entry.
    struct TextField {
        // Pointers to members let one routine serve four fields: the same code picks, for example,
        // nickname in the request and m_nickName here.
        std::optional<QString> ProfileUpdateRequest::*request;
        QString ProfileSettingsController::*member;
        UserStoreKey key;
    };
    static const QHash<ProfileField, TextField> fields{
        {ProfileField::NickName, {&ProfileUpdateRequest::nickname, &ProfileSettingsController::m_nickName, UserStoreKey::nickName}},
        {ProfileField::Avatar, {&ProfileUpdateRequest::avatar, &ProfileSettingsController::m_avatar, UserStoreKey::avatar}},
        {ProfileField::BackgroundImg,
         {&ProfileUpdateRequest::bgImg, &ProfileSettingsController::m_backgroundImg, UserStoreKey::backgroundImg}},
        {ProfileField::Description,
         {&ProfileUpdateRequest::description, &ProfileSettingsController::m_description, UserStoreKey::description}},
    };
    // The field must be one of the four keys above. Gender has no entry, and value() would then
    // give null member pointers that must not be used; gender goes through saveGender.
    const TextField text = fields.value(field);
    Save save;
    save.request.*text.request = value;
    // Both captures are copies, because this function has normally returned by the time the reply
    // arrives and the lambda runs.
    save.apply = [text, value](ProfileSettingsController &c) {
        c.*text.member = value;
        c.m_users->writeUserValue(text.key, value);
    };
    return saveProfileField(field, std::move(save));
}

QCoro::Task<bool> ProfileSettingsController::saveNickname(QString value)
{
    return saveTextField(ProfileField::NickName, std::move(value));
}

QCoro::Task<bool> ProfileSettingsController::saveAvatar(QString url)
{
    return saveTextField(ProfileField::Avatar, std::move(url));
}

QCoro::Task<bool> ProfileSettingsController::saveBackground(QString url)
{
    return saveTextField(ProfileField::BackgroundImg, std::move(url));
}

QCoro::Task<bool> ProfileSettingsController::saveDescription(QString value)
{
    return saveTextField(ProfileField::Description, std::move(value));
}

QCoro::Task<bool> ProfileSettingsController::saveGender(bool male)
{
    Save save;
    // The server gets the number while the member and the store get the word: male gives 1 and
    // "Male", otherwise 2 and "Female".
    save.request.gender = male ? 1 : 2;
    const QString text = male ? QStringLiteral("Male") : QStringLiteral("Female");
    save.apply = [text](ProfileSettingsController &c) {
        c.m_gender = text;
        c.m_users->writeUserValue(UserStoreKey::gender, text);
    };
    return saveProfileField(ProfileField::Gender, std::move(save));
}

void ProfileSettingsController::startSave(ProfileField field, const QString &value)
{
    // The switch has no default, so a compiler that warns about unhandled enum values can point
    // here when ProfileField grows.
    switch (field) {
    case ProfileField::NickName:
        startAnsweringTaskInBackground(saveNickname(value), QStringLiteral("nickname save"));
        return;
    case ProfileField::Avatar:
        startAnsweringTaskInBackground(saveAvatar(value), QStringLiteral("avatar save"));
        return;
    case ProfileField::BackgroundImg:
        startAnsweringTaskInBackground(saveBackground(value), QStringLiteral("background save"));
        return;
    case ProfileField::Description:
        startAnsweringTaskInBackground(saveDescription(value), QStringLiteral("description save"));
        return;
    case ProfileField::Gender:
        // Any text other than exactly "Male" is saved as female, including an empty one or "male".
        startAnsweringTaskInBackground(saveGender(value == QLatin1String("Male")), QStringLiteral("gender save"));
        return;
    }
}

// ---- contact change --------------------------------------------------------

QCoro::Task<bool> ProfileSettingsController::startContactChange(QString value, LoginType type)
{
    const QString current = type == LoginType::mobile ? m_mobile : m_email;
    // Tested before the busy flag, so an unchanged value answers true even while another change is
    // running, and no code sheet opens.
    if (value == current)
        co_return true;
    if (m_contactChangeBusy)
        co_return false;
    // Set before the first await, so a second call made while the sheet is open finds it set.
    setContactChangeBusy(true);

    // A code session of this change's own: no countdown or token of an
    // earlier flow carries over. The code sheet keeps the typed code as the
    // session's token without checking it; the change itself checks it.
    QPointer<OtpSessionController> session = OtpSessionController::obtain();
    session->setPurpose(OtpPurpose::accountChange);
    session->setLoginType(type);
    session->setEmail(value);
    // Both contact fields receive the new value whichever kind it is; the login type set above
    // records which contact is meant, and submitContactChange reads it back.
    session->setMobile(value);
    session->setSkipCheck(true);
    // The session goes back however this ends, also when this controller went first.
    const auto releaseSession = qScopeGuard([session] {
        // The guard captures the QPointer and not this controller, so it can run after the
        // controller is gone, and it does nothing if the session itself has been destroyed. The
        // skip flag is cleared before the session is released.
        if (session) {
            session->setSkipCheck(false);
            session->release();
        }
    });

    QUORVI_AWAIT_ALIVE_OR(false, const auto entered, AuthFlowHost::instance()->showOtpPage(session));
    bool changed = false;
    // The session may have been destroyed while the sheet was open, which makes the QPointer null.
    // A sheet closed without a code also ends here, with changed still false.
    if (session && entered && *entered) {
        QUORVI_AWAIT_ALIVE_OR(false, const auto submitted, submitContactChange(session));
        changed = submitted && *submitted;
    }
    // Reached after success, refusal and a cancelled sheet alike, so the next change can start.
    setContactChangeBusy(false);
    co_return changed;
}

QCoro::Task<bool> ProfileSettingsController::submitContactChange(OtpSessionController *sessionPtr)
{
    QPointer<OtpSessionController> session(sessionPtr);
    if (!session)
        co_return false;
    // Everything needed from the session is copied before the await. Afterwards only type and
    // request are used, so the session may disappear while the reply is pending.
    const LoginType type = session->loginType();
    OtpCheckRequest request;
    request.account = session->account();
    request.type = session->accountType();
    request.code = session->otpToken();
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, submitChangeAccount(apiProvider(), request));
    if (!reply) {
        qCInfo(lcUi) << "contact change failed:" << reply.errorText();
        co_return false;
    }
    if (!isConfirmed(*reply))
        co_return false;
    // Only the contact that was changed is written.
    if (type == LoginType::mobile) {
        m_mobile = request.account;
        m_users->writeUserValue(UserStoreKey::mobile, request.account);
    } else {
        m_email = request.account;
        m_users->writeUserValue(UserStoreKey::email, request.account);
    }
    // Also refreshes contactLine and headerLine, which are computed from the two contacts on each
    // read.
    Q_EMIT profileChanged();
    co_return true;
}

QCoro::Task<> ProfileSettingsController::changeContactFromEditor(QString value, LoginType type)
{
    // startContactChange has a busy test too, but answering false there would lead to
    // contactChangeFinished(false) below, which a page could take for the result of the change
    // still running.
    if (m_contactChangeBusy)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto changing, startContactChange(value, type));
    // An unchanged value counts as changed here: startContactChange answers true, so the toast
    // shows and the signal carries true although nothing was sent.
    const bool changed = changing && *changing;
    if (changed)
        showMessage(QStringLiteral("SaveSuccess"));
    Q_EMIT contactChangeFinished(changed);
}

void ProfileSettingsController::changeEmail(const QString &text)
{
    startInBackground(changeContactFromEditor(text, LoginType::email), QStringLiteral("e-mail change"));
}

void ProfileSettingsController::changePhone(const QVariant &phoneValue)
{
    // Compared and sent as stored: "+", dial code and number.
    const QString number = phoneEntryOf(phoneValue).fullNumber();
    startInBackground(changeContactFromEditor(number, LoginType::mobile), QStringLiteral("mobile change"));
}

// ---- switches --------------------------------------------------------------

const QStringList &ProfileSettingsController::noticeSwitchNames()
{
    // These six names and the five of socialSwitchNames together are the eleven fields of
    // SocialConfigRequest. The list is static, so the reference that changeSwitch takes stays
    // valid for the whole coroutine.
    static const QStringList names{QStringLiteral("loginNotice"),      QStringLiteral("focusPriceNotice"),
                                   QStringLiteral("tradingNotice"),    QStringLiteral("acceptBillNotice"),
                                   QStringLiteral("acceptWaveWarning"), QStringLiteral("acceptAdvertising")};
    return names;
}

const QStringList &ProfileSettingsController::socialSwitchNames()
{
    static const QStringList names{QStringLiteral("publicEmail"), QStringLiteral("publicTradingHistory"),
                                   QStringLiteral("verificationFriend"), QStringLiteral("addFriend"),
                                   QStringLiteral("friendSearch")};
    return names;
}

bool ProfileSettingsController::toggleProfileSwitch(const QString &name)
{
    const SwitchInfo *info = toggleableSwitch(name);
    if (!info)
        return false;
    // The new value is derived from the one in memory, not from the store. Without a store the
    // flip still happens in memory and the call answers true.
    const bool value = !switchValue(info->which);
    setSwitch(info->which, value);
    if (m_users)
        m_users->writeUserValue(info->key, value);
    return true;
}

QCoro::Task<bool> ProfileSettingsController::sendSocialConfig()
{
    if (!m_users)
        co_return false;
    // Reads the store and not m_switches, so a flip must have been stored before this is called;
    // changeSwitch relies on toggleProfileSwitch for that.
    const auto stored = [this](UserStoreKey key) { return m_users->readUserValue<bool>(key).value_or(false); };
    SocialConfigRequest request;
    request.addFriend = stored(UserStoreKey::addFriend);
    request.friendSearch = stored(UserStoreKey::friendSearch);
    request.publicEmail = stored(UserStoreKey::publicEmail);
    request.publicTradingHistory = stored(UserStoreKey::publicTradingHistory);
    request.verificationFriend = stored(UserStoreKey::verificationFriend);
    request.loginNotice = stored(UserStoreKey::loginNotice);
    request.focusPriceNotice = stored(UserStoreKey::focusPriceNotice);
    request.tradingNotice = stored(UserStoreKey::tradingNotice);
    request.acceptBillNotice = stored(UserStoreKey::acceptBillNotice);
    request.acceptWaveWarning = stored(UserStoreKey::acceptWaveWarning);
    request.acceptAdvertising = stored(UserStoreKey::acceptAdvertising);
    QUORVI_AWAIT_ALIVE_OR(false, const auto reply, setSocialConfig(apiProvider(), request));
    if (!reply) {
        // The HTTP layer has shown the refusal or the failure.
        qCInfo(lcUi) << "social settings failed:" << reply.errorText();
        co_return false;
    }
    // A refusal has had its toast from the HTTP layer, but a success envelope without data true
    // has not, so this case shows its own.
    if (!isConfirmed(*reply)) {
        showMessage(QStringLiteral("common_operationFailed"));
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> ProfileSettingsController::changeSwitch(QString name, const QStringList &allowed)
{
    // A name from the other page is refused here, before anything flips: "addFriend" passes for
    // changeSocialSwitch and not for changeNoticeSwitch.
    if (m_socialBusy || !allowed.contains(name))
        co_return false;
    // The flag goes up before the flip. The undo below is a second flip, not a remembered value,
    // so another notice or social change of the same switch in between would make it restore the
    // wrong state.
    setSocialBusy(true);
    toggleProfileSwitch(name);
    QUORVI_AWAIT_ALIVE_OR(false, const auto sent, sendSocialConfig());
    const bool confirmed = sent && *sent;
    if (confirmed)
        showMessage(QStringLiteral("SaveSuccess"));
    else
        toggleProfileSwitch(name); // back to the value before, stored again
    // Cleared only after the undo, so a new change starts from the restored value.
    setSocialBusy(false);
    co_return confirmed;
}

QCoro::Task<bool> ProfileSettingsController::changeNoticeSwitch(QString name)
{
    return changeSwitch(std::move(name), noticeSwitchNames());
}

QCoro::Task<bool> ProfileSettingsController::changeSocialSwitch(QString name)
{
    return changeSwitch(std::move(name), socialSwitchNames());
}

void ProfileSettingsController::toggleNoticeSwitch(const QString &name)
{
    startAnsweringTaskInBackground(changeNoticeSwitch(name), QStringLiteral("notice switch"));
}

void ProfileSettingsController::toggleSocialSwitch(const QString &name)
{
    startAnsweringTaskInBackground(changeSocialSwitch(name), QStringLiteral("social switch"));
}

// ---- pictures --------------------------------------------------------------

QCoro::Task<std::optional<QString>> ProfileSettingsController::pickAndUploadImage()
{
    if (m_uploading)
        co_return std::nullopt;
    setUploading(true);
    // The steps sit in an inner coroutine so that each early exit returns to one place, where
    // uploading is reset. The lambda is a named local because its captured this must outlive its
    // suspensions.
    const auto upload = [this]() -> QCoro::Task<std::optional<QString>> {
        MediaPickOptions options;
        options.maxAssets = 1;
        options.kinds = MediaPickOptions::Kinds::images;
        QUORVI_AWAIT_ALIVE_OR(std::nullopt, const auto picked, mediaAssetPicker().pick(options));
        // Checked from the outside in: the pick failed, gave no result, gave an empty list, or
        // gave an asset without a path. Only the first is logged; a cancelled pick is not an
        // error.
        if (!picked || !*picked || (*picked)->isEmpty() || (*picked)->first().path.isEmpty()) {
            if (!picked)
                qCInfo(lcUi) << "profile picture: picking failed:" << picked.errorText();
            co_return std::nullopt;
        }
        QUORVI_AWAIT_ALIVE_OR(std::nullopt, const auto file, compressImageForUpload((*picked)->first().path));
        if (!file || !*file)
            co_return std::nullopt;
        QUORVI_AWAIT_ALIVE_OR(std::nullopt, const auto reply, uploadImageFile(apiProvider(), UploadPart::fromFile(**file)));
        if (!reply) {
            // An API failure has been shown by the HTTP layer.
            qCInfo(lcUi) << "profile picture upload failed:" << reply.errorText();
            co_return std::nullopt;
        }
        // Both the data and its url are optional. Either one missing, or an address of blanks
        // only, ends up as an empty string and is handled below as a failed upload.
        const QString address = reply->data ? reply->data->url.value_or(QString()).trimmed() : QString();
        if (address.isEmpty()) {
            // Accepted without an address: nothing went up that could be shown.
            qCWarning(lcUi) << "profile picture: an upload answer without the picture's address";
            showMessage(QStringLiteral("uploadFailed"));
            co_return std::nullopt;
        }
        co_return address;
    };
    QUORVI_AWAIT_ALIVE_OR(std::nullopt, const auto url, upload());
    setUploading(false);
    // The two layers collapse into one: a failed await and an inner nullopt both become nullopt
    // for the caller.
    co_return url ? *url : std::nullopt;
}

QCoro::Task<> ProfileSettingsController::pickAndSave(ImageTarget target)
{
    // Returns without imageUploadFinished, so a second tap does not report a result for the upload
    // already running.
    if (m_uploading)
        co_return;
    QUORVI_AWAIT_ALIVE(const auto uploaded, pickAndUploadImage());
    const std::optional<QString> url = uploaded ? *uploaded : std::nullopt;
    // Reports the upload only. The save that follows can still be refused, and that does not
    // change this signal.
    Q_EMIT imageUploadFinished(target, url.has_value());
    if (!url)
        co_return;
    // The editor has closed; the save shows its toast when its reply comes.
    startSave(target == ImageTarget::AvatarImage ? ProfileField::Avatar : ProfileField::BackgroundImg, *url);
}

void ProfileSettingsController::pickAndSaveImage(ImageTarget target)
{
    startInBackground(pickAndSave(target), QStringLiteral("profile picture"));
}

void ProfileSettingsController::setLanguage(const QString &code)
{
    // Changes only the value in memory; nothing is stored or sent here, and a later
    // loadProfileFields replaces it with the stored language if there is one.
    if (code == m_language)
        return;
    m_language = code;
    Q_EMIT profileChanged();
}

ProfileSettingsController *findOrCreateProfileSettings()
{
    // Looking up first keeps a single controller per session. A second one would have its own busy
    // flags and turns, and the one-at-a-time rules would no longer hold between them.
    ProfileSettingsController *c = locator().find<ProfileSettingsController>();
    if (!c)
        c = locator().put(new ProfileSettingsController, Registration{QString(), false, Scope::Session});
    return c;
}

} // namespace quorvi
