#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace quorvi {

// The facts the about page shows: app version and build number, the
// operating system's name and version, the app's language and the
// system's. Each reads "--" until it is filled, and stays so when it
// cannot be read. The page makes it (QML); it reads everything once, when
// it is complete, so each opening of the page reads afresh.
class AboutInfoController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString appVersion READ appVersion NOTIFY infoChanged)
    Q_PROPERTY(QString buildNumber READ buildNumber NOTIFY infoChanged)
    Q_PROPERTY(QString deviceModel READ deviceModel NOTIFY infoChanged)
    Q_PROPERTY(QString systemVersion READ systemVersion NOTIFY infoChanged)
    Q_PROPERTY(QString appLanguage READ appLanguage NOTIFY infoChanged)
    Q_PROPERTY(QString systemLanguage READ systemLanguage NOTIFY infoChanged)

public:
    explicit AboutInfoController(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override { loadAboutInfo(); }
    void loadAboutInfo();

    QString appVersion() const { return m_appVersion; }
    QString buildNumber() const { return m_buildNumber; }
    QString deviceModel() const { return m_deviceModel; }
    QString systemVersion() const { return m_systemVersion; }
    QString appLanguage() const { return m_appLanguage; }
    QString systemLanguage() const { return m_systemLanguage; }

Q_SIGNALS:
    void infoChanged();

private:
    QString m_appVersion = QStringLiteral("--");
    QString m_buildNumber = QStringLiteral("--");
    QString m_deviceModel = QStringLiteral("--");
    QString m_systemVersion = QStringLiteral("--");
    QString m_appLanguage = QStringLiteral("--");
    QString m_systemLanguage = QStringLiteral("--");
};

// A language as the about page names it: its name (繁體中文, English, 日本語,
// 한국어, or the code itself for any other language) and, in brackets, the
// language and the country joined by "_" ("ja_JP"; "ko" without a
// country). The tag may be written "ll", "ll_CC" or "ll-Script-CC";
// deprecated codes are shown by their current ones (iw as he, BU as MM).
// "--" without a language.
QString formatLocaleLabel(const QString &localeTag);

} // namespace quorvi
