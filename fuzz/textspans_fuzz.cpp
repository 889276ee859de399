// Other users' chat texts: the link and mention spans always add up to the
// text, in order, every link is an http or https address and every mention
// a well-formed run; the markup built from them and the tap targets of its
// links never fail.
#include "mentionlinkspans.h"
#include "textmarkup.h"

#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace quorvi;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts for the chips' sizes. Never destroyed: the fuzzer ends with
    // exit(), and an application object torn down by the exit handlers
    // would end the OpenGL context of the offscreen platform after the
    // thread data it lives in.
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool mentions : {false, true}) {
        const QList<TextSpan> spans = MentionLinkSpanBuilder(mentions).buildSpans(text);
        QString joined;
        for (const TextSpan &s : spans) {
            if (s.start != joined.size() || s.text.isEmpty())
                std::abort();
            joined += s.text;
            switch (s.kind) {
            case TextSpan::Kind::Link:
                if (!s.text.startsWith(u"http://", Qt::CaseInsensitive)
                    && !s.text.startsWith(u"https://", Qt::CaseInsensitive))
                    std::abort();
                (void)TextMarkup::tapTarget(s.text);
                break;
            case TextSpan::Kind::Mention:
                if (!mentions || s.userId.isEmpty() || !s.text.startsWith(u"@[")
                    || TextMarkup::mentionUserId(s.text) != s.userId)
                    std::abort();
                break;
            case TextSpan::Kind::Plain:
                break;
            }
        }
        if (joined != text)
            std::abort();
        (void)TextMarkup::mentionLinkMarkup(text, mentions, QGuiApplication::font(), mentions);
    }
    (void)TextMarkup::highlightMarkup(text, text.left(3), Qt::red, true);
    (void)TextMarkup::tapTarget(text);
    (void)TextMarkup::mentionUserId(text);
    return 0;
}
