/*
 * Checks how text is cut into highlighted runs and into link and mention spans, how both cuts
 * become rich-text markup, and how mentions are announced on the event bus. Two overloads of
 * show() flatten a cut into one compact string, so a table row compares a whole result at once.
 * Both tables also check that the pieces join back into the input, since a lost or altered
 * character would change what the user reads. The bus test subscribes first, then publishes, then
 * flushes before it reads what arrived.
 */
#include "highlightruns.h"
#include "mentionlinkspans.h"
#include "textmarkup.h"

#include "eventbus.h"

#include "qtprinters.h"

#include <gtest/gtest.h>

using namespace quorvi;

namespace {

// Runs written as "plain|[highlighted]|plain".
QString show(const QList<TextRun> &runs)
{
    // The bars keep neighbouring runs apart: "aaaa" cut by "aa" reads "[aa]|[aa]", which a single
    // run "[aaaa]" would not match.
    QStringList parts;
    for (const TextRun &r : runs)
        parts << (r.highlighted ? QStringLiteral("[") + r.text + QStringLiteral("]") : r.text);
    return parts.join(QLatin1Char('|'));
}

// Leaves out the marks show() adds, so the result can be compared with the input itself.
QString join(const QList<TextRun> &runs)
{
    QString s;
    for (const TextRun &r : runs)
        s += r.text;
    return s;
}

} // namespace

TEST(HighlightRuns, CutsTheOriginalTextForAnyLetterCase)
{
    struct Case {
        const char *text;
        const char *keyword;
        const char *expected;
    };
    // Matches are taken from left to right without overlap: in "aaa" the keyword "aa" takes the
    // first two letters and leaves one plain "a". An empty keyword, or one that is not found,
    // gives the whole text as one plain run.
    const Case cases[] = {
        {"Apple apple", "APPLE", "[Apple]| |[apple]"},
        {"Apple apple", "", "Apple apple"},
        {"Banana", "kiwi", "Banana"},
        {"aaaa", "aa", "[aa]|[aa]"},
        {"aaa", "aa", "[aa]|a"},
        // Pattern characters are plain characters.
        {"f(x) = (y)", "(", "f|[(]|x) = |[(]|y)"},
        {"a.b axb", "a.b", "[a.b]| axb"},
        {"1+1=2", "+1", "1|[+1]|=2"},
        // Letters whose lower case is longer or shorter than themselves
        // must not shift the cuts that follow them.
        {"İstanbul apple", "APPLE", "İstanbul |[apple]"},
        {"İİİ Pear", "pear", "İİİ |[Pear]"},
        {"STRAẞE Straße", "straße", "[STRAẞE]| |[Straße]"},
        {"ΣΊΣΥΦΟΣ σίσυφος", "σίσυφοσ", "[ΣΊΣΥΦΟΣ]| |[σίσυφος]"},
        // Letters outside the basic plane (two UTF-16 units each).
        {"𐐀𐐁 x 𐐨𐐩", "𐐨𐐩", "[𐐀𐐁]| x |[𐐨𐐩]"},
        {"x🙂y🙂", "🙂", "x|[🙂]|y|[🙂]"},
    };
    for (const Case &c : cases) {
        // The loop checks each row on the same source lines, so the trace is what tells which row
        // failed.
        SCOPED_TRACE(std::string(c.text) + " / " + c.keyword);
        const QString text = QString::fromUtf8(c.text);
        const auto runs = highlightRuns(text, QString::fromUtf8(c.keyword));
        EXPECT_EQ(show(runs), QString::fromUtf8(c.expected));
        // Independent of the expected cut: folding letters for the search must not leak into the
        // output, so "İ" has to come back as "İ".
        EXPECT_EQ(join(runs), text);
    }
    // Empty text gives no runs at all, not one empty run.
    EXPECT_TRUE(highlightRuns("", "a").isEmpty());
}

TEST(HighlightRuns, MarkupEscapesTheText)
{
    // The search works on the raw text and escaping comes after the cut: "A&b" is no match for
    // "AB", while "ab" on the next line is. The line feed becomes a br tag, and the last argument
    // decides whether a match is also bold.
    const QString markup = TextMarkup::highlightMarkup("<b>A&b</b>\nab", "AB", QColor("#D3A94B"), true);
    EXPECT_EQ(markup, "&lt;b&gt;A&amp;b&lt;/b&gt;<br><font color=\"#d3a94b\"><b>ab</b></font>");
    // A colour that is not opaque is written with its alpha first: 128 is hex 80, hence #80ff0000.
    // The opaque colour above has six digits only.
    EXPECT_EQ(TextMarkup::highlightMarkup("Tesla", "tes", QColor(255, 0, 0, 128), false),
              "<font color=\"#80ff0000\">Tes</font>la");
}

