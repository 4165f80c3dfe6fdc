#include "cli/ReadAheadFiles.h"

#include "analysis/Descriptor.h"
#include "base/Failure.h"
#include "tables/FileList.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <system_error>
#include <time.h>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace vinta {
namespace {

void Relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// Has the system bring the start of the file into the page cache in the background, so that its
// read from the disk overlaps the reads and the analyses of the files before; the rest of a
// larger file follows by the system's own read-ahead once it is read. A hint: what fails here
// fails again, and is told, when the file's turn comes.
void Announce(const std::string& path)
{
    constexpr off_t start = off_t{1} << 20;
    const TDescriptor fd = OpenPath(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd.Valid())
        ::posix_fadvise(fd.Get(), 0, start, POSIX_FADV_WILLNEED);
}

// The processor time the calling thread has had: set against the wall time of a read, it tells a
// read copied out of the page cache, all of it on a core, from one that waited for the disk or
// for a core.
std::chrono::nanoseconds ThreadTime()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

TReadAheadFiles::TReadAheadFiles(std::size_t limit, std::size_t aheadLimit, TReadAheadPolicy policy)
    : limit_(limit), aheadLimit_(std::min(limit, aheadLimit)), callerPolicy_(policy), threadPolicy_(policy)
{
}

TReadAheadFiles::~TReadAheadFiles()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    woken_.notify_all();
    thread_.join();
}

std::string_view TReadAheadFiles::Load(const TFileList& files, int record)
{
    std::string_view bytes;
    bool loaded = false;
    if (phase_ != kIdle) {
        const std::optional<TClock::time_point> began = WaitFor(kDone, callerAsleep_, callerPolicy_.Awake());
        // How long the analysis waited for the read itself, and how long the read was off its
        // core: a thread woken to read adds its wake-up, which reading ahead all the time would
        // not have.
        callerPolicy_.Note(began ? std::max(asked_ + took_ - *began, TClock::duration::zero()) : TClock::duration::zero(),
                           away_);
        phase_ = kIdle;
        const std::exception_ptr failure = std::exchange(failure_, nullptr);
        if (record_ == record) {
            here_ = 1 - here_;
            bytes = bytes_;
            if (failure) {
                try {
                    std::rethrow_exception(failure);
                } catch (const EOutOfMemory&) {
                    buffers_[0].Release();
                    buffers_[1].Release();
                    buffers_[here_].SetLimit(limit_);
                    bytes = buffers_[here_].Load(path_);
                }
            }
            loaded = true;
            ++readAhead_;
        }
    }
    if (!loaded) {
        buffers_[here_].SetLimit(limit_);
        bytes = buffers_[here_].Load(std::string(files.ReadText(record, TFileList::kFullPath)));
    }
    if (record + 1 < files.CountRecords()) {
        if (!alone_ && callerPolicy_.ReadAhead()) {
            Ask(files, record + 1);
        } else {
            const int last = std::min(record + kAnnounced, files.CountRecords() - 1);
            for (int r = std::max(record + 1, announced_ + 1); r <= last; ++r) {
                next_.assign(files.ReadText(r, TFileList::kFullPath));
                Announce(next_);
                announced_ = r;
            }
        }
    }
    return bytes;
}

void TReadAheadFiles::Ask(const TFileList& files, int record)
{
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
            alone_ = true; // no thread to be had: one file after another, as the desktop program reads
            return;
        }
    }
    record_ = record;
    path_.assign(files.ReadText(record, TFileList::kFullPath));
    bytes_ = {};
    asked_ = TClock::now();
    Enter(kAsked, threadAsleep_);
}

std::optional<TReadAheadFiles::TClock::time_point> TReadAheadFiles::WaitFor(TPhase phase, std::atomic<bool>& asleep,
                                                                            std::chrono::nanoseconds awake)
{
    const auto reached = [this, phase] { return phase_ == phase || stop_; };
    if (reached())
        return std::nullopt;
    const TClock::time_point began = TClock::now();
    const TClock::time_point until = began + awake;
    for (int spins = 0; !reached(); ++spins) {
        if (spins % 16 == 0 && TClock::now() >= until) {
            std::unique_lock lock(mutex_);
            asleep = true;
            woken_.wait(lock, reached);
            asleep = false;
            break;
        }
        Relax();
    }
    return began;
}

bool TReadAheadFiles::Enter(TPhase phase, const std::atomic<bool>& otherAsleep)
{
    phase_ = phase;
    // Seen asleep after the phase changed: it checks the phase again under the lock, or is
    // already waiting for the notice.
    if (!otherAsleep)
        return false;
    { const std::lock_guard lock(mutex_); }
    woken_.notify_all();
    return true;
}

void TReadAheadFiles::Work()
{
    bool wokeCaller = false;
    for (;;) {
        const std::optional<TClock::time_point> began = WaitFor(kAsked, threadAsleep_, threadPolicy_.Awake());
        if (stop_)
            return;
        const TClock::time_point start = TClock::now();
        const std::chrono::nanoseconds ran = ThreadTime();
        // The analysis woken at the last hand-over was off its core for all of this wait.
        const TClock::duration waited = began ? std::max(asked_ - *began, TClock::duration::zero()) : TClock::duration::zero();
        threadPolicy_.Note(waited, wokeCaller ? waited : TClock::duration::zero());
        TFileBuffer& buffer = buffers_[1 - here_];
        buffer.SetLimit(aheadLimit_);
        try {
            bytes_ = buffer.Load(path_);
        } catch (...) {
            failure_ = std::current_exception();
        }
        took_ = TClock::now() - start;
        away_ = std::max(took_ - (ThreadTime() - ran), TClock::duration::zero());
        wokeCaller = Enter(kDone, callerAsleep_);
    }
}

} // namespace vinta
