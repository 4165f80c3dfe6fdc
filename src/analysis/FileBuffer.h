#pragma once
#include "analysis/Descriptor.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace vinta {

// Reads whole files into one buffer that is kept from file to file, so that memory grows only
// to the largest file and nothing is allocated per file once it has.
class TFileBuffer {
public:
    // limit: the most bytes the buffer may take, as though memory ended there.
    explicit TFileBuffer(std::size_t limit = std::numeric_limits<std::size_t>::max()) : limit_(limit) {}

    // The file's bytes, valid until the next Load. Raises "Cannot open file %s" where the file
    // cannot be opened or read, or is no regular file (a pipe would never end), and "Out of
    // memory reading file %s" where its bytes do not fit in the memory to be had.
    std::string_view Load(const std::string& path);

    // The most bytes the buffer may take from the next Load on.
    void SetLimit(std::size_t limit) { limit_ = limit; }

    // Lets the memory go; the next Load takes it anew.
    void Release()
    {
        data_.reset();
        capacity_ = 0;
    }

private:
    // Room for size bytes, the bytes before `keep` kept; false where the memory cannot be had.
    bool Reserve(std::size_t size, std::size_t keep);
    // Opens the file within the folder of the file before where it is the same, as the search
    // lists a folder's files together: no walk through the whole path for each.
    TDescriptor Open(const std::string& path, int flags);

    std::string folder_;
    TDescriptor folderFd_;

    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t limit_;
};

} // namespace vinta
