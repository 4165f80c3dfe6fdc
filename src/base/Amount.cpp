#include "base/Amount.h"

#include "base/Failure.h"

namespace vinta {

void TAmount::ThrowOverflow()
{
    throw EOverflow();
}

std::string TAmount::ToExactText() const
{
    // Work on the magnitude as unsigned: the most negative value has no positive twin.
    const bool negative = units_ < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units_) : static_cast<std::uint64_t>(units_);
    std::string fraction = std::to_string(magnitude % kScale);
    fraction.insert(0, 4 - fraction.size(), '0');
    return (negative ? "-" : "") + std::to_string(magnitude / kScale) + "." + fraction;
}

} // namespace vinta
