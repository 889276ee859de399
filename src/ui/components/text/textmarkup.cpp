/*
 * Builds the StyledText markup of search results and chat texts and draws the mention chips that
 * the markup refers to. A chip appears in the markup only as an image address holding its font,
 * theme and label; the image provider reads these back from the address and paints the picture.
 * Both sides take the box from chipSize, and no other state passes between them. The link around a
 * chip carries the whole mention run percent-encoded, which tapTarget decodes again.
 */
#include "textmarkup.h"

#include "applogger.h"
#include "eventbus.h"
#include "highlightruns.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QUrl>

#include <cmath>

namespace quorvi {

namespace {

const QString kMentionScheme = QStringLiteral("mention:");
constexpr qreal kChipRadius = 10;
constexpr qreal kChipSidePadding = 4;

QString colorName(const QColor &c)
{
    // Alpha is written only when it matters: opaque red is #ff0000, half transparent red
    // #80ff0000.
    return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

// Picture id: "d|l/<pixel size>/<weight>/<family>/<label>", the last two
// percent-encoded.
QString chipId(const QFont &font, bool dark, const QString &label)
{
    // A font set in points has no pixel size (-1), so it is converted at 96 dots per inch: 12
    // points give 16 pixels.
    const int px = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * 4.0 / 3.0);
    // Percent-encoding turns a slash in the family or the label into %2F, so it is not taken for a
    // separator. The order of the parts must match what requestImage reads.
    return (dark ? QStringLiteral("d/") : QStringLiteral("l/")) + QString::number(px) + QLatin1Char('/')
           + QString::number(static_cast<int>(font.weight())) + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(font.family())) + QLatin1Char('/')
           + QString::fromLatin1(QUrl::toPercentEncoding(label));
}

class MentionChipImageProvider : public QQuickImageProvider {
public:
    MentionChipImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

