#pragma once
// The listed files read one ahead of the analysis, on a thread of their own, so that the next
// file is copied in while this one is analysed. The command line's: the desktop program runs
// everything on its one interface thread and reads one file after another.
#include "analysis/FileBuffer.h"
#include "analysis/FileSource.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace vinta {

class TReadAheadFiles final : public TFileSource {
public:
    // Waking a sleeping thread costs tens of microseconds on a virtual machine, about what a
    // file of the usual size takes to read: a wait first stays awake up to a millisecond, longer
    // than such a file takes to read or analyse, so that the two seldom sleep; a file that takes
    // longer pays one wake-up, small beside its own time.
    static constexpr std::chrono::microseconds kAwake{1000};

    // limit: the most bytes a file may take; aheadLimit: the most a file read ahead may take
    // beside the one handed out; awake: how long a wait stays awake before it sleeps.
    explicit TReadAheadFiles(std::size_t limit = std::numeric_limits<std::size_t>::max(),
                             std::size_t aheadLimit = std::numeric_limits<std::size_t>::max(),
                             std::chrono::microseconds awake = kAwake);
    ~TReadAheadFiles() override;
    TReadAheadFiles(const TReadAheadFiles&) = delete;
    TReadAheadFiles& operator=(const TReadAheadFiles&) = delete;

    // The file's bytes, read ahead when the record before was asked for last; a failure of the
    // read comes now, as it would have come reading the file now. Memory running out for a file
    // read ahead is no failure yet: the file is read again with both buffers let go, as it would
    // be alone.
    std::string_view Load(const TFileList& files, int record) override;

    // How many files were handed over read ahead.
    int ReadAhead() const { return readAhead_; }

private:
    enum TPhase : int { kIdle, kAsked, kDone };

    // Has the thread read the record into the buffer not handed out; nothing where no thread
    // can be had, and the files are read one after another from then on.
    void Ask(const TFileList& files, int record);
    // Waits until the phase is reached or the thread is told to stop: a while awake, then
    // asleep until woken.
    void WaitFor(TPhase phase, std::atomic<bool>& asleep);
    // Moves on to the phase and wakes the other side where it sleeps.
    void Enter(TPhase phase, const std::atomic<bool>& otherAsleep);
    void Work();

    std::size_t limit_;
    std::size_t aheadLimit_;
    std::chrono::microseconds awake_;
    TFileBuffer buffers_[2];
    int here_ = 0; // the buffer handed out; the other is the thread's while a read is asked
    int readAhead_ = 0;
    bool alone_ = false;
    std::thread thread_;

    // The read asked of the thread: the record and its path, and when done, the bytes or the
    // failure. Written by the side whose turn the phase gives.
    std::atomic<int> phase_{kIdle};
    std::atomic<bool> stop_{false};
    int record_ = -1;
    std::string path_;
    std::string_view bytes_;
    std::exception_ptr failure_;

    // Sleeping, for waits longer than a short while.
    std::mutex mutex_;
    std::condition_variable woken_;
    std::atomic<bool> threadAsleep_{false};
    std::atomic<bool> callerAsleep_{false};
};

} // namespace vinta
