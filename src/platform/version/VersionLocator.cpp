#include "platform/version/VersionLocator.h"

#include "platform/version/ElfVersionSection.h"
#include "platform/version/PeVersionResource.h"

namespace vinta {

std::optional<TBlockPlace> LocateVersionBlock(const TExecutableFile& file)
{
    if (IsElfFile(file))
        return FindElfVersionSection(file);
    if (IsPeFile(file))
        return FindPeVersionResource(file);
    return std::nullopt;
}

} // namespace vinta
