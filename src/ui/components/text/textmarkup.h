#pragma once

#include "mentionlinkspans.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvi {

// Text markup for the QML side: highlighted search results and chat texts
// with links and mention chips, as StyledText (so that line limits and
// ellipses keep working). Every piece of the original text is escaped, so a
// text never turns into markup of its own.
class TextMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    // Address of the mention chips' pictures: image://mentionchip/...
    static constexpr const char *kChipProvider = "mentionchip";
    // Colour of links in chat texts.
    static QColor linkColor() { return QColor(0x21, 0x96, 0xF3); }
    // Box and text colours of a mention chip in the dark or the light theme.
    static QColor chipBoxColor(bool dark);
    static QColor chipTextColor(bool dark);
    // Size of a mention chip showing `label` in `font`.
    static QSizeF chipSize(const QFont &font, const QString &label);

    // Registers the chip pictures with the engine that first uses the markup.
    // (The engine creates the singleton through this factory only while the
    // class has no default constructor.)
    static TextMarkup *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // Escaped plain text (line breaks kept).
    Q_INVOKABLE static QString escaped(const QString &text);

    // `text` with every occurrence of `keyword` (any letter case, matched
    // literally) in `highlightColor`, bold when asked.
    Q_INVOKABLE static QString highlightMarkup(const QString &text, const QString &keyword,
                                               const QColor &highlightColor, bool highlightBold);

    // The spans of a chat text: [{kind: "plain"|"link"|"mention", text,
    // start, length, nickName, userId}].
    Q_INVOKABLE static QVariantList spans(const QString &text, bool mentionsEnabled);

    // A chat text with links in blue and mentions as chips drawn for `font`
    // in the given theme. Activating a link hands back an address that
    // tapTarget() turns into what the tap reports.
    Q_INVOKABLE static QString mentionLinkMarkup(const QString &text, bool mentionsEnabled,
                                                 const QFont &font, bool dark);

    // What a tap on an activated link of mentionLinkMarkup() reports: the
    // address for a link (logged as "url ontap"), the whole mention run
    // ("@[Ann-42]") for a chip.
    Q_INVOKABLE static QString tapTarget(const QString &href);

    // The user id of a mention run, empty for anything else.
    Q_INVOKABLE static QString mentionUserId(const QString &mentionRun);

    // A mention chip entered or left the view.
    Q_INVOKABLE static void publishMentionAdded(const QString &userId, const QString &nickName);
    Q_INVOKABLE static void publishMentionRemoved(const QString &userId, const QString &nickName);

private:
    explicit TextMarkup(QObject *parent);
};

} // namespace quorvi
