#pragma once
// The version block of an executable: the four numbers of the file version and ten text values
// of the block's first translation.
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

    // An empty name reads the running executable.
    void Read(const std::string& fileName);
    // Raises EVersionInfoError where a block is there but cannot be read; no block, no change.
    void ReadFrom(const std::string& path);
    std::string QueryStringValue(const TVersionBlock& block, std::string_view name) const;
    void ReadFixedInfo(const TVersionBlock& block);
};

} // namespace vinta
