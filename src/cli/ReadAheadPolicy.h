#pragma once
// How one side of the read-ahead, the analysis waiting for a file or the reading thread waiting
// to be asked for one, waits for the other: how long it stays awake before it sleeps, and, for
// the analysis, whether the next file is read ahead at all. Each side keeps its own.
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
    // The waits remembered: one long among them sends the next wait to sleep at once, and half
    // of them long has the files read in turn.
    static constexpr int kRemembered = 8;
    // While the files are read in turn, every kTryEvery-th is read ahead again, to learn whether
    // that still keeps the analysis waiting.
    static constexpr int kTryEvery = 16;

    // shortWait: the longest wait counted short (a negative one counts every wait long);
    // awake: how long a wait stays awake while the waits before it were short.
    explicit TReadAheadPolicy(std::chrono::nanoseconds shortWait = kShort, std::chrono::nanoseconds awake = kAwake)
        : short_(shortWait), awake_(awake)
    {
    }

    // How long the next wait stays awake: the whole allowance while the remembered waits were
    // all short (and before any), none after a long one.
    std::chrono::nanoseconds Awake() const { return longWaits_ == 0 ? awake_ : std::chrono::nanoseconds(0); }

    // Remembers a wait: how long it took until the other side was done, however it was spent.
    void Note(std::chrono::nanoseconds waited);

    // Whether the analysis has the next file read ahead on the other thread or reads it itself
    // in its turn: ahead while fewer than half the remembered waits for files read ahead were
    // long. Reading on the other thread gains nothing where the analysis would wait for the file
    // anyway, as for a file from the disk or a thread short of a core: it costs the hand-over,
    // and the file's bytes then cross from one core to the other.
    bool ReadAhead();

private:
    std::chrono::nanoseconds short_;
    std::chrono::nanoseconds awake_;
    std::uint32_t longWaits_ = 0; // a bit for each remembered wait, the latest lowest, set where it was long
    int inTurn_ = 0;              // files read in turn since the last wait
};

} // namespace vinta
