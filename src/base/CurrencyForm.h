#pragma once
// The forms of an amount of money: where the currency symbol, the number and the sign stand,
// the four positive and sixteen negative forms of the platform's regional settings. The shown
// amount and the workbook's number format are both written from them.
#include <string>
#include <string_view>

namespace vinta {

struct TRegionalSettings;

// How each part of a form is written; the texts must outlive the call.
struct TCurrencyParts {
    std::string_view symbol; // left out, with the blank beside it, where the settings have no symbol
    std::string_view blank;  // between the symbol and the number
    std::string_view number;
    std::string_view sign;
    std::string_view literalPrefix; // written before each parenthesis of a negative form
};

// The positive form that settings.currencyFormat chooses (0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"), or
// the negative one of settings.negativeCurrencyFormat (0 "($1)", 1 "-$1" ... 15 "(1 $)"), each
// part written as `parts` gives it. A choice out of range takes the nearest form.
std::string ComposeCurrency(bool negative, const TRegionalSettings& settings, const TCurrencyParts& parts);

} // namespace vinta
