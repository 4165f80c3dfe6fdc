#pragma once
// The version block of a Linux ELF executable: the contents of a section of its own, found
// through the section header table (the file is read, never a symbol of a loaded program).
#include "platform/version/VersionLocator.h"

#include <string_view>

namespace vinta {

// Also spelt in cmake/VersionBlock.cmake, which adds the section.
inline constexpr std::string_view kVersionSectionName = ".vinta.version";

bool IsElfFile(const TExecutableFile& file);
std::optional<TBlockPlace> FindElfVersionSection(const TExecutableFile& file);

} // namespace vinta
