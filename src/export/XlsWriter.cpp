#include "export/XlsWriter.h"

#include "base/CurrencyForm.h"
#include "export/ExportTable.h"
#include "base/Failure.h"
#include "base/Utf8.h"
#include "export/WorkbookRowLimit.h"

#include <QString>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vinta {
namespace {

// Record numbers of BIFF8.
enum : std::uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kCodePage = 0x0042,
    kWindow1 = 0x003D,
    kDateMode = 0x0022,
    kPrecision = 0x000E,
    kFont = 0x0031,
    kFormat = 0x041E,
    kXf = 0x00E0,
    kStyle = 0x0293,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kExtSst = 0x00FF,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabelSst = 0x00FD,
    kWindow2 = 0x023E,
};

constexpr std::size_t kMaxRecordData = 8224;
constexpr std::size_t kMaxRows = EWorkbookRowLimit::kMaxDataRows + 1; // the header's row too
constexpr std::size_t kMaxColumns = 256;
constexpr std::size_t kMaxCellText = 32767;
// A stream shorter than this would go to the compound file's small blocks, where Excel itself
// never keeps a workbook; shorter workbooks are padded with zeros after their last record.
constexpr std::size_t kMinWorkbookStream = 4096;

// Cell formats: 0-14 the style formats Excel expects, then ours.
enum : std::uint16_t { kXfCell = 15, kXfHeader = 16, kXfAmount = 17, kXfAmountHeader = 18 };
constexpr std::uint16_t kCurrencyFormatIndex = 164; // the first index of a workbook's own formats
constexpr std::uint16_t kBoldFont = 5;              // font 4 does not exist in BIFF

// Little-endian record data.
class TData {
public:
    TData& U8(std::uint8_t v)
    {
        bytes_ += static_cast<char>(v);
        return *this;
    }
    TData& U16(std::uint16_t v)
    {
        return U8(static_cast<std::uint8_t>(v)).U8(static_cast<std::uint8_t>(v >> 8));
    }
    TData& U32(std::uint32_t v)
    {
        return U16(static_cast<std::uint16_t>(v)).U16(static_cast<std::uint16_t>(v >> 16));
    }
    TData& F64(double v)
    {
        const auto bits = std::bit_cast<std::uint64_t>(v);
        return U32(static_cast<std::uint32_t>(bits)).U32(static_cast<std::uint32_t>(bits >> 32));
    }
    TData& Units(std::u16string_view text)
    {
        for (const char16_t unit : text)
            U16(unit);
        return *this;
    }
    // A name of ASCII letters with a one-byte count, stored 8-bit.
    TData& ShortAscii(std::string_view text)
    {
        U8(static_cast<std::uint8_t>(text.size())).U8(0);
        bytes_ += text;
        return *this;
    }
    // A text with a two-byte count, stored as UTF-16.
    TData& Text16(std::u16string_view text)
    {
        return U16(static_cast<std::uint16_t>(text.size())).U8(1).Units(text);
    }
    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }

private:
    std::string bytes_;
};

class TStream {
public:
    std::size_t Position() const { return bytes_.size(); }
    void Record(std::uint16_t id, const TData& data) { Record(id, data.Bytes()); }
    void Record(std::uint16_t id, const std::string& data)
    {
        Put16(id);
        Put16(static_cast<std::uint16_t>(data.size()));
        bytes_ += data;
    }
    void Patch32(std::size_t at, std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    }
    void Append(const std::string& records) { bytes_ += records; }
    std::string Bytes() && { return std::move(bytes_); }

private:
    void Put16(std::uint16_t v)
    {
        bytes_ += static_cast<char>(v);
        bytes_ += static_cast<char>(v >> 8);
    }
    std::string bytes_;
};

std::string RecordBytes(std::uint16_t id, const TData& data)
{
    TStream record;
    record.Record(id, data);
    return std::move(record).Bytes();
}