    // Qt may call this outside the GUI thread, so it works on a QImage and on local values only;
    // everything it needs is in the id.
    QImage requestImage(const QString &id, QSize *size, const QSize &) override
    {
        const QStringList parts = id.split(QLatin1Char('/'));
        // An id of any other shape gives a null picture and an empty size. The caller may pass no
        // size pointer, hence the check here and at the end.
        if (parts.size() != 5) {
            if (size)
                *size = {};
            return {};
        }
        const bool dark = parts[0] == QLatin1String("d");
        QFont font(QUrl::fromPercentEncoding(parts[3].toLatin1()));
        // The numbers come from text: one that does not parse is 0 and is raised to 6 for the size
        // and to 100 for the weight.
        font.setPixelSize(qBound(6, parts[1].toInt(), 200));
        font.setWeight(static_cast<QFont::Weight>(qBound(100, parts[2].toInt(), 900)));
        const QString label = QUrl::fromPercentEncoding(parts[4].toLatin1());

        const QSizeF box = TextMarkup::chipSize(font, label);
        // Drawn at the size the text lays out: the text item draws inline
        // pictures at their own pixel size.
        QImage image(box.toSize(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; without this the corners outside the rounded box
        // would show them.
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), box), kChipRadius, kChipRadius);
        p.fillPath(path, TextMarkup::chipBoxColor(dark));
        p.setFont(font);
        p.setPen(TextMarkup::chipTextColor(dark));
        p.drawText(QRectF(QPointF(0, 0), box), Qt::AlignCenter, label);
        p.end();
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

QColor TextMarkup::chipBoxColor(bool dark)
{
    // The themes share one pair of colours with box and text swapped; change it together with
    // chipTextColor.
    return dark ? QColor(0xFA, 0xB6, 0x24) : QColor(0x40, 0x2B, 0x00);
}

QColor TextMarkup::chipTextColor(bool dark)
{
    return dark ? QColor(0x40, 0x2B, 0x00) : QColor(0xFA, 0xB6, 0x24);
}

QSizeF TextMarkup::chipSize(const QFont &font, const QString &label)
{
    const QFontMetricsF fm(font);
    // Both edges are rounded up to whole pixels, so the picture's integer size loses nothing: a
    // label 30.2 wide needs 38.2 with its padding and gets 39.
    return {std::ceil(fm.horizontalAdvance(label) + 2 * kChipSidePadding), std::ceil(fm.height())};
}

TextMarkup::TextMarkup(QObject *parent) : QObject(parent) {}

TextMarkup *TextMarkup::create(QQmlEngine *qmlEngine, QJSEngine *)
{
    // An engine that has the provider already keeps it. addImageProvider hands the new one over to
    // the engine, so it is not deleted here.
    if (qmlEngine && !qmlEngine->imageProvider(QLatin1String(kChipProvider)))
        qmlEngine->addImageProvider(QLatin1String(kChipProvider), new MentionChipImageProvider);
    // The object has no parent because the QML engine takes ownership of what a singleton's
    // create() returns.
    return new TextMarkup(nullptr);
}

QString TextMarkup::escaped(const QString &text)
{
    // Escaping comes before the line breaks, otherwise the <br> tags would be escaped too. "a<b",
    // a line break and "c" become "a&lt;b<br>c".
    QString out = text.toHtmlEscaped();
    out.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return out;
}

QString TextMarkup::highlightMarkup(const QString &text, const QString &keyword, const QColor &highlightColor,
                                    bool highlightBold)
{
    QString out;
    // The raw text is split first and each run is escaped on its own. A search for "lt" therefore
    // cannot match inside the "&lt;" that stands for a "<".
    for (const TextRun &run : highlightRuns(text, keyword)) {
        if (!run.highlighted) {
            out += escaped(run.text);
            continue;
        }
        QString piece = escaped(run.text);
        if (highlightBold)
            piece = QStringLiteral("<b>") + piece + QStringLiteral("</b>");
        // arg() with two values fills both markers in one pass, so a "%1" inside the text itself
        // is left alone.
        out += QStringLiteral("<font color=\"%1\">%2</font>").arg(colorName(highlightColor), piece);
    }
    return out;
}

QVariantList TextMarkup::spans(const QString &text, bool mentionsEnabled)
{
    QVariantList out;
    for (const TextSpan &s : MentionLinkSpanBuilder(mentionsEnabled).buildSpans(text)) {
        const char *kind = s.kind == TextSpan::Kind::Link ? "link"
                           : s.kind == TextSpan::Kind::Mention ? "mention"
                                                                : "plain";
        // start and length count UTF-16 units, as string indexes in QML do. The map has the same
        // keys for each kind; nickName and userId are empty except for mentions.
        out.append(QVariantMap{
            {QStringLiteral("kind"), QString::fromLatin1(kind)},
            {QStringLiteral("text"), s.text},
            {QStringLiteral("start"), s.start},
            {QStringLiteral("length"), s.text.size()},
            {QStringLiteral("nickName"), s.nickName},
            {QStringLiteral("userId"), s.userId},
        });
    }
    return out;
}

QString TextMarkup::mentionLinkMarkup(const QString &text, bool mentionsEnabled, const QFont &font, bool dark)
{
    QString out;
    for (const TextSpan &s : MentionLinkSpanBuilder(mentionsEnabled).buildSpans(text)) {
        switch (s.kind) {
        case TextSpan::Kind::Plain:
            out += escaped(s.text);
            break;
        case TextSpan::Kind::Link:
            // The address is both target and visible text. It is escaped because the link pattern
            // lets "&" through.
            out += QStringLiteral("<a href=\"%1\"><font color=\"%2\">%1</font></a>")
                       .arg(s.text.toHtmlEscaped(), colorName(linkColor()));
            break;
        case TextSpan::Kind::Mention: {
            // The chip shows only the name, "@Ann" for "@[Ann-42]"; the id survives in the href,
            // which holds the full run.
            const QString label = QStringLiteral("@") + s.nickName;
            const QSizeF size = chipSize(font, label);
            // Built by concatenation: the percent-encoded parts must not
            // meet QString::arg's own %N markers.
            out += QStringLiteral("<a href=\"") + kMentionScheme
                   + QString::fromLatin1(QUrl::toPercentEncoding(s.text)) + QStringLiteral("\"><img src=\"image://")
                   + QLatin1String(kChipProvider) + QLatin1Char('/') + chipId(font, dark, label).toHtmlEscaped()
                   + QStringLiteral("\" width=\"") + QString::number(size.width()) + QStringLiteral("\" height=\"")
                   + QString::number(size.height()) + QStringLiteral("\"></a>");
            break;
        }
        }
    }
    return out;
}

QString TextMarkup::tapTarget(const QString &href)
{
    // Undoes the encoding of mentionLinkMarkup: "mention:%40%5BAnn-42%5D" gives "@[Ann-42]". Links
    // from the markup start with http, so they cannot be taken for this scheme.
    if (href.startsWith(kMentionScheme))
        return QUrl::fromPercentEncoding(href.mid(kMentionScheme.size()).toLatin1());
    qCDebug(lcUi) << "url ontap";
    return href;
}

QString TextMarkup::mentionUserId(const QString &mentionRun)
{
    const auto m = MentionLinkSpanBuilder::mentionPattern().match(mentionRun);
    // The match must cover the whole string: "@[Ann-42]" gives "42", while "@[Ann-42] hi" or two
    // mentions in a row give an empty string.
    return m.hasMatch() && m.capturedStart() == 0 && m.capturedLength() == mentionRun.size() ? m.captured(2)
                                                                                             : QString();
}

void TextMarkup::publishMentionAdded(const QString &userId, const QString &nickName)
{
    fireEvent(MentionAddedEvent{userId, nickName});
}

void TextMarkup::publishMentionRemoved(const QString &userId, const QString &nickName)
{
    fireEvent(MentionRemovedEvent{userId, nickName});
}

} // namespace quorvi
