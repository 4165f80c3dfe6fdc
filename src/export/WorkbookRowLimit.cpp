#include "export/WorkbookRowLimit.h"

#include <string>

namespace vinta {
namespace {

// The count with its thousands parted by blanks, as Polish writes them: 70 000.
std::string Grouped(std::size_t count)
{
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, 1, ' ');
    return digits;
}

} // namespace

EWorkbookRowLimit::EWorkbookRowLimit(std::size_t rows)
    : EFailure("Skoroszyt programu Excel (.xls) mieści najwyżej " + Grouped(kMaxDataRows) +
               " wierszy danych pod nagłówkiem, a do zapisania jest ich " + Grouped(rows) +
               ". Formaty HTML, XML i tekstowy nie mają tego ograniczenia.")
{
}

} // namespace vinta
