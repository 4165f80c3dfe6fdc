#pragma once
// A small deterministic generator, so that every run of a test builds the same inputs.
#include <cstddef>
#include <cstdint>

namespace vinta::test {

class TTestRandom {
public:
    explicit TTestRandom(std::uint64_t seed) : state_(seed) {}

    // A number below bound (bound above 0).
    std::size_t Below(std::uint64_t bound)
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<std::size_t>((state_ >> 33) % bound);
    }

private:
    std::uint64_t state_;
};

} // namespace vinta::test
