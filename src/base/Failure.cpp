#include "base/Failure.h"

#include "base/Text1250.h"
#include "base/Utf8.h"

#include <system_error>

namespace vinta {

EFailure::EFailure(const std::string& message) : std::runtime_error(message), bytes_(message) {}

EFailure::EFailure(const char* message) : std::runtime_error(message), bytes_(message) {}

EFailure::EFailure(TNamesAsBytes, std::string bytes)
    : std::runtime_error(DecodeFileName(bytes)), bytes_(std::move(bytes))
{
}

EInOutError::EInOutError(std::string path)
    : EFailure(TNamesAsBytes{}, "Cannot open file " + path), path_(std::move(path))
{
}

EOutOfMemory::EOutOfMemory(std::string path)
    : EFailure(TNamesAsBytes{}, "Out of memory reading file " + path), path_(std::move(path))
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
    : EFailure(TNamesAsBytes{}, "Cannot retrieve Version Information for " + path)
{
}

EWriteError::EWriteError(std::string message, std::string path, int errorCode)
    : EFailure(TNamesAsBytes{}, std::move(message)), path_(std::move(path)), errorCode_(errorCode)
{
}

EWriteError EWriteError::CannotCreate(std::string path, int errorCode)
{
    std::string message = "Cannot create file " + path + ". " + std::system_category().message(errorCode);
    return EWriteError(std::move(message), std::move(path), errorCode);
}

EWriteError EWriteError::CannotWrite(std::string path, int errorCode)
{
    std::string message = "Cannot write file " + path + ". " + std::system_category().message(errorCode);
    return EWriteError(std::move(message), std::move(path), errorCode);
}

std::string ErrorReportText(std::string_view message)
{
    std::string text(message);
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

} // namespace vinta
