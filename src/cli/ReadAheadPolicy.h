#pragma once
// How one side of the read-ahead, the analysis waiting for a file or the reading thread waiting
// to be asked for one, waits for the other: how long it stays awake before it sleeps, and, for
// the analysis, whether the next file is read ahead at all. Each side keeps its own, learnt from
// its own waits: staying awake pays only where the other side is about to finish, which it is
// only while it runs on a core and has little left to do.
#include <chrono>
#include <cstdint>

namespace vinta {

class TReadAheadPolicy {
public:
    // A wait awake costs a core for as long as it lasts, and where every core is busy it takes
    // the core from the very thread waited for; sleeping costs a wake-up of some microseconds.
    // Staying awake pays only for a wait about as short as a few wake-ups: a file of some
    // hundred kilobytes copied from the page cache on an idle machine. A file read from the
    // disk keeps the analysis waiting from a few tens of microseconds (a few hundred bytes) to
    // some hundreds (a hundred kilobytes), and a thread that waits for a core makes the other
    // wait milliseconds.
    static constexpr std::chrono::nanoseconds kShort{std::chrono::microseconds(20)};
    // A wait that was expected short and is not sleeps after this long.
    static constexpr std::chrono::nanoseconds kAwake{std::chrono::microseconds(50)};
    // The other side off its core for longer than this while waited for, blocked on the disk,
    // asleep until woken or its core taken by another process, makes the wait long however
    // short it was: a file read from the page cache keeps the reader on its core all along.
    static constexpr std::chrono::nanoseconds kAway{std::chrono::microseconds(10)};
    // The waits remembered: kLongToSleep long among them send the next wait to sleep at once,
    // and half of them long has the files read in turn. A single long one is forgiven: on a
    // warm cache one wait in some tens is long, the other side having met an interrupt or a
    // busy moment of the machine, and sleeping through the next ones would cost their wake-ups.
    static constexpr int kRemembered = 8;
    static constexpr int kLongToSleep = 2;
    // While the files are read in turn, every kTryEvery-th is read ahead again, to learn whether
    // that still keeps the analysis waiting.
    static constexpr int kTryEvery = 16;

    // shortWait: the longest wait counted short (a negative one counts every wait long);
    // awake: how long a wait stays awake while the waits before it were short; away: the longest
    // time the other side may spend off its core in a wait counted short.
    explicit TReadAheadPolicy(std::chrono::nanoseconds shortWait = kShort, std::chrono::nanoseconds awake = kAwake,
                              std::chrono::nanoseconds away = kAway)
        : short_(shortWait), awake_(awake), away_(away)
    {
    }

    // How long the next wait stays awake: the whole allowance while the remembered waits were
    // short but for one (and before any), none otherwise.
    std::chrono::nanoseconds Awake() const;

    // Remembers a wait: how long it took until the other side was done, however it was spent,
    // and how long the other side was off its core in its work waited for; a wait that was over
    // at once is short whatever the other side went through.
    void Note(std::chrono::nanoseconds waited, std::chrono::nanoseconds otherAway = {});

    // Whether the analysis has the next file read ahead on the other thread or reads it itself
    // in its turn: ahead while fewer than half the remembered waits for files read ahead were
    // long. Reading on the other thread gains nothing where the analysis would wait for the file
    // anyway, as for a file from the disk or a thread short of a core: it costs the hand-over,
    // and the file's bytes then cross from one core to the other.
    bool ReadAhead();

private:
    std::chrono::nanoseconds short_;
    std::chrono::nanoseconds awake_;
    std::chrono::nanoseconds away_;
    std::uint32_t longWaits_ = 0; // a bit for each remembered wait, the latest lowest, set where it was long
    int inTurn_ = 0;              // files read in turn since the last wait
};

} // namespace vinta
