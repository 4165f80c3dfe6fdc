// The rules that settle an export file's name, which the dialog and the command line share: on
// the name's bytes, whatever they are, and with the proposed name of every date separator.
#include "base/RegionalSettings.h"
#include "export/ExportName.h"
#include "support/CurrentFolder.h"
#include "support/TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <filesystem>

using namespace vinta;
using namespace vinta::test;

TEST(ExportName, SettledNames)
{
    const TTempDir dir;
    const TCurrentFolder current(dir.Path());
    const std::string here = std::filesystem::current_path().string() + "/";
    const struct {
        std::string typed;
        std::string extension;
        std::string settled; // relative to the current folder
    } cases[] = {
        {" \t raport  ", ".xls", "raport.xls"},
        {"raport.dat", ".xls", "raport.dat"},                       // another extension kept
        {"raport.", ".xls", "raport."},                             // a trailing dot is an extension
        {"kopia.e/raport", ".xml", "kopia.e/raport.xml"},           // the only dot in a folder's name
        {"strona.htm", ".html", "strona.htm"},
        {"strona", ".html", "strona.html"},
        {"a/./b/../c", ".txt", "a/c.txt"},
        // The text after the last dot holds a blank or a ")": no extension.
        {"Obroty działów (2024.01.01 - 2024.01.31)", ".xls", "Obroty działów (2024.01.01 - 2024.01.31).xls"},
        {"Obroty działów (2024-01-01 - 2024-01-31)", ".xls", "Obroty działów (2024-01-01 - 2024-01-31).xls"},
        {"raport (v1.2)", ".xls", "raport (v1.2).xls"},
        {"raport v1.2 final", ".txt", "raport v1.2 final.txt"},
        {"raport.v1)", ".txt", "raport.v1).txt"},
        {"raport (1).2024", ".xml", "raport (1).2024"},             // blank and ")" before the dot only
        {"wersja 1.0.dat", ".xls", "wersja 1.0.dat"},
        // Bytes that are not UTF-8 pass through the rules as they are.
        {"bad\xFFname", ".xls", "bad\xFFname.xls"},
        {"lat\xB1.\xB1", ".xls", "lat\xB1.\xB1"},
        {"\xC0\xAF" "/../x", ".txt", "x.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettledExportName(c.typed, c.extension), here + c.settled) << c.typed;
    EXPECT_EQ(TrimNameBytes(" \x01\t\r\n "), "");
    EXPECT_TRUE(TrimName(QString(" \x01\t\r\n ")).isEmpty());
    EXPECT_EQ(TrimName(QString::fromUtf8("\t zażółć \r\n")), QString::fromUtf8("zażółć"));
    EXPECT_EQ(SettledExportName("/abs/x", ".txt"), "/abs/x.txt");
    EXPECT_EQ(SettledExportName("/abs/x/..", ".txt"), "/abs.txt");
}

TEST(ExportName, ProposedNamesGetTheFormatsExtensionWhateverTheDateSeparator)
{
    const struct {
        std::string separator;
        std::string name;
    } cases[] = {
        {"-", "Obroty działów (2024-01-01 - 2024-01-31)"},
        {".", "Obroty działów (2024.01.01 - 2024.01.31)"},
        {"/", "Obroty działów (2024/01/01 - 2024/01/31)"},
    };
    for (const auto& c : cases) {
        TRegionalSettings settings;
        settings.dateSeparator = c.separator;
        const TDateWindow window{EncodeDate(2024, 1, 1), EncodeDateTime({2024, 1, 31, 23, 59, 59, 999})};
        const QString name = ProposedExportName(window, settings);
        EXPECT_EQ(name.toStdString(), c.name);
        EXPECT_FALSE(HasExtension(name.toStdString())) << c.name;
        EXPECT_EQ(ProposedExportName(TDateWindow{kNullDate, kNullDate}, settings).toStdString(),
                  "Obroty działów (0000" + c.separator + "00" + c.separator + "00 - 0000" + c.separator + "00" +
                      c.separator + "00)");
    }
}

// Qt shows a byte that is no part of UTF-8 as U+FFFD; the name as Qt gives it finds its bytes
// again in the folders it names.
TEST(ExportName, NameBytesRecoverWhatQtShowsAsTheReplacementCharacter)
{
    const TTempDir dir;
    dir.Write("kopia\xFF/raport\xB1.xls", "x");
    dir.Write("kopia\xFF/zwykły.xls", "x");
    dir.Write("dwa/a\xFE.xls", "x");
    dir.Write("dwa/a\xFD.xls", "x");
    const auto shown = [](const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); };
    const struct {
        std::string bytes; // the name on the disk or the one a user wants
        std::string found; // what NameBytes gives for Qt's text of it
    } cases[] = {
        {dir.Path() + "/kopia\xFF/raport\xB1.xls", dir.Path() + "/kopia\xFF/raport\xB1.xls"},
        {dir.Path() + "/kopia\xFF/zwykły.xls", dir.Path() + "/kopia\xFF/zwykły.xls"},
        // A new file in a folder whose name is not UTF-8: the folder found, the new name as typed.
        {dir.Path() + "/kopia\xFF/nowy", dir.Path() + "/kopia\xFF/nowy"},
        {dir.Path() + "/kopia\xFF/nowy\xFE", dir.Path() + "/kopia\xFF/nowy\xEF\xBF\xBD"},
        // Two entries that Qt shows alike: neither is taken.
        {dir.Path() + "/dwa/a\xFE.xls", dir.Path() + "/dwa/a\xEF\xBF\xBD.xls"},
        {"zażółć.xls", "zażółć.xls"},
        {"/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NameBytes(shown(c.bytes)), c.found) << c.bytes;

    // A relative name, against the current folder.
    const TCurrentFolder current(dir.Path());
    EXPECT_EQ(NameBytes(shown("kopia\xFF/raport\xB1.xls")), "kopia\xFF/raport\xB1.xls");
}
