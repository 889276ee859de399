// The one element of server pictures: which addresses it loads, the caps on
// what it downloads and decodes, and the size it decodes at.
#include "endpoints.h"
#include "sandboxfixture.h"
#include "serverpicture.h"
#include "testutil.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include "qtprinters.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvi;

namespace {

// Encodes a single-colour picture as PNG bytes, to serve as a reply body. One flat colour
// compresses very well, so even 6000 x 6000 pixels stay a small download.
QByteArray pngOf(QSize size, QImage::Format format = QImage::Format_RGB32)
{
    // QImage leaves new pixels uninitialised, so both branches fill them; the one-bit image takes
    // a pixel value, not a colour.
    QImage image(size, format);
    if (format == QImage::Format_Mono)
        image.fill(0);
    else
        image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives each test its own QML engine on top of the sandbox server, and owns the pictures the test
// creates.
class ServerPictureTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        engine = std::make_unique<QQmlEngine>();
        engine->addImportPath(QStringLiteral("qrc:/"));
    }
    void TearDown() override
    {
        // Pictures go first, while the engine that created them still exists; the sandbox they
        // load from goes last.
        pictures.clear();
        engine.reset();
        SandboxTest::TearDown();
    }

    // A picture of the given drawn size showing `address`.
    ServerPicture *picture(const QString &address, QSizeF size, const QByteArray &extra = {})
    {
        // Builds the element from inline QML, with extra as one more property binding. The address
        // goes in as an initial property, so it is already set when creation completes.
        QQmlComponent c(engine.get());
        c.setData("import QtQuick\nimport Quorvi.Ui\nServerPicture { width: " + QByteArray::number(size.width())
                      + "; height: " + QByteArray::number(size.height()) + "; " + extra + " }",
                  QUrl(QStringLiteral("qrc:/test/Picture.qml")));
        QObject *o = c.createWithInitialProperties({{QStringLiteral("address"), address}});
        EXPECT_TRUE(o) << c.errorString().toStdString();
        // The fixture takes ownership; the returned pointer is borrowed and valid until TearDown.
        // If creation failed it is null.
        pictures.emplace_back(o);
        return qobject_cast<ServerPicture *>(o);
    }
    // Waits until the load has ended either way, so callers still check for Ready or Error. For a
    // picture that stays Null or Loading the wait fails.
    static bool settled(ServerPicture *p)
    {
        return test::waitUntil([p] { return p->status() == ServerPicture::Ready || p->status() == ServerPicture::Error; });
    }
    QString served(const QString &path, sandbox::Reply reply)
    {
        sandbox().setReply(path, std::move(reply));
        return sandbox().url(path).toString();
    }

    std::unique_ptr<QQmlEngine> engine;
    std::vector<std::unique_ptr<QObject>> pictures;
};

} // namespace

TEST_F(ServerPictureTest, LoadsOnlyServerAddressesAndTheAppsResources)
{
    const QString devHost = sandbox().url(QStringLiteral("/p.png")).toString(); // http on the development host
    struct Case {
        QString address;
        bool inDevelopment;
        bool inProduction;
    };
    // Only the development host's own http address differs between the two environments. Spaces
    // around an address do no harm, and an address without a scheme is refused even when it names
    // a host.
    const QList<Case> cases{
        {QStringLiteral("https://cdn.example.com/a.png"), true, true},
        {QStringLiteral("  https://cdn.example.com/a.png "), true, true},
        {devHost, true, false},
        {QStringLiteral("http://cdn.example.com/a.png"), false, false},
        {QStringLiteral("http://localhost:%1/p.png").arg(sandbox().port()), false, false}, // not the host the app talks to
        {QStringLiteral("ftp://cdn.example.com/a.png"), false, false},
        {QStringLiteral("file:///etc/passwd"), false, false},
        {QStringLiteral("javascript:alert(1)"), false, false},
        {QStringLiteral("/static/logo/BTCUSDT.svg"), false, false}, // a path without a host
        {QStringLiteral("//cdn.example.com/a.png"), false, false},
        {QStringLiteral("EUR,USD"), false, false},
        {QStringLiteral("qrc:/assets/images/logo_start.png"), true, true},
        {QString(), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(!allowedPictureUrl(c.address).isEmpty(), c.inDevelopment);
    }
    setEndpoints(ApiEnvironment::production);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.address.toStdString());
        EXPECT_EQ(!allowedPictureUrl(c.address).isEmpty(), c.inProduction);
    }
    // setEndpoints changes state outside this test, so the clients are pointed back at the sandbox
    // before teardown.
    pointClientsAtSandbox();
}