// The text as UTF-16, cut to what a cell holds without parting a surrogate pair.
std::u16string CellUnits(const std::string& utf8)
{
    std::u16string units = QString::fromStdString(utf8).toStdU16String();
    if (units.size() > kMaxCellText) {
        std::size_t size = kMaxCellText;
        if (QChar::isHighSurrogate(units[size - 1]))
            --size;
        units.resize(size);
    }
    return units;
}

TData Bof(std::uint16_t kind)
{
    // BIFF8, Excel 97 build 3515 of 1996, written on Windows, lowest version BIFF8.
    return TData().U16(0x0600).U16(kind).U16(0x0DBB).U16(0x07CC).U32(0x00000041).U32(0x00000006);
}

TData Font(bool bold)
{
    // 10 point Arial, automatic colour; bold both in the old flag and in the weight.
    return TData()
        .U16(200)
        .U16(bold ? 1 : 0)
        .U16(0x7FFF)
        .U16(bold ? 700 : 400)
        .U16(0) // no super- or subscript
        .U8(0)  // not underlined
        .U8(0)
        .U8(0)
        .U8(0)
        .ShortAscii("Arial");
}

// A format record of 20 bytes. Style formats say which attributes they leave to their cells;
// cell formats say which attributes they set themselves.
TData Xf(std::uint16_t font, std::uint16_t format, bool style, std::uint8_t horizontal, std::uint8_t used)
{
    const std::uint16_t flags = style ? 0xFFF5 : 0x0001; // locked; a style has no parent
    return TData()
        .U16(font)
        .U16(format)
        .U16(flags)
        .U8(static_cast<std::uint8_t>(horizontal | 0x20)) // bottom-aligned
        .U8(0)
        .U8(0)
        .U8(used)
        .U32(0)
        .U32(0)
        .U16(0x20C0); // window text on window background
}

struct TSharedStrings {
    std::vector<std::u16string> unique;
    std::unordered_map<std::u16string, std::uint32_t> index;
    std::uint32_t total = 0;

    std::uint32_t Add(std::u16string text)
    {
        ++total;
        const auto [it, added] = index.try_emplace(std::move(text), static_cast<std::uint32_t>(unique.size()));
        if (added)
            unique.push_back(it->first);
        return it->second;
    }
};

// The shared strings as an SST record and its CONTINUE records; a text that does not fit goes
// on in the next record behind a new flags byte. Records the stream place of every
// bucketSize-th string for EXTSST.
void WriteSharedStrings(TStream& stream, const TSharedStrings& strings, std::size_t bucketSize)
{
    std::vector<std::string> bodies(1);
    bodies.back() = TData().U32(strings.total).U32(static_cast<std::uint32_t>(strings.unique.size())).Bytes();
    std::vector<std::pair<std::size_t, std::size_t>> bucketStarts; // record, offset in its data
    for (std::size_t i = 0; i < strings.unique.size(); ++i) {
        const std::u16string& text = strings.unique[i];
        // The count and flags are never parted from the first character.
        if (bodies.back().size() + 3 + (text.empty() ? 0 : 2) > kMaxRecordData)
            bodies.emplace_back();
        if (i % bucketSize == 0)
            bucketStarts.emplace_back(bodies.size() - 1, bodies.back().size());
        bodies.back() += TData().U16(static_cast<std::uint16_t>(text.size())).U8(1).Bytes();
        std::size_t done = 0;
        while (done < text.size()) {
            std::size_t take = std::min((kMaxRecordData - bodies.back().size()) / 2, text.size() - done);
            if (take > 0 && take < text.size() - done && QChar::isHighSurrogate(text[done + take - 1]))
                --take;
            if (take == 0) {
                bodies.emplace_back(1, '\x01'); // the rest of the text, UTF-16
                continue;
            }
            bodies.back() += TData().Units(std::u16string_view(text).substr(done, take)).Bytes();
            done += take;
        }
    }
    std::vector<std::size_t> positions;
    for (std::size_t r = 0; r < bodies.size(); ++r) {
        positions.push_back(stream.Position());
        stream.Record(r == 0 ? kSst : kContinue, bodies[r]);
    }
    TData ext;
    ext.U16(static_cast<std::uint16_t>(bucketSize));
    for (const auto& [record, offset] : bucketStarts)
        ext.U32(static_cast<std::uint32_t>(positions[record] + 4 + offset))
            .U16(static_cast<std::uint16_t>(4 + offset))
            .U16(0);
    stream.Record(kExtSst, ext);
}

