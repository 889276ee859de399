// Selects the app's own Quick Controls style (the QuorviStyle module) as
// soon as the application object exists, before any engine imports
// QtQuick.Controls. Every control of every page then has the app's look.
#include <QCoreApplication>
#include <QQuickStyle>

// Registration of the style module; calling it also keeps its library linked.
void qml_register_types_QuorviStyle();

namespace {

void installAppStyle()
{
    qml_register_types_QuorviStyle();
    QQuickStyle::setStyle(QStringLiteral("QuorviStyle"));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installAppStyle)
