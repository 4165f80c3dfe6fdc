#pragma once
// The settings object: the version block of the program's own executable, read once at start
// and kept for the whole run.
#include "lib/TwVersion.h"

namespace vinta {

class TVintaReg {
public:
    // Reads the running executable's version block; raises EVersionInfoError where a block is
    // there but cannot be read.
    TVintaReg();

    TVersion Version;
};

// The one settings object of the program, from before the main sequence to after it.
extern TVintaReg* VintaSettings;

} // namespace vinta
