#pragma once

namespace quorvi {

// Selects the app's own Quick Controls style (the QuorviStyle module), so
// that every control of every page has the app's look. Must run before any
// engine imports QtQuick.Controls; the UI kit's entry point calls it.
void installAppStyle();

} // namespace quorvi
