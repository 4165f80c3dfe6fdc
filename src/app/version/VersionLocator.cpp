#include "VersionLocator.h"

#include "ElfVersionSection.h"
#include "PeVersionResource.h"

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
