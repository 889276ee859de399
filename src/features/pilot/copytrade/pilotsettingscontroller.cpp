/*
 * Keeps the pilot settings form and the pilot-mode switch in step with the server. The form starts
 * from the stored profile, a load overwrites it with the server's values, and a save compares the
 * nickname and description with the last saved ones to decide what to send. Save and switch share
 * one sender, which turns a failed or refused request into a flag and a message. Request counters
 * and busy flags settle what happens when loads, saves and switch changes overlap.
 */
#include "pilotsettingscontroller.h"

#include "applogger.h"
#include "copytradeapi.h"
#include "copytrademodels.h"
#include "enums.h"
#include "jsonread.h"
#include "liveawait.h"
#include "pilotapi.h"
#include "pilotapplicationcontroller.h"
#include "servicelocator.h"
#include "sessionservices.h"
#include "storekeys.h"
#include "translationtable.h"
#include "userstore.h"

#include <QJSEngine>

namespace quorvi {

namespace {

// A success of update-settings: the server's data is true.
bool isUpdateTaken(const ApiResponse<QJsonValue> &reply)
{
    // Stricter than a success code: missing data, null, or a value that is not a boolean, such as
    // 1 or "true", counts as not taken.
    return reply.data && reply.data->isBool() && reply.data->toBool();
}

} // namespace

MyPilotSettings MyPilotSettings::fromJson(const QJsonObject &o)
{
    // The values fill the struct by position, so their order must follow the field declarations.
    // Swapping uStatus and ustatus, both optional ints, would compile without complaint.
    return {jsonText(o, u"pilotId"),          jsonText(o, u"userId"),       jsonText(o, u"pilotNickname"),
            jsonText(o, u"pilotDescription"), jsonInt(o, u"pilotStatus"),   jsonDecimal(o, u"sharingRate"),
            jsonInt(o, u"openPilotStatus"),   jsonInt(o, u"uStatus"),       jsonInt(o, u"ustatus")};
}

QJsonObject PilotSettingsUpdate::toJson() const
{
    // A switch change, for example, sends isEnabled and enabled as true or false and the other
    // four keys as null. Neither the save nor the switch sets userId, so both send it as null.
    return QJsonObject{{QStringLiteral("userId"), jsonOrNull(userId)},
                       {QStringLiteral("nickname"), jsonOrNull(nickname)},
                       {QStringLiteral("description"), jsonOrNull(description)},
                       {QStringLiteral("sharingRate"), jsonOrNull(sharingRate)},
                       {QStringLiteral("isEnabled"), jsonOrNull(isEnabled)},
                       {QStringLiteral("enabled"), jsonOrNull(enabled)}};
}

PilotSettingsController::PilotSettingsController(QObject *parent) : QObject(parent), m_api(&apiProvider()) {}

PilotSettingsController::~PilotSettingsController() = default;

void PilotSettingsController::onInit()
{
    if (auto *users = locator().find<UserStore>()) {
        m_nickname = users->readUserValue<QString>(UserStoreKey::nickName).value_or(QString());
        m_email = users->readUserValue<QString>(UserStoreKey::email).value_or(QString());
        m_avatar = users->readUserValue<QString>(UserStoreKey::avatar).value_or(QString());
        m_savedDescription = users->readUserValue<QString>(UserStoreKey::description).value_or(QString());
    }
    // The saved copies are what a save compares against. Starting the inputs equal to them means
    // an untouched form sends neither nickname nor description.
    m_savedNickname = m_nickname;
    m_nicknameInput = m_savedNickname;
    m_descriptionInput = m_savedDescription;
    // The start text is not checked.
    m_shareRateInput = m_currentShareRate;
}

QString PilotSettingsController::avatar() const
{
    return pilotPictureUrl(m_avatar.trimmed());
}

void PilotSettingsController::setShareRateInput(const QString &text)
{
    const QString kept = isProfitShareText(text) ? text : QString();
    // The signal goes out even though nothing changed here: with "" stored, typing "a" is rejected
    // to "" again, and only the notification makes the field drop the letter it still shows.
    if (kept == m_shareRateInput) {
        Q_EMIT inputsChanged();
        return;
    }
    m_shareRateInput = kept;
    // The check runs before the signal because shareRateInvalid is announced by the same
    // inputsChanged.
    validateShareRate();
    Q_EMIT inputsChanged();
}

void PilotSettingsController::setNicknameInput(const QString &text)
{
    if (text == m_nicknameInput)
        return;
    m_nicknameInput = text;
    Q_EMIT inputsChanged();
}

void PilotSettingsController::setDescriptionInput(const QString &text)
{
    if (text == m_descriptionInput)
        return;
    m_descriptionInput = text;
    Q_EMIT inputsChanged();
}

void PilotSettingsController::validateShareRate()
{
    // An empty field is not flagged, since a save then simply leaves the rate out. "0.05" fits the
    // field's pattern but is flagged for being under 0.1, while "10" passes.
    m_shareRateInvalid = !m_shareRateInput.isEmpty() && !profitShareRate(m_shareRateInput);
}

void PilotSettingsController::loadMyPilotSettings()
{
    startInBackground(loadMyPilotSettingsTask(), QStringLiteral("pilot settings"));
}

QCoro::Task<> PilotSettingsController::loadMyPilotSettingsTask()
{
    // Both counters are read before the wait. If a second load starts meanwhile, m_loadRequestSeq
    // is 2 when the first answer, holding 1, arrives, and that answer is dropped.
    const int seq = ++m_loadRequestSeq;
    const int switchSeq = m_switchSeq;
    try {
        QUORVI_AWAIT_ALIVE(const auto replied, fetchMyPilotSettings(*m_api));
        // A newer load on its way: the answer is dropped.
        if (seq != m_loadRequestSeq)
            co_return;
        const ApiResponse<MyPilotSettings> &reply = replied.value();
        if (!reply.data) {
            qCWarning(lcPilot) << "pilot settings: an answer without data";
            co_return;
        }
        const MyPilotSettings &s = *reply.data;
        // The answer replaces whatever the rate field holds, typed text included, and an answer
        // without a rate shows "0". Nickname and description are replaced only when the answer
        // carries them.
        m_currentShareRate = s.sharingRate ? s.sharingRate->toString() : QStringLiteral("0");
        m_shareRateInput = m_currentShareRate;
        validateShareRate();
        if (s.pilotNickname) {
            m_savedNickname = *s.pilotNickname;
            m_nickname = *s.pilotNickname;
            m_nicknameInput = *s.pilotNickname;
        }
        if (s.pilotDescription) {
            m_savedDescription = *s.pilotDescription;
            m_descriptionInput = *s.pilotDescription;
        }
        Q_EMIT settingsChanged();
        Q_EMIT inputsChanged();
        // A switch change sent meanwhile knows better than this answer.
        if (s.pilotStatus && switchSeq == m_switchSeq) {
            // A status code that does not map to enable turns the switch off; a missing one leaves
            // it as it was.
            const bool enabled = enumFromCode<UseStatusEnum>(*s.pilotStatus) == UseStatusEnum::enable;
            if (enabled != m_pilotEnabled) {
                m_pilotEnabled = enabled;
                Q_EMIT pilotEnabledChanged();
            }
        }
    } catch (const std::exception &e) {
        qCWarning(lcPilot) << "pilot settings failed:" << e.what();
    }
}

void PilotSettingsController::savePilotSettings()
{
    startInBackground(savePilotSettingsTask(), QStringLiteral("pilot settings save"));
}

QCoro::Task<> PilotSettingsController::savePilotSettingsTask()
{
    // Nothing suspends between this test and setting m_isSaving below, so two calls in a row
    // cannot both get through.
    if (m_isSaving)
        co_return;
    // The texts are copied because the fields can be edited while the request is under way. What
    // becomes the saved state afterwards must be what was sent, not what the fields hold by then.
    const QString nicknameText = m_nicknameInput;
    const QString descriptionText = m_descriptionInput;
    const QString rateText = m_shareRateInput;
    // The comparison is exact: one added trailing space counts as a change and is sent untrimmed.
    const bool nicknameChanged = nicknameText != m_savedNickname;
    const bool descriptionChanged = descriptionText != m_savedDescription;
    // Only a nickname being changed to blank is refused: a pilot with no
    // stored nickname can still save the rate or the description.
    if (nicknameChanged && nicknameText.trimmed().isEmpty()) {
        showPilotMessage(translate(QStringLiteral("pilotRanking_pleaseEnterUserName")));
        co_return;
    }
    PilotSettingsUpdate body;
    // Unlike the two texts, the rate is not compared with the current one: a valid rate is sent
    // whenever the field is not empty. An empty field leaves it null and does not block the save.
    if (!rateText.isEmpty()) {
        body.sharingRate = profitShareRate(rateText);
        if (!body.sharingRate) {
            m_shareRateInvalid = true;
            Q_EMIT inputsChanged();
            showPilotMessage(translate(QStringLiteral("pilotRanking_invalidProfitShare")));
            co_return;
        }
    }
    if (nicknameChanged)
        body.nickname = nicknameText;
    if (descriptionChanged)
        body.description = descriptionText;
    m_isSaving = true;
    Q_EMIT busyChanged();
    QUORVI_AWAIT_ALIVE(const auto sent, sendUpdate(body, translate(QStringLiteral("common_saveSuccess"))));
    const auto [taken, message] = sent.valueOr(std::pair<bool, QString>{false, translate(QStringLiteral("common_operationFailed"))});
    // The flag is cleared for a refusal as well as a success, otherwise no further save could
    // start.
    m_isSaving = false;
    Q_EMIT busyChanged();
    showPilotMessage(message);
    if (!taken)
        co_return;
    if (body.sharingRate)
        m_currentShareRate = rateText;
    // The saved copies move only after the server took the update. After a refusal the texts still
    // differ from them, so the next save sends them again.
    if (nicknameChanged) {
        m_savedNickname = nicknameText;
        m_nickname = nicknameText;
    }
    if (descriptionChanged)
        m_savedDescription = descriptionText;
    Q_EMIT settingsChanged();
    Q_EMIT saved();
}

// Body and text are taken by value so that the coroutine owns them across the wait.
QCoro::Task<std::pair<bool, QString>> PilotSettingsController::sendUpdate(PilotSettingsUpdate body, QString successText)
{
    const std::pair<bool, QString> failed{false, translate(QStringLiteral("common_operationFailed"))};
    QUORVI_AWAIT_ALIVE_OR(failed, const auto reply, updatePilotSettings(*m_api, body));
    // A failed request gives the general message, while a refusal passes on the server's own. If
    // that one is empty, showPilotMessage shows nothing.
    if (!reply) {
        qCWarning(lcPilot) << "pilot settings update failed:" << reply.errorText();
        co_return failed;
    }
    const bool taken = isUpdateTaken(*reply);
    co_return std::pair<bool, QString>{taken, taken ? successText : reply->msg};
}

void PilotSettingsController::togglePilotEnabled(bool value)
{
    startInBackground(togglePilotEnabledTask(value), QStringLiteral("pilot mode"));
}

QCoro::Task<> PilotSettingsController::togglePilotEnabledTask(bool value)
{
    if (m_isSwitching) {
        // One change at a time: the switch shows the state as it is.
        Q_EMIT pilotEnabledChanged();
        co_return;
    }
    m_isSwitching = true;
    // Counted before sending and not taken back on a refusal. A load that noted 0 finds 1 when its
    // answer arrives and leaves the switch alone, whichever of the two answers comes first.
    ++m_switchSeq;
    Q_EMIT busyChanged();
    // Only the two switch keys are filled, so form edits not yet saved do not go out with the
    // switch.
    PilotSettingsUpdate body;
    body.isEnabled = value;
    body.enabled = value;
    QUORVI_AWAIT_ALIVE(const auto sent,
                       sendUpdate(body, translate(QString::fromLatin1(value ? "pilotSettings_pilotEnabled" : "pilotSettings_pilotDisabled"))));
    const auto [taken, message] = sent.valueOr(std::pair<bool, QString>{false, translate(QStringLiteral("common_operationFailed"))});
    m_isSwitching = false;
    Q_EMIT busyChanged();
    if (taken)
        m_pilotEnabled = value;
    // Also when refused: the switch springs back.
    Q_EMIT pilotEnabledChanged();
    showPilotMessage(message);
}

PilotSettingsController *findPilotSettingsController()
{
    PilotSettingsController *c = locator().find<PilotSettingsController>();
    if (!c)
        c = locator().put(new PilotSettingsController, Registration{QString(), false, Scope::Session});
    // The controller has no parent, and the QML engine may take ownership of such an object when a
    // method call returns it. It would then be garbage collected while the locator still holds it.
    QJSEngine::setObjectOwnership(c, QJSEngine::CppOwnership);
    return c;
}

void removePilotSettingsController(const PilotSettingsController *only)
{
    // The given pointer is only compared, not dereferenced. A page closing late therefore cannot
    // remove a controller registered after its own.
    if (only && (!locator().isCreated<PilotSettingsController>() || locator().find<PilotSettingsController>() != only))
        return;
    locator().remove<PilotSettingsController>(QString(), true);
}

} // namespace quorvi
