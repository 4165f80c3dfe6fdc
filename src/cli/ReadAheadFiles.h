#pragma once
// The listed files read one ahead of the analysis, on a thread of their own, so that the next
// file is copied in while this one is analysed. The command line's: the desktop program runs
// everything on its one interface thread and reads one file after another.
#include "analysis/FileBuffer.h"
#include "analysis/FileSource.h"
#include "cli/ReadAheadPolicy.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace vinta {

class TReadAheadFiles final : public TFileSource {
public:
    // limit: the most bytes a file may take; aheadLimit: the most a file read ahead may take
    // beside the one handed out (a file that fits only once the other is let go is read again
    // alone); policy: how each side waits for the other and whether a file is read ahead at all,
    // the analysis and the thread each starting from it and learning from their own waits.
    explicit TReadAheadFiles(std::size_t limit = std::numeric_limits<std::size_t>::max(),
                             std::size_t aheadLimit = std::numeric_limits<std::size_t>::max(),
                             TReadAheadPolicy policy = TReadAheadPolicy());
    ~TReadAheadFiles() override;
    TReadAheadFiles(const TReadAheadFiles&) = delete;
    TReadAheadFiles& operator=(const TReadAheadFiles&) = delete;

    // The file's bytes, read ahead when the record before was asked for last; a failure of the
    // read comes now, as it would have come reading the file now. Memory running out for a file
    // read ahead is no failure yet: the file is read again with both buffers let go, as it would
    // be alone. While reading ahead keeps the analysis waiting long, the files are read in
    // their turn, the system asked to bring the next few from the disk meanwhile.
    std::string_view Load(const TFileList& files, int record) override;

    // How many files were handed over read ahead.
    int ReadAhead() const { return readAhead_; }

private:
    enum TPhase : int { kIdle, kAsked, kDone };
    using TClock = std::chrono::steady_clock;

    // Has the thread read the record into the buffer not handed out; nothing where no thread
    // can be had, and the files are read one after another from then on.
    void Ask(const TFileList& files, int record);
    // Waits until the phase is reached or the thread is told to stop: awake as long as given,
    // then asleep until woken. Returns when the wait began; nothing where it was over at once.
    std::optional<TClock::time_point> WaitFor(TPhase phase, std::atomic<bool>& asleep, std::chrono::nanoseconds awake);
    // Moves on to the phase and wakes the other side where it sleeps; says whether it did.
    bool Enter(TPhase phase, const std::atomic<bool>& otherAsleep);
    void Work();

    std::size_t limit_;
    std::size_t aheadLimit_;
    TReadAheadPolicy callerPolicy_; // the analysis's, on its thread
    TReadAheadPolicy threadPolicy_; // the reading thread's
    TFileBuffer buffers_[2];
    int here_ = 0; // the buffer handed out; the other is the thread's while a read is asked
    int readAhead_ = 0;
    bool alone_ = false;
    // Files read in turn: the system is told of the next kAnnounced, so that the disk has several
    // reads to serve at once instead of one after another. Four halve the time of the realistic
    // archive from a cold disk; more gain little and add to the processor time spent in the
    // analysis, which the disk's answers then interrupt more often.
    static constexpr int kAnnounced = 4;
    int announced_ = -1; // the last record told of
    std::string next_;   // the path of a file to come, told of

    std::thread thread_;

    // The read asked of the thread: the record and its path and when it was asked, and when
    // done, the bytes or the failure, how long the read took and how much of that the thread
    // was off its core. Written by the side whose turn the phase gives.
    std::atomic<int> phase_{kIdle};
    std::atomic<bool> stop_{false};
    int record_ = -1;
    std::string path_;
    TClock::time_point asked_;
    std::string_view bytes_;
    std::exception_ptr failure_;
    TClock::duration took_{};
    TClock::duration away_{};

    // Sleeping, for waits longer than a short while.
    std::mutex mutex_;
    std::condition_variable woken_;
    std::atomic<bool> threadAsleep_{false};
    std::atomic<bool> callerAsleep_{false};
};

} // namespace vinta
