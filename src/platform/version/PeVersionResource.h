#pragma once
// The version block of a Windows PE executable: the data of its version resource, found
// through the resource directory.
#include "platform/version/VersionLocator.h"

namespace vinta {

bool IsPeFile(const TExecutableFile& file);
std::optional<TBlockPlace> FindPeVersionResource(const TExecutableFile& file);

} // namespace vinta
