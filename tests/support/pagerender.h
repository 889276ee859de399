#pragma once

#include <QImage>
#include <QList>
#include <QQmlError>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace quorvi::test {

// One of the window sizes pages are looked at in.
struct RenderSize {
    QString name;
    QSize size;
};
// 1280 x 800 ("desktop") and 393 x 851 ("phone").
const QList<RenderSize> &renderSizes();
// "light" and "dark".
const QStringList &renderThemes();

// The first item named `name` in the visual tree under root (root itself
// included), or nullptr. Pages on a stack are not QObject children of the
// window's root, so findChild misses them. These walks, and the render's
// own, do not enter a web view (the web engine's items below it).
QQuickItem *findItem(QQuickItem *root, const QString &name);
// The texts of every visible text item under root, in tree order.
QStringList visibleTexts(QQuickItem *root);
// How many visible items under root (root included) are named `name`.
int countVisibleItems(QQuickItem *root, const QString &name);

// How one render is made.
struct RenderOptions {
    QSize size{1280, 800};
    QString themeMode = QStringLiteral("dark");
    QString locale = QStringLiteral("en_US"); // texts of qsTrId("key") in this locale
    QVariantMap properties;     // initial properties of the component's root
    QString frame;              // optional wrapper type, see PageRenderer
    std::function<bool(QQuickItem *root)> ready; // extra condition before the grab
    int settleMs = 60;          // real time to let animations and images settle
};

// Renders QML pages and components offscreen to images and PNG files.
//
//   PageRenderer r;
//   auto files = r.renderAll(QUrl("qrc:/Quorvi/Ui/start/StartPage.qml"), "start", "start-page");
//   // -> <build>/test-output/start/start-page-desktop-dark.png, ... (four files)
//
// Each render sets the screen adapter to the window size, the theme mode
// (without its animation) and the translation locale, creates the component in a fresh window, waits
// for the first frames and for the optional ready check, then grabs the
// window. With `frame` set to a QML type of the Quorvi module that has an
// Item property `contentArea` (the route frame, "AppRouteFrame"), the component
// is placed in it, as the app shows its pages.
class PageRenderer {
public:
    using Options = RenderOptions;

    PageRenderer();
    ~PageRenderer();

    QQmlEngine *engine() const;

    // A null image when the component cannot be created (see errors()).
    QImage render(const QUrl &url, const Options &options);
    QImage renderInline(const QByteArray &qml, const Options &options);

    // Both sizes x both themes, saved as <outputDir(subdir)>/<name>-<size>-<theme>.png.
    // Answers the files written; empty when a render failed.
    QStringList renderAll(const QUrl &url, const QString &subdir, const QString &name, Options options = {});
    QStringList renderAllInline(const QByteArray &qml, const QString &subdir, const QString &name, Options options = {});

    // Errors and warnings of the last render (QML load errors, binding
    // warnings, text items that would render markup: see reportRichText).
    const QList<QQmlError> &errors() const { return m_errors; }
    QString errorText() const;

    // The window of the last render, kept until the next one (for asserts
    // after the grab); null after a failed render.
    QQuickWindow *window() const;
    QQuickItem *rootItem() const { return m_root; }

private:
    QImage renderComponent(const std::function<QObject *(QList<QQmlError> &)> &create, const Options &options);
    static void reportRichText(QQuickItem *item, QList<QQmlError> &errors);
    QStringList renderEach(const std::function<QImage(const Options &)> &one, const QString &subdir,
                           const QString &name, Options options);

    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem *m_root = nullptr;
    QList<QQmlError> m_errors;
};

} // namespace quorvi::test
