#include "cli/ReadAheadPolicy.h"

#include <bit>

namespace vinta {

void TReadAheadPolicy::Note(std::chrono::nanoseconds waited, std::chrono::nanoseconds otherAway)
{
    constexpr std::uint32_t remembered = (std::uint64_t{1} << kRemembered) - 1;
    // A wait over at once cost nothing, whatever the other side went through meanwhile.
    const bool isLong = waited > short_ || (waited > std::chrono::nanoseconds(0) && otherAway > away_);
    longWaits_ = ((longWaits_ << 1) | (isLong ? 1u : 0u)) & remembered;
    inTurn_ = 0;
}

std::chrono::nanoseconds TReadAheadPolicy::Awake() const
{
    return std::popcount(longWaits_) < kLongToSleep ? awake_ : std::chrono::nanoseconds(0);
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
