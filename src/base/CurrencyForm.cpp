#include "base/CurrencyForm.h"

#include "base/RegionalSettings.h"

#include <algorithm>
#include <array>

namespace vinta {
namespace {

// "$" the symbol, "n" the number, "-" the sign, " " the blank; anything else stands as it is.
constexpr std::array<std::string_view, 4> kPositiveForms = {"$n", "n$", "$ n", "n $"};
constexpr std::array<std::string_view, 16> kNegativeForms = {
    "($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-",
    "-n $", "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)",
};

} // namespace

std::string ComposeCurrency(bool negative, const TRegionalSettings& settings, const TCurrencyParts& parts)
{
    const std::string_view form =
        negative ? kNegativeForms[static_cast<std::size_t>(std::clamp(settings.negativeCurrencyFormat, 0, 15))]
                 : kPositiveForms[static_cast<std::size_t>(std::clamp(settings.currencyFormat, 0, 3))];
    const bool symbol = !settings.currencySymbol.empty();
    std::string text;
    for (const char c : form) {
        switch (c) {
        case '$':
            if (symbol)
                text += parts.symbol;
            break;
        case ' ':
            // A locale without a currency symbol gets no blank beside the missing symbol.
            if (symbol)
                text += parts.blank;
            break;
        case 'n': text += parts.number; break;
        case '-': text += parts.sign; break;
        default:
            text += parts.literalPrefix;
            text += c;
            break;
        }
    }
    return text;
}

} // namespace vinta
