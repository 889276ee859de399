#pragma once

#include "enums.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <map>
#include <optional>

namespace quorvi {

class OtpSessionController;
class SerialTurns;
class UserStore;

// The sixteen switches of the profile, each stored as a JSON boolean under
// "securitySetting." + its name.
enum class ProfileSwitch {
    twoStep, addFriend, friendSearch, isQuestionCompleted, publicEmail, publicInfo, publicTrading,
    publicTradingHistory, verificationFriend, acceptAdvertising, acceptBillNotice, acceptWaveWarning,
    exceptionLogin, focusPriceNotice, tradingNotice, loginNotice,
};

// The signed-in user's profile as this session edits it: the display texts,
// the contacts, the title, and the sixteen switches, loaded from the session
// store when the controller starts and written back with every change that
// the server confirmed (or, for the switches, at once).
//
// One per session: registered in the session scope by the first page or
// frame that needs it (findOrCreateProfileSettings), removed with the
// session at sign-out, so the next user starts from their own values.
//
// Changes:
// - the four single-field saves and the gender save go through
//   update-profile; saves of one field run one at a time, in order, and a
//   save takes effect only when the server answers data true;
// - a contact change (e-mail or mobile) runs the code sheet with a code
//   session of its own and then submit-change-account; one at a time;
// - a notice or social switch is flipped and stored at once, then all
//   eleven notice and social values go to set-social-config; a failure or
//   data false flips it back. One request at a time: while it runs the
//   switches refuse changes (socialBusy);
// - pickAndUploadImage: one pick and upload at a time (uploading).
class ProfileSettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one per session, from AccountPages.profileController()")

    Q_PROPERTY(bool twoStep READ twoStep NOTIFY switchesChanged)
    Q_PROPERTY(bool addFriend READ addFriend NOTIFY switchesChanged)
    Q_PROPERTY(bool friendSearch READ friendSearch NOTIFY switchesChanged)
    Q_PROPERTY(bool isQuestionCompleted READ isQuestionCompleted NOTIFY switchesChanged)
    Q_PROPERTY(bool publicEmail READ publicEmail NOTIFY switchesChanged)
    Q_PROPERTY(bool publicInfo READ publicInfo NOTIFY switchesChanged)
    Q_PROPERTY(bool publicTrading READ publicTrading NOTIFY switchesChanged)
    Q_PROPERTY(bool publicTradingHistory READ publicTradingHistory NOTIFY switchesChanged)
    Q_PROPERTY(bool verificationFriend READ verificationFriend NOTIFY switchesChanged)
    Q_PROPERTY(bool acceptAdvertising READ acceptAdvertising NOTIFY switchesChanged)
    Q_PROPERTY(bool acceptBillNotice READ acceptBillNotice NOTIFY switchesChanged)
    Q_PROPERTY(bool acceptWaveWarning READ acceptWaveWarning NOTIFY switchesChanged)
    Q_PROPERTY(bool exceptionLogin READ exceptionLogin NOTIFY switchesChanged)
    Q_PROPERTY(bool focusPriceNotice READ focusPriceNotice NOTIFY switchesChanged)
    Q_PROPERTY(bool tradingNotice READ tradingNotice NOTIFY switchesChanged)
    Q_PROPERTY(bool loginNotice READ loginNotice NOTIFY switchesChanged)

