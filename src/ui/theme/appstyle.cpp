#include "appstyle.h"
#include "qmlmodule.h"

#include <QQuickStyle>

// Registration of the style module (done when Controls import the style);
// handing it to keepQmlTypes keeps its library linked.
void qml_register_types_QuorviStyle();

namespace quorvi {

void installAppStyle()
{
    keepQmlTypes(&qml_register_types_QuorviStyle);
    QQuickStyle::setStyle(QStringLiteral("QuorviStyle"));
}

} // namespace quorvi
