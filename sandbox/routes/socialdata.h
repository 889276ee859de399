#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

namespace quorvi::sandbox {

// Other users' profiles and the friend and follow actions of the current
// API (/app-api/v1/friend/...), agreeing with the chat book and the friend
// directory: a friend of the chat book is a friend here (its name, picture
// and remark), a user of the directory a stranger (its verification
// switch; Kai Tanaka, 300204, takes no requests), the signed-in user
// himself with his login info's counts. 300299 sends its gender as a text
// (a profile no reader takes); any other id is unknown (a refusal). A
// profile's articleCount is the moments book's (communitydata.h), which
// his flash feed lists.
//
// Fans: 100012 has 65, the demo user 12 (as his page counts), every other
// user 3 + the last digit of his id; one fan in five has no picture. A
// follow or unfollow changes whom the user follows (isFocus), never a count.
//
// Scripting (tests): faults[endpoint] ("user-info", "apply-friend",
// "delete-friend", "modify-friend-nickname", "follow-user",
// "unfollow-user", "fans-list") = "business" (a refusal), "http" (HTTP
// 500), "json" (an unreadable body), "nodata" (a success without data),
// "notbool" (a success whose data is a text); holdAnswers holds every
// answer of these endpoints (Sandbox::releaseHeld); actions records each
// action's path and body as sent; profileOverrides[id] replaces keys of a
// profile's answer.
struct SocialSandbox {
    QHash<QString, QString> faults;
    bool holdAnswers = false;
    struct Action {
        QString path;
        QJsonObject body;
    };
    QList<Action> actions;
    QHash<QString, QSet<QString>> following; // user -> the users he follows
    QHash<QString, QJsonObject> profileOverrides;
    QHash<QString, int> fansCounts;         // by user id, over the rule above

    int fansOf(const QString &userId) const;
    int countOf(const QString &path) const;
};

} // namespace quorvi::sandbox