    Q_PROPERTY(QString id READ id NOTIFY profileChanged)
    Q_PROPERTY(QString gender READ gender NOTIFY profileChanged)
    Q_PROPERTY(QString language READ language NOTIFY profileChanged)
    Q_PROPERTY(QString nickName READ nickName NOTIFY profileChanged)
    Q_PROPERTY(QString title READ title NOTIFY profileChanged)
    Q_PROPERTY(QString titleIcon READ titleIcon NOTIFY profileChanged)
    Q_PROPERTY(QString qrcode READ qrcode NOTIFY profileChanged)
    Q_PROPERTY(QString backgroundImg READ backgroundImg NOTIFY profileChanged)
    Q_PROPERTY(QString avatar READ avatar NOTIFY profileChanged)
    Q_PROPERTY(QString birth READ birth NOTIFY profileChanged)
    Q_PROPERTY(QString description READ description NOTIFY profileChanged)
    Q_PROPERTY(QString country READ country NOTIFY profileChanged)
    Q_PROPERTY(QString city READ city NOTIFY profileChanged)
    // The names of country and city as the login info gave them ("" when it gave none).
    Q_PROPERTY(QString countryText READ countryText NOTIFY profileChanged)
    Q_PROPERTY(QString cityText READ cityText NOTIFY profileChanged)
    Q_PROPERTY(QString email READ email NOTIFY profileChanged)
    Q_PROPERTY(QString mobile READ mobile NOTIFY profileChanged)
    // The masked mobile number, or the e-mail address without one.
    Q_PROPERTY(QString contactLine READ contactLine NOTIFY profileChanged)
    // The description, or the contact line when it is empty.
    Q_PROPERTY(QString headerLine READ headerLine NOTIFY profileChanged)

    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
    Q_PROPERTY(bool socialBusy READ socialBusy NOTIFY socialBusyChanged)
    Q_PROPERTY(bool contactChangeBusy READ contactChangeBusy NOTIFY contactChangeBusyChanged)

public:
    // The field a single-field save writes.
    enum class ProfileField { NickName, Avatar, BackgroundImg, Description, Gender };
    Q_ENUM(ProfileField)
    // Which picture an upload is for.
    enum class ImageTarget { AvatarImage, BackgroundImage };
    Q_ENUM(ImageTarget)

    explicit ProfileSettingsController(QObject *parent = nullptr);
    ~ProfileSettingsController() override;

    // Start hook: loads every field from the session store.
    void onInit();
    void loadProfileFields();

    bool switchValue(ProfileSwitch which) const;
    bool twoStep() const { return switchValue(ProfileSwitch::twoStep); }
    bool addFriend() const { return switchValue(ProfileSwitch::addFriend); }
    bool friendSearch() const { return switchValue(ProfileSwitch::friendSearch); }
    bool isQuestionCompleted() const { return switchValue(ProfileSwitch::isQuestionCompleted); }
    bool publicEmail() const { return switchValue(ProfileSwitch::publicEmail); }
    bool publicInfo() const { return switchValue(ProfileSwitch::publicInfo); }
    bool publicTrading() const { return switchValue(ProfileSwitch::publicTrading); }
    bool publicTradingHistory() const { return switchValue(ProfileSwitch::publicTradingHistory); }
    bool verificationFriend() const { return switchValue(ProfileSwitch::verificationFriend); }
    bool acceptAdvertising() const { return switchValue(ProfileSwitch::acceptAdvertising); }
    bool acceptBillNotice() const { return switchValue(ProfileSwitch::acceptBillNotice); }
    bool acceptWaveWarning() const { return switchValue(ProfileSwitch::acceptWaveWarning); }
    bool exceptionLogin() const { return switchValue(ProfileSwitch::exceptionLogin); }
    bool focusPriceNotice() const { return switchValue(ProfileSwitch::focusPriceNotice); }
    bool tradingNotice() const { return switchValue(ProfileSwitch::tradingNotice); }
    bool loginNotice() const { return switchValue(ProfileSwitch::loginNotice); }

    QString id() const { return m_id; }
    QString gender() const { return m_gender; }
    QString language() const { return m_language; }
    // The language chosen on the language page, shown at once.
    void setLanguage(const QString &code);
    QString nickName() const { return m_nickName; }
    QString title() const { return m_title; }
    QString titleIcon() const { return m_titleIcon; }
    QString qrcode() const { return m_qrcode; }
    QString backgroundImg() const { return m_backgroundImg; }
    QString avatar() const { return m_avatar; }
    QString birth() const { return m_birth; }
    QString description() const { return m_description; }
    QString country() const { return m_country; }
    QString city() const { return m_city; }
    QString countryText() const { return m_countryText; }
    QString cityText() const { return m_cityText; }
    QString email() const { return m_email; }
    QString mobile() const { return m_mobile; }
    QString contactLine() const;
    QString headerLine() const;

    bool uploading() const { return m_uploading; }
    bool socialBusy() const { return m_socialBusy; }
    bool contactChangeBusy() const { return m_contactChangeBusy; }

    // ---- single-field saves (update-profile) ----
    // True when the server confirmed the save; the field, its stored value
    // and the "SaveSuccess" toast follow then. A refusal (toasted by the
    // HTTP layer), a failure or data false change nothing.
    QCoro::Task<bool> saveNickname(QString value);
    QCoro::Task<bool> saveAvatar(QString url);
    QCoro::Task<bool> saveBackground(QString url);
    QCoro::Task<bool> saveDescription(QString value);
    // Sends 1 for male, 2 for female; stores "Male" or "Female".
    QCoro::Task<bool> saveGender(bool male);
    // The editors' OK: starts the save without waiting (gender: "Male" or anything else).
    Q_INVOKABLE void startSave(quorvi::ProfileSettingsController::ProfileField field, const QString &value);