namespace {

// Spans written as kind:text@start, mentions as @nick#id@start.
QString show(const QList<TextSpan> &spans)
{
    // A mention shows its parsed nickname and id instead of its source text; the source text is
    // checked by the loop in the test.
    QStringList parts;
    for (const TextSpan &s : spans) {
        switch (s.kind) {
        case TextSpan::Kind::Plain:
            parts << QStringLiteral("P:%1@%2").arg(s.text).arg(s.start);
            break;
        case TextSpan::Kind::Link:
            parts << QStringLiteral("L:%1@%2").arg(s.text).arg(s.start);
            break;
        case TextSpan::Kind::Mention:
            parts << QStringLiteral("M:%1#%2@%3").arg(s.nickName, s.userId).arg(s.start);
            break;
        }
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace

TEST(MentionLinkSpans, SplitsLinksAndMentions)
{
    struct Case {
        bool mentions;
        const char *text;
        const char *expected;
    };
    // Starts are offsets into the source: "see " puts the link at 4, its 14 characters end at 18,
    // and the mention of 9 characters at 19 leaves the rest at 28. The id follows the last hyphen,
    // so "Ann-Lee" stays whole. In the row with "@" inside a link, the link ends before "[" and
    // has already taken the "@", so the rest is plain.
    const Case cases[] = {
        {true, "see https://a.io/x @[Ann-42] ok",
         "P:see @0 | L:https://a.io/x@4 | P: @18 | M:Ann#42@19 | P: ok@28"},
        {false, "see https://a.io/x @[Ann-42] ok", "P:see @0 | L:https://a.io/x@4 | P: @[Ann-42] ok@18"},
        // A link never ends in a stop or a comma.
        {true, "Go to http://a.io/p. Then", "P:Go to @0 | L:http://a.io/p@6 | P:. Then@19"},
        {true, "http://a.io/p, http://b.io/q;", "L:http://a.io/p@0 | P:, @13 | L:http://b.io/q@15 | P:;@28"},
        // Only http and https are links.
        {true, "ftp://a.io/f file:///etc/passwd javascript:alert(1)",
         "P:ftp://a.io/f file:///etc/passwd javascript:alert(1)@0"},
        {true, "HTTPS://A.IO/x", "P:HTTPS://A.IO/x@0"},
        // The id must be digits up to the closing bracket.
        {true, "@[Ann-4x2]", "P:@[Ann-4x2]@0"},
        {true, "@[Ann-Lee-7]", "M:Ann-Lee#7@0"},
        {true, "@[A-1]@[B-2]", "M:A#1@0 | M:B#2@6"},
        // Text inside a link is never scanned for mentions.
        {true, "https://a.io/@[Ann-42]", "L:https://a.io/@@0 | P:[Ann-42]@14"},
        {true, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const auto spans = MentionLinkSpanBuilder(c.mentions).buildSpans(text);
        EXPECT_EQ(show(spans), QString::fromUtf8(c.expected));
        // The spans cover the text exactly, in order.
        qsizetype at = 0;
        for (const TextSpan &s : spans) {
            // Here at is the end of the previous span, so a gap or an overlap shows up as a wrong
            // start.
            EXPECT_EQ(s.start, at);
            EXPECT_EQ(text.mid(s.start, s.text.size()), s.text);
            at += s.text.size();
        }
        // A lost tail is caught only here. Empty text passes with no spans, since at stays 0.
        EXPECT_EQ(at, text.size());
    }
}

TEST(MentionLinkSpans, MarkupKeepsTextInertAndTapsReportTheSource)
{
    // The pixel size matters: 15 comes back in the address of the chip image below.
    QFont font("Inter");
    font.setPixelSize(15);
    const QString markup =
        TextMarkup::mentionLinkMarkup("<script>x</script> https://a.io/?a=1&b=2 @[A&B <i>-7]", true, font, true);
    EXPECT_FALSE(markup.contains("<script>"));
    EXPECT_FALSE(markup.contains("<i>"));
    EXPECT_TRUE(markup.contains("<a href=\"https://a.io/?a=1&amp;b=2\">"));
    EXPECT_TRUE(markup.contains("image://mentionchip/d/15/"));

    const QRegularExpression href("href=\"(mention:[^\"]+)\"");
    const auto m = href.match(markup);
    ASSERT_TRUE(m.hasMatch());
    // The source of the mention survives the trip through the href, including the "&" and "<" that
    // may not stand there raw. A target that is no mention comes back unchanged.
    EXPECT_EQ(TextMarkup::tapTarget(m.captured(1)), "@[A&B <i>-7]");
    EXPECT_EQ(TextMarkup::mentionUserId("@[A&B <i>-7]"), "7");
    // The whole string must be the mention; with text in front of it there is no id.
    EXPECT_EQ(TextMarkup::mentionUserId("x @[A-7]"), "");
    EXPECT_EQ(TextMarkup::tapTarget("https://a.io/x"), "https://a.io/x");

    // The flag swaps one pair of colours between box and text.
    EXPECT_EQ(TextMarkup::chipBoxColor(true), QColor("#FAB624"));
    EXPECT_EQ(TextMarkup::chipTextColor(true), QColor("#402B00"));
    EXPECT_EQ(TextMarkup::chipBoxColor(false), QColor("#402B00"));
    EXPECT_EQ(TextMarkup::chipTextColor(false), QColor("#FAB624"));
}

TEST(MentionLinkSpans, ChipsAnnounceThemselvesOnTheBus)
{
    QObject context;
    QStringList seen;
    // Both handlers write to seen by reference, so delivery has to happen while this test is still
    // running.
    appEventBus().subscribe<MentionAddedEvent>(&context, [&](const MentionAddedEvent &e) {
        seen << QStringLiteral("+%1:%2").arg(e.userId, e.nickName);
    });
    appEventBus().subscribe<MentionRemovedEvent>(&context, [&](const MentionRemovedEvent &e) {
        seen << QStringLiteral("-%1:%2").arg(e.userId, e.nickName);
    });
    TextMarkup::publishMentionAdded("42", "Ann");
    TextMarkup::publishMentionRemoved("42", "Ann");
    // Delivers whatever the bus still holds, so the check does not depend on when it would do so
    // by itself.
    appEventBus().flush();
    EXPECT_EQ(seen, (QStringList{"+42:Ann", "-42:Ann"}));
}
