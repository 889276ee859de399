#pragma once

#include "friendapi.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <QCoroTask>

#include <optional>

namespace quorvi {

// The add friend page's state and actions: a user looked up by user ID or
// e-mail address, and a friend request sent to the user found, with a
// verification message when that user asks for one.
//
// The page makes it as a QML object, so it lives and goes with the page.
//
// One action at a time: while a lookup or a request runs (busy) the page's
// Search and add buttons are disabled and a second press does nothing.
// A lookup replaces the user found; any failure clears it: a failed HTTP
// call with a toast of its message, a reply without a user silently. A
// request the server accepted shows the success toast and asks the page to
// close the dialog it came from, or the page itself; one it refused shows
// the server's message and leaves both open; a failed call shows its
// message.
class AddFriendController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "shotId" (by user ID, at start) or "email". A switch keeps the field
    // and the user found.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY modeChanged)
    // The translated hint of the mode (the field's, and the desktop header's).
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY modeChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    // The verification message; kept for the page's life.
    Q_PROPERTY(QString verificationText READ verificationText WRITE setVerificationText NOTIFY verificationTextChanged)
    // The user found as a map of FoundUser's keys (shortId absent when the
    // server sent none); {} for none.
    Q_PROPERTY(QVariantMap foundUser READ foundUserMap NOTIFY foundUserChanged)
    Q_PROPERTY(bool hasFoundUser READ hasFoundUser NOTIFY foundUserChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    explicit AddFriendController(QObject *parent = nullptr);

    QString mode() const { return m_mode; }
    void setMode(const QString &mode);
    QString searchHint() const;
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QString verificationText() const { return m_verificationText; }
    void setVerificationText(const QString &text);
    const std::optional<FoundUser> &foundUser() const { return m_foundUser; }
    QVariantMap foundUserMap() const;
    bool hasFoundUser() const { return m_foundUser.has_value(); }
    bool busy() const { return m_busy; }

    // The lookup of the field's text (blanks around it dropped) by the
    // mode; nothing for an empty field or while busy.
    QCoro::Task<> search();
    // The add button: asks the page for the verification dialog when the
    // user found wants one, else sends the request at once.
    Q_INVOKABLE void requestFriendship();
    // Sends the request to the user found with the verification message;
    // fromDialog tells which context closes on success. False when nothing
    // was sent or the request was not accepted.
    QCoro::Task<bool> submitFriendRequest(bool fromDialog);

    Q_INVOKABLE void startSearch();
    Q_INVOKABLE void startSubmit(bool fromDialog);

Q_SIGNALS:
    void modeChanged();
    void searchTextChanged();
    void verificationTextChanged();
    void foundUserChanged();
    void busyChanged();
    // A lookup ended (the page takes the keyboard focus off the field).
    void searchFinished();
    // The user found wants a verification message: the page opens its dialog.
    void verificationRequested();
    // The request was accepted: the page closes the dialog or itself.
    void closeDialogRequested();
    void closePageRequested();

private:
    void setFoundUser(std::optional<FoundUser> user);
    void setBusy(bool busy);

    std::optional<FoundUser> m_foundUser;
    QString m_mode = QStringLiteral("shotId");
    QString m_searchText;
    QString m_verificationText;
    bool m_busy = false;
};

} // namespace quorvi
