#include "Persistence/Access/SqlLogRestarter.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Persistence/Access/SqlConnection.h"

namespace quorla::persistence {
namespace {

using Clock = std::chrono::steady_clock;

// From these many frames on, a restart holds commits back for up to kInsistingWait: about 6 MiB
// of 4 KiB pages, so the log's file stays within the 8 MiB it is cut back to, with room for the
// commits made meanwhile.
constexpr int kInsistingFrames = 3 * kSqlLongLogFrames / 2;
// Long enough for overlapping reads of a large workspace (tens of milliseconds each) to end,
// short beside the answer a held-back commit owes.
constexpr auto kInsistingWait = std::chrono::milliseconds(100);
// How long after the last request a restart goes on copying as the readers move on: past a
// reader that holds its snapshot for seconds, which nothing else waits for.
constexpr auto kPatience = std::chrono::seconds(10);
// How long a restart holds the write lock for the readers that began before all was copied:
// writers of other processes wait meanwhile, up to their own busy timeouts.
constexpr auto kRestartWait = std::chrono::seconds(1);
// How often a restart looks again whether the readers are done; while nothing waits for it, less
// and less often, up to kLongestPause.
constexpr auto kPause = std::chrono::milliseconds(2);
constexpr auto kLongestPause = std::chrono::milliseconds(64);

}  // namespace

SqlLogRestarter::SqlLogRestarter(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                                 const std::atomic<bool>* suspended)
    : suspended_(suspended),
      connection_(std::make_unique<SqlConnection>(file, busyTimeoutMilliseconds,
                                                  SqlConnectionAccess::readWrite, suspended)),
      insistingFrames_(kInsistingFrames) {
    // A connection finds the file's log at its first read: until then its checkpoints do
    // nothing and report success.
    (void)connection_->fetchOne("SELECT 1 FROM sqlite_master LIMIT 1");
}

SqlLogRestarter::~SqlLogRestarter() {
    close();
}

void SqlLogRestarter::close() noexcept {
    std::jthread ending;
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        ending = std::move(thread_);
    }
    // Its stop ends the restart's waits; joined outside the lock, which the restart takes.
    ending = std::jthread();
    connection_.reset();
}

void SqlLogRestarter::request(int frames) noexcept {
    {
        const std::lock_guard lock(mutex_);
        if (closed_) {
            return;
        }
        requestedFrames_ = std::max(requestedFrames_, frames);
        if (!thread_.joinable()) {
            try {
                thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
            } catch (const std::exception&) {
                // No thread now: the next commit's request tries again.
                requestedFrames_ = 0;
                return;
            }
        }
    }
    changed_.notify_all();
}

void SqlLogRestarter::commitWaits() noexcept {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !insisting_; });
        ++waitingCommits_;
    }
    changed_.notify_all();
}

void SqlLogRestarter::commitDone() noexcept {
    {
        const std::lock_guard lock(mutex_);
        --waitingCommits_;
    }
    changed_.notify_all();
}

void SqlLogRestarter::wake() noexcept {
    changed_.notify_all();
}

void SqlLogRestarter::run(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return requestedFrames_ > 0; }) &&
           !stop.stop_requested()) {
        lock.unlock();
        try {
            restart(stop);
        } catch (...) {
            // Left for the next request, as a commit's own checkpoint leaves its failures.
        }
        lock.lock();
        insisting_ = false;
        changed_.notify_all();
    }
}

// A restart in SQLite's restarting mode waits for each reader of an older snapshot with the write
// lock held, and readers that keep coming share the reader's slot and starve that wait. So the
// log is first copied passively, again as the readers move on; once all of it is copied, readers
// that begin read none of it, and the restart waits only for those that began before, giving way
// to a commit. Commits that keep coming leave frames the readers hold back, so from
// insistingFrames_ on the commits are held back instead, for kInsistingWait at most. Restarting,
// not truncating: the file keeps its size (`journal_size_limit` caps it), and a commit that
// overwrites it in place syncs its pages alone, where one that extends a truncated file also
// syncs the file's new size, which took about a third of a create's time on disk.
void SqlLogRestarter::restart(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    auto lastRequest = Clock::now();
    auto insistingSince = Clock::time_point();
    auto pause = kPause;
    int frames = 0;
    for (;;) {
        if (requestedFrames_ > 0) {
            frames = std::max(frames, std::exchange(requestedFrames_, 0));
            lastRequest = Clock::now();
            pause = kPause;
        }
        if (!insisting_ && frames >= insistingFrames_) {
            insisting_ = true;
            insistingSince = Clock::now();
        }
        const bool insisting = insisting_;
        const bool commitWaits = waitingCommits_ > 0;
        lock.unlock();
        bool restarted = false;
        bool waitedOut = false;
        // A commit let in before an insisting restart began is left to end first.
        if (connection_->checkpointLogPassively() && !commitWaits) {
            const auto began = insisting ? insistingSince : Clock::now();
            restarted = connection_->restartLog(
                [this, &stop, insisting, began] { return waitAgain(stop, insisting, began); });
            waitedOut = !insisting && Clock::now() >= began + kRestartWait;
        }
        lock.lock();
        if (restarted) {
            insistingFrames_ = kInsistingFrames;
            return;
        }
        // Taken again at once, the write lock would stay held for as long as that reader reads.
        if (waitedOut) {
            return;
        }
        const auto now = Clock::now();
        if (insisting && now >= insistingSince + kInsistingWait) {
            // A reader older than the wait keeps the log whatever waits for it: holding commits
            // back again soon would only delay them once more.
            insistingFrames_ = 2 * frames;
            return;
        }
        const auto until = insisting ? insistingSince + kInsistingWait : lastRequest + kPatience;
        changed_.wait_until(lock, stop, std::min(until, now + pause),
                            [this] { return requestedFrames_ > 0; });
        if (!insisting) {
            pause = std::min(2 * pause, kLongestPause);
        }
        if (stop.stop_requested() || (suspended_ != nullptr && suspended_->load()) ||
            (requestedFrames_ == 0 && Clock::now() >= until && !insisting)) {
            return;
        }
    }
}

bool SqlLogRestarter::waitAgain(const std::stop_token& stop, bool insisting,
                                Clock::time_point began) {
    const auto givesWay = [this, &stop, insisting] {
        return stop.stop_requested() || (suspended_ != nullptr && suspended_->load()) ||
               (!insisting && waitingCommits_ > 0);
    };
    const auto until = began + (insisting ? kInsistingWait : kRestartWait);
    std::unique_lock lock(mutex_);
    if (givesWay()) {
        return false;
    }
    changed_.wait_until(lock, std::min(until, Clock::now() + kPause), givesWay);
    return !givesWay() && Clock::now() < until;
}

}  // namespace quorla::persistence
