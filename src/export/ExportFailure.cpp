#include "export/ExportFailure.h"

namespace vinta {

EExportFailure::EExportFailure(std::string headline, std::optional<std::string> cause)
    : EFailure(TNamesAsBytes{}, cause ? headline + "\r\n" + *cause : headline), headline_(std::move(headline)),
      cause_(std::move(cause))
{
}

EExportFailure EExportFailure::NoFileName()
{
    return EExportFailure("Brak nazwy pliku wyjściowego", std::nullopt);
}

EExportFailure EExportFailure::NotWritten(std::string_view name, std::string_view cause)
{
    return EExportFailure("Niepowodzenie eksportu danych do pliku <" + std::string(name) + ">", std::string(cause));
}

} // namespace vinta
