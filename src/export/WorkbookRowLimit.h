#pragma once
// The workbook's one limit that a user can meet: a BIFF8 sheet holds 65,536 rows, the header
// and 65,535 rows of data.
#include "base/Failure.h"

#include <cstddef>

namespace vinta {

// "Skoroszyt programu Excel (.xls) mieści najwyżej 65 535 wierszy danych pod nagłówkiem, a do
// zapisania jest ich N. Formaty HTML, XML i tekstowy nie mają tego ograniczenia.": more shown
// rows than a sheet holds.
class EWorkbookRowLimit : public EFailure {
public:
    static constexpr std::size_t kMaxDataRows = 65535;
    explicit EWorkbookRowLimit(std::size_t rows);
};

} // namespace vinta
