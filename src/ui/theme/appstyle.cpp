#include "appstyle.h"

#include <QQuickStyle>

// Registration of the style module; calling it also keeps its library linked.
void qml_register_types_QuorviStyle();

namespace quorvi {

void installAppStyle()
{
    qml_register_types_QuorviStyle();
    QQuickStyle::setStyle(QStringLiteral("QuorviStyle"));
}

} // namespace quorvi
