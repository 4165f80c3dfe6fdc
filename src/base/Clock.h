#pragma once
#include "base/DateTime.h"

#include <ctime>
#include <optional>

namespace vinta {

// The local clock, handed to whatever reads the time, so that one clock serves a whole run.
class TClock {
public:
    virtual ~TClock() = default;
    virtual TCivilDateTime Now() const = 0;
};

class TSystemClock : public TClock {
public:
    TCivilDateTime Now() const override;
};

// A moment of the file system's clock as local civil time; nullopt where the system cannot
// convert it.
std::optional<TCivilDateTime> LocalCivilTime(std::time_t seconds, int milliseconds);

} // namespace vinta
