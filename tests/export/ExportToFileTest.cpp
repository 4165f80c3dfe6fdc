// The one export to a file that the user names, which the dialog and the command line share:
// the name settled from what was typed, and the two failures with the texts the user sees.
#include "ExportTestSupport.h"
#include "support/CurrentFolder.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"
#include "support/Unprivileged.h"
#include "base/Utf8.h"
#include "export/ExportFailure.h"
#include "export/ExportShownRows.h"
#include "export/ExportToFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

using namespace vinta;
using namespace vinta::test;

namespace {

TExportTable TwoDepartments()
{
    TExportTable table = EmptyTotals();
    table.rows.push_back({{"Pieczywo", {}}, {"1 234,50 zł", TAmount::FromTenThousandths(12345000)}});
    table.rows.push_back({{"Łakocie", {}}, {"-2,25 zł", TAmount::FromTenThousandths(-22500)}});
    return table;
}

// What the export raised: the message as the dialog shows it, and its lines with the names'
// bytes as the command line takes them.
struct TRaised {
    std::string shown;
    std::string lines;
};

TRaised Raised(const TExportTable& table, const std::string& typed, TExportFormat format)
{
    try {
        ExportToFile(table, typed, format);
    } catch (const EExportFailure& failure) {
        return {failure.what(), failure.Headline() + (failure.Cause() ? "\n" + *failure.Cause() : "")};
    }
    return {};
}

} // namespace

TEST(ExportToFile, WritesUnderTheSettledNameAndReturnsIt)
{
    const TTempDir dir;
    dir.MakeFolder("a/b");
    const TCurrentFolder current(dir.Path());
    const TExportTable table = TwoDepartments();
    const struct {
        std::string typed;
        TExportFormat format;
        std::string settled; // under the current folder
    } cases[] = {
        {" \t raport \r\n", TExportFormat::Excel, "raport.xls"},
        {"strona", TExportFormat::Html, "strona.html"},
        {"strona.htm", TExportFormat::Html, "strona.htm"},
        {"dane.dat", TExportFormat::Xml, "dane.dat"},
        {"kropka.", TExportFormat::Text, "kropka."},
        {"a/./b/../raport", TExportFormat::Text, "a/raport.txt"},
        {"Obroty działów (2024-01-01 - 2024-01-31)", TExportFormat::Xml, "Obroty działów (2024-01-01 - 2024-01-31).xml"},
        // The proposed name with "." as the date separator: ".31)" is no extension.
        {"Obroty działów (2024.01.01 - 2024.01.31)", TExportFormat::Excel, "Obroty działów (2024.01.01 - 2024.01.31).xls"},
        {"raport (v1.2)", TExportFormat::Html, "raport (v1.2).html"},
        {dir.Path() + "/a/b/pełna", TExportFormat::Excel, "a/b/pełna.xls"},
        // Names that are not UTF-8 (a byte of no sequence, Latin-2's "ą") under exactly their bytes.
        {"bad\xFFname", TExportFormat::Excel, "bad\xFFname.xls"},
        {"lat\xB1.xls", TExportFormat::Text, "lat\xB1.xls"},
        {"a/\xC0\xAF.", TExportFormat::Text, "a/\xC0\xAF."},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path() + "/" + c.settled;
        EXPECT_EQ(ExportToFile(table, c.typed, c.format), path) << c.typed;
        EXPECT_EQ(ReadBytes(path), FormatExport(table, c.format)) << c.typed;
    }
    EXPECT_EQ(FolderNames(dir.Path()),
              (std::vector<std::string>{"Obroty działów (2024-01-01 - 2024-01-31).xml",
                                        "Obroty działów (2024.01.01 - 2024.01.31).xls", "a", "bad\xFFname.xls",
                                        "dane.dat", "kropka.", "lat\xB1.xls", "raport (v1.2).html", "raport.xls",
                                        "strona.htm", "strona.html"}));
}

TEST(ExportToFile, FailuresCarryTheTextsTheUserSees)
{
    const TTempDir dir;
    dir.Write("plik", "p");
    const TCurrentFolder current(dir.Path());
    const TExportTable table = TwoDepartments();

    for (const std::string blank : {"", " ", " \t\x01\r\n "}) {
        const TRaised raised = Raised(table, blank, TExportFormat::Excel);
        EXPECT_EQ(raised.shown, "Brak nazwy pliku wyjściowego");
        EXPECT_EQ(raised.lines, "Brak nazwy pliku wyjściowego");
    }

    // The settled name, then on a line of its own the writer's message. Only the break between
    // the two lines is the message's: a break inside the name stays as it is.
    const struct {
        std::string typed;
        TExportFormat format;
        std::string settled;
        std::string cause;
    } cases[] = {
        {" brak/raport ", TExportFormat::Excel, "brak/raport.xls", "No such file or directory"},
        {"plik/strona", TExportFormat::Html, "plik/strona.html", "Not a directory"},
        {"brak/a\r\nb", TExportFormat::Text, "brak/a\r\nb.txt", "No such file or directory"},
        {"brak/z\xFF", TExportFormat::Xml, "brak/z\xFF.xml", "No such file or directory"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path() + "/" + c.settled;
        const std::string headline = "Niepowodzenie eksportu danych do pliku <" + path + ">";
        const std::string cause = "Cannot create file " + path + ". " + c.cause;
        const TRaised raised = Raised(table, c.typed, c.format);
        // The error box shows a byte that is no part of UTF-8 as U+FFFD, as the file dialog does.
        EXPECT_EQ(raised.shown, DecodeFileName(headline + "\r\n" + cause));
        EXPECT_EQ(raised.lines, headline + "\n" + cause);
    }
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{"plik"});
}

TEST(ExportToFile, AFolderThatMayNotBeWritten)
{
    if (!RunUnprivileged("ExportToFile.AFolderThatMayNotBeWritten"))
        return;
    const TTempDir dir;
    const std::string locked = dir.MakeFolder("zamknięty");
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const std::string path = locked + "/raport.xml";
    EXPECT_EQ(Raised(TwoDepartments(), locked + "/raport", TExportFormat::Xml).shown,
              "Niepowodzenie eksportu danych do pliku <" + path + ">\r\nCannot create file " + path +
                  ". Permission denied");
    EXPECT_EQ(FolderNames(locked), std::vector<std::string>{});
}

TEST(ExportToFile, MoreRowsThanAWorkbookHoldsSaysSoAndWritesNothing)
{
    const TTempDir dir;
    TExportTable table = EmptyTotals();
    table.rows.assign(70000, {{"Pieczywo", {}}, {"0,00 zł", {}}});
    const std::string path = dir.Path() + "/duży.xls";
    EXPECT_EQ(Raised(table, dir.Path() + "/duży", TExportFormat::Excel).lines,
              "Niepowodzenie eksportu danych do pliku <" + path +
                  ">\nSkoroszyt programu Excel (.xls) mieści najwyżej 65 535 wierszy danych pod nagłówkiem, a do "
                  "zapisania jest ich 70 000. Formaty HTML, XML i tekstowy nie mają tego ograniczenia.");
    EXPECT_EQ(FolderNames(dir.Path()), std::vector<std::string>{});
    EXPECT_EQ(ExportToFile(table, dir.Path() + "/duży", TExportFormat::Text), dir.Path() + "/duży.txt");
}
