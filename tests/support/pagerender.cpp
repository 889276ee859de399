/*
 * Turns QML into images of a real window and gives tests helpers to look into the item tree behind
 * them. A page's URL or inline text becomes a creation callback, and one shared routine prepares
 * theme, size and locale, runs the callback, hosts the result in a window, waits, grabs and checks
 * the text items. Load errors, engine warnings and unmet waits gather in one list that is emptied
 * as the next render starts, so after a run over sizes and themes it tells of the last render
 * made.
 */
#include "pagerender.h"

#include "screenadapter.h"
#include "testutil.h"
#include "themecontroller.h"
#include "translationtable.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>

#include <atomic>

namespace quorvi::test {

const QList<RenderSize> &renderSizes()
{
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    static const QList<RenderSize> sizes{
        {QStringLiteral("desktop"), QSize(1280, 800)},
        {QStringLiteral("phone"), QSize(393, 851)},
    };
    return sizes;
}

const QStringList &renderThemes()
{
    static const QStringList themes{QStringLiteral("light"), QStringLiteral("dark")};
    return themes;
}

PageRenderer::PageRenderer() : m_engine(std::make_unique<QQmlEngine>())
{
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    // Stays connected after a render returns: warnings raised while a test goes on working with
    // the page are added too, until the next render clears the list.
    QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                     [this](const QList<QQmlError> &w) { m_errors << w; });
}

PageRenderer::~PageRenderer()
{
    // Members are destroyed in reverse order of declaration, which would take m_errors before
    // m_window. Closing the window first lets a warning raised while its items go still reach a
    // live list.
    m_window.reset();
}

QQmlEngine *PageRenderer::engine() const
{
    return m_engine.get();
}

QQuickWindow *PageRenderer::window() const
{
    return m_window.get();
}

QString PageRenderer::errorText() const
{
    QStringList lines;
    for (const QQmlError &e : m_errors)
        lines << e.toString();
    return lines.join(QLatin1Char('\n'));
}

namespace {
// The children a walk over the item tree enters. A web view's are the web
// engine's own items (QtWebEngineCore::RenderWidgetHostViewQtDelegateItem),
// built without RTTI: their vtable has no type information, so that any call
// on them trips UndefinedBehaviorSanitizer's vptr check. None is a page's
// item, and none is entered.
QList<QQuickItem *> walkedChildren(QQuickItem *item)
{
    if (item->inherits("QQuickWebEngineView"))
        return {};
    return item->childItems();
}

void collectVisibleTexts(QQuickItem *item, QStringList &out)
{
    // An item under a hidden parent reports itself as hidden too, so stopping here loses no
    // visible text. Opacity does not count: a fully transparent item is still collected.
    if (!item || !item->isVisible())
        return;
    if (item->inherits("QQuickText"))
        out << item->property("text").toString();
    const auto children = walkedChildren(item);
    for (QQuickItem *child : children)
        collectVisibleTexts(child, out);
}
} // namespace

QStringList visibleTexts(QQuickItem *root)
{
    QStringList out;
    collectVisibleTexts(root, out);
    return out;
}

QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first: a match deep below the first child wins over the second child itself.
    // Visibility is not looked at, so the item found may be hidden.
    const auto children = walkedChildren(root);
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

int countVisibleItems(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return 0;
    // A visible root named "row" with two visible children and one hidden child of that name
    // counts 3.
    int n = root->objectName() == name ? 1 : 0;
    const auto children = walkedChildren(root);
    for (QQuickItem *child : children)
        n += countVisibleItems(child, name);
    return n;
}

QImage PageRenderer::render(const QUrl &url, const Options &options)
{
    return renderComponent(
        [&](QList<QQmlError> &errors) -> QObject * {
            QQmlComponent c(m_engine.get(), url);
            QObject *o = c.isReady() ? c.createWithInitialProperties(options.properties) : nullptr;
            // Read after the creation attempt, so that errors from creating the object are
            // included as well as those from loading.
            errors << c.errors();
            return o;
        },
        options);
}

QImage PageRenderer::renderInline(const QByteArray &qml, const Options &options)
{
    return renderComponent(
        [&](QList<QQmlError> &errors) -> QObject * {
            QQmlComponent c(m_engine.get());
            // Nothing is loaded from this URL; it is the base for relative URLs in the text and
            // the file name in its error messages.
            c.setData(qml, QUrl(QStringLiteral("qrc:/render/Inline.qml")));
            QObject *o = c.isReady() ? c.createWithInitialProperties(options.properties) : nullptr;
            errors << c.errors();
            return o;
        },
        options);
}

