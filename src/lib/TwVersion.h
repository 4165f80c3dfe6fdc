#pragma once
// The version block of an executable: the four numbers of the file version and ten text values
// of the block's first translation.
#include "platform/version/ExecutableFile.h"

#include <string>
#include <string_view>

namespace vinta {

class TVersionBlock;

class TVersion {
public:
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
    // UTF-8.
    std::string CompanyName;
    std::string FileDescription;
    std::string FileVersion;
    std::string InternalName;
    std::string LegalCopyright;
    std::string LegalTrademarks;
    std::string OriginalFileName;
    std::string ProductName;
    std::string ProductVersion;
    std::string Comments;

    // An empty name reads the running executable. Open opens the file, from the disk unless
    // the caller reads from another source.
    void Read(const std::string& fileName, const TExecutableOpener& Open = OpenExecutableFile);
    // Raises EVersionInfoError where a block is there but cannot be read; no block, no change.
    void ReadFrom(const std::string& path, const TExecutableOpener& Open = OpenExecutableFile);
    std::string QueryStringValue(const TVersionBlock& block, std::string_view name) const;
    void ReadFixedInfo(const TVersionBlock& block);
};

} // namespace vinta
