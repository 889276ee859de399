/*
 * Converts between the JSON of the user endpoints, the profile and list entries the pages show,
 * and the gallery's items. A profile reply becomes a UserHomepage, which keeps absent values
 * apart, and socialUserInfoFrom then flattens it into a SocialUserInfo with defaults. A fans reply
 * goes through UserCardPage and UserCard, and fanEntryFromCard makes the list's entries. The last
 * two functions pick the picture of a stored chat message. Everything here is a plain conversion
 * without shared state.
 */
#include "socialmodels.h"

#include "applogger.h"
#include "jsonread.h"
#include "requestbodies.h"

#include <QJsonArray>

namespace quorvi {

namespace {

// Turns an absent value into an explicit null, so its key stays in the object. Each overload
// covers one of the value types UserHomepage holds.
QJsonValue orNull(const std::optional<QString> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<int> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}
QJsonValue orNull(const std::optional<bool> &v)
{
    return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null);
}

} // namespace

// The keys isFocus and focus, like isFriend and friend, are read separately, and neither stands in
// for the other. socialUserInfoFrom uses the two beginning with "is".
UserHomepage UserHomepage::fromJson(const QJsonObject &o)
{
    UserHomepage p;
    p.userId = jsonText(o, u"userId");
    p.nickname = jsonText(o, u"nickname");
    p.avatar = jsonText(o, u"avatar");
    p.userNumber = jsonText(o, u"userNumber");
    p.gender = jsonInt(o, u"gender");
    p.bgImg = jsonText(o, u"bgImg");
    p.description = jsonText(o, u"description");
    p.backgroundImg = jsonText(o, u"backgroundImg");
    p.isFocus = jsonBool(o, u"isFocus");
    p.isFriend = jsonBool(o, u"isFriend");
    p.country = jsonText(o, u"country");
    p.countryText = jsonText(o, u"countryText");
    p.city = jsonText(o, u"city");
    p.cityText = jsonText(o, u"cityText");
    p.followCount = jsonInt(o, u"followCount");
    p.fansCount = jsonInt(o, u"fansCount");
    p.articleCount = jsonInt(o, u"articleCount");
    p.verificationFriend = jsonBool(o, u"verificationFriend");
    p.allowedAddFriend = jsonBool(o, u"allowedAddFriend");
    p.title = jsonText(o, u"title");
    p.titleIcon = jsonText(o, u"titleIcon");
    p.focus = jsonBool(o, u"focus");
    // The field has a trailing underscore because friend is a C++ keyword; the JSON key has none.
    p.friend_ = jsonBool(o, u"friend");
    return p;
}

QJsonObject UserHomepage::toJson() const
{
    return QJsonObject{
        {QStringLiteral("userId"), orNull(userId)},
        {QStringLiteral("nickname"), orNull(nickname)},
        {QStringLiteral("avatar"), orNull(avatar)},
        {QStringLiteral("userNumber"), orNull(userNumber)},
        {QStringLiteral("gender"), orNull(gender)},
        {QStringLiteral("bgImg"), orNull(bgImg)},
        {QStringLiteral("description"), orNull(description)},
        {QStringLiteral("backgroundImg"), orNull(backgroundImg)},
        {QStringLiteral("isFocus"), orNull(isFocus)},
        {QStringLiteral("isFriend"), orNull(isFriend)},
        {QStringLiteral("country"), orNull(country)},
        {QStringLiteral("countryText"), orNull(countryText)},
        {QStringLiteral("city"), orNull(city)},
        {QStringLiteral("cityText"), orNull(cityText)},
        {QStringLiteral("followCount"), orNull(followCount)},
        {QStringLiteral("fansCount"), orNull(fansCount)},
        {QStringLiteral("articleCount"), orNull(articleCount)},
        {QStringLiteral("verificationFriend"), orNull(verificationFriend)},
        {QStringLiteral("allowedAddFriend"), orNull(allowedAddFriend)},
        {QStringLiteral("title"), orNull(title)},
        {QStringLiteral("titleIcon"), orNull(titleIcon)},
        {QStringLiteral("focus"), orNull(focus)},
        {QStringLiteral("friend"), orNull(friend_)},
    };
}

// UserDetailController::profileView builds the page's map from this object and adds titleIcon
// itself, so a key renamed here changes what the page can read.
QJsonObject SocialUserInfo::toJson() const
{
    return QJsonObject{
        {QStringLiteral("email"), email},
        {QStringLiteral("avatar"), avatar},
        {QStringLiteral("nickName"), nickName},
        {QStringLiteral("id"), id},
        {QStringLiteral("role"), role},
        {QStringLiteral("shortId"), shortId},
        {QStringLiteral("country"), country},
        {QStringLiteral("city"), city},
        {QStringLiteral("gender"), gender},
        {QStringLiteral("description"), description},
        {QStringLiteral("age"), age},
        {QStringLiteral("backgroundImg"), backgroundImg},
        {QStringLiteral("fansNumber"), fansNumber},
        {QStringLiteral("focusNumber"), focusNumber},
        {QStringLiteral("articleNumber"), articleNumber},
        {QStringLiteral("flashNumber"), flashNumber},
        {QStringLiteral("isFriend"), isFriend},
        {QStringLiteral("isFocus"), isFocus},
        {QStringLiteral("addFriend"), addFriend},
        {QStringLiteral("verificationFriend"), verificationFriend},
        {QStringLiteral("title"), title},
        {QStringLiteral("flashList"), QJsonArray()},
    };
}

