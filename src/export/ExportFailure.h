#pragma once
// The failures of an export to a file that the user sees, each with its exact text.
#include "base/Failure.h"

#include <optional>
#include <string>
#include <string_view>

namespace vinta {

class EExportFailure : public EFailure {
public:
    // "Brak nazwy pliku wyjściowego": nothing is left of the typed name once trimmed.
    static EExportFailure NoFileName();
    // "Niepowodzenie eksportu danych do pliku <NAME>", then on the next line the cause's own
    // message. NAME is the settled name's bytes, and the cause names files by their bytes too.
    static EExportFailure NotWritten(std::string_view name, std::string_view cause);

    // The message's lines, file names as the system's bytes: the headline and, where there is
    // one, the cause. what() joins them by CR LF, as the error box shows them.
    const std::string& Headline() const { return headline_; }
    const std::optional<std::string>& Cause() const { return cause_; }

private:
    EExportFailure(std::string headline, std::optional<std::string> cause);
    std::string headline_;
    std::optional<std::string> cause_;
};

} // namespace vinta
