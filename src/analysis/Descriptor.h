#pragma once
// File descriptors, and opening by paths of any length. The system takes at most PATH_MAX bytes
// of path in one call, but a folder tree may lie deeper: a longer path is opened piece by piece,
// each piece relative to the folder that the one before it opened.
#include <string>

namespace vinta {

// Owns a file descriptor and closes it on every way out; -1 holds none.
class TDescriptor {
public:
    TDescriptor() = default;
    explicit TDescriptor(int fd) : fd_(fd) {}
    ~TDescriptor() { Reset(); }
    TDescriptor(TDescriptor&& other) noexcept : fd_(other.Release()) {}
    TDescriptor& operator=(TDescriptor&& other) noexcept
    {
        if (this != &other) {
            Reset();
            fd_ = other.Release();
        }
        return *this;
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    int Release()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    void Reset();

private:
    int fd_ = -1;
};

// open(2) of the path, whatever its length, with the flags and O_CLOEXEC; an invalid descriptor
// with errno set where it fails. Links on the way are followed as open follows them.
TDescriptor OpenPath(const std::string& path, int flags);

} // namespace vinta
