#include "base/RegionalSettings.h"
#include "platform/regional/SystemRegionalSettings.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cstdint>

using namespace vinta;

namespace {

TAmount Units(std::int64_t units)
{
    return TAmount::FromTenThousandths(units);
}

const std::string kNbsp = "\xC2\xA0";

} // namespace

TEST(RegionalSettings, SeparatorsComeFromTheShortFormats)
{
    const struct {
        const char* locale;
        std::string date, time;
    } cases[] = {
        {"pl_PL", ".", ":"}, {"en_US", "/", ":"}, {"C", "-", ":"}, {"de_DE", ".", ":"}, {"hu_HU", ".", ":"},
    };
    for (const auto& c : cases) {
        const TRegionalSettings s = RegionalSettingsFromLocale(QLocale(c.locale));
        EXPECT_EQ(s.dateSeparator, c.date) << c.locale;
        EXPECT_EQ(s.timeSeparator, c.time) << c.locale;
    }
}

TEST(RegionalSettings, CurrencyTextIsWhatUsersOfTheLocaleExpect)
{
    const struct {
        const char* locale;
        std::int64_t units;
        std::string text;
    } cases[] = {
        {"pl_PL", 12345678910, "1" + kNbsp + "234" + kNbsp + "567,89 zł"},
        {"pl_PL", -125000, "-12,50 zł"},
        {"pl_PL", 0, "0,00 zł"},
        {"pl_PL", 9990, "1,00 zł"},
        {"en_US", 12345678910, "$1,234,567.89"},
        {"en_US", -125000, "-$12.50"},
        {"en_US", 1000, "$0.10"},
        {"de_DE", -12345678910, "-1.234.567,89 €"},
        {"nl_NL", 125000, "€ 12,50"},
        {"nl_NL", -125000, "-€ 12,50"},
        {"C", 12345678910, "1234567.89"},
        {"C", -125000, "-12.50"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCurrency(Units(c.units), RegionalSettingsFromLocale(QLocale(c.locale))), c.text) << c.locale;
}

// Quoted text is literal text, and Unicode format characters (the right-to-left marks of the
// Arabic short date) only steer the display: neither is a separator.
TEST(RegionalSettings, SeparatorsPassOverQuotedTextAndFormatCharacters)
{
    const struct {
        const char* locale;
        std::string date, time;
    } cases[] = {
        {"ar_SA", "/", ":"}, {"ar_EG", "/", ":"}, {"fr_CA", "-", ":"}, {"bg_BG", ".", ":"},
        {"ee_GH", "/", ":"}, {"nds_DE", ".", "."},
    };
    for (const auto& c : cases) {
        const TRegionalSettings s = RegionalSettingsFromLocale(QLocale(c.locale));
        EXPECT_EQ(s.dateSeparator, c.date) << c.locale << " " << QLocale(c.locale).dateFormat(QLocale::ShortFormat).toStdString();
        EXPECT_EQ(s.timeSeparator, c.time) << c.locale << " " << QLocale(c.locale).timeFormat(QLocale::ShortFormat).toStdString();
    }
}

// Dates from one locale, amounts wholly from another: the symbol and the marks of one amount
// never come from two.
TEST(RegionalSettings, DatesFromOneLocaleAmountsFromAnother)
{
    const TRegionalSettings s = RegionalSettingsFromLocales(QLocale("pl_PL"), QLocale("en_US"));
    EXPECT_EQ(s.dateSeparator, ".");
    EXPECT_EQ(FormatCurrency(Units(-12345678910), s), "-$1,234,567.89");
    const TRegionalSettings t = RegionalSettingsFromLocales(QLocale("en_US"), QLocale("de_DE"));
    EXPECT_EQ(t.dateSeparator, "/");
    EXPECT_EQ(FormatCurrency(Units(12345678910), t), "1.234.567,89 €");
}
