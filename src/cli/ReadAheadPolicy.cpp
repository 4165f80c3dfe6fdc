#include "cli/ReadAheadPolicy.h"

#include <bit>

namespace vinta {

void TReadAheadPolicy::Note(std::chrono::nanoseconds waited)
{
    constexpr std::uint32_t remembered = (std::uint64_t{1} << kRemembered) - 1;
    longWaits_ = ((longWaits_ << 1) | (waited > short_ ? 1u : 0u)) & remembered;
    inTurn_ = 0;
}

bool TReadAheadPolicy::ReadAhead()
{
    if (2 * std::popcount(longWaits_) < kRemembered)
        return true;
    if (++inTurn_ < kTryEvery)
        return false;
    inTurn_ = 0;
    return true;
}

} // namespace vinta
