#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "sharedsingleton.h"

class QQmlEngine;
class QJSEngine;

namespace quorvi {

class HomeController;

// What the home frame's QML reaches in C++, as the singleton HomeFrame:
//   readonly property HomeController home: HomeFrame.controller()
//
// The rail rows and the compact tabs are lists of maps. A rail row is
// {titleKey, icon, caption, description}: titleKey is shown translated,
// icon names a glyph of Glyphs, caption and description are English. A
// page entry is {page, properties}: the registered page's name
// (homepages.h) and what the frame sets on it; a compact tab adds
// {labelKey, icon}.
class HomeFrame : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    QUORVI_SHARED_SINGLETON(HomeFrame)
    Q_PROPERTY(QVariantList railSections READ railSections CONSTANT)
    Q_PROPERTY(QVariantMap railSupport READ railSupport CONSTANT)
    Q_PROPERTY(QVariantMap railLogout READ railLogout CONSTANT)
    // Desktop sections 1 to 6, at index - 1.
    Q_PROPERTY(QVariantList sectionPages READ sectionPages CONSTANT)
    Q_PROPERTY(QVariantList compactTabs READ compactTabs CONSTANT)
public:
    // The registered controller (built on first use); null when "/home" is
    // not open. The locator owns it.
    Q_INVOKABLE quorvi::HomeController *controller() const;

    // A page of another part: its address, "" while it is not registered.
    Q_INVOKABLE QUrl pageUrl(const QString &name) const;
    // Runs the prepare hooks of every page the frame shows in itself, in
    // either layout. The frame's page runs it when it is built.
    Q_INVOKABLE void prepareFramePages() const;
    // A server picture's address as the frame's cards may load it (the
    // server-picture rule, webaddress.h); "" for one that may not be loaded.
    Q_INVOKABLE QString pictureUrl(const QString &address) const;
    static const QStringList &framePageNames();

    static QVariantList railSections();
    static QVariantMap railSupport();
    static QVariantMap railLogout();
    static QVariantList sectionPages();
    static QVariantList compactTabs();

private:
    explicit HomeFrame(QObject *parent = nullptr) : QObject(parent) {}
};

} // namespace quorvi