// A literal part of a number format.
std::string Quoted(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text)
        if (c != '"')
            quoted += c;
    return quoted + "\"";
}

// The compound file of Excel 97-2003 around the workbook stream.
std::string CompoundFile(const std::string& workbook)
{
    static const bool initialised = (gsf_init(), true);
    (void)initialised;
    // The class of an Excel 97-2003 workbook, {00020820-0000-0000-C000-000000000046}.
    static constexpr guint8 kExcelClass[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                               0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};
    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole), kExcelClass);
    GsfOutput* stream = gsf_outfile_new_child(ole, "Workbook", FALSE);
    bool written = gsf_output_write(stream, workbook.size(), reinterpret_cast<const guint8*>(workbook.data()));
    written = gsf_output_close(stream) && written;
    g_object_unref(stream);
    written = gsf_output_close(GSF_OUTPUT(ole)) && written;
    g_object_unref(ole);
    std::string bytes;
    if (written) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        bytes.assign(reinterpret_cast<const char*>(data), static_cast<std::size_t>(gsf_output_size(memory)));
    }
    g_object_unref(memory);
    // A memory sink fails only for want of memory.
    if (!written)
        throw std::bad_alloc();
    return bytes;
}

} // namespace

std::string AmountDigitsFormat(const TRegionalSettings& s)
{
    std::string number = s.thousandSeparator.empty() ? "0" : "#,##0";
    const int decimals = std::clamp(s.currencyDecimals, 0, 9);
    if (decimals > 0)
        number += "." + std::string(static_cast<std::size_t>(decimals), '0');
    return number;
}

std::string CurrencyNumberFormat(const TRegionalSettings& s)
{
    const std::string number = AmountDigitsFormat(s);
    // The symbol and a sign other than "-" quoted, a blank and the parentheses escaped.
    const std::string symbol = Quoted(s.currencySymbol);
    const std::string sign = s.negativeSign == "-" ? std::string("-") : Quoted(s.negativeSign);
    const TCurrencyParts parts{symbol, "\\ ", number, sign, "\\"};
    return ComposeCurrency(false, s, parts) + ";" + ComposeCurrency(true, s, parts);
}

