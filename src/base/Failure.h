#pragma once
// The failures that end a search or an analysis. Each carries the exact English message that
// the error report shows; what() is that message as UTF-8 display text.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vinta {

// Base of every failure the core raises, so that a command can catch exactly these.
class EFailure : public std::runtime_error {
public:
    explicit EFailure(const std::string& message);
    explicit EFailure(const char* message);
    // The message with every file name in it as the system's bytes, which need not be UTF-8.
    // what() is the same text with each byte that is no part of valid UTF-8 shown as U+FFFD.
    const std::string& MessageBytes() const { return bytes_; }

protected:
    struct TNamesAsBytes {};
    // A message that names files by their bytes.
    EFailure(TNamesAsBytes, std::string bytes);

private:
    std::string bytes_;
};

// "Cannot open file %s": a listed file that cannot be read. Path() keeps the file name bytes.
class EInOutError : public EFailure {
public:
    explicit EInOutError(std::string path);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// "Out of memory reading file %s": a listed file larger than the memory the program may have,
// which is read whole. Path() keeps the file name bytes.
class EOutOfMemory : public EFailure {
public:
    explicit EOutOfMemory(std::string path);
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// "'%s' is not a valid date", %s the Windows-1250 text that did not convert.
class EConvertError : public EFailure {
public:
    using EFailure::EFailure;
    static EConvertError InvalidDate(std::string_view text1250);
    static EConvertError InvalidDateEncode();
};

// "List index out of bounds (%d)": a line position outside the line list.
class EListError : public EFailure {
public:
    explicit EListError(std::int64_t index);
    std::int64_t Index() const { return index_; }

private:
    std::int64_t index_;
};

// "Arithmetic overflow": a sum of amounts beyond the 64-bit range.
class EOverflow : public EFailure {
public:
    EOverflow();
};

// "Range check error": a value outside the range its use allows (a negative help topic, a
// negative splash time).
class ERangeError : public EFailure {
public:
    ERangeError();
};

// "Invalid class typecast": an object taken as a kind that it is not (a help component whose
// owner is no form).
class EInvalidCast : public EFailure {
public:
    EInvalidCast();
};

// "Integer overflow": a count whose product leaves the 32-bit range.
class EIntOverflow : public EFailure {
public:
    EIntOverflow();
};

// "Cannot retrieve Version Information for %s": an executable whose version block is there but
// cannot be read.
class EVersionInfoError : public EFailure {
public:
    explicit EVersionInfoError(const std::string& path);
};

// "Cannot create file %s. %s" and "Cannot write file %s. %s": an export file that could not be
// created or written, %s the file name and then the system's own text of the cause ("No such
// file or directory", "Permission denied", "No space left on device"). Path() keeps the name bytes.
class EWriteError : public EFailure {
public:
    static EWriteError CannotCreate(std::string path, int errorCode);
    static EWriteError CannotWrite(std::string path, int errorCode);
    const std::string& Path() const { return path_; }
    int ErrorCode() const { return errorCode_; }

private:
    EWriteError(std::string message, std::string path, int errorCode);
    std::string path_;
    int errorCode_;
};

// A failure's message as the application's error report shows it: a "." is appended where the
// last character sorts after ".", so a message ending in ")" or "." gets none.
std::string ErrorReportText(std::string_view message);

} // namespace vinta
