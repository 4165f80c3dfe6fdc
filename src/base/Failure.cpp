#include "base/Failure.h"

#include "base/Text1250.h"
#include "base/Utf8.h"

#include <system_error>

namespace vinta {

EInOutError::EInOutError(std::string path)
    : EFailure("Cannot open file " + DecodeFileName(path)), path_(std::move(path))
{
}

EOutOfMemory::EOutOfMemory(std::string path)
    : EFailure("Out of memory reading file " + DecodeFileName(path)), path_(std::move(path))
{
}

EConvertError EConvertError::InvalidDate(std::string_view text1250)
{
    return EConvertError("'" + DecodeWin1250(text1250) + "' is not a valid date");
}

EConvertError EConvertError::InvalidDateEncode()
{
    return EConvertError("Invalid argument to date encode");
}

EListError::EListError(std::int64_t index)
    : EFailure("List index out of bounds (" + std::to_string(index) + ")"), index_(index)
{
}

EOverflow::EOverflow() : EFailure("Arithmetic overflow") {}

ERangeError::ERangeError() : EFailure("Range check error") {}

EIntOverflow::EIntOverflow() : EFailure("Integer overflow") {}

EInvalidCast::EInvalidCast() : EFailure("Invalid class typecast") {}

EVersionInfoError::EVersionInfoError(const std::string& path)
    : EFailure("Cannot retrieve Version Information for " + DecodeFileName(path))
{
}

EWriteError::EWriteError(const std::string& message, std::string path, int errorCode)
    : EFailure(message), path_(std::move(path)), errorCode_(errorCode)
{
}

EWriteError EWriteError::CannotCreate(std::string path, int errorCode)
{
    const std::string message = "Cannot create file " + DecodeFileName(path) + ". " +
                                std::system_category().message(errorCode);
    return EWriteError(message, std::move(path), errorCode);
}

EWriteError EWriteError::CannotWrite(std::string path, int errorCode)
{
    const std::string message = "Cannot write file " + DecodeFileName(path) + ". " +
                                std::system_category().message(errorCode);
    return EWriteError(message, std::move(path), errorCode);
}

std::string ErrorReportText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace vinta