TEST(PictureDecodeSize, ScalesDownToTheDrawnPixelsNeverUp)
{
    struct Case {
        QSize natural;
        QSizeF drawn;
        qreal ratio;
        ServerPicture::FillMode mode;
        QSize decoded;
    };
    // The drawn box times the display ratio gives the target. Crop takes the larger of the two
    // scales and Fit the smaller: for 2000 x 1000 in 40 x 40 these are 40/1000 = 0.04, giving 80 x
    // 40, and 40/2000 = 0.02, giving 40 x 20. A picture or box without area gives an empty size.
    const QList<Case> cases{
        {{2000, 1000}, {40, 40}, 1, ServerPicture::Crop, {80, 40}},   // covers the box
        {{2000, 1000}, {40, 40}, 1, ServerPicture::Fit, {40, 20}},    // inside the box
        {{2000, 1000}, {40, 40}, 2, ServerPicture::Crop, {160, 80}},  // a ratio-2 display
        {{2000, 1000}, {40, 40}, 1.5, ServerPicture::Fit, {60, 30}},
        {{1000, 3000}, {96, 96}, 1, ServerPicture::Crop, {96, 288}},
        {{30, 20}, {96, 96}, 2, ServerPicture::Crop, {30, 20}},       // smaller than drawn: as it is
        {{999, 333}, {10, 10}, 1, ServerPicture::Crop, {30, 10}},     // rounded up, never below the box
        {{5000, 10}, {20, 20}, 1, ServerPicture::Fit, {20, 1}},       // at least one pixel
        {{2000, 1000}, {0, 40}, 1, ServerPicture::Crop, {}},          // not laid out yet
        {{}, {40, 40}, 1, ServerPicture::Crop, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.natural.width() << "x" << c.natural.height() << " in " << c.drawn.width()
                                        << "x" << c.drawn.height() << " @" << c.ratio << " mode " << c.mode);
        EXPECT_EQ(pictureDecodeSize(c.natural, c.drawn, c.ratio, c.mode), c.decoded);
    }
}

TEST_F(ServerPictureTest, DecodesAtTheDrawnSizeAndAgainWhenDrawnLarger)
{
    const QString address = served(QStringLiteral("/pictures/wide.png"), sandbox::Reply::raw(pngOf({2000, 1500}), "image/png"));
    ServerPicture *p = picture(address, {48, 48});
    ASSERT_TRUE(p && settled(p));
    ASSERT_EQ(p->status(), ServerPicture::Ready);
    EXPECT_EQ(p->pictureSize(), QSize(2000, 1500));
    // No fill mode was given and the result is that of Crop: 48/1500 = 0.032 scales 2000 x 1500 to
    // 64 x 48.
    EXPECT_EQ(p->decodedSize(), QSize(64, 48));

    p->setSize({200, 200});
    // 200/1500 scales the width to 266.7, rounded up to 267. The larger decode may come later, so
    // the test waits for it.
    ASSERT_TRUE(test::waitUntil([p] { return p->decodedSize() == QSize(267, 200); }));
    p->setSize({20, 20}); // smaller: the larger decode serves
    test::spin(50);
    EXPECT_EQ(p->decodedSize(), QSize(267, 200));
    // Counted before the Fit picture below is created, since that one uses the same address.
    EXPECT_EQ(sandbox().countTo(QStringLiteral("/pictures/wide.png")), 1); // decoded again from the bytes it holds

    ServerPicture *fit = picture(address, {48, 48}, "fillMode: ServerPicture.Fit");
    ASSERT_TRUE(fit && settled(fit));
    EXPECT_EQ(fit->decodedSize(), QSize(48, 36));
}