QImage PageRenderer::renderComponent(const std::function<QObject *(QList<QQmlError> &)> &create,
                                     const Options &options)
{
    m_errors.clear();
    // The root belongs to the window about to go, so the pointer is dropped with it. If creation
    // then fails, both stay null.
    m_root = nullptr;
    m_window.reset();

    // Set before the component is created, so that its bindings start out with these values
    // instead of changing to them afterwards. They are set on shared instances and not put back at
    // the end.
    ScreenAdapter::instance()->setWindowSize(options.size.width(), options.size.height());
    ThemeController::instance()->setThemeModeNow(options.themeMode);
    applyTranslationLocale(m_engine.get(), QLocale(options.locale));

    QObject *object = create(m_errors);
    if (!object)
        return {};

    if (auto *own = qobject_cast<QQuickWindow *>(object)) {
        // A component that is itself a window is shown as it is: the frame option has no effect on
        // it.
        m_window.reset(own);
        m_root = own->contentItem();
    } else if (auto *item = qobject_cast<QQuickItem *>(object)) {
        m_window = std::make_unique<QQuickWindow>();
        QQuickItem *host = m_window->contentItem();
        if (!options.frame.isEmpty()) {
            QQmlComponent fc(m_engine.get());
            fc.setData("import Quorvi.Ui\n" + options.frame.toUtf8() + " { anchors.fill: parent }\n",
                       QUrl(QStringLiteral("qrc:/render/Frame.qml")));
            auto *frame = qobject_cast<QQuickItem *>(fc.create());
            m_errors << fc.errors();
            if (!frame) {
                // The item has no parent yet, so nothing else would delete it on this early
                // return.
                delete item;
                return {};
            }
            // The QObject parent makes the window own the frame; the parent item only places it in
            // the scene.
            frame->setParent(m_window.get());
            frame->setParentItem(host);
            // The frame was created without a parent item, when `parent` was still null. Anchors
            // accept only a parent or sibling, so this has to follow setParentItem.
            QQmlProperty::write(frame, QStringLiteral("anchors.fill"), QVariant::fromValue(host));
            host = frame->property("contentArea").value<QQuickItem *>();
            if (!host) {
                m_errors << QQmlError();
                m_errors.last().setDescription(options.frame + QStringLiteral(" has no Item property 'contentArea'"));
                delete item;
                return {};
            }
        }
        item->setParent(m_window.get());
        item->setParentItem(host);
        QQmlProperty::write(item, QStringLiteral("anchors.fill"), QVariant::fromValue(host));
        m_root = item;
    } else {
        delete object;
        QQmlError e;
        e.setDescription(QStringLiteral("the component's root is neither an Item nor a Window"));
        m_errors << e;
        return {};
    }

    m_window->setColor(ThemeController::instance()->current().colorScheme.background);
    m_window->resize(options.size);
    // The window outlives this call and goes on drawing frames; the counter
    // does not. The local context object cuts the connection on return, so
    // no later frame writes into a stack frame that is gone (such writes
    // were seen to bend a pointer of the event loop and corrupt its timers).
    std::atomic_int frames = 0;
    QObject frameCounting;
    QObject::connect(m_window.get(), &QQuickWindow::frameSwapped, &frameCounting, [&frames] { ++frames; },
                     Qt::DirectConnection);
    m_window->show();
    // A render that never got ready is reported, not grabbed half drawn: the
    // checks after it would fail on what it had not yet shown.
    const auto notReady = [&](const char *what) {
        QQmlError e;
        e.setDescription(QStringLiteral("render not ready: %1").arg(QLatin1String(what)));
        m_errors << e;
    };
    // A timeout does not end the render: the error is noted and an image is still grabbed. A
    // non-null image therefore does not prove that the page was ready; the error list has to be
    // checked as well.
    if (!waitUntil([&] { return m_window->isExposed() && frames >= 1; }))
        notReady("no frame drawn");
    if (options.ready && !waitUntil([&] { return options.ready(m_root); }))
        notReady("its ready check never held");
    // Keeps processing events, so animations move on meanwhile. The time grows with the build's
    // slowdown: 60 ms at a factor of 3 is 180 ms.
    spin(options.settleMs);
    QImage image = m_window->grabWindow();
    // Starts at the window's content item, not at m_root, so that the texts of a surrounding frame
    // are checked too.
    reportRichText(m_window->contentItem(), m_errors);
    return image;
}

// Text in an automatic or rich format renders markup it is given, remote
// pictures included; server text must never reach one. Every text item of
// a page says PlainText, or StyledText for markup the app builds itself
// around escaped text.
void PageRenderer::reportRichText(QQuickItem *item, QList<QQmlError> &errors)
{
    if (!item)
        return;
    if (item->inherits("QQuickText") || item->inherits("QQuickTextEdit")) {
        const int format = item->property("textFormat").toInt();
        constexpr int kPlainText = 0, kStyledText = 4;
        // A Text that sets no format has Qt's default AutoText, which is 2, and is reported.
        // Hidden items are reported as well, since visibility is not asked.
        if (format != kPlainText && format != kStyledText) {
            QQmlError e;
            const QString name = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                                               : item->objectName();
            e.setDescription(QStringLiteral("text item %1 (\"%2\") is neither PlainText nor StyledText (format %3)")
                                 .arg(name, item->property("text").toString().left(40))
                                 .arg(format));
            errors << e;
        }
    }
    const auto children = walkedChildren(item);
    for (QQuickItem *child : children)
        reportRichText(child, errors);
}

QStringList PageRenderer::renderEach(const std::function<QImage(const Options &)> &one, const QString &subdir,
                                     const QString &name, Options options)
{
    QStringList files;
    const QDir dir(outputDir(subdir));
    for (const RenderSize &size : renderSizes()) {
        for (const QString &theme : renderThemes()) {
            // Size and theme given by the caller are overwritten each round; the other options
            // apply to all the images. The order is desktop light, desktop dark, phone light,
            // phone dark.
            options.size = size.size;
            options.themeMode = theme;
            const QImage image = one(options);
            // Stopping at once keeps the failed render's errors in the list, which another round
            // would clear. Images saved in earlier rounds stay on disk although the answer is
            // empty.
            if (image.isNull())
                return {};
            const QString file = dir.filePath(QStringLiteral("%1-%2-%3.png").arg(name, size.name, theme));
            if (!image.save(file))
                return {};
            files << file;
        }
    }
    return files;
}

QStringList PageRenderer::renderAll(const QUrl &url, const QString &subdir, const QString &name, Options options)
{
    return renderEach([&](const Options &o) { return render(url, o); }, subdir, name, std::move(options));
}

QStringList PageRenderer::renderAllInline(const QByteArray &qml, const QString &subdir, const QString &name,
                                          Options options)
{
    return renderEach([&](const Options &o) { return renderInline(qml, o); }, subdir, name, std::move(options));
}

} // namespace quorvi::test
