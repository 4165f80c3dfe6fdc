#pragma once
// Where an executable keeps its version block: the version resource of a Windows PE file, or
// the section of its own in which our build places the same block in a Linux ELF file.
#include "platform/version/ExecutableFile.h"

#include <cstdint>
#include <optional>

namespace vinta {

struct TBlockPlace {
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    // False where the headers name a block whose bytes the file does not hold (an ELF section
    // without contents, a resource outside every PE section): the block is there but cannot
    // be read.
    bool InFile = true;
};

// Nothing when the file is neither kind, or has no block, or its headers cannot be followed.
std::optional<TBlockPlace> LocateVersionBlock(const TExecutableFile& file);

} // namespace vinta
