// The one table of the export formats, which the dialog reads by its format choice and the
// command line by --format: both must come to the same row, and every row must agree with the
// save dialog's filters.
#include "export/ExportFormat.h"

#include <gtest/gtest.h>

#include <string>

using namespace vinta;

TEST(ExportFormat, OneRowPerFormatInTheOrderOfTheDialogsChoice)
{
    const struct {
        TExportFormat format;
        std::string name, appended, saveExtension, saveFileName;
        int filterIndex;
        std::string filter;
    } expected[] = {
        {TExportFormat::Excel, "xls", ".xls", "xls", "*.xls", 1, "Skoroszyt Microsoft Excel (*.xls)"},
        {TExportFormat::Html, "html", ".html", "htm", "*.htm; *.html", 2, "Strona sieci Web (*.htm; *.html)"},
        {TExportFormat::Xml, "xml", ".xml", "xml", "*.xml", 3, "Pliki XML (*.xml)"},
        {TExportFormat::Text, "txt", ".txt", "txt", "*.txt", 4, "Pliki testowy (*.txt)"},
    };
    ASSERT_EQ(kExportFormats.size(), std::size(expected));
    for (std::size_t i = 0; i < kExportFormats.size(); ++i) {
        const TExportFormatRow& row = kExportFormats[i];
        const auto& e = expected[i];
        EXPECT_EQ(row.format, e.format) << i;
        EXPECT_EQ(row.commandLineName, e.name) << i;
        EXPECT_EQ(row.appendedExtension, e.appended) << i;
        EXPECT_EQ(row.saveExtension, e.saveExtension) << i;
        EXPECT_EQ(row.saveFileName, e.saveFileName) << i;
        EXPECT_EQ(row.saveFilterIndex, e.filterIndex) << i;
        EXPECT_EQ(kSaveFilters[static_cast<std::size_t>(row.saveFilterIndex - 1)], e.filter) << i;
    }
    EXPECT_EQ(kSaveFilters.size(), 5u);
    EXPECT_EQ(kSaveFilters.back(), "Wszystkie pliki (*.*)");
}

TEST(ExportFormat, TheDialogsChoiceAndTheCommandLinesNameComeToTheSameRow)
{
    for (const TExportFormatRow& row : kExportFormats) {
        const std::optional<TExportFormat> named = ExportFormatNamed(row.commandLineName);
        ASSERT_TRUE(named) << row.commandLineName;
        EXPECT_EQ(&ExportFormatRow(*named), &row) << row.commandLineName;
        // The save dialog's filter offers the name it proposes and the extension a typed name gets.
        const std::string_view filter = kSaveFilters[static_cast<std::size_t>(row.saveFilterIndex - 1)];
        EXPECT_NE(filter.find("(" + std::string(row.saveFileName) + ")"), std::string_view::npos) << filter;
        EXPECT_NE(filter.find("*." + std::string(row.saveExtension)), std::string_view::npos) << filter;
        EXPECT_NE(filter.find("*" + std::string(row.appendedExtension)), std::string_view::npos) << filter;
    }
    for (const char* other : {"", "XLS", "htm", "text", "pdf", "xls "})
        EXPECT_FALSE(ExportFormatNamed(other)) << other;
}
