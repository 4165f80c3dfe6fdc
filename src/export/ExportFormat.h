#pragma once
// The four export formats and everything that depends on the one chosen, read by the export
// dialog (its format choice and save dialog) and by the command line (--format).
#include <array>
#include <optional>
#include <string_view>

namespace vinta {

enum class TExportFormat { Excel, Html, Xml, Text };

struct TExportFormatRow {
    TExportFormat format;
    std::string_view commandLineName;   // the name vinta-report --format takes
    std::string_view appendedExtension; // given to a file name without one
    std::string_view saveExtension;     // the save dialog's default extension
    std::string_view saveFileName;      // the save dialog's file name while none is typed
    int saveFilterIndex;                // the format's filter in kSaveFilters, counting from 1
};

// In the order of the dialog's format choice. A web page proposed in the save dialog is ".htm",
// while a name typed without an extension gets ".html".
inline constexpr std::array<TExportFormatRow, 4> kExportFormats = {{
    {TExportFormat::Excel, "xls", ".xls", "xls", "*.xls", 1},
    {TExportFormat::Html, "html", ".html", "htm", "*.htm; *.html", 2},
    {TExportFormat::Xml, "xml", ".xml", "xml", "*.xml", 3},
    {TExportFormat::Text, "txt", ".txt", "txt", "*.txt", 4},
}};

// The save dialog's filter list, in this order: one filter per format, then every file.
inline constexpr std::array<std::string_view, 5> kSaveFilters = {
    "Skoroszyt Microsoft Excel (*.xls)",
    "Strona sieci Web (*.htm; *.html)",
    "Pliki XML (*.xml)",
    "Pliki testowy (*.txt)",
    "Wszystkie pliki (*.*)",
};

const TExportFormatRow& ExportFormatRow(TExportFormat format);

// The format of a command-line name ("xls", "html", "xml", "txt"); nullopt for another name.
std::optional<TExportFormat> ExportFormatNamed(std::string_view commandLineName);

} // namespace vinta