TEST_F(ServerPictureTest, RefusedAddressesAreNeverRequested)
{
    const QString path = QStringLiteral("/pictures/a.png");
    // A good picture waits at the path, so a count of 0 below means that nothing asked, not that
    // nothing was there.
    sandbox().setReply(path, sandbox::Reply::raw(pngOf({8, 8}), "image/png"));
    const QList<QString> refused{
        QStringLiteral("http://localhost:%1%2").arg(sandbox().port()).arg(path), // http, not the development host
        QStringLiteral("file://") + path,
        path,
    };
    for (const QString &address : refused) {
        SCOPED_TRACE(address.toStdString());
        ServerPicture *p = picture(address, {32, 32});
        ASSERT_TRUE(p);
        // Checked without waiting: a refused address has to show as Error as soon as the picture
        // is created.
        EXPECT_EQ(p->status(), ServerPicture::Error);
        EXPECT_TRUE(p->url().isEmpty());
    }
    test::spin(100);
    EXPECT_EQ(sandbox().countTo(path), 0);

    ServerPicture *none = picture(QString(), {32, 32});
    // No address at all is Null, not Error, so an unset picture can be told from a refused one.
    EXPECT_EQ(none->status(), ServerPicture::Null);
}

TEST_F(ServerPictureTest, CapsWhatItDownloadsAndDecodes)
{
    struct Case {
        const char *name;
        sandbox::Reply reply;
    };
    // Starts as a valid 8 x 8 PNG and is padded past the cap, so that its length, not its content,
    // is put to the test.
    QByteArray huge = pngOf({8, 8});
    huge.append(QByteArray(ServerPicture::kMaxPictureBytes + 1024, '\0'));
    // The 404 reply carries a good PNG, so only its status can make it fail. The redirect leads to
    // plain http off the development host, which is refused as a direct address as well.
    const QList<Case> cases{
        {"more bytes than the download cap", sandbox::Reply::raw(huge, "image/png")},
        // 36 million pixels in a few kB: never decoded
        {"more pixels than the decode cap", sandbox::Reply::raw(pngOf({6000, 6000}, QImage::Format_Mono), "image/png")},
        {"not a picture", sandbox::Reply::raw("<html>oops</html>", "text/html")},
        {"an error status", sandbox::Reply::raw(pngOf({8, 8}), "image/png", 404)},
        {"redirected off the allowed hosts",
         sandbox::Reply::raw({}, "text/plain", 302).withHeader("Location", "http://cdn.example.com/a.png")},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString address = served(QStringLiteral("/pictures/capped%1.png").arg(++n), c.reply);
        ServerPicture *p = picture(address, {64, 64});
        ASSERT_TRUE(p && settled(p));
        EXPECT_EQ(p->status(), ServerPicture::Error);
        EXPECT_TRUE(p->decodedSize().isEmpty());
    }
}

TEST_F(ServerPictureTest, AnotherAddressReplacesThePicture)
{
    const QString first = served(QStringLiteral("/pictures/first.png"), sandbox::Reply::raw(pngOf({100, 100}), "image/png"));
    const QString second = served(QStringLiteral("/pictures/second.png"),
                                  sandbox::Reply::raw(pngOf({300, 100}), "image/png").after(150));
    ServerPicture *p = picture(first, {50, 50});
    ASSERT_TRUE(p && settled(p));
    EXPECT_EQ(p->pictureSize(), QSize(100, 100));

    p->setAddress(second);
    // Read right after setAddress, with no event loop in between, so the switch to Loading must
    // happen inside the call.
    EXPECT_EQ(p->status(), ServerPicture::Loading);
    EXPECT_TRUE(p->decodedSize().isEmpty()); // the old picture is not shown for the new address
    ASSERT_TRUE(settled(p));
    EXPECT_EQ(p->pictureSize(), QSize(300, 100));
    // Crop into 50 x 50 takes the scale 50/100 = 0.5, so 300 x 100 becomes 150 x 50.
    EXPECT_EQ(p->decodedSize(), QSize(150, 50));

    p->setAddress(QStringLiteral("ftp://cdn.example.com/x.png"));
    EXPECT_EQ(p->status(), ServerPicture::Error);
    EXPECT_TRUE(p->decodedSize().isEmpty());
}

