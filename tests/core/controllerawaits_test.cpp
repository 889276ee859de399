// Every coroutine of a QObject class of the app awaits through
// QUORVI_AWAIT_ALIVE (liveawait.h): a raw `co_await` in a member coroutine
// is a way back into an object that may be gone. A raw await that owns
// nothing of `this` says so on its line: `// unguarded: <why>`.

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The length of this path also shapes the report: rawAwaits() cuts that many characters plus one
// slash from a file's path to print it relative to the source tree.
const QString kSources = QStringLiteral(QUORVI_SOURCE_DIR "/src");

QString readAll(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty text, so the scans see no classes and no awaits
    // in it.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QStringList filesUnder(const QString &dir, const QStringList &patterns)
{
    QStringList out;
    QDirIterator it(dir, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    // QDirIterator promises no order, so sorting keeps the report the same from run to run and
    // machine to machine.
    out.sort();
    return out;
}

// Blanks comments and string literals (keeping line breaks and lengths), so
// that neither a brace nor a co_await inside them counts.
QString codeOnly(const QString &text)
{
    // Characters are replaced one for one, so an offset in the result is the same offset in the
    // input. rawAwaits() relies on this when it finds an await in the blanked text and quotes the
    // line from the original.
    QString out = text;
    enum { Code, Line, Block, Str, Chr } state = Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        // At the last character this is a null QChar, so the two-character checks fail without
        // reading past the end.
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (state) {
        case Code:
            if (c == '/' && next == '/') {
                state = Line;
                out[i] = ' ';
            } else if (c == '/' && next == '*') {
                state = Block;
                out[i] = ' ';
            } else if (c == '"') {
                state = Str;
            } else if (c == '\'') {
                state = Chr;
            }
            break;
        case Line:
            if (c == '\n')
                state = Code;
            else
                out[i] = ' ';
            break;
        case Block:
            if (c == '*' && next == '/') {
                // Both characters are consumed here; otherwise the slash would be read again as
                // code and could open a new comment.
                out[i] = out[i + 1] = ' ';
                ++i;
                state = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        case Str:
        case Chr:
            // An escape is consumed as a pair, so the quote in \" does not end the literal.
            if (c == '\\') {
                out[i] = ' ';
                if (i + 1 < out.size())
                    out[++i] = ' ';
            } else if ((state == Str && c == '"') || (state == Chr && c == '\'')) {
                state = Code;
            } else if (c != '\n') {
                out[i] = ' ';
            }
            break;
        }
    }
    return out;
}

// Names of the classes that say Q_OBJECT, from every header of the app.
QSet<QString> qobjectClasses()
{
    // A base clause is required, so forward declarations and classes without a base do not match.
    // The optional word before the name lets a macro stand there: "class SOME_EXPORT Probe :
    // public QObject {" captures Probe.
    static const QRegularExpression classHead(QStringLiteral(R"(\b(?:class|struct)\s+(?:\w+\s+)?(\w+)\s*(?:final\s*)?:[^;{]*\{)"));
    QSet<QString> out;
    for (const QString &path : filesUnder(kSources, {QStringLiteral("*.h")})) {
        const QString code = codeOnly(readAll(path));
        auto it = classHead.globalMatch(code);
        QList<QRegularExpressionMatch> heads;
        while (it.hasNext())
            heads << it.next();
        for (qsizetype i = 0; i < heads.size(); ++i) {
            const qsizetype from = heads[i].capturedEnd();
            // The search stops at the next class head, or at the end of the file for the last one,
            // so a Q_OBJECT counts for the nearest head before it and not for an earlier class.
            const qsizetype to = i + 1 < heads.size() ? heads[i + 1].capturedStart() : code.size();
            if (code.mid(from, to - from).contains(QLatin1String("Q_OBJECT")))
                out.insert(heads[i].captured(1));
        }
    }
    return out;
}

struct Finding {
    QString where;
    QString line;
};

// The raw awaits inside the member coroutines of QObject classes in one file.
QList<Finding> rawAwaits(const QString &path, const QSet<QString> &qobjects)
{
    // Captures the class and the method name. A free coroutine has no "::" before its name and so
    // never matches.
    static const QRegularExpression definition(QStringLiteral(R"(QCoro::Task<[^\n{;]*?>\s+(\w+)::(\w+)\s*\()"));
    static const QRegularExpression rawAwait(QStringLiteral(R"(\bco_await\b)"));
    // Both forms are needed: awaits and braces are looked up in the blanked code, while the "//
    // unguarded:" marker is a comment and survives only in the original text.
    const QString text = readAll(path);
    const QString code = codeOnly(text);
    const QStringList lines = text.split(QLatin1Char('\n'));
    QList<Finding> out;
    auto defs = definition.globalMatch(code);
    while (defs.hasNext()) {
        const QRegularExpressionMatch m = defs.next();
        if (!qobjects.contains(m.captured(1)))
            continue;
        const qsizetype open = code.indexOf(QLatin1Char('{'), m.capturedEnd());
        if (open < 0)
            continue;
        qsizetype depth = 0;
        qsizetype end = open;
        // Starts on the opening brace, so depth goes to 1 at once and returns to 0 at the brace
        // that closes the body. Nested blocks only raise and lower it in between.
        for (; end < code.size(); ++end) {
            if (code[end] == '{')
                ++depth;
            else if (code[end] == '}' && --depth == 0)
                break;
        }
        auto awaits = rawAwait.globalMatch(code.mid(open, end - open));
        while (awaits.hasNext()) {
            // The match position is relative to the body, so the body's offset is added back
            // before line breaks are counted from the start of the file.
            const qsizetype at = open + awaits.next().capturedStart();
            const int lineNo = int(code.left(at).count(QLatin1Char('\n')));
            const QString line = lines.value(lineNo);
            // The marker excuses only an await on its own line; one on the line above has no
            // effect.
            if (line.contains(QLatin1String("// unguarded:")))
                continue;
            out << Finding{path.mid(kSources.size() + 1) + QLatin1Char(':') + QString::number(lineNo + 1) + QLatin1String(" in ")
                               + m.captured(1) + QLatin1String("::") + m.captured(2),
                           line.trimmed()};
        }
    }
    return out;
}

} // namespace

TEST(ControllerAwaits, EveryMemberCoroutineOfAQObjectAwaitsThroughTheLivenessCheck)
{
    const QSet<QString> qobjects = qobjectClasses();
    // Without a known class in the set the test would pass on nothing, because rawAwaits() skips
    // every class it is not given.
    ASSERT_TRUE(qobjects.contains(QStringLiteral("InstrumentDetailController"))) << "the header scan found no classes";
    QStringList report;
    for (const QString &path : filesUnder(kSources, {QStringLiteral("*.cpp")})) {
        for (const Finding &f : rawAwaits(path, qobjects))
            report << f.where + QLatin1String(": ") + f.line;
    }
    EXPECT_TRUE(report.isEmpty()) << "raw co_await (use QUORVI_AWAIT_ALIVE, liveawait.h):\n"
                                  << report.join(QLatin1Char('\n')).toStdString();
}

// The scan itself: it must see an await the way a controller writes one,
// and leave the macro, comments, strings and free coroutines alone.
TEST(ControllerAwaits, TheScanFindsARawAwaitAndNothingElse)
{
    const QString dir = QStringLiteral(QUORVI_BINARY_DIR "/controllerawaits");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/probe.cpp");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"(
QCoro::Task<> Probe::guarded()
{
    QUORVI_AWAIT_ALIVE(const auto reply, fetch());
    // co_await in a comment
    const char *text = "co_await in a string { ";
}
QCoro::Task<int> Probe::raw(int a)
{
    if (a) {
        auto reply = co_await fetch();
    }
    co_await later(); // unguarded: a reason
    co_return 1;
}
QCoro::Task<> freeFunction()
{
    co_await fetch();
}
QCoro::Task<> Other::raw()
{
    co_await fetch();
}
)");
    // Closing flushes the buffered text, which rawAwaits() then reads through a QFile of its own.
    f.close();
    // Only Probe is passed as a QObject class, so the raw await in Other::raw() must be left out.
    const QList<Finding> found = rawAwaits(file, {QStringLiteral("Probe")});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().line, QStringLiteral("auto reply = co_await fetch();"));
    // Only the end is compared, since the probe lies outside the source tree and the prefix cut
    // leaves an arbitrary start.
    EXPECT_TRUE(found.first().where.endsWith(QStringLiteral(":11 in Probe::raw")));
}
