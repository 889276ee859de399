#pragma once

#include "chatrows.h"
#include "mediagridmodel.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace quorvi {

// The data of a user-info reply: another user's profile as the server sends
// it. Every key may be absent. A text takes the text form of whatever JSON
// value stands under its key; a count needs a JSON number (its whole part);
// a flag needs a JSON bool. Any other kind fails the reply (JsonReadError
// naming the key), so a profile is never shown with a guessed value.
struct UserHomepage {
    std::optional<QString> userId;
    std::optional<QString> nickname;
    std::optional<QString> avatar;
    std::optional<QString> userNumber;
    std::optional<int> gender; // 1 male
    std::optional<QString> bgImg;
    std::optional<QString> description;
    std::optional<QString> backgroundImg;
    std::optional<bool> isFocus;
    std::optional<bool> isFriend;
    std::optional<QString> country;
    std::optional<QString> countryText;
    std::optional<QString> city;
    std::optional<QString> cityText;
    std::optional<int> followCount;
    std::optional<int> fansCount;
    std::optional<int> articleCount;
    std::optional<bool> verificationFriend;
    std::optional<bool> allowedAddFriend;
    std::optional<QString> title;
    std::optional<QString> titleIcon;
    std::optional<bool> focus;
    std::optional<bool> friend_;

    static UserHomepage fromJson(const QJsonObject &o);
    // The 23 keys in their order, an absent value as null.
    QJsonObject toJson() const;
    bool operator==(const UserHomepage &) const = default;
};

// The profile the user page shows, made of a UserHomepage by
// socialUserInfoFrom; nothing is absent ("", 0 or false).
struct SocialUserInfo {
    QString email;
    QString avatar;
    QString nickName;
    QString id;
    QString role;
    QString shortId;
    QString country;
    QString city;
    bool gender = false; // true: male
    QString description;
    int age = 0;
    QString backgroundImg;
    int fansNumber = 0;
    int focusNumber = 0;
    int articleNumber = 0;
    int flashNumber = 0;
    bool isFriend = false;
    bool isFocus = false;
    bool addFriend = false;
    bool verificationFriend = false;
    QString title;
    QString titleIcon;

    // The 22 keys of its JSON form (no titleIcon; flashList always empty).
    QJsonObject toJson() const;
    bool operator==(const SocialUserInfo &) const = default;
};

SocialUserInfo socialUserInfoFrom(const UserHomepage &page);

// One row of a fans-list reply; each the text form of its value, none when absent.
struct UserCard {
    std::optional<QString> userId;
    std::optional<QString> name;
    std::optional<QString> avatar;

    static UserCard fromJson(const QJsonObject &o);
    QJsonObject toJson() const;
    bool operator==(const UserCard &) const = default;
};

// A page of a fans-list reply: the cards and how many the server sent.
// "items" must be a list of objects; a card the reader refuses fails the page.
struct UserCardPage {
    qint64 total = 0;
    QList<UserCard> items;
    int sent = 0;

    static UserCardPage fromJson(const QJsonObject &data);
};

// One entry of the fans and following lists.
struct FanEntry {
    QString userId;
    QString avatar;
    QString nickName;
    bool gender = true;
    bool isSubscribe = false; // shown as followed by the signed-in user

    QJsonObject toJson() const;
    bool operator==(const FanEntry &) const = default;
};

// The reply carries no follow state: a fans list shows its entries as
// followed, a following list as not.
FanEntry fanEntryFromCard(const UserCard &card, bool isFans);

// {"userId", "remark"} of apply-friend and modify-friend-nickname.
struct FriendRemarkRequest {
    QString userId;
    QString remark;
    QJsonObject toJson() const;
};

// What a picture or video message of a conversation shows: its picture
// (message) for an image, else its cover; an empty choice falls back to the cover.
QString mediaTileSource(const ChatRecordData &row);
// The gallery's item of such a message.
MediaItem mediaItemFromChatRecord(const ChatRecordData &row);

} // namespace quorvi
