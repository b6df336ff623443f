// The restarts of one database file's write-ahead log, outside the commits that make it long.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace quorla::persistence {

class SqlConnection;

// Restarts the write-ahead log of one file when its writer's commits ask (the long-log handler),
// on a thread of its own (made at the first request) and a connection of its own, so that the
// next commit writes the log from its start and no commit waits for the readers the restart
// waits for. It copies the log passively, again as the readers move on, and only once all of it
// is copied takes the write lock to wait for the readers that began before; it gives that up at
// once for a commit of the writer (between `commitWaits` and `commitDone`). A log that still
// reaches 1,500 frames (overlapping readers hold some of it back while commits keep coming) has
// the commits wait at `commitWaits` for up to 100 ms meanwhile, so readers shorter than that
// cannot grow it without bound; when an older reader holds it up even so, that happens again
// once the log is twice as long (1,500 frames again after a restart). A restart goes on for up
// to 10 s after the last request, and holds the write lock for a second at most (writers of
// other processes wait for it), then leaves the log to the next request, as it does a failure.
// Thread-safe.
class SqlLogRestarter {
public:
    // Opens the restart's connection to `file`, which must use a write-ahead log, with
    // `busyTimeoutMilliseconds` and `suspended`: while that reads true no restart runs, and one
    // waiting gives up once `wake` is called. Throws `SqlDatabaseError` when it cannot open.
    SqlLogRestarter(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                    const std::atomic<bool>* suspended);
    // Closes it.
    ~SqlLogRestarter();
    SqlLogRestarter(const SqlLogRestarter&) = delete;
    SqlLogRestarter& operator=(const SqlLogRestarter&) = delete;

    // Asks for a restart of a log that holds `frames` frames; never waits (the writer's
    // long-log handler). A request made while a restart runs starts the next one after it.
    void request(int frames) noexcept;

    // A commit of the file's writer waits for its turn or runs, until `commitDone`; a restart
    // waiting for readers gives way to it, and an insisting one has it wait here first.
    void commitWaits() noexcept;
    void commitDone() noexcept;

    // Has a waiting restart look again at what it waits for (a suspension).
    void wake() noexcept;

    // Ends the restart in progress at its next wait and closes its connection; later requests
    // are dropped. Closing again does nothing.
    void close() noexcept;

private:
    void run(const std::stop_token& stop);
    // One restart, ended by the log's restart, a failure, its second of holding the write lock,
    // or 10 s without requests.
    void restart(const std::stop_token& stop);
    // The restart's answer to a reader or writer holding it up: waits a little, then whether to
    // try again.
    bool waitAgain(const std::stop_token& stop, bool insisting,
                   std::chrono::steady_clock::time_point began);

    const std::atomic<bool>* suspended_;
    std::unique_ptr<SqlConnection> connection_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    // The frames of the log when a restart was last asked for; 0 when none is wanted.
    int requestedFrames_ = 0;
    // From this many frames on, a restart makes commits wait.
    int insistingFrames_;
    int waitingCommits_ = 0;
    // While a restart insists, commits wait for it before they ask for their turn.
    bool insisting_ = false;
    bool closed_ = false;
    // Last: it stops first.
    std::jthread thread_;
};

}  // namespace quorla::persistence
