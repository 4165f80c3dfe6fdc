#pragma once
// Tests of what an ordinary user may not do, run as one where the suite runs as root.
#include <string>

namespace vinta::test {

// Runs the named test again as user 65534 through setpriv and records its outcome; true where
// the process is no root already, so that the caller runs the case itself. The test program is
// copied to a folder under /tmp that the user may enter, since the build folder may lie where it
// may not.
bool RunUnprivileged(const std::string& testName);

} // namespace vinta::test
