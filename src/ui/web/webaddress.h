#pragma once

#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>

namespace quorvi {

class UserStore;

// What an address handed to the in-app web page turns out to be.
//
// - web: an http or https address with a host; `url` is what opens. An
//   address that begins with a double slash (a host without a scheme) is
//   taken as https.
// - invalid: it cannot be parsed, or it has neither a scheme nor a host (a
//   bare "host/path" is such a case).
// - refused: a well-formed address of any other scheme (file:, javascript:,
//   data:, mailto: ...). Such addresses never open, neither inside the app
//   nor in the external browser.
struct WebAddress {
    enum class Kind { web, invalid, refused };
    Kind kind = Kind::invalid;
    QUrl url;

    bool isWeb() const { return kind == Kind::web; }
};

WebAddress parseWebAddress(const QString &text);

// True for an http or https address with a host (what a web view may show).
bool isOpenableWebUrl(const QUrl &url);

// True when the address is one of the platform's own pages, to which the
// session may be handed: its host (a leading "www." aside) is the production
// API host, or the development host while the development environment is on
// (then http is fine too; anything else must be https); or, over https, the
// host of one of the links of the loaded public web configuration.
bool isPlatformWebAddress(const QUrl &url);

// A server picture's address as pages may load it: https with a host, or
// http on the development host while the development environment is on;
// "" for anything else.
QString serverPictureUrl(const QString &address);

// The host of an address as platform hosts are compared: lower case,
// without a leading "www.".
QString cookieDomainFor(const QUrl &url);

// The session cookies of a page opened with the session, for the signed-in
// user in the store:
//   "token"    token type, a blank, access token (only when a token is stored)
//   "nickName" the nickname (only when one is stored)
//   "appLang"  the stored user language, "system" when none is stored
// Each host-only (set for the page's host, no domain attribute), path "/",
// its value percent-encoded. "token" is HttpOnly, so page scripts never see
// the credential; the other two stay readable for the page. All are Secure
// on an https page. Empty for an address that is not a platform page
// (isPlatformWebAddress) or without a store.
QList<QNetworkCookie> sessionCookiesFor(const QUrl &url, const UserStore *users);

} // namespace quorvi
