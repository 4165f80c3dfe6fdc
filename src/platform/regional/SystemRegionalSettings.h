#pragma once
// Reads the regional settings from the user's locale for the core, which never reads them itself.
#include "base/RegionalSettings.h"

class QLocale;

namespace vinta {

// The settings two locales give. From `time`: the date separator is the first character of the
// short date format that is neither a letter, a digit nor a blank ("-" where there is none),
// quoted text and format characters passed over, the time separator likewise from the short
// time format (":"). From `monetary`, all of it: the currency symbol, its placement, the decimal
// mark, the digit grouping and the decimals as the locale writes an amount of money; a negative
// amount carries the sign in front.
TRegionalSettings RegionalSettingsFromLocales(const QLocale& time, const QLocale& monetary);
TRegionalSettings RegionalSettingsFromLocale(const QLocale& locale);

// The settings of the user's environment: dates and times from the locale of LC_TIME, amounts
// from that of LC_MONETARY (each overridden by LC_ALL, falling back on LANG).
TRegionalSettings SystemRegionalSettings();

} // namespace vinta
