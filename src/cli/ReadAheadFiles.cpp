#include "cli/ReadAheadFiles.h"

#include "base/Failure.h"
#include "tables/FileList.h"

#include <algorithm>
#include <chrono>
#include <system_error>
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

} // namespace

TReadAheadFiles::TReadAheadFiles(std::size_t limit, std::size_t aheadLimit, std::chrono::microseconds awake)
    : limit_(limit), aheadLimit_(std::min(limit, aheadLimit)), awake_(awake)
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
        WaitFor(kDone, callerAsleep_);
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
    if (record + 1 < files.CountRecords())
        Ask(files, record + 1);
    return bytes;
}

void TReadAheadFiles::Ask(const TFileList& files, int record)
{
    if (alone_)
        return;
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
    Enter(kAsked, threadAsleep_);
}

void TReadAheadFiles::WaitFor(TPhase phase, std::atomic<bool>& asleep)
{
    const auto reached = [this, phase] { return phase_ == phase || stop_; };
    if (reached())
        return;
    const auto until = std::chrono::steady_clock::now() + awake_;
    for (int spins = 0; !reached(); ++spins) {
        Relax();
        if (spins % 64 == 0 && std::chrono::steady_clock::now() >= until) {
            std::unique_lock lock(mutex_);
            asleep = true;
            woken_.wait(lock, reached);
            asleep = false;
            return;
        }
    }
}

void TReadAheadFiles::Enter(TPhase phase, const std::atomic<bool>& otherAsleep)
{
    phase_ = phase;
    // Seen asleep after the phase changed: it checks the phase again under the lock, or is
    // already waiting for the notice.
    if (otherAsleep) {
        { const std::lock_guard lock(mutex_); }
        woken_.notify_all();
    }
}

void TReadAheadFiles::Work()
{
    for (;;) {
        WaitFor(kAsked, threadAsleep_);
        if (stop_)
            return;
        TFileBuffer& buffer = buffers_[1 - here_];
        buffer.SetLimit(aheadLimit_);
        try {
            bytes_ = buffer.Load(path_);
        } catch (...) {
            failure_ = std::current_exception();
        }
        Enter(kDone, callerAsleep_);
    }
}

} // namespace vinta