std::string FormatXlsWorkbook(const TExportTable& table)
{
    const std::size_t columnCount = table.columns.size();
    if (table.rows.size() + 1 > kMaxRows)
        throw EWorkbookRowLimit(table.rows.size());
    if (columnCount > kMaxColumns)
        throw ERangeError();

    // The sheet's cells first, so that the shared strings are known.
    TSharedStrings strings;
    std::vector<std::size_t> widths(columnCount, 0);
    std::string cells;
    const auto textCell = [&](std::size_t row, std::size_t column, const std::string& text, std::uint16_t xf) {
        widths[column] = std::max(widths[column], CharacterCount(text) + (row == 0 ? 1 : 0)); // bold header
        TData cell;
        cell.U16(static_cast<std::uint16_t>(row)).U16(static_cast<std::uint16_t>(column)).U16(xf);
        if (text.empty()) {
            cells += RecordBytes(kBlank, cell);
            return;
        }
        cell.U32(strings.Add(CellUnits(text)));
        cells += RecordBytes(kLabelSst, cell);
    };
    for (std::size_t c = 0; c < columnCount; ++c)
        textCell(0, c, table.columns[c].caption, table.columns[c].amount ? kXfAmountHeader : kXfHeader);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        for (std::size_t c = 0; c < std::min(row.size(), columnCount); ++c) {
            if (!table.columns[c].amount) {
                textCell(r + 1, c, row[c].text, kXfCell);
                continue;
            }
            widths[c] = std::max(widths[c], CharacterCount(row[c].text));
            const double value = static_cast<double>(row[c].amount.TenThousandths()) /
                                 static_cast<double>(TAmount::kScale);
            cells += RecordBytes(kNumber, TData()
                                              .U16(static_cast<std::uint16_t>(r + 1))
                                              .U16(static_cast<std::uint16_t>(c))
                                              .U16(kXfAmount)
                                              .F64(value));
        }
    }

    TStream stream;
    // Workbook globals.
    stream.Record(kBof, Bof(0x0005));
    stream.Record(kCodePage, TData().U16(1200)); // UTF-16
    // The window's place and size, scroll bars and sheet tabs shown, the first sheet active.
    stream.Record(kWindow1,
                  TData().U16(0).U16(0).U16(0x3A00).U16(0x2000).U16(0x0038).U16(0).U16(0).U16(1).U16(600));
    stream.Record(kDateMode, TData().U16(0));
    stream.Record(kPrecision, TData().U16(1));
    for (int i = 0; i < 4; ++i)
        stream.Record(kFont, Font(false));
    stream.Record(kFont, Font(true)); // font 5
    const std::u16string currency = CellUnits(CurrencyNumberFormat(table.settings));
    stream.Record(kFormat, TData().U16(kCurrencyFormatIndex).Text16(currency));
    stream.Record(kXf, Xf(0, 0, true, 0, 0x00)); // the Normal style
    for (int i = 1; i < 15; ++i)
        stream.Record(kXf, Xf(0, 0, true, 0, 0xF4)); // styles that set the font only
    stream.Record(kXf, Xf(0, 0, false, 0, 0x00));
    stream.Record(kXf, Xf(kBoldFont, 0, false, 0, 0x08));
    stream.Record(kXf, Xf(0, kCurrencyFormatIndex, false, 0, 0x04));
    stream.Record(kXf, Xf(kBoldFont, 0, false, 3, 0x18)); // right-aligned over the amounts
    stream.Record(kStyle, TData().U16(0x8000).U8(0).U8(0xFF)); // Normal, built in
    const std::size_t boundSheet = stream.Position();
    stream.Record(kBoundSheet, TData().U32(0).U8(0).U8(0).ShortAscii("Arkusz1"));
    WriteSharedStrings(stream, strings, std::max<std::size_t>(8, strings.unique.size() / 128 + 1));
    stream.Record(kEof, TData());

    // The sheet.
    stream.Patch32(boundSheet + 4, static_cast<std::uint32_t>(stream.Position()));
    stream.Record(kBof, Bof(0x0010));
    stream.Record(kDefColWidth, TData().U16(8));
    for (std::size_t c = 0; c < columnCount; ++c) {
        // In 1/256 of a digit's width, room for the longest text and a margin.
        const std::size_t characters = std::clamp<std::size_t>(widths[c] + 2, 8, 100);
        stream.Record(kColInfo, TData()
                                    .U16(static_cast<std::uint16_t>(c))
                                    .U16(static_cast<std::uint16_t>(c))
                                    .U16(static_cast<std::uint16_t>(characters * 256))
                                    .U16(kXfCell)
                                    .U16(0)
                                    .U16(0));
    }
    stream.Record(kDimensions, TData()
                                   .U32(0)
                                   .U32(static_cast<std::uint32_t>(table.rows.size() + 1))
                                   .U16(0)
                                   .U16(static_cast<std::uint16_t>(columnCount))
                                   .U16(0));
    stream.Append(cells);
    // Grid lines, headers, zeros, outline symbols shown; the sheet selected and active.
    stream.Record(kWindow2, TData().U16(0x06B6).U16(0).U16(0).U16(0x40).U16(0).U16(0).U16(0).U16(0).U16(0));
    stream.Record(kEof, TData());
    std::string workbook = std::move(stream).Bytes();
    if (workbook.size() < kMinWorkbookStream)
        workbook.resize(kMinWorkbookStream, '\0');
    return CompoundFile(workbook);
}

} // namespace vinta