// No page shows a picture from the server with a raw Image: every Image,
// AnimatedImage and BorderImage under src/ has the app's own resources as
// its source (string literals of "qrc:" addresses only), or stands in the
// list below with its reason. A server picture is a ServerPicture.
TEST(ServerPictureSources, NoRawImageShowsAServerPicture)
{
    // File (below src/) -> why its Image may stay for now.
    const QHash<QString, QString> allowed{
        {QStringLiteral("features/pilot/ranking/RankBadge.qml"), QStringLiteral("bundled badges (rankBadgeSource answers qrc:)")},
        {QStringLiteral("ui/media/ImageEditorPage.qml"), QStringLiteral("the user's own picture, a local file")},
        {QStringLiteral("features/wallet/ProofPictureBox.qml"), QStringLiteral("the user's own proof picture, a local file")},
        {QStringLiteral("features/community/PostComposerSheet.qml"), QStringLiteral("the user's own picked media, local files")},
        // To move onto ServerPicture by their modules' engineers:
        {QStringLiteral("features/wallet/ExchangePage.qml"), QStringLiteral("bundled logos passed through a model")},
        {QStringLiteral("features/wallet/CryptoDepositPage.qml"), QStringLiteral("bundled chain logos passed as a property")},
    };
    const QDir src(QStringLiteral(QUORVI_SOURCE_DIR "/src"));
    // Without the folder the scan would read nothing and report all the entries above as unneeded;
    // this stops at the real cause.
    ASSERT_TRUE(src.exists());
    // The look-behind keeps out names that merely end in Image, such as a type called BigImage,
    // and names with a qualifier and a dot in front.
    const QRegularExpression opening(QStringLiteral(R"((?<![\w.])(Image|AnimatedImage|BorderImage)\s*\{)"));
    const QRegularExpression literal(QStringLiteral(R"("([^"\\]|\\.)*"|'([^'\\]|\\.)*')"));
    QStringList offenders;
    QSet<QString> seenAllowed;
    QDirIterator it(src.path(), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        const QString name = src.relativeFilePath(path);
        for (auto m = opening.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // The block's own source binding (depth 1 inside its braces).
            int depth = 0;
            QString source;
            // Starts on the opening brace itself, so depth is 1 within the block and 2 or more in
            // nested ones, whose source bindings belong to other elements. The look at the
            // character before keeps out names such as resource.
            for (qsizetype i = match.capturedEnd() - 1; i < text.size(); ++i) {
                const QChar c = text.at(i);
                if (c == u'{')
                    ++depth;
                else if (c == u'}' && --depth == 0)
                    break;
                else if (depth == 1 && text.mid(i, 7) == QLatin1String("source:") && (i == 0 || !text.at(i - 1).isLetterOrNumber())) {
                    const qsizetype end = text.indexOf(u'\n', i);
                    source = text.mid(i + 7, end - i - 7).trimmed();
                    break;
                }
            }
            if (source.isEmpty())
                continue;
            // Bundled: every branch of the binding starts with a "qrc:"
            // literal ("qrc:/a/" + name + ".svg", cond ? "qrc:/x" : "qrc:/y").
            bool bundled = false;
            // A binding with no literal, such as model.logo, leaves bundled false and goes on to
            // the list. In cond ? "qrc:/x" : "qrc:/y" both literals are looked at; the first that
            // is not a qrc: address ends the search.
            for (auto l = literal.globalMatch(source); l.hasNext();) {
                const auto lit = l.next();
                // The nearest character before the literal that is not a space, or a null
                // character when the literal opens the binding. In "qrc:/a/" + name + ".svg" it is
                // null for the first literal and + for the second.
                const QChar before = [&] {
                    for (qsizetype k = lit.capturedStart() - 1; k >= 0; --k)
                        if (!source.at(k).isSpace())
                            return source.at(k);
                    return QChar();
                }();
                if (before == u'+')
                    continue; // a later part of a "qrc:" address
                bundled = lit.captured(0).mid(1).startsWith(QLatin1String("qrc:"));
                if (!bundled)
                    break;
            }
            if (bundled)
                continue;
            if (allowed.contains(name)) {
                seenAllowed.insert(name);
                continue;
            }
            const int line = int(text.left(match.capturedStart()).count(u'\n')) + 1;
            // Offenders are collected, not failed one by one, so one run names them all with file
            // and line.
            offenders << QStringLiteral("%1:%2: source: %3").arg(name).arg(line).arg(source);
        }
    }
    EXPECT_TRUE(offenders.isEmpty()) << "show server pictures with ServerPicture:\n" << offenders.join(u'\n').toStdString();
    // An entry whose file no longer needs it goes from the list.
    for (auto a = allowed.constBegin(); a != allowed.constEnd(); ++a)
        EXPECT_TRUE(seenAllowed.contains(a.key())) << a.key().toStdString() << " needs no entry any more";
}
