// How a side of the read-ahead waits, and whether the next file is read ahead, as a function of
// the waits before: awake only while they were all short, ahead while most were.
#include "cli/ReadAheadPolicy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <initializer_list>
#include <string>

using namespace vinta;
using namespace std::chrono_literals;

namespace {

using TWaits = std::initializer_list<std::chrono::nanoseconds>;

// A policy with 50 µs counted short and 100 µs awake, after these waits.
TReadAheadPolicy After(TWaits waits)
{
    TReadAheadPolicy policy(50us, 100us);
    for (const auto waited : waits)
        policy.Note(waited);
    return policy;
}

// The next decisions of whether to read ahead, as a string: "A" ahead, "t" in turn.
std::string Decisions(TReadAheadPolicy& policy, int count)
{
    std::string decisions;
    for (int k = 0; k < count; ++k)
        decisions += policy.ReadAhead() ? 'A' : 't';
    return decisions;
}

} // namespace

TEST(ReadAheadPolicy, StaysAwakeOnlyWhileTheRememberedWaitsWereShort)
{
    static_assert(TReadAheadPolicy::kRemembered == 8, "the cases below remember eight waits");
    const struct {
        const char* history;
        std::chrono::nanoseconds awake;
        TWaits waits;
    } cases[] = {
        {"no wait yet", 100us, {}},
        {"waits over at once", 100us, {0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns}},
        {"short waits, the last as long as counts short", 100us, {10us, 49us, 3us, 50us}},
        {"the last wait long", 0ns, {10us, 10us, 10us, 51us}},
        {"a long wait, then seven short", 0ns, {2ms, 1us, 1us, 1us, 1us, 1us, 1us, 1us}},
        {"a long wait, then eight short: forgotten", 100us, {2ms, 1us, 1us, 1us, 1us, 1us, 1us, 1us, 1us}},
        {"long waits only, as from a cold disk", 0ns, {300us, 250us, 280us, 310us, 260us}},
        {"a short one among long ones", 0ns, {300us, 250us, 5us, 310us, 260us}},
        {"one wait of ten seconds, long ago", 100us, {10s, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(After(c.waits).Awake(), c.awake) << c.history;
}

TEST(ReadAheadPolicy, ReadsInTurnWhileHalfTheWaitsWereLongTryingAheadNowAndThen)
{
    static_assert(TReadAheadPolicy::kRemembered == 8, "the cases below remember eight waits");
    static_assert(TReadAheadPolicy::kTryEvery == 16, "the strings below try every sixteenth file");
    const std::string ahead(32, 'A');
    const std::string tryAgain = std::string(15, 't') + "A";
    const struct {
        const char* history;
        TWaits waits;
        std::string decisions;
    } cases[] = {
        {"no wait yet", {}, ahead},
        {"short waits", {10us, 0ns, 50us}, ahead},
        {"the last wait long", {10us, 51us}, ahead},
        {"three of the last eight long", {1ms, 1ms, 1ms, 1ms, 1us, 1ms, 1us, 1us, 1us, 1ms, 1us, 1ms}, ahead},
        {"four of the last eight long", {1us, 1ms, 1us, 1ms, 1us, 1ms, 1us, 1ms}, tryAgain + tryAgain},
        {"long waits only, as from a cold disk", {300us, 250us, 280us, 310us}, tryAgain + tryAgain},
    };
    for (const auto& c : cases) {
        TReadAheadPolicy policy = After(c.waits);
        EXPECT_EQ(Decisions(policy, 32), c.decisions) << c.history;
    }

    // Each file tried ahead starts the count again once its wait is known; the files are read
    // ahead again once more than half the remembered waits were short, though the waits still
    // sleep at once while any of them was long.
    TReadAheadPolicy policy = After({300us, 300us, 300us, 300us, 300us, 300us, 300us, 300us});
    EXPECT_EQ(Decisions(policy, 10), "tttttttttt");
    policy.Note(400us);
    EXPECT_EQ(Decisions(policy, 16), tryAgain);
    for (int tried = 0; tried < 4; ++tried) {
        policy.Note(5us);
        EXPECT_EQ(Decisions(policy, 16), tryAgain) << tried;
    }
    policy.Note(5us);
    EXPECT_EQ(Decisions(policy, 4), "AAAA");
    EXPECT_EQ(policy.Awake(), 0ns);
}

TEST(ReadAheadPolicy, ExtremesSleepAtOnceOrNeverAndCountEveryWaitShortOrLong)
{
    TReadAheadPolicy sleeper(24h, 0ns);
    sleeper.Note(1h);
    EXPECT_EQ(sleeper.Awake(), 0ns);
    EXPECT_TRUE(sleeper.ReadAhead());

    TReadAheadPolicy waker(24h, 24h);
    for (const std::chrono::nanoseconds waited : {std::chrono::nanoseconds(1s), std::chrono::nanoseconds(1h)})
        waker.Note(waited);
    EXPECT_EQ(waker.Awake(), 24h);
    EXPECT_TRUE(waker.ReadAhead());

    TReadAheadPolicy everyWaitLong(-1ns);
    for (int k = 0; k < TReadAheadPolicy::kRemembered / 2; ++k)
        everyWaitLong.Note(0ns);
    EXPECT_EQ(everyWaitLong.Awake(), 0ns);
    EXPECT_FALSE(everyWaitLong.ReadAhead());
}

TEST(ReadAheadPolicy, TheDefaultsCountAFileOfThePageCacheShortAndOneFromTheDiskLong)
{
    TReadAheadPolicy policy;
    // A file of some hundred kilobytes copied from the page cache: some microseconds.
    for (int k = 0; k < 16; ++k)
        policy.Note(k % 2 ? 15us : 5us);
    EXPECT_GT(policy.Awake(), 0ns);
    EXPECT_TRUE(policy.ReadAhead());
    // Files of a few hundred bytes from the disk: some tens.
    for (int k = 0; k < TReadAheadPolicy::kRemembered; ++k)
        policy.Note(25us);
    EXPECT_EQ(policy.Awake(), 0ns);
    EXPECT_FALSE(policy.ReadAhead());
}
