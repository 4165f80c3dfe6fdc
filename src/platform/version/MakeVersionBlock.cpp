// Build-time generator of our executables' version block. Reads the description that
// cmake/VersionBlock.cmake writes, one "name=value" a line:
//   file-version=1.0.1.6   product-version=1.0.1.6
//   flags-mask=0x3F  flags=0  os=0x4  type=0x1  subtype=0  date-ms=0  date-ls=0
//   translation=0415 04E2   (language and code page, hexadecimal; the string table's key)
//   string=CompanyName=Tarnwick   (one line per value, in the order written; UTF-8)
// and writes the binary block.
#include "platform/version/VersionBlockWriter.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <tuple>

namespace {

int Fail(const std::string& message)
{
    std::cerr << "vinta-version-block: " << message << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace vinta;
    if (argc != 3)
        return Fail("usage: vinta-version-block DESCRIPTION OUTPUT");
    std::ifstream in(argv[1]);
    if (!in)
        return Fail(std::string("cannot read ") + argv[1]);

    std::map<std::string, std::string> numbers;
    TVersionBlockContent content;
    TVersionBlockContent::TStringTable table;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            return Fail("no '=' in: " + line);
        const std::string name = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        if (name == "string") {
            const std::size_t split = value.find('=');
            if (split == std::string::npos || split == 0)
                return Fail("a string needs NAME=TEXT: " + line);
            table.Values.emplace_back(value.substr(0, split), value.substr(split + 1));
        } else if (name == "translation") {
            const std::size_t space = value.find(' ');
            const auto language = ParseNumber("0x" + value.substr(0, space));
            const auto codePage =
                space == std::string::npos ? std::nullopt : ParseNumber("0x" + value.substr(space + 1));
            if (!language || !codePage || *language > 0xFFFF || *codePage > 0xFFFF || space != 4
                || value.size() != 9)
                return Fail("a translation is two groups of four hexadecimal digits: " + line);
            content.Translations.emplace_back(static_cast<std::uint16_t>(*language),
                                              static_cast<std::uint16_t>(*codePage));
            char key[9];
            std::snprintf(key, sizeof key, "%04X%04X", *language, *codePage);
            table.Key = key;
        } else {
            numbers[name] = value;
        }
    }
    if (content.Translations.size() != 1)
        return Fail("exactly one translation is expected");

    TFixedFileInfo fixed;
    const auto fileVersion = ParseFourPartVersion(numbers["file-version"]);
    const auto productVersion = ParseFourPartVersion(numbers["product-version"]);
    if (!fileVersion || !productVersion)
        return Fail("file-version and product-version are four numbers each, as 1.0.1.6");
    std::tie(fixed.FileVersionMS, fixed.FileVersionLS) = *fileVersion;
    std::tie(fixed.ProductVersionMS, fixed.ProductVersionLS) = *productVersion;
    for (const auto& [name, field] : {std::pair{"flags-mask", &fixed.FlagsMask}, std::pair{"flags", &fixed.Flags},
                                      std::pair{"os", &fixed.OS}, std::pair{"type", &fixed.FileType},
                                      std::pair{"subtype", &fixed.FileSubtype}, std::pair{"date-ms", &fixed.DateMS},
                                      std::pair{"date-ls", &fixed.DateLS}}) {
        const auto number = ParseNumber(numbers[name]);
        if (!number)
            return Fail(std::string("no number for ") + name);
        *field = *number;
    }
    content.Fixed = fixed.Bytes();
    content.Tables.push_back(table);

    const std::vector<std::uint8_t> block = WriteVersionNode(VersionTree(content));
    if (block.size() > 0xFFFF)
        return Fail("the block is longer than its 16-bit length can say");
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    out.close();
    if (!out)
        return Fail(std::string("cannot write ") + argv[2]);
    return 0;
}
