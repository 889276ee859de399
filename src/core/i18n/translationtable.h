#pragma once

#include <QLocale>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <optional>
#include <utility>

class QQmlEngine;

namespace quorvi {

// The built-in translation table and its lookup.
//
// Every text the app shows comes from one table, addressed by a key such as
// "walletPage_copyAddress". The table holds the locales ko_KR, ja_JP, zh_CN
// and en_US, one flat JSON object per locale in the Qt resources, each read
// once on first use.
//
// C++:
//   translate("common_tip")                       -> "Tip" under en_US
//   translateWithParams("errorTip_amountBetween",
//                       {{"min", "10"}, {"max", "500"}})
//       replaces "@min", then "@max", in that order, in the looked-up text.
//
// QML: qsTrId("common_tip") asks our QTranslator (installed on the
// application) and is re-evaluated when the locale changes, because
// applyTranslationLocale() calls QQmlEngine::retranslate().
//
// Lookup of a key for the current translation locale:
//   1. no current locale: the key itself;
//   2. the table named language_COUNTRY of the locale, when it has the key;
//   3. else a table of the same language (a zh_TW locale finds zh_CN);
//   4. else en_US;
//   5. else the key itself (so user-entered text passed through comes back).
// Language and country codes are compared in their canonical form, so a
// deprecated code ("iw", "in") finds the current one.
//
// The locale is set by the app state when the app locale changes; call
// applyTranslationLocale() with the app's engine so that open pages follow.
// Lookups are safe from any thread; setting the locale belongs to the UI thread.

// Ordered (name, value) pairs; each name is written "@name" in a text.
using TranslationParams = QList<std::pair<QString, QString>>;

QString translate(const QString &key);
QString translateWithParams(const QString &key, const TranslationParams &params);

// The locale the lookups use; none until the app state sets one.
void setTranslationLocale(const QLocale &locale);
void clearTranslationLocale();
std::optional<QLocale> translationLocale();

// Sets the translation locale, makes sure the table's translator is
// installed on the application, and re-evaluates every qsTrId binding of
// the engine (engine may be null).
void applyTranslationLocale(QQmlEngine *engine, const QLocale &locale);

// Installs the table's translator on the running application once; later
// calls do nothing. Answers false without an application.
bool installTranslationTable();

// The tables in their order of lookup preference: "ko_KR", "ja_JP", "zh_CN", "en_US".
QStringList translationTableLocales();

// The keys of one locale's table (empty for an unknown locale name).
QStringList translationTableKeys(const QString &localeName);

// The text of a key in one locale's table alone, without fallback;
// a null string when that table lacks the key.
QString translationTableText(const QString &localeName, const QString &key);

// QTranslator over the table. qsTrId("key") reaches translate() with a null
// context and the key as source text; only such context-free calls are
// answered, so the toolkit's own qsTr texts keep their own translations.
// An unknown key answers a null string, which makes Qt show the key itself.
class TranslationTableTranslator : public QTranslator {
    Q_OBJECT
public:
    using QTranslator::QTranslator;

    QString translate(const char *context, const char *sourceText,
                      const char *disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override;
};

} // namespace quorvi
