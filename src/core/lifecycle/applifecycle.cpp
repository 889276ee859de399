/*
 * Turns the visibility of the application's top-level windows into one paused flag. An event
 * filter on the application picks out window events and triggers a recount, which hands its result
 * to the setter, and the setter signals only a change. The recount stays silent until a window has
 * been shown once.
 */
#include "applifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace quorvi {

AppLifecycle::AppLifecycle(QObject *parent) : QObject(parent)
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        app->installEventFilter(this);
}

bool AppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::Expose:
        // An application-wide filter sees the events of other objects too, so the cast drops
        // non-windows, and windows with a transient parent do not count.
        if (auto *w = qobject_cast<QWindow *>(watched); w && !w->transientParent())
            update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::update()
{
    bool anyWindow = false;
    bool anyShown = false;
    for (QWindow *w : QGuiApplication::topLevelWindows()) {
        if (w->transientParent())
            continue;
        anyWindow = true;
        if (w->isVisible() && w->visibility() != QWindow::Minimized && w->visibility() != QWindow::Hidden)
            anyShown = true;
    }
    m_seenWindow = m_seenWindow || anyShown;
    // Before the first window is shown the app is starting, not paused.
    if (!m_seenWindow)
        return;
    // An empty window list means paused here, since a window was shown before.
    setPaused(anyWindow ? !anyShown : true);
}

void AppLifecycle::setPaused(bool paused)
{
    if (paused == m_paused)
        return;
    m_paused = paused;
    if (paused)
        Q_EMIT this->paused();
    else
        Q_EMIT resumed();
}

AppLifecycle &appLifecycle()
{
    static QPointer<AppLifecycle> s;
    if (!s)
        s = new AppLifecycle(QCoreApplication::instance());
    return *s;
}

} // namespace quorvi
