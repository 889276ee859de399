#pragma once

#include "timing.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace quorvi {

// The tap count behind DeveloperModeGate.qml. Each tap cancels the pending
// 2 s reset and counts; below five taps a new 2 s reset starts, after which
// the count begins again from zero. The fifth tap sets the count back to
// zero and runs the developer-mode opener.
class DeveloperGateTaps : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    static constexpr int kTapsToOpen = 5;
    static constexpr timing::Ms kResetAfter{2000};

    explicit DeveloperGateTaps(QObject *parent = nullptr);

    int count() const { return m_count; }
    // Answers true for the tap that opens the gate.
    Q_INVOKABLE bool tap();

    // What the fifth tap runs: the developer mode's unlock (its access
    // dialog) and, when it succeeds, the developer page. The developer
    // settings install it; until then the fifth tap is only logged. It gets
    // the gate's tap object (the gate's QML engine and window).
    using Opener = std::function<void(QObject *gate)>;
    static void setOpener(Opener opener);

Q_SIGNALS:
    void countChanged();
    void opened();

private:
    void setCount(int count);

    int m_count = 0;
    AppTimer m_reset;
};

} // namespace quorvi
