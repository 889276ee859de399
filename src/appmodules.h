#pragma once

namespace quorvi {

// Calls every module's registration entry point, bottom up (the module list
// of src/CMakeLists.txt; the definition is generated). The host calls it
// once before the app code starts.
void registerAppModules();

} // namespace quorvi
