#pragma once
// The process's current folder moved into a folder for a test's span, and moved back after it.
#include <filesystem>
#include <string>

namespace vinta::test {

class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::string& folder);
    ~TCurrentFolder();
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    std::filesystem::path old_;
};

} // namespace vinta::test
