// How a side of the read-ahead waits, and whether the next file is read ahead, as a function of
// the waits before: awake only while they were all short, with the other side on its core
// throughout; ahead while most were.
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
    static_assert(TReadAheadPolicy::kRemembered == 8 && TReadAheadPolicy::kLongToSleep == 2,
                  "the cases below remember eight waits and forgive one long");
    const struct {
        const char* history;
        std::chrono::nanoseconds awake;
        TWaits waits;
    } cases[] = {
        {"no wait yet", 100us, {}},
        {"waits over at once", 100us, {0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns, 0ns}},
        {"short waits, the last as long as counts short", 100us, {10us, 49us, 3us, 50us}},
        {"the last wait long, the only one", 100us, {10us, 10us, 10us, 51us}},
        {"two long waits among short ones", 0ns, {51us, 10us, 10us, 60us, 10us}},
        {"two long waits in a row, the last ones", 0ns, {10us, 10us, 51us, 51us}},
        {"two long waits, then six short", 0ns, {2ms, 2ms, 1us, 1us, 1us, 1us, 1us, 1us}},
        {"two long waits, then seven short: one forgotten", 100us, {2ms, 2ms, 1us, 1us, 1us, 1us, 1us, 1us, 1us}},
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
    // sleep at once while more than one of them was long.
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

// A wait during which the other side left its core, blocked on the disk, asleep until woken or
// with its core taken, counts long however short it was.
TEST(ReadAheadPolicy, AWaitWhileTheOtherSideWasOffItsCoreIsLong)
{
    const struct {
        const char* history;
        std::chrono::nanoseconds waited, away;
        bool counted_long;
    } cases[] = {
        {"short, the other side on its core all along", 10us, 0ns, false},
        {"short, off its core as long as allowed", 10us, 10us, false},
        {"short, off its core a little longer, as a small file read from the disk", 10us, 11us, true},
        {"over at once, the other side off its core before: it cost nothing", 0ns, 30us, false},
        {"a moment, the other side off its core meanwhile", 1ns, 30us, true},
        {"long, and off its core all along", 300us, 300us, true},
        {"long, on its core all along", 51us, 0ns, true},
    };
    for (const auto& c : cases) {
        TReadAheadPolicy policy(50us, 100us, 10us);
        for (int k = 0; k < TReadAheadPolicy::kLongToSleep; ++k)
            policy.Note(c.waited, c.away);
        EXPECT_EQ(policy.Awake(), c.counted_long ? 0ns : 100us) << c.history;
        // Four such waits of the eight remembered: the files are read in turn where they were long.
        for (int k = TReadAheadPolicy::kLongToSleep; k < TReadAheadPolicy::kRemembered / 2; ++k)
            policy.Note(c.waited, c.away);
        EXPECT_EQ(policy.ReadAhead(), !c.counted_long) << c.history;
    }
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
    // From a disk that answers within the short wait: the reader blocked for it.
    TReadAheadPolicy fastDisk;
    for (int k = 0; k < TReadAheadPolicy::kRemembered; ++k)
        fastDisk.Note(12us, 11us);
    EXPECT_EQ(fastDisk.Awake(), 0ns);
    EXPECT_FALSE(fastDisk.ReadAhead());
}
