#include "chatmodule.h"

// Generated with the QML module Quorvi.Chat.
void qml_register_types_Quorvi_Chat();

namespace quorvi {

void registerChatModule()
{
    qml_register_types_Quorvi_Chat();
}

} // namespace quorvi