// Fills every gap with a default: a reply with just userId "7" and fansCount 12 gives id "7",
// fansNumber 12, other numbers 0, flags false and texts empty. The fields email, role, shortId,
// city, age and flashNumber are not set here and keep their initial values.
SocialUserInfo socialUserInfoFrom(const UserHomepage &page)
{
    SocialUserInfo s;
    s.avatar = page.avatar.value_or(QString());
    s.nickName = page.nickname.value_or(QString());
    s.id = page.userId.value_or(QString());
    s.country = page.countryText.value_or(QString());
    // Compares the optional itself, so an absent gender is simply unequal to 1: 1 gives true,
    // while 0, 2 or no value give false.
    s.gender = page.gender == 1;
    s.description = page.description.value_or(QString());
    s.backgroundImg = page.backgroundImg.value_or(QString());
    s.fansNumber = page.fansCount.value_or(0);
    s.focusNumber = page.followCount.value_or(0);
    s.articleNumber = page.articleCount.value_or(0);
    s.isFriend = page.isFriend.value_or(false);
    s.isFocus = page.isFocus.value_or(false);
    s.addFriend = page.allowedAddFriend.value_or(false);
    s.verificationFriend = page.verificationFriend.value_or(false);
    s.title = page.title.value_or(QString());
    s.titleIcon = page.titleIcon.value_or(QString());
    return s;
}

// The values are given by position and must follow the order of the struct's fields. All three
// have the same type, so a swap would still compile.
UserCard UserCard::fromJson(const QJsonObject &o)
{
    return UserCard{jsonText(o, u"userId"), jsonText(o, u"name"), jsonText(o, u"avatar")};
}

// Goes through putIfPresent where UserHomepage::toJson writes null for an absent value.
QJsonObject UserCard::toJson() const
{
    QJsonObject o;
    putIfPresent(o, QStringLiteral("userId"), userId);
    putIfPresent(o, QStringLiteral("name"), name);
    putIfPresent(o, QStringLiteral("avatar"), avatar);
    return o;
}

// The third value counts this page's cards, not the whole list: 30 cards of a total of 95 give
// total 95 and sent 30. The connections controller passes sent on to its paging.
UserCardPage UserCardPage::fromJson(const QJsonObject &data)
{
    const PageResult<UserCard> read = parsePageResult<UserCard>(data, &UserCard::fromJson);
    return UserCardPage{read.total, read.items, int(read.items.size())};
}

QJsonObject FanEntry::toJson() const
{
    return QJsonObject{{QStringLiteral("userId"), userId},
                       {QStringLiteral("avatar"), avatar},
                       {QStringLiteral("nickName"), nickName},
                       {QStringLiteral("gender"), gender},
                       {QStringLiteral("isSubscribe"), isSubscribe}};
}

// The order is FanEntry's (id, avatar, name), not UserCard's (id, name, avatar); a mix-up would
// compile, since all are texts. A card carries no gender, so the entry gets true, and isFans
// becomes isSubscribe.
FanEntry fanEntryFromCard(const UserCard &card, bool isFans)
{
    return FanEntry{card.userId.value_or(QString()), card.avatar.value_or(QString()), card.name.value_or(QString()),
                    true, isFans};
}

QJsonObject FriendRemarkRequest::toJson() const
{
    return QJsonObject{{QStringLiteral("userId"), userId}, {QStringLiteral("remark"), remark}};
}

// For a type other than "image" the choice is the cover already, so an empty cover gives an empty
// result; the fallback matters for an image whose message is empty.
QString mediaTileSource(const ChatRecordData &row)
{
    const QString chosen = row.type == QLatin1String("image") ? row.message : row.mediaCoverUrl;
    return chosen.isEmpty() ? row.mediaCoverUrl : chosen;
}

// The thumbnail is chosen by the same type test as in mediaTileSource but without the fallback: an
// image with an empty message gets an empty thumbnail. The message itself goes in unchanged for
// either type.
MediaItem mediaItemFromChatRecord(const ChatRecordData &row)
{
    const QString thumbnail = row.type == QLatin1String("image") ? row.message : row.mediaCoverUrl;
    return MediaItem{row.id, row.message, thumbnail, row.type};
}

} // namespace quorvi
