#pragma once

#include <QString>

namespace quorvi {

// The pictures a profile shows while it has none of its own. The bases are
// build settings (the static resources and the resource storage); while the
// development environment is on, both are the development server's origin,
// which serves the same pictures.
//   defaultAvatarUrl      static resource base + "/default/manAvatar.png"
//   defaultBackgroundUrl  resource-storage base + "/default/background.jpg"
QString staticResourceBaseUrl();
QString resourceStorageBaseUrl();
QString defaultAvatarUrl();
QString defaultBackgroundUrl();

} // namespace quorvi
