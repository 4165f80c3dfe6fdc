#include "export/ExportFailure.h"

namespace vinta {
namespace {

std::string Joined(const std::string& headline, const std::optional<std::string>& cause, std::string_view lineBreak)
{
    return cause ? headline + std::string(lineBreak) + *cause : headline;
}

} // namespace

EExportFailure::EExportFailure(std::string headline, std::optional<std::string> cause)
    : EFailure(Joined(headline, cause, "\r\n")), headline_(std::move(headline)), cause_(std::move(cause))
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

std::string EExportFailure::Message(std::string_view lineBreak) const
{
    return Joined(headline_, cause_, lineBreak);
}

} // namespace vinta
