#pragma once
// A clock that always tells the same moment, for tests of what depends on today.
#include "base/Clock.h"

namespace vinta::test {

class TFixedClock : public TClock {
public:
    explicit TFixedClock(TCivilDateTime now) : now_(now) {}
    TCivilDateTime Now() const override { return now_; }
    void Set(TCivilDateTime now) { now_ = now; }

private:
    TCivilDateTime now_;
};

} // namespace vinta::test
