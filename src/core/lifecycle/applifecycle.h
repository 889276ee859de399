#pragma once

#include <QObject>

namespace quorvi {

// The app's pause and resume on the desktop. The app is paused while none
// of its windows is shown un-minimised (hidden or minimised); focus moving
// to another program's window is not a pause. Watches the application's
// top-level windows by itself once made (appLifecycle() makes it).
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);

    bool isPaused() const { return m_paused; }
    // Re-reads the windows' state (tests and a window that changed without
    // an event).
    void update();
    // Sets the state directly (tests, and hosts without windows).
    void setPaused(bool paused);

Q_SIGNALS:
    void paused();
    void resumed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_paused = false;
    bool m_seenWindow = false;
};

AppLifecycle &appLifecycle();

} // namespace quorvi
