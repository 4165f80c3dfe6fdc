#pragma once
#include <cstddef>

namespace vinta {

// Whether low <= value <= high, in one comparison: below low the unsigned difference wraps
// around to a number larger than any range. With constant bounds it is one subtraction and
// one comparison, as cheap as a test against one bound.
constexpr bool InRange(std::size_t value, std::size_t low, std::size_t high)
{
    return value - low <= high - low;
}

} // namespace vinta
