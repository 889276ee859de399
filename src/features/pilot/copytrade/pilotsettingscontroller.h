#pragma once

#include "decimal.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace quorvi {

class ApiProvider;

// The answer of get-my-settings; every field optional.
struct MyPilotSettings {
    std::optional<QString> pilotId;
    std::optional<QString> userId;
    std::optional<QString> pilotNickname;
    std::optional<QString> pilotDescription;
    std::optional<int> pilotStatus; // UseStatusEnum code
    std::optional<Decimal> sharingRate;
    std::optional<int> openPilotStatus;
    std::optional<int> uStatus;
    std::optional<int> ustatus;
    static MyPilotSettings fromJson(const QJsonObject &o);
};

// The body of update-settings: all six keys, a value not given as null.
struct PilotSettingsUpdate {
    std::optional<QString> userId;
    std::optional<QString> nickname;
    std::optional<QString> description;
    std::optional<Decimal> sharingRate;
    std::optional<bool> isEnabled;
    std::optional<bool> enabled;
    QJsonObject toJson() const;
};

// The pilot settings of an approved pilot ("/pilot/settings"): nickname,
// description and profit share (0.1 to 10 %), saved with only what changed,
// and the pilot-mode switch, sent at once. The form starts from the stored
// profile and takes the server's settings once the page asks
// (loadMyPilotSettings); only the newest load's answer is applied, and none
// after the controller was removed.
//
// One save and one switch change at a time. A switch answer moves the
// switch only when the server took it; a load that started before a switch
// change does not move it back. An empty nickname is not saved.
class PilotSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the pilot settings page")
    Q_PROPERTY(QString shareRateInput READ shareRateInput WRITE setShareRateInput NOTIFY inputsChanged)
    Q_PROPERTY(QString nicknameInput READ nicknameInput WRITE setNicknameInput NOTIFY inputsChanged)
    Q_PROPERTY(QString descriptionInput READ descriptionInput WRITE setDescriptionInput NOTIFY inputsChanged)
    Q_PROPERTY(bool shareRateInvalid READ shareRateInvalid NOTIFY inputsChanged)
    Q_PROPERTY(QString currentShareRate READ currentShareRate NOTIFY settingsChanged)
    Q_PROPERTY(bool pilotEnabled READ pilotEnabled NOTIFY pilotEnabledChanged)
    Q_PROPERTY(bool isSaving READ isSaving NOTIFY busyChanged)
    Q_PROPERTY(bool isSwitching READ isSwitching NOTIFY busyChanged)
    Q_PROPERTY(QString nickname READ nickname NOTIFY settingsChanged)
    Q_PROPERTY(QString email READ email NOTIFY settingsChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY settingsChanged)

public:
    explicit PilotSettingsController(QObject *parent = nullptr);
    ~PilotSettingsController() override;

    void onInit();

    QString shareRateInput() const { return m_shareRateInput; }
    // An edit that breaks the field's pattern empties the field.
    void setShareRateInput(const QString &text);
    QString nicknameInput() const { return m_nicknameInput; }
    void setNicknameInput(const QString &text);
    QString descriptionInput() const { return m_descriptionInput; }
    void setDescriptionInput(const QString &text);
    bool shareRateInvalid() const { return m_shareRateInvalid; }
    QString currentShareRate() const { return m_currentShareRate; }
    bool pilotEnabled() const { return m_pilotEnabled; }
    bool isSaving() const { return m_isSaving; }
    bool isSwitching() const { return m_isSwitching; }
    QString nickname() const { return m_nickname; }
    QString email() const { return m_email; }
    // A loadable picture address or "".
    QString avatar() const;
    QString savedNickname() const { return m_savedNickname; }
    QString savedDescription() const { return m_savedDescription; }

    Q_INVOKABLE void loadMyPilotSettings();
    QCoro::Task<> loadMyPilotSettingsTask();
    Q_INVOKABLE void savePilotSettings();
    QCoro::Task<> savePilotSettingsTask();
    Q_INVOKABLE void togglePilotEnabled(bool value);
    QCoro::Task<> togglePilotEnabledTask(bool value);

Q_SIGNALS:
    void inputsChanged();
    void settingsChanged();
    void pilotEnabledChanged();
    void busyChanged();
    // The save was taken: the page leaves a second later.
    void saved();

private:
    void validateShareRate();
    // Sends an update; whether the server took it, and the message to show
    // (successText, the refusal's msg, or "common_operationFailed").
    QCoro::Task<std::pair<bool, QString>> sendUpdate(PilotSettingsUpdate body, QString successText);

    const ApiProvider *m_api;
    QString m_shareRateInput;
    QString m_nicknameInput;
    QString m_descriptionInput;
    QString m_currentShareRate = QStringLiteral("0");
    bool m_pilotEnabled = true;
    bool m_shareRateInvalid = false;
    bool m_isSaving = false;
    bool m_isSwitching = false;
    QString m_nickname;
    QString m_email;
    QString m_avatar;
    int m_loadRequestSeq = 0;
    int m_switchSeq = 0; // switch changes sent; a load started before one does not set the switch
    QString m_savedNickname;
    QString m_savedDescription;
};

// The registered settings controller, or a new one registered (session
// scope), for a page shown outside the page stack (the route binds its own).
PilotSettingsController *findPilotSettingsController();
// Removes the registered one; with a controller given, only when it is that one.
void removePilotSettingsController(const PilotSettingsController *only = nullptr);

} // namespace quorvi
