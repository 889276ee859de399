#pragma once

#include <QString>

#include <optional>

namespace quorvi {

// Opens a web link of the pilot pages in the in-app web page. An empty
// link opens nothing; the session cookies go only to the platform's own
// pages over https.
void openPilotWebLink(const std::optional<QString> &link);
// The pilot user guide and the pilot agreement of the public configuration.
void openPilotUserGuide();
void openPilotAgreement();

} // namespace quorvi
