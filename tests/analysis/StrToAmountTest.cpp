#include "analysis/StrToAmount.h"
#include "analysis/AmountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

using namespace vinta;

namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct TCase {
    std::string text;
    std::int64_t units; // ten-thousandths
};

} // namespace

TEST(StrToAmount, AcceptedFormsAndTheirValues)
{
    const TCase cases[] = {
        {"1234.56", 12345600}, {"-12.5", -125000}, {"+.5", 5000}, {"1.5E2", 1500000},
        {"  12.5  ", 125000},  {"1.", 10000},       {"007", 70000}, {"1e-2", 100},
        {"1E+2", 1000000},     {"-0", 0},           {".", 0},       {"+.", 0},
        {"0.0001", 1},         {"-0.0001", -1},     {"1E-4", 1},    {"12345678901.2345", 123456789012345},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToAmount(c.text, '.').TenThousandths(), c.units) << '"' << c.text << '"';
}

TEST(StrToAmount, OtherTextsGiveZero)
{
    const char* cases[] = {
        "",      "-",      "+",     "1,5",   "1 234", "12 zł", "12.50 PLN", "e5",  "1e",
        "1e+",   "1.2.3",  "0x10",  "1e5.5", "++1",   "- 1",   "1-",        "$1",  "1\t",
        "\t1",   "1_000",  "１",    "E",     "nan",   "inf",   "1e 5",      ". 5",
    };
    for (const char* text : cases)
        EXPECT_EQ(StrToAmount(text, '.').TenThousandths(), 0) << '"' << text << '"';
}

TEST(StrToAmount, RoundsToNearestTenThousandthAndTiesToEven)
{
    const TCase cases[] = {
        {"0.00005", 0},      {"0.00015", 2},     {"0.00025", 2},      {"0.00035", 4},
        {"-0.00015", -2},    {"-0.00025", -2},   {"0.000050001", 1},  {"0.00004999999", 0},
        {"5E-5", 0},         {"1.5E-4", 2},      {"2.5e-4", 2},       {"0.00009", 1},
        {"12.34565", 123456}, {"12.34575", 123458}, {"0.0000500000000000000000000001", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToAmount(c.text, '.').TenThousandths(), c.units) << '"' << c.text << '"';
}

TEST(StrToAmount, RangeOfAnAmount)
{
    const TCase cases[] = {
        {"922337203685477.5807", kMax},  {"922337203685477.5808", 0},
        {"-922337203685477.5808", kMin}, {"-922337203685477.5809", 0},
        {"922337203685477.58074", kMax}, {"922337203685477.58075", 0}, // the tie goes to the even ...5808, beyond the range
        {"-922337203685477.58084", kMin}, {"9.223372036854775807E14", kMax},
        {"1E15", 0},                     {"99999999999999999999", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToAmount(c.text, '.').TenThousandths(), c.units) << '"' << c.text << '"';
}

TEST(StrToAmount, HugeDigitCountsAndExponentsNeverOverflow)
{
    const std::string zeros(5000, '0');
    const TCase cases[] = {
        {"1E999999999", 0},
        {"1E-999999999", 0},
        {"0E999999999", 0},
        {"1E99999999999999999999999999", 0},
        {"-1E-99999999999999999999999999", 0},
        {std::string(5000, '1'), 0},
        {std::string(5000, '9') + "E-5000", 10000}, // 0.999... rounds up to 1
        {zeros + "1.5", 15000},
        {"0." + zeros + "1", 0},
        {"1" + zeros + "E-5000", 10000},
        {"0." + zeros + "1E5001", 10000},
        {"1" + zeros + "E-5004", 1},
        {"5" + zeros + "E-5005", 0}, // exactly half a ten-thousandth
        {"15" + zeros + "E-5005", 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrToAmount(c.text, '.').TenThousandths(), c.units) << c.text.substr(0, 40);
}

TEST(StrToAmount, TheGivenSeparatorServesAsDecimalMark)
{
    EXPECT_EQ(StrToAmount("1,5", ',').TenThousandths(), 15000);
    EXPECT_EQ(StrToAmount("1.5", ',').TenThousandths(), 0);
    EXPECT_EQ(StrToAmount("1.5", '.').TenThousandths(), 15000);
}

// The readers of amount lines that take the forms devices print without a loop: each takes the
// forms it is for, giving what StrToAmount gives, and declines the rest, which StrToAmount then
// reads. The text stands after a label of 37 bytes, with trailing blanks as lines have them.
TEST(GlancedAmount, TakesTheFormsItIsForAndDeclinesTheRest)
{
#if !defined(__SSE2__)
    GTEST_SKIP() << "without SSE2 every amount line goes to StrToAmount";
#endif
    enum TTaken { kNone = 0, kPlain = 1, kBoth = 3 }; // the cents reader takes a subset of the plain forms
    const struct {
        const char* text;
        TTaken taken;
    } cases[] = {
        {"12.34", kBoth},         {"-12.34", kBoth},       {"+0.05", kBoth},         {"12345678.90", kBoth},
        {"-99999999.99", kBoth},  {"00.01", kBoth},        {"1.00", kBoth},          {"7", kPlain},
        {"-7", kPlain},           {"12345678", kPlain},    {"1.5", kPlain},          {"1.", kPlain},
        {"1.234", kPlain},        {"-0.0001", kPlain},     {"12345678.1234", kPlain}, {"123456789.12", kNone},
        {"123456789", kNone},     {"1.23456", kNone},      {".5", kNone},            {"-.5", kNone},
        {"1.2.3", kNone},         {"1E2", kNone},          {"--1", kNone},           {"1-", kNone},
        {"1 2.34", kNone},        {"12,34", kNone},        {"12.3/", kNone},         {"1/3.45", kNone},
        {"-", kNone},             {"+", kNone},            {"\xB9" "12.34", kNone},  {"12.34\x7F", kNone},
    };
    for (const auto& c : cases) {
        for (const std::size_t trailing : {0u, 3u}) {
            const std::string text = c.text;
            const std::string line = std::string(37, ' ') + text + std::string(trailing, ' ');
            ASSERT_LT(line.size(), 64u);
            // The mask of the text as the line cursor gives it: the non-blank bytes from the
            // amount's column on.
            std::uint64_t mask = 0;
            for (std::size_t i = 37; i < line.size(); ++i)
                mask |= std::uint64_t{static_cast<unsigned char>(line[i]) > 0x20} << i;
            const TAmount expected = StrToAmount(text, '.');
            std::int64_t units = 0;
            const bool cents = GlancedCentsAmount(line.data(), mask, units);
            EXPECT_EQ(cents, (c.taken & 2) != 0) << '"' << text << '"';
            if (cents) {
                EXPECT_EQ(units, expected.TenThousandths()) << '"' << text << '"';
            }
            units = 0;
            const bool plain = GlancedPlainAmount(line.data(), mask, units);
            EXPECT_EQ(plain, (c.taken & 1) != 0) << '"' << text << '"';
            if (plain) {
                EXPECT_EQ(units, expected.TenThousandths()) << '"' << text << '"';
            }
        }
    }
}
