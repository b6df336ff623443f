/*
 * Opens one writer and several readers on a database file and lends them out: the writer by turn,
 * the readers through an idle list guarded by a mutex and a condition variable. A lease takes a
 * reader off that list and puts it back, so a full list tells close() that no read is running. A
 * thread-local chain of scopes lets a nested read find the reader its thread already holds. A
 * process-wide registry lets one call reach the pools that are open.
 */
#include "Persistence/Access/SqlConnectionPool.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "Persistence/Access/SqlColumnReaders.h"
#include "Persistence/Access/SqlDatabaseError.h"

namespace quorla::persistence {
namespace {

// Switches the file to a write-ahead log; the setting stays with the file.
void useWriteAheadLog(SqlConnection& writer) {
    const auto mode = writer.fetchOne("PRAGMA journal_mode = WAL");
    if (!mode || readTextColumn(*mode, "journal_mode") != "wal") {
        throw SqlDatabaseError(SQLITE_ERROR, "the database did not switch to write-ahead logging");
    }
}

// The open pools of the process; the mutex is held through a release, so a pool is never reached
// after its destructor has begun.
struct OpenPools {
    std::mutex mutex;
    std::vector<SqlConnectionPool*> pools;
};

// Never destroyed: a pool held by another static may end after this file's statics are gone.
OpenPools& openPools() {
    static auto* registry = new OpenPools;
    return *registry;
}

}  // namespace

thread_local const SqlConnectionPool::SharedReaderScope* SqlConnectionPool::innermostSharedReader_ =
    nullptr;

SqlConnectionPool::SqlConnectionPool(std::filesystem::path file, SqlConnectionPoolOptions options)
    : file_(std::move(file)) {
    if (options.readerCount == 0) {
        throw std::invalid_argument("a connection pool needs at least one reader");
    }
    writer_ = std::make_unique<SqlConnection>(file_, options.busyTimeoutMilliseconds,
                                              SqlConnectionAccess::readWrite, &suspended_);
    // Before the readers open: a read-only connection cannot change the journal mode.
    useWriteAheadLog(*writer_);
    restarter_.emplace(file_, options.busyTimeoutMilliseconds, &suspended_);
    writer_->setLongLogHandler([this](int frames) { restarter_->request(frames); });
    for (std::size_t index = 0; index < options.readerCount; ++index) {
        readers_.push_back(std::make_unique<SqlConnection>(
            file_, options.busyTimeoutMilliseconds, SqlConnectionAccess::readOnly, &suspended_));
        // The list borrows the pointer; readers_ owns the connection, whose address stays the same
        // as the vector grows.
        idleReaders_.push_back(readers_.back().get());
    }
    if (options.observesSuspension) {
        suspension_.emplace([this](bool suspended) { followSuspension(suspended); });
    }
    // Last: a constructor that throws leaves nothing registered.
    auto& registry = openPools();
    const std::lock_guard lock(registry.mutex);
    registry.pools.push_back(this);
}

SqlConnectionPool::~SqlConnectionPool() {
    auto& registry = openPools();
    const std::lock_guard lock(registry.mutex);
    std::erase(registry.pools, this);
}

void SqlConnectionPool::releaseCachedMemoryOfAll() {
    auto& registry = openPools();
    const std::lock_guard lock(registry.mutex);
    for (auto* pool : registry.pools) {
        pool->releaseCachedMemory();
    }
}

void SqlConnectionPool::releaseCachedMemory() {
    // Tried, not waited for: a write body may be the caller, and waiting for its own turn would
    // never end.
    if (writerTurn_.tryLock()) {
        const std::lock_guard turn(writerTurn_, std::adopt_lock);
        // Null once close() has run, as a closed pool stays registered until it is destroyed.
        if (writer_) {
            writer_->releaseCachedMemory();
        }
    }
    // Taken off the idle list meanwhile, so no read leases them.
    std::vector<SqlConnection*> idle;
    {
        const std::lock_guard lock(readerMutex_);
        // With 4 readers and 1 leased, this takes 3; reads that come meanwhile wait, and so does
        // close(), until they are back.
        idle.swap(idleReaders_);
    }
    for (auto* reader : idle) {
        reader->releaseCachedMemory();
    }
    {
        const std::lock_guard lock(readerMutex_);
        idleReaders_.insert(idleReaders_.end(), idle.begin(), idle.end());
    }
    readerReleased_.notify_all();
}

void SqlConnectionPool::close() {
    const std::lock_guard turn(writerTurn_);
    // Ended before the connections go, since followSuspension() uses writer_ and readers_ without
    // a lock.
    suspension_.reset();
    restarter_->close();
    {
        std::unique_lock lock(readerMutex_);
        // Set before the wait, so reads queued for a reader throw instead of taking the ones that
        // come back.
        closing_ = true;
        readerReleased_.notify_all();
        // With 2 of 4 readers leased this waits for both; on a second close both lists are empty,
        // 0 equals 0, and it passes at once.
        readerReleased_.wait(lock, [this] { return idleReaders_.size() == readers_.size(); });
        idleReaders_.clear();
        readers_.clear();
    }
    writer_.reset();
}

void SqlConnectionPool::throwClosed() {
    throw SqlDatabaseError(SQLITE_MISUSE, "the database is closed");
}

void SqlConnectionPool::followSuspension(bool suspended) noexcept {
    // Stored before the wake, because the restarter's waits check this flag when they are woken.
    suspended_ = suspended;
    restarter_->wake();
    if (suspended) {
        writer_->interrupt();
        for (const auto& reader : readers_) {
            reader->interrupt();
        }
    }
}

SqlConnection* SqlConnectionPool::sharedReader() const noexcept {
    // Walks outward past other pools: inside A's scope and then B's, a read of A skips B's entry
    // and finds A's reader.
    for (const auto* scope = innermostSharedReader_; scope != nullptr; scope = scope->outer) {
        if (scope->pool == this) {
            return scope->reader;
        }
    }
    return nullptr;
}

SqlConnectionPool::SharedReaderScope::SharedReaderScope(const SqlConnectionPool& pool,
                                                        SqlConnection& reader) noexcept
    : pool(&pool), reader(&reader), outer(innermostSharedReader_) {
    innermostSharedReader_ = this;
}

SqlConnectionPool::SharedReaderScope::~SharedReaderScope() {
    innermostSharedReader_ = outer;
}

SqlConnectionPool::ReaderLease::ReaderLease(SqlConnectionPool& pool) : pool_(pool) {
    std::unique_lock lock(pool_.readerMutex_);
    pool_.readerReleased_.wait(lock,
                               [this] { return pool_.closing_ || !pool_.idleReaders_.empty(); });
    // Tested before the list is used: a closing pool refuses even when a reader is idle.
    if (pool_.closing_) {
        throwClosed();
    }
    connection_ = pool_.idleReaders_.back();
    pool_.idleReaders_.pop_back();
}

SqlConnectionPool::ReaderLease::~ReaderLease() {
    {
        const std::lock_guard lock(pool_.readerMutex_);
        pool_.idleReaders_.push_back(connection_);
    }
    // All, not one: a closing pool waits on the same condition for every reader to come back.
    pool_.readerReleased_.notify_all();
}

}  // namespace quorla::persistence
