#pragma once

namespace quorvi {

// Calls the registration entry points of the modules a test program tests
// and of every module below them, bottom up (generated per program by
// quorvi_add_gtest). The test mains call it once the application exists.
void registerTestedModules();

} // namespace quorvi