    // ---- contact change ----
    // Shows the code sheet for the new value and, when it closes with a
    // code, submits the change. True when the contact was changed. A value
    // equal to the current one changes nothing and answers true. While one
    // change runs, another answers false at once.
    QCoro::Task<bool> startContactChange(QString value, LoginType type);
    // The editors' OK: the text (e-mail) or the phone field's value (mobile:
    // "+", dial code and number). contactChangeFinished tells the result;
    // "SaveSuccess" shows on success.
    Q_INVOKABLE void changeEmail(const QString &text);
    Q_INVOKABLE void changePhone(const QVariant &phoneValue);

    // ---- switches ----
    // Flips one switch by name (fifteen names: every switch but
    // publicTrading) and stores it; false for any other name.
    bool toggleProfileSwitch(const QString &name);
    // A notice or social switch flipped, stored and sent with the ten
    // others; rolled back when the request fails or the server answers
    // data false ("common_operationFailed"). "SaveSuccess" after the reply.
    // False at once while another request runs, or for a name that is not
    // a switch of that page.
    QCoro::Task<bool> changeNoticeSwitch(QString name);
    QCoro::Task<bool> changeSocialSwitch(QString name);
    Q_INVOKABLE void toggleNoticeSwitch(const QString &name);
    Q_INVOKABLE void toggleSocialSwitch(const QString &name);
    // Sends the eleven stored values (false where none is stored). True when
    // the server confirmed them.
    QCoro::Task<bool> sendSocialConfig();

    static const QStringList &noticeSwitchNames();
    static const QStringList &socialSwitchNames();

    // ---- pictures ----
    // Picks one picture, prepares and uploads it; the uploaded address, or
    // nothing (cancelled, unreadable, refused, or an answer without the
    // address, which shows "uploadFailed"). Nothing at once while another
    // pick and upload runs.
    QCoro::Task<std::optional<QString>> pickAndUploadImage();
    // The editors' action: pick and upload, then save the picture;
    // imageUploadFinished tells whether a picture went up.
    Q_INVOKABLE void pickAndSaveImage(quorvi::ProfileSettingsController::ImageTarget target);

Q_SIGNALS:
    void switchesChanged();
    void profileChanged();
    void uploadingChanged();
    void socialBusyChanged();
    void contactChangeBusyChanged();
    void contactChangeFinished(bool changed);
    void imageUploadFinished(quorvi::ProfileSettingsController::ImageTarget target, bool uploaded);

private:
    struct Save;
    QCoro::Task<bool> saveProfileField(ProfileField field, Save save);
    // The save of a text field (nickname, avatar, background, description).
    QCoro::Task<bool> saveTextField(ProfileField field, QString value);
    QCoro::Task<bool> submitContactChange(OtpSessionController *session);
    QCoro::Task<bool> changeSwitch(QString name, const QStringList &allowed);
    QCoro::Task<> changeContactFromEditor(QString value, LoginType type);
    QCoro::Task<> pickAndSave(ImageTarget target);
    void setSwitch(ProfileSwitch which, bool value);
    void setUploading(bool value);
    void setSocialBusy(bool value);
    void setContactChangeBusy(bool value);
    SerialTurns &turnsOf(ProfileField field);

    UserStore *m_users = nullptr;
    std::map<ProfileSwitch, bool> m_switches;
    QString m_id;
    QString m_gender;
    QString m_language = QStringLiteral("en");
    QString m_nickName;
    QString m_title;
    QString m_titleIcon;
    QString m_qrcode;
    QString m_backgroundImg;
    QString m_avatar;
    QString m_birth;
    QString m_description;
    QString m_country = QStringLiteral("\U0001F1FA\U0001F1F8");
    QString m_city;
    QString m_countryText;
    QString m_cityText;
    QString m_email;
    QString m_mobile;
    bool m_uploading = false;
    bool m_socialBusy = false;
    bool m_contactChangeBusy = false;
    std::map<ProfileField, SerialTurns *> m_turns;
};

// The session's controller: the registered one, or a new one registered
// in the session scope (its start hook runs then).
ProfileSettingsController *findOrCreateProfileSettings();

} // namespace quorvi
