#pragma once

#include <QByteArray>
#include <QString>

namespace quorvi::sandbox {

// The sandbox's one web page: a title, the cookies it was requested with and
// the ones its scripts can read, talking to the app over the in-app web
// page's debug channel (window.QuorviDebug): after loading it posts
// "cookies:" + document.cookie, and on the app's orientation notice
// "orientation:" + the orientation it was told. `extraHtml` (markup, not
// escaped) follows the title.
QByteArray echoPage(const QString &title, const QByteArray &cookieHeader, const QByteArray &extraHtml = {});

} // namespace quorvi::sandbox
