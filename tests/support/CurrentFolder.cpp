#include "support/CurrentFolder.h"

namespace vinta::test {

TCurrentFolder::TCurrentFolder(const std::string& folder) : old_(std::filesystem::current_path())
{
    std::filesystem::current_path(folder);
}

TCurrentFolder::~TCurrentFolder()
{
    std::filesystem::current_path(old_);
}

} // namespace vinta::test
